// The worked example of docs/network-check.md, computed by hand there:
// the matrix's first solution, one step of the iteration, the answer, the
// relay voltage and the resting taps, against the engine.
#include <cmath>

#include <gtest/gtest.h>

#include "exact_math.h"
#include "network_fixture.h"
#include "nodal_solver.h"
#include "relay_voltage.h"

namespace vantrel::feeder {
namespace {

struct Polar {
    double volts;
    double degrees;
};

// Angles are compared as plain numbers, without wrapping, so an expected angle near 180 degrees
// must be given on the side AngleDeg returns. Each tolerance is one unit in the last place of the
// expected figures.
void ExpectNode(const Network &network, const std::vector<Complex> &voltages, const char *bus, int node, Polar expected)
{
    const Complex v = voltages[testing::UnknownOf(network, bus, node)];
    EXPECT_NEAR(Magnitude(v), expected.volts, 0.0001) << bus << "." << node;
    EXPECT_NEAR(AngleDeg(v.real(), v.imag()), expected.degrees, 0.00001) << bus << "." << node;
}

Network Example()
{
    testing::DiskScripts files;
    return PrepareNetwork(ReadNetworkScript(testing::RepositoryPath("docs/examples/worked-example.dss"), files));
}

TEST(WorkedExampleTest, OneIterationAtTapSevenIsTheHandComputation)
{
    const Network network = Example();
    ASSERT_EQ(network.controls.size(), 1u);
    NodalSolver solver(network);
    solver.SetLevel(1);
    // SetTaps takes TapOf's value for each control, in the order of network.controls, not the tap
    // number itself.
    solver.SetTaps({network.TapOf(network.controls[0], 7)});
    std::vector<Complex> voltages = solver.FirstVoltages();
    ExpectNode(network, voltages, "src", 1, {7193.8995, -0.07852});
    ExpectNode(network, voltages, "reg", 1, {7484.9954, -0.25414});
    ExpectNode(network, voltages, "m", 1, {7391.9057, -0.85186});
    ExpectNode(network, voltages, "e", 1, {7356.3444, -1.12684});
    // Step changes the vector in place, so these figures build on the first ones: reg rises 1.1783
    // V, from 7484.9954 to 7486.1737, and the settled answer lies only 0.0320 V further on.
    solver.Step(voltages);
    ExpectNode(network, voltages, "src", 1, {7194.1310, -0.07559});
    ExpectNode(network, voltages, "reg", 1, {7486.1737, -0.24476});
    ExpectNode(network, voltages, "m", 1, {7396.7353, -0.82032});
    ExpectNode(network, voltages, "e", 1, {7361.9051, -1.08949});

    // Solve is given an empty vector, so the settled answer does not start from the voltages
    // stepped above.
    std::vector<Complex> settled;
    ASSERT_TRUE(solver.Solve(settled).settled);
    ExpectNode(network, settled, "src", 1, {7194.1371, -0.07551});
    ExpectNode(network, settled, "reg", 1, {7486.2057, -0.24449});
    ExpectNode(network, settled, "m", 1, {7396.8670, -0.81941});
    ExpectNode(network, settled, "e", 1, {7362.0633, -1.08836});
    ExpectNode(network, settled, "src", 2, {7195.3908, -120.05247});
    ExpectNode(network, settled, "src", 3, {7199.5579, 120.0});
    const RelayReading relay =
        ReadRelay(network, network.controls[0], settled, solver.TransformerCurrents(network.controls[0].transformer, settled));
    EXPECT_NEAR(relay.relaySize_V, 122.099068, 1e-6);
    // The parts are checked separately, so a current of the right size, about 104.1 A, but of the
    // opposite direction fails.
    EXPECT_NEAR(relay.current_A.real(), -95.08008, 1e-5);
    EXPECT_NEAR(relay.current_A.imag(), 42.48687, 1e-5);
}

TEST(WorkedExampleTest, TheControlIsSetAtSevenAndRestsFromSixToEight)
{
    NetworkStudyOptions options;
    options.loadLevels = {1.0};
    const NetworkResult result = StudyNetwork(Example(), options);
    const ControlLevel &control = result.levels.at(0).controls.at(0);
    // Nothing here gives the study a tap: it has to arrive at 7, and its relay voltage must then
    // equal the one solved above with the tap imposed.
    EXPECT_EQ(control.setTap, 7);
    EXPECT_NEAR(control.relay_V, 122.099068, 1e-6);
    EXPECT_TRUE(control.inBand);
    EXPECT_EQ(control.restingLow, 6);
    EXPECT_EQ(control.restingHigh, 8);
}

}  // namespace
}  // namespace vantrel::feeder
