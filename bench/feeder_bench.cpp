#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "feeder_check.h"
#include "feeder_reader.h"
#include "recommendation.h"

namespace {

using namespace vantrel::feeder;

// A long rural feeder of 1,000 spans: 0.010 to 0.029 mi each (about 20 mi
// in all), every third conductor from the tables, every other span with a
// uniform load, 1 to 3 kVA each (about 2 MVA), and five load levels.
std::string LongFeederJson(int sections)
{
    std::string json = R"({"regulator": {"connection": "delta-lag", "ct_primary": 600, "volt_primary": 13200,
        "volt_secondary": 120, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
        "power_factor": 0.9, "load_levels": [0.2, 0.4, 0.6, 0.8, 1.0], "load_centre": 10, "sections": [)";
    for (int i = 0; i < sections; ++i) {
        if (i > 0)
            json += ", ";
        const std::string length = "0.0" + std::to_string(10 + (i * 7) % 20);
        json += R"({"length": )" + length;
        if (i % 3 == 0)
            json += R"(, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60])";
        else
            json += R"(, "r_per_mile": 0.306, "x_per_mile": 0.62)";
        json += R"(, "load_kva": )" + std::to_string(1 + i % 3);
        if (i % 2 == 1)
            json += R"(, "load": "uniform")";
        json += "}";
    }
    return json + "]}";
}

const std::string LongFeeder = LongFeederJson(1000);

void BM_ReadFeeder_1000Sections(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ReadFeeder(LongFeeder));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongFeeder.size()));
}
BENCHMARK(BM_ReadFeeder_1000Sections)->Unit(benchmark::kMicrosecond);

void BM_CheckFeeder_1000Sections_5Levels(benchmark::State &state)
{
    const FeederInput input = ReadFeeder(LongFeeder);
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(input));
}
BENCHMARK(BM_CheckFeeder_1000Sections_5Levels)->Unit(benchmark::kMicrosecond);

void BM_CheckFeeder_1000Sections_5Levels_Profiles(benchmark::State &state)
{
    const FeederInput input = ReadFeeder(LongFeeder);
    CheckOptions options;
    options.profiles = true;
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(input, options));
}
BENCHMARK(BM_CheckFeeder_1000Sections_5Levels_Profiles)->Unit(benchmark::kMicrosecond);

// The same feeder with loads at constant power: the whole check (both
// cases at every level, every tap the set case compares) is a power flow.
// Counters: how many solutions and backward/forward sweeps one check takes,
// and the pieces each sweep walks (every spread load in 20 lumps).
void BM_CheckFeeder_1000Sections_5Levels_ConstantPower(benchmark::State &state)
{
    FeederInput input = ReadFeeder(LongFeeder);
    input.loadModel = LoadModel{LoadModelKind::ConstantPower, {0, 0, 1}};
    const FeederResult once = CheckFeeder(input);
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(input));
    state.counters["solutions"] = static_cast<double>(once.flowSolutions);
    state.counters["sweeps"] = static_cast<double>(once.flowSweeps);
}
BENCHMARK(BM_CheckFeeder_1000Sections_5Levels_ConstantPower)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheck_TwoSections(benchmark::State &state)
{
    const std::string json = R"({"regulator": {"connection": "wye", "ct_primary": 400, "volt_primary": 7620,
        "volt_secondary": 120, "frequency": 60, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
        "power_factor": 0.9, "sections": [
        {"length": 2.5, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60], "load_kva": 1200, "load": "uniform"},
        {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 300}]})";
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(ReadFeeder(json)));
}
BENCHMARK(BM_ReadAndCheck_TwoSections)->Unit(benchmark::kMicrosecond);

// The recommendation: every whole-volt R and X and every set voltage, for
// each documented example and for the long feeder above.
std::string ExampleJson(const std::string &name)
{
    std::ifstream file(VANTREL_SOURCE_DIR "/docs/examples/" + name + ".json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_Recommend(benchmark::State &state, const std::string &json)
{
    const FeederInput input = ReadFeeder(json);
    for (auto _ : state) benchmark::DoNotOptimize(RecommendSettings(input));
}
BENCHMARK_CAPTURE(BM_Recommend, TwoSectionWye, ExampleJson("two-section-wye"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recommend, DeltaLagThreeSections, ExampleJson("delta-lag-three-sections"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recommend, SinglePhaseLateral, ExampleJson("single-phase-lateral"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recommend, 1000Sections_5Levels, LongFeeder)->Unit(benchmark::kMillisecond);

// What vantrel-feeder --recommend does with the feeder once read.
void BM_CheckAndRecommend_1000Sections_5Levels(benchmark::State &state)
{
    const FeederInput input = ReadFeeder(LongFeeder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckFeeder(input));
        benchmark::DoNotOptimize(RecommendSettings(input));
    }
}
BENCHMARK(BM_CheckAndRecommend_1000Sections_5Levels)->Unit(benchmark::kMillisecond);

}  // namespace
