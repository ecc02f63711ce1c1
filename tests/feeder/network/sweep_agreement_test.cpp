// The nodal engine against an independent backward/forward sweep
// (radial_sweep.h) on networks that together hold every element,
// connection and load model: every node voltage within 1e-6 of its base.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "dss_lexer.h"
#include "network_fixture.h"
#include "nodal_solver.h"
#include "radial_sweep.h"

namespace vantrel::feeder {
namespace {

using testing::SolveBySweep;
using testing::SweepRefused;

// Every load model, wye and delta, of one, two and three phases.
const char *const EveryLoad =
    "New Load.ypq3 bus1=b3 phases=3 conn=wye model=1 kV=12.47 kW=300 kvar=120\n"
    "New Load.yz1 bus1=b3.2 phases=1 conn=wye model=2 kV=7.2 kW=90 kvar=40\n"
    "New Load.yi2 bus1=b3.1.3 phases=2 conn=wye model=5 kV=12.47 kW=120 kvar=60\n"
    "New Load.yexp1 bus1=b3.3 phases=1 conn=wye model=4 kV=7.2 kW=80 kvar=30\n"
    "New Load.yexpo bus1=b2.1 phases=1 conn=wye model=4 kV=7.2 kW=50 kvar=30 cvrwatts=0.6 cvrvars=3\n"
    "New Load.yzip3 bus1=b2 phases=3 conn=wye model=8 kV=12.47 kW=150 kvar=50 zipv=[0.3 0.3 0.4 0.2 0.2 0.6 0]\n"
    "New Load.dpq3 bus1=b2 phases=3 conn=delta model=1 kV=12.47 kW=200 kvar=100\n"
    "New Load.dz1 bus1=b3.2.3 phases=1 conn=delta model=2 kV=12.47 kW=60 kvar=20\n"
    "New Load.di2 bus1=b3.1.2.3 phases=2 conn=delta model=5 kV=12.47 kW=100 kvar=40\n"
    "New Load.dexp3 bus1=b3 phases=3 conn=delta model=4 kV=12.47 kW=90 kvar=45\n"
    "New Load.dzip1 bus1=b2.1.2 phases=1 conn=delta model=8 kV=12.47 kW=70 kvar=20 zipv=[0.5 0.2 0.3 0.5 0.2 0.3 0.5]\n"
    "New Load.fixed bus1=b2.3 phases=1 model=1 kV=7.2 kW=40 kvar=10 status=fixed\n";

std::string WyeFeeder(const std::string &pu)
{
    return "Clear\nNew Circuit.wye basekv=12.47 pu=" + pu +
           " bus1=s MVAsc3=200 MVAsc1=150 x1r1=6 x0r0=3\n"
           "New LineCode.abc nphases=3 units=kft rmatrix=(0.09 | 0.03 0.09 | 0.03 0.03 0.09)\n"
           "~ xmatrix=(0.2 | 0.09 0.2 | 0.08 0.09 0.2) cmatrix=(2.9 | -0.9 3.0 | -0.4 -0.6 2.7)\n"
           "New Line.one bus1=s bus2=b1 linecode=abc length=3000 units=ft\n"
           "New Line.two bus1=b1 bus2=b2 r1=0.3 x1=0.6 r0=0.9 x0=1.9 c1=11 c0=5 length=1.2 units=mi\n"
           "New Line.three bus1=b2 bus2=b3 linecode=abc length=2 units=kft\n"
           "New Line.lateral phases=1 bus1=b2.2 bus2=lat.2 r1=0.5 x1=0.4 c1=9 length=0.5 units=mi\n"
           "New Load.lat bus1=lat.2 phases=1 kV=7.2 kW=40 kvar=15 model=1\n"
           "New Capacitor.c3 bus1=b3 phases=3 kvar=300 kV=12.47\n"
           "New Capacitor.cd bus1=b2.1.3 phases=1 kvar=50 kV=12.47 conn=delta\n" +
           std::string(EveryLoad) + "Set voltagebases=[12.47]\nCalcVoltageBases\n";
}

// A delta-wye substation, three single-phase regulators at their taps, a
// wye-wye step-down and a wye-delta (leading) branch feeding delta loads.
const char *const Substation =
    "Clear\nNew Circuit.sub basekv=115 pu=1.0 angle=30 bus1=hv MVAsc3=2000 MVAsc1=2100\n"
    "New Transformer.sub phases=3 windings=2 buses=[hv lv] conns=[delta wye] kvs=[115 12.47] kvas=[10000 10000]\n"
    "~ xhl=8 %rs=[0.5 0.5]\n"
    "New Transformer.ra phases=1 bank=r buses=[lv.1 rg.1] kvs=[7.2 7.2] kva=5000 xhl=1 taps=[1 1.0375]\n"
    "New Transformer.rb phases=1 bank=r buses=[lv.2 rg.2] kvs=[7.2 7.2] kva=5000 xhl=1 taps=[1 (0.00625 -2 * 1 +)]\n"
    "New Transformer.rc phases=1 bank=r buses=[lv.3 rg.3] kvs=[7.2 7.2] kva=5000 xhl=1 taps=[1 1.0125]\n"
    "New LineCode.mi nphases=3 units=mi r1=0.3 x1=0.7 r0=0.8 x0=2.1 c1=10 c0=4\n"
    "New Line.main bus1=rg bus2=m linecode=mi length=2\n"
    "New Transformer.down phases=3 buses=[m low] conns=[wye wye] kvs=[12.47 0.48] kva=500 xhl=4 %loadloss=1.5\n"
    "~ %imag=0.5 %noloadloss=0.2\n"
    "New Load.low bus1=low kV=0.48 kW=200 kvar=80 model=1\n"
    "New Transformer.yd phases=3 buses=[m d] conns=[wye delta] kvs=[12.47 4.16] kva=1000 xhl=5 leadlag=lead\n"
    "New Line.dline bus1=d bus2=dd r1=0.2 x1=0.5 r0=0.2 x0=0.5 c1=0 c0=0 length=1 units=mi\n"
    "New Load.dd bus1=dd conn=delta kV=4.16 kW=300 kvar=150 model=5\n"
    "New Load.dd1 bus1=dd.2.3 phases=1 conn=delta kV=4.16 kW=100 kvar=30 model=2\n"
    "Set voltagebases=[115 12.47 4.16 0.48]\nCalcVoltageBases\n";

// A delta-delta substation without ground on its low side and an open-delta
// pair of single-phase delta regulators: the low side is held to ground by
// the substation's small shunts alone (ppm_antifloat), the loads all delta.
// The regulators take none of their own (ppm_antifloat=0, as the IEEE
// 123's do): a sweep finds a floating system's common voltage from the
// shunts at its head, and with shunts along it as well would move it back
// and forth for ever (the nodal solution has no such trouble; the IEEE 37,
// which has both, is checked against the full solver's solution instead).
const char *const FloatingDelta =
    "Clear\nNew Circuit.delta basekv=69 bus1=src MVAsc3=1000 MVAsc1=1100\n"
    "New Transformer.sub phases=3 buses=[src a] conns=[delta delta] kvs=[69 4.8] kva=5000 xhl=6 %rs=[0.5 0.5]\n"
    "New Transformer.rab phases=1 bank=r buses=[a.1.2 ar.1.2] conns=[delta delta] kvs=[4.8 4.8] kva=2000 xhl=1\n"
    "~ taps=[1 1.03125] ppm_antifloat=0\n"
    "New Transformer.rcb phases=1 bank=r buses=[a.3.2 ar.3.2] conns=[delta delta] kvs=[4.8 4.8] kva=2000 xhl=1\n"
    "~ taps=[1 1.025] ppm_antifloat=0\n"
    "New Line.jumper phases=1 bus1=a.2 bus2=ar.2 r1=0.001 x1=0 r0=0.001 x0=0 c1=0 c0=0\n"
    "New Line.l1 bus1=ar bus2=f r1=0.3 x1=0.4 r0=0.3 x0=0.4 c1=0 c0=0 length=1 units=mi\n"
    "New Load.f bus1=f conn=delta kV=4.8 kW=400 kvar=200 model=1\n"
    "New Load.fab bus1=f.1.2 phases=1 conn=delta kV=4.8 kW=100 kvar=50 model=4\n"
    "New Capacitor.fc bus1=f phases=3 conn=delta kvar=150 kV=4.8\n"
    "Set voltagebases=[69 4.8]\nCalcVoltageBases\n";

// Fifty hertz, a source in ohms, one phase.
const char *const FiftyHertz =
    "Clear\nSet DefaultBaseFrequency=50\n"
    "New Circuit.fifty phases=1 basekv=6.35 bus1=s.1 R1=0.05 X1=0.2 R0=0.05 X0=0.2\n"
    "New Line.a phases=1 bus1=s.1 bus2=b.1 r1=0.4 x1=0.35 c1=8 length=3 units=km\n"
    "New Line.b phases=1 bus1=b.1 bus2=c.1 r1=0.4 x1=0.35 c1=8 length=2 units=km\n"
    "New Load.b bus1=b.1 phases=1 kV=6.35 kW=150 kvar=50 model=5\n"
    "New Load.c bus1=c.1 phases=1 kV=6.35 kW=200 kvar=100 model=1\n"
    "New Capacitor.c bus1=c.1 phases=1 kvar=60 kV=6.35\n"
    "Set voltagebases=[11]\nCalcVoltageBases\n";

struct SweepRow {
    const char *name;
    std::string script;  // a script, or a path under docs/examples/ieee/ ("@ieee13")
    double level;
};

class SweepAgreementTest : public ::testing::TestWithParam<SweepRow> {};

TEST_P(SweepAgreementTest, EveryNodeAgreesWithin1e6PerUnit)
{
    const SweepRow &row = GetParam();
    NetworkInput input;
    if (row.script.starts_with("@")) {
        testing::DiskScripts files;
        input = ReadNetworkScript(testing::RepositoryPath("docs/examples/ieee/" + row.script.substr(1) + ".dss"), files);
    } else {
        input = testing::ReadScript(row.script);
    }
    const Network network = PrepareNetwork(input);
    NodalSolver solver(network);
    solver.SetLevel(row.level);
    std::vector<double> taps;
    for (const NetworkControl &control : network.controls) taps.push_back(control.scriptTap_pu);
    solver.SetTaps(taps);
    std::vector<Complex> voltages;
    ASSERT_TRUE(solver.Solve(voltages).settled);
    const testing::SweepSolution sweep = SolveBySweep(network.input, row.level);
    double worst = 0;
    for (std::size_t u = 0; u < network.Unknowns(); ++u) {
        const NetworkNode &node = network.nodes[u];
        const NetworkBus &bus = network.buses[node.bus];
        const Complex swept = sweep.voltages.at(LowerCase(bus.name)).at(node.node);
        const double difference = std::abs(swept - voltages[u]) / (bus.baseLn_kV * 1000);
        worst = std::max(worst, difference);
        EXPECT_LT(difference, 1e-6) << bus.name << "." << node.node << ": " << voltages[u] << " against " << swept;
    }
    RecordProperty("worst_per_unit", testing::Figure(worst));
    RecordProperty("sweeps", std::to_string(sweep.sweeps));
}

INSTANTIATE_TEST_SUITE_P(
    Networks, SweepAgreementTest,
    ::testing::Values(SweepRow{"every_load_model", WyeFeeder("1.0"), 1.0},
                      SweepRow{"every_load_model_light", WyeFeeder("1.06"), 0.25},
                      SweepRow{"loads_above_vmaxpu", WyeFeeder("1.1"), 0.5},
                      SweepRow{"loads_between_vlowpu_and_vminpu", WyeFeeder("0.75"), 1.0},
                      SweepRow{"loads_below_vlowpu", WyeFeeder("0.4"), 1.0},
                      SweepRow{"substation_regulators_and_transformers", Substation, 1.0},
                      SweepRow{"floating_delta_and_open_delta_regulators", FloatingDelta, 1.0},
                      SweepRow{"fifty_hertz_one_phase_source_in_ohms", FiftyHertz, 1.0},
                      SweepRow{"ieee13", "@ieee13", 1.0}, SweepRow{"ieee34", "@ieee34", 0.5},
                      SweepRow{"ieee123", "@ieee123", 1.0}),
    [](const ::testing::TestParamInfo<SweepRow> &row) { return std::string(row.param.name); });

// A loop: the sweep refuses it, naming buses on it; the nodal engine
// solves loops, two equal lines in parallel being one of half the
// impedance and twice the shunt.
TEST(SweepAgreementTest, ALoopIsRefusedByTheSweepAndSolvedByTheEngine)
{
    const std::string head = "Clear\nNew Circuit.loop basekv=12.47 bus1=s MVAsc3=500 MVAsc1=500\n";
    const std::string tail = "New Load.l bus1=b kV=12.47 kW=500 kvar=200 model=1\nSet voltagebases=[12.47]\nCalcVoltageBases\n";
    const NetworkInput ring = testing::ReadScript(head +
                                                  "New Line.p bus1=s bus2=b r1=0.6 x1=1.2 r0=1.8 x0=3.6\n"
                                                  "New Line.q bus1=b bus2=c r1=0.6 x1=1.2 r0=1.8 x0=3.6\n"
                                                  "New Line.r bus1=c bus2=s r1=0.6 x1=1.2 r0=1.8 x0=3.6\n" +
                                                  tail);
    const NetworkInput loop = testing::ReadScript(head +
                                                  "New Line.p bus1=s bus2=b r1=0.6 x1=1.2 r0=1.8 x0=3.6 c1=10 c0=4\n"
                                                  "New Line.q bus1=b bus2=s r1=0.6 x1=1.2 r0=1.8 x0=3.6 c1=10 c0=4\n" +
                                                  tail);
    try {
        SolveBySweep(ring, 1.0);
        FAIL() << "the sweep solved a loop";
    } catch (const SweepRefused &refused) {
        EXPECT_NE(std::string(refused.what()).find("loop"), std::string::npos);
    }
    const auto solve = [](const NetworkInput &input) {
        const Network network = PrepareNetwork(input);
        NodalSolver solver(network);
        solver.SetLevel(1);
        std::vector<Complex> voltages;
        EXPECT_TRUE(solver.Solve(voltages).settled);
        return voltages[testing::UnknownOf(network, "b", 1)];
    };
    const Complex looped = solve(loop);
    const Complex single = solve(testing::ReadScript(
        head + "New Line.p bus1=s bus2=b r1=0.3 x1=0.6 r0=0.9 x0=1.8 c1=20 c0=8\n" + tail));
    EXPECT_LT(std::abs(looped - single), 1e-9 * 7200);
}

}  // namespace
}  // namespace vantrel::feeder
