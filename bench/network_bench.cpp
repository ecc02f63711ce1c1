// The network engine's whole check, engine time (the script read and the
// network built outside the timing): the IEEE 123-node feeder at five load
// levels, and generated radial networks of 1,000 and 10,000 buses (a
// three-phase trunk, one-phase laterals, two banks of single-phase
// regulators, every load model), with the solutions and iterations each
// takes and the most memory the check holds at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>

#include "dss_script.h"
#include "network_study.h"

namespace {

// The bytes allocated and not yet freed, and the most there were: the
// memory a check holds, counted by every allocation of the process.
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

}  // namespace

void *operator new(std::size_t size)
{
    void *block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(block) = size;
    const std::size_t live = g_live += size;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char *>(block) + sizeof(std::max_align_t);
}

// GCC takes the header's offset for a mismatched pair; the block is the
// one operator new took from malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void *pointer) noexcept
{
    if (pointer == nullptr)
        return;
    void *block = static_cast<char *>(pointer) - sizeof(std::max_align_t);
    g_live -= *static_cast<std::size_t *>(block);
    std::free(block);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void operator delete(void *pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {

using namespace vantrel::feeder;

class Files : public ScriptFiles {
public:
    explicit Files(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    Text Read(const std::string &path) override
    {
        Text text;
        const auto found = m_texts.find(path);
        if (found != m_texts.end()) {
            text.text = found->second;
            return text;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            text.missing = true;
            text.error = "cannot open";
            return text;
        }
        std::stringstream content;
        content << file.rdbuf();
        text.text = content.str();
        return text;
    }

private:
    std::map<std::string, std::string> m_texts;
};

// A radial network of about `buses` buses: a three-phase trunk of a tenth
// of them, each trunk bus with a one-phase lateral of nine buses on the
// phases in turn; a load at every lateral bus (models 1, 2, 4, 5 and 8 in
// turn) and at every fifth trunk bus (three-phase, wye and delta in turn);
// a bank of three single-phase regulators a third and two thirds of the
// way along the trunk.
std::string GeneratedNetwork(int buses)
{
    const int trunk = buses / 10;
    std::string s = "Clear\nNew Circuit.generated basekv=12.47 bus1=src MVAsc3=500 MVAsc1=500\n"
                    "New LineCode.trunk nphases=3 units=kft r1=0.06 x1=0.12 r0=0.18 x0=0.4 c1=3.4 c0=1.6\n"
                    "New LineCode.lateral nphases=1 units=kft rmatrix=(0.25) xmatrix=(0.26) cmatrix=(2.3)\n";
    const char *models[] = {"1", "2", "4", "5", "8"};
    const double scale = 10000.0 / buses;
    std::string previous = "src";
    for (int k = 0; k < trunk; ++k) {
        const std::string bus = "t" + std::to_string(k);
        s += "New Line.t" + std::to_string(k) + " bus1=" + previous + " bus2=" + bus +
             " linecode=trunk length=" + std::to_string(0.05 * scale) + " units=kft\n";
        previous = bus;
        if (k == trunk / 3 || k == 2 * trunk / 3) {
            const std::string bank = "r" + std::to_string(k);
            for (int p = 1; p <= 3; ++p) {
                const std::string unit = bank + std::to_string(p);
                s += "New Transformer." + unit + " phases=1 bank=" + bank + " buses=[" + bus + "." + std::to_string(p) +
                     " " + bus + "r." + std::to_string(p) + "] kvs=[7.2 7.2] kva=10000 xhl=0.01 %loadloss=0.001\n";
                s += "New RegControl.c" + unit + " transformer=" + unit +
                     " winding=2 vreg=122 band=2 ptratio=60 ctprim=600 R=2 X=4\n";
            }
            previous = bus + "r";
        }
        const int phase = k % 3 + 1;
        std::string from = previous;
        for (int j = 0; j < 9; ++j) {
            const std::string lateral = "l" + std::to_string(k) + "_" + std::to_string(j);
            s += "New Line." + lateral + " phases=1 bus1=" + from + "." + std::to_string(phase) + " bus2=" + lateral +
                 "." + std::to_string(phase) + " linecode=lateral length=" + std::to_string(0.05 * scale) +
                 " units=kft\n";
            const char *model = models[(k + j) % 5];
            s += "New Load." + lateral + " bus1=" + lateral + "." + std::to_string(phase) + " phases=1 kV=7.2 kW=" +
                 std::to_string(0.5 * scale) + " kvar=" + std::to_string(0.2 * scale) + " model=" + model +
                 (std::string(model) == "8" ? " zipv=[0.3 0.3 0.4 0.3 0.3 0.4 0]" : "") + "\n";
            from = lateral;
        }
        if (k % 5 == 0)
            s += "New Load.t" + std::to_string(k) + " bus1=" + previous + " phases=3 conn=" +
                 (k % 10 == 0 ? "wye" : "delta") + " kV=12.47 kW=" + std::to_string(6 * scale) +
                 " kvar=" + std::to_string(2 * scale) + " model=" + models[k % 5] +
                 (std::string(models[k % 5]) == "8" ? " zipv=[0.3 0.3 0.4 0.3 0.3 0.4 0]" : "") + "\n";
    }
    return s + "Set voltagebases=[12.47]\nCalcVoltageBases\n";
}

void Check(benchmark::State &state, const Network &network, const NetworkStudyOptions &options)
{
    const std::size_t before = g_live.load();
    g_peak = before;
    NetworkResult result;
    for (auto _ : state) {
        result = StudyNetwork(network, options);
        benchmark::DoNotOptimize(result);
    }
    state.counters["solutions"] = static_cast<double>(result.solutions);
    state.counters["iterations"] = static_cast<double>(result.iterations);
    state.counters["unknowns"] = static_cast<double>(network.Unknowns());
    state.counters["peak_MB"] = static_cast<double>(g_peak.load() - before) / 1e6;
}

void BM_Ieee123_WholeCheck_5Levels(benchmark::State &state)
{
    Files files({});
    const Network network = PrepareNetwork(
        ReadNetworkScript(std::string(VANTREL_SOURCE_DIR) + "/docs/examples/ieee/ieee123.dss", files));
    NetworkStudyOptions options;
    options.loadLevels = {0.2, 0.4, 0.6, 0.8, 1.0};
    Check(state, network, options);
}
BENCHMARK(BM_Ieee123_WholeCheck_5Levels)->Unit(benchmark::kMillisecond);

void BM_GeneratedRadial_WholeCheck(benchmark::State &state)
{
    Files files({{"generated.dss", GeneratedNetwork(static_cast<int>(state.range(0)))}});
    const Network network = PrepareNetwork(ReadNetworkScript("generated.dss", files));
    Check(state, network, NetworkStudyOptions{});
    state.counters["buses"] = static_cast<double>(network.buses.size());
}
BENCHMARK(BM_GeneratedRadial_WholeCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
