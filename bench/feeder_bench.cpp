#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Eight different feeders of 1,000 spans with loads at constant power, as
// engineers bring them: every connection, 50 and 60 Hz, power factors from
// 0.85 to 1, spans of varied length and conductor, loads of varied size at
// the ends or spread, and five levels from light to beyond peak. Each
// iteration checks the next feeder, so no feeder stays in the caches.
std::string VariedFeederJson(int feeder)
{
    static const char *const connections[] = {"wye", "delta-lag", "delta-lead", "single-phase"};
    static const char *const primaries[] = {"7620", "13200", "13200", "7200"};
    static const char *const levels[] = {"[0.2, 0.4, 0.6, 0.8, 1.0]", "[0.3, 0.5, 0.7, 0.9, 1.1]",
                                         "[0.1, 0.35, 0.6, 0.85, 1.0]", "[0.25, 0.5, 0.75, 1.0, 1.25]"};
    const int kind = feeder % 4;
    std::uint32_t seed = 2463534242u + static_cast<std::uint32_t>(feeder) * 7919u;
    const auto next = [&seed](int range) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<int>(seed % static_cast<std::uint32_t>(range));
    };
    std::string json = std::string(R"({"load_model": "constant-power", "regulator": {"connection": ")") +
                       connections[kind] + R"(", "ct_primary": )" + std::to_string(200 + 100 * (feeder % 5)) +
                       R"(, "volt_primary": )" + primaries[kind] + R"(, "volt_secondary": 120, "frequency": )" +
                       (feeder % 3 == 2 ? "50" : "60") +
                       R"(, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120}, "power_factor": 0.)" +
                       std::to_string(85 + 2 * feeder) + R"(, "load_levels": )" + levels[feeder % 4] +
                       R"(, "sections": [)";
    // About 2 MVA on a three-phase feeder and 200 kVA on a lateral.
    for (int i = 0; i < 1000; ++i) {
        if (i > 0)
            json += ", ";
        json += R"({"length": 0.0)" + std::to_string(10 + next(20));
        switch (next(4)) {
        case 0: json += R"(, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60])"; break;
        case 1: json += R"(, "r_per_mile": 0.306, "x_per_mile": 0.62)"; break;
        case 2: json += R"(, "r_per_mile": 0.592, "x_per_mile": 0.0)"; break;
        default: json += R"(, "r_per_mile": 0.19, "x_per_mile": 0.71)"; break;
        }
        // One span in five without a load.
        const int load = next(5) == 0 ? 0 : 1 + next(4);
        json += R"(, "load_kva": )" + (kind == 3 ? "0." + std::to_string(load) : std::to_string(load));
        if (next(3) == 0)
            json += R"(, "load": "uniform")";
        json += "}";
    }
    return json + "]}";
}

void BM_CheckFeeder_1000Sections_5Levels_ConstantPower_Varied(benchmark::State &state)
{
    std::vector<FeederInput> inputs;
    std::size_t solutions = 0;
    std::size_t sweeps = 0;
    for (int feeder = 0; feeder < 8; ++feeder) {
        inputs.push_back(ReadFeeder(VariedFeederJson(feeder)));
        const FeederResult once = CheckFeeder(inputs.back());
        solutions += once.flowSolutions;
        sweeps += once.flowSweeps;
    }
    std::size_t feeder = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckFeeder(inputs[feeder]));
        feeder = (feeder + 1) % inputs.size();
    }
    state.counters["solutions"] = static_cast<double>(solutions) / static_cast<double>(inputs.size());
    state.counters["sweeps"] = static_cast<double>(sweeps) / static_cast<double>(inputs.size());
}
BENCHMARK(BM_CheckFeeder_1000Sections_5Levels_ConstantPower_Varied)->Unit(benchmark::kMillisecond);

// The long feeder checked at three power factors, 0.85, 0.9 and 0.95: fifteen
// (level, power factor) pairs, each a power flow at constant power. The
// linear check likewise, and the search over every pair.
FeederInput ThreePowerFactors(LoadModel model)
{
    FeederInput input = ReadFeeder(LongFeeder);
    input.powerFactors = {0.85, 0.9, 0.95};
    input.loadModel = model;
    return input;
}

void BM_CheckFeeder_1000Sections_5Levels_ThreePowerFactors(benchmark::State &state)
{
    const FeederInput input = ThreePowerFactors({});
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(input));
}
BENCHMARK(BM_CheckFeeder_1000Sections_5Levels_ThreePowerFactors)->Unit(benchmark::kMicrosecond);

void BM_CheckFeeder_1000Sections_5Levels_ThreePowerFactors_ConstantPower(benchmark::State &state)
{
    const FeederInput input = ThreePowerFactors(LoadModel{LoadModelKind::ConstantPower, {0, 0, 1}});
    const FeederResult once = CheckFeeder(input);
    for (auto _ : state) benchmark::DoNotOptimize(CheckFeeder(input));
    state.counters["solutions"] = static_cast<double>(once.flowSolutions);
    state.counters["sweeps"] = static_cast<double>(once.flowSweeps);
}
BENCHMARK(BM_CheckFeeder_1000Sections_5Levels_ThreePowerFactors_ConstantPower)->Unit(benchmark::kMillisecond);

void BM_Recommend_1000Sections_5Levels_ThreePowerFactors(benchmark::State &state)
{
    const FeederInput input = ThreePowerFactors({});
    for (auto _ : state) benchmark::DoNotOptimize(RecommendSettings(input));
}
BENCHMARK(BM_Recommend_1000Sections_5Levels_ThreePowerFactors)->Unit(benchmark::kMillisecond);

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
