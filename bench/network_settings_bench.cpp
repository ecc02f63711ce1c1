// The search of a network's banks' settings, engine time (the script read,
// the network built and its banks planned outside the timing; one core):
// the IEEE 13-node feeder's bank with its load centre at 671, and every
// bank of the IEEE 123-node feeder in turn from the source outwards, at
// the study's default levels and limits, with the candidates each decides
// and the power flows each solves.
#include <benchmark/benchmark.h>

#include <string>

#include "dss_script.h"
#include "network_layout.h"
#include "network_settings.h"
#include "network_study.h"

namespace {

using namespace vantrel::feeder;

class DiskFiles : public ScriptFiles {
public:
    Text Read(const std::string &path) override;
};

ScriptFiles::Text DiskFiles::Read(const std::string &path)
{
    Text text;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        text.missing = true;
        text.error = "cannot open";
        return text;
    }
    std::string content;
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, read);
    std::fclose(file);
    text.text = std::move(content);
    return text;
}

Network Ieee(const std::string &name)
{
    DiskFiles files;
    return PrepareNetwork(
        ReadNetworkScript(std::string(VANTREL_SOURCE_DIR) + "/docs/examples/ieee/" + name + ".dss", files));
}

void Recommend(benchmark::State &state, const Network &network, const std::vector<BankOptions> &options,
               const SettingsRequest &request)
{
    const std::vector<BankPlan> plans = PlanBanks(network, LayOut(network), options);
    NetworkSettings settings;
    for (auto _ : state) {
        settings = StudySettings(network, NetworkStudyOptions{}, plans, request);
        benchmark::DoNotOptimize(settings);
    }
    double candidates = 0;
    double solutions = 0;
    for (const BankStudy &bank : settings.banks)
        if (bank.recommendation) {
            candidates += static_cast<double>(bank.recommendation->candidates);
            solutions += static_cast<double>(bank.recommendation->solutions);
        }
    state.counters["banks"] = static_cast<double>(settings.banks.size());
    state.counters["candidates"] = candidates;
    state.counters["search_solutions"] = solutions;
    state.counters["solutions"] = static_cast<double>(settings.solutions);
    state.counters["iterations"] = static_cast<double>(settings.iterations);
}

void BM_Ieee13_RecommendTheBank(benchmark::State &state)
{
    const Network network = Ieee("ieee13");
    BankOptions bank;
    bank.name = "reg1";
    bank.loadCentre = "671";
    SettingsRequest request;
    request.recommend = true;
    Recommend(state, network, {bank}, request);
}
BENCHMARK(BM_Ieee13_RecommendTheBank)->Unit(benchmark::kMillisecond);

void BM_Ieee123_RecommendEveryBankInTurn(benchmark::State &state)
{
    const Network network = Ieee("ieee123");
    SettingsRequest request;
    request.recommend = true;
    Recommend(state, network, {}, request);
}
BENCHMARK(BM_Ieee123_RecommendEveryBankInTurn)->Unit(benchmark::kMillisecond);

}  // namespace
