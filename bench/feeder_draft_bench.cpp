#include <benchmark/benchmark.h>

#include <string>

#include "draft_from_json.h"
#include "draft_json.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "section_line.h"

namespace {

using namespace vantrel::feeder;

// What one accepted edit in the feeder window costs: the draft written as
// JSON, read and checked by the engine; beside it the engine alone on the
// same text, so that the draft's share shows in the same run. The feeders
// are long rural lines of varied spans: 0.010 to 0.029 mi each, every third
// conductor from the tables (sizes and spacings varying), every other span
// with a uniform load of 1 to 3 kVA, five load levels.
std::string VariedFeederJson(int sections)
{
    static const char *const sizes[] = {"336.4 MCM", "4/0 AWG", "1/0 AWG", "477.0 MCM", "2 AWG"};
    static const char *const spacings[] = {"[30, 30, 60]", "[36, 36, 72]", "[24, 24, 24]", "[42, 42, 84]"};
    std::string json = R"({"regulator": {"connection": "delta-lag", "ct_primary": 600, "volt_primary": 13200,
        "volt_secondary": 120, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
        "power_factor": 0.9, "load_levels": [0.2, 0.4, 0.6, 0.8, 1.0], "load_centre": 10, "sections": [)";
    for (int i = 0; i < sections; ++i) {
        if (i > 0)
            json += ", ";
        json += R"({"length": 0.0)" + std::to_string(10 + (i * 7) % 20);
        if (i % 3 == 0)
            json += std::string(R"(, "conductor": "acsr", "size": ")") + sizes[i % 5] + R"(", "spacings": )" +
                    spacings[i % 4];
        else
            json += R"(, "r_per_mile": 0.)" + std::to_string(200 + (i * 13) % 700) + R"(, "x_per_mile": 0.)" +
                    std::to_string(500 + (i * 11) % 300);
        json += R"(, "load_kva": )" + std::to_string(1 + i % 3);
        if (i % 2 == 1)
            json += R"(, "load": "uniform")";
        json += "}";
    }
    return json + "]}";
}

const std::string Feeder1000 = VariedFeederJson(1000);
const std::string Feeder10000 = VariedFeederJson(10000);

const std::string &FeederOf(const benchmark::State &state)
{
    return state.range(0) == 1000 ? Feeder1000 : Feeder10000;
}

void BM_DraftFromJson(benchmark::State &state)
{
    const std::string &json = FeederOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(DraftFromJson(json));
}
BENCHMARK(BM_DraftFromJson)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DraftJson(benchmark::State &state)
{
    const FeederDraft draft = DraftFromJson(FeederOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(DraftJson(draft));
}
BENCHMARK(BM_DraftJson)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The engine alone: the peer of the edit below.
void BM_ReadAndCheck(benchmark::State &state)
{
    const std::string json = DraftJson(DraftFromJson(FeederOf(state)));
    CheckOptions options;
    options.profiles = true;
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(ReadFeeder(json), options));
}
BENCHMARK(BM_ReadAndCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One edit: a span's length typed anew, then the draft written, read and
// checked with profiles, as the window redraws.
void BM_EditWriteReadAndCheck(benchmark::State &state)
{
    FeederDraft draft = DraftFromJson(FeederOf(state));
    CheckOptions options;
    options.profiles = true;
    int edit = 0;
    for (auto _ : state) {
        draft.sections[static_cast<std::size_t>(edit % 997)].length_mi = edit % 2 == 0 ? "0.021" : "0.012";
        ++edit;
        benchmark::DoNotOptimize(CheckFeeder(ReadFeeder(DraftJson(draft)), options));
    }
}
BENCHMARK(BM_EditWriteReadAndCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The r and x column for every row, as a table view would ask for them.
void BM_TablePerMileEveryRow(benchmark::State &state)
{
    const FeederDraft draft = DraftFromJson(FeederOf(state));
    for (auto _ : state)
        for (const SectionDraft &section : draft.sections)
            benchmark::DoNotOptimize(TablePerMile(section, draft.regulator.frequency_Hz));
}
BENCHMARK(BM_TablePerMileEveryRow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
