#include <benchmark/benchmark.h>

#include "comp_settings.h"

namespace {

using namespace vantrel;

CompInputs WindowDefaults()
{
    CompInputs in;
    in.SpacingAB = in.SpacingBC = in.SpacingAC = 18;
    in.CtPrimary = 200;
    in.VoltPrimary = 7200;
    in.VoltSecondary = 120;
    in.LineLength = 0.1L;
    return in;
}

void BM_CalcCompSettings_Defaults(benchmark::State &state)
{
    CompInputs in = WindowDefaults();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(CalcCompSettings(in));
    }
}
BENCHMARK(BM_CalcCompSettings_Defaults);

void BM_CalcCompSettings_DeltaFlat50Hz(benchmark::State &state)
{
    CompInputs in = WindowDefaults();
    in.SpacingAB = in.SpacingBC = 42;
    in.SpacingAC = 84;
    in.Conductor = ConductorType::Acsr;
    in.SizeIndex = 2;
    in.Frequency = LineFrequency::Hz50;
    in.Connection = SystemConnection::DeltaLag;
    in.LineLength = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(CalcCompSettings(in));
    }
}
BENCHMARK(BM_CalcCompSettings_DeltaFlat50Hz);

void BM_DiagnosticLine(benchmark::State &state)
{
    const CompSettings settings = CalcCompSettings(WindowDefaults());
    for (auto _ : state)
        benchmark::DoNotOptimize(DiagnosticLine(settings, "."));
}
BENCHMARK(BM_DiagnosticLine);

}  // namespace
