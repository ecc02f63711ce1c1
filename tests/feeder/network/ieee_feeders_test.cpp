// The IEEE 13, 34, 37 and 123-node test feeders, as our scripts of them in
// docs/examples/ieee/ write them, against a full circuit solver's solutions
// of the same circuits (copied into ieee/ from the feeders' data tables):
// every node within 1 mV on the 120 V base at the published taps, every
// relay voltage at the solver's own control taps, and those taps against
// the resting ranges.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "dss_lexer.h"
#include "exact_math.h"
#include "network_fixture.h"
#include "nodal_solver.h"
#include "relay_voltage.h"

namespace vantrel::feeder {
namespace {

using testing::DiskScripts;
using testing::ReadCsv;
using testing::RepositoryPath;

Network Feeder(const std::string &name)
{
    DiskScripts files;
    return PrepareNetwork(ReadNetworkScript(RepositoryPath("docs/examples/ieee/" + name + ".dss"), files));
}

std::string Reference(const std::string &name, const std::string &file)
{
    return RepositoryPath("tests/feeder/network/ieee/" + name + "/" + file);
}

double V120(const Network &network, const std::vector<Complex> &voltages, const std::string &bus, int node)
{
    const std::size_t u = testing::UnknownOf(network, bus, node);
    return Magnitude(voltages[u]) / (network.buses[network.nodes[u].bus].baseLn_kV * 1000) * 120;
}

std::vector<Complex> SolveAt(NodalSolver &solver, double level, const std::vector<double> &taps)
{
    solver.SetLevel(level);
    solver.SetTaps(taps);
    std::vector<Complex> voltages;
    const NodalSolver::Outcome outcome = solver.Solve(voltages);
    EXPECT_TRUE(outcome.settled);
    return voltages;
}

class IeeeFeederTest : public ::testing::TestWithParam<const char *> {};

TEST_P(IeeeFeederTest, EveryNodeAtThePublishedTapsIsWithinAMillivolt)
{
    const std::string name = GetParam();
    const Network network = Feeder(name);
    NetworkStudyOptions options;
    options.loadLevels = {1.0};
    options.fixedControls = true;
    options.nodeVoltages = true;
    const NetworkResult result = StudyNetwork(network, options);
    const LevelCheck &level = result.levels.at(0);
    std::map<std::string, double> ours;
    for (const NodeVoltage &node : level.nodes) {
        ours[LowerCase(result.buses[node.bus].name) + "." + std::to_string(node.node)] = node.v120;
        // The same base as the full solver's voltage-base calculation.
    }
    const auto rows = ReadCsv(Reference(name, "solved_fixed_taps.csv"));
    ASSERT_GT(rows.size(), 10u);
    double worst = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto &row = rows[r];
        const std::string key = row[0] + "." + row[1];
        ASSERT_TRUE(ours.count(key)) << key;
        EXPECT_NEAR(ours[key], std::stod(row[6]), 0.001) << key;
        const std::size_t u = testing::UnknownOf(network, row[0], std::stoi(row[1]));
        EXPECT_NEAR(network.buses[network.nodes[u].bus].baseLn_kV, std::stod(row[2]), 1e-9) << key;
        worst = std::max(worst, std::fabs(ours[key] - std::stod(row[6])));
    }
    EXPECT_EQ(ours.size(), rows.size() - 1);
    RecordProperty("worst_node_difference_V", testing::Figure(worst));
}

// The full solver's own control loop, from tap 0, stops at these taps; at
// the same taps our relay voltages and node voltages are its own.
TEST_P(IeeeFeederTest, AtTheSolversControlTapsTheRelayVoltagesAreItsOwn)
{
    const std::string name = GetParam();
    const Network network = Feeder(name);
    NodalSolver solver(network);
    std::map<double, std::map<std::string, std::vector<std::string>>> controls;
    std::map<double, std::vector<std::vector<std::string>>> nodes;
    const auto rows = ReadCsv(Reference(name, "solved_control.csv"));
    for (std::size_t r = 1; r < rows.size(); ++r)
        (rows[r][1] == "regcontrol" ? (void)(controls[std::stod(rows[r][0])][rows[r][2]] = rows[r])
                                    : nodes[std::stod(rows[r][0])].push_back(rows[r]));
    ASSERT_EQ(controls.size(), 3u);
    for (const auto &[level, byName] : controls) {
        std::vector<double> taps;
        for (const NetworkControl &control : network.controls)
            taps.push_back(
                network.TapOf(control, std::stoi(byName.at(LowerCase(network.input.regControls[control.input].name))[9])));
        const std::vector<Complex> voltages = SolveAt(solver, level, taps);
        for (const NetworkControl &control : network.controls) {
            const RegControlInput &input = network.input.regControls[control.input];
            const std::vector<std::string> &row = byName.at(LowerCase(input.name));
            const RelayReading reading =
                ReadRelay(network, control, voltages, solver.TransformerCurrents(control.transformer, voltages));
            EXPECT_NEAR(reading.relaySize_V, std::stod(row[11]), 1e-5) << input.name << " at " << level;
            EXPECT_EQ(InBand(input, reading.relaySize_V), row[14] == "yes") << input.name << " at " << level;
        }
        for (const auto &row : nodes[level])
            EXPECT_NEAR(V120(network, voltages, row[2], std::stoi(row[3])), std::stod(row[8]), 0.001)
                << row[2] << "." << row[3] << " at " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Feeders, IeeeFeederTest, ::testing::Values("ieee13", "ieee34", "ieee37", "ieee123"),
                         [](const ::testing::TestParamInfo<const char *> &row) { return std::string(row.param); });

// Where the full solver's control taps fall against our resting ranges.
// A control's range holds the other controls at our set taps; the solver's
// taps leave them elsewhere, so a tap outside the range is allowed only
// where some other control of the same feeder stands at another tap in the
// solver's result than in our set state (its coupling moves the relay), or
// where the control rests nowhere and the solver's tap is our set tap.
TEST(IeeeFeederRangesTest, TheSolversTapsRestInOurRangesButWhereOtherTapsDiffer)
{
    std::size_t inside = 0;
    std::size_t rows = 0;
    for (const std::string name : {"ieee13", "ieee34", "ieee37", "ieee123"}) {
        const Network network = Feeder(name);
        const NetworkResult result = StudyNetwork(network, NetworkStudyOptions{});
        std::map<double, std::map<std::string, int>> solver;
        const auto csv = ReadCsv(Reference(name, "solved_control.csv"));
        for (std::size_t r = 1; r < csv.size(); ++r)
            if (csv[r][1] == "regcontrol")
                solver[std::stod(csv[r][0])][csv[r][2]] = std::stoi(csv[r][9]);
        for (const LevelCheck &level : result.levels) {
            for (std::size_t c = 0; c < level.controls.size(); ++c) {
                ++rows;
                const ControlLevel &control = level.controls[c];
                const int tap = solver.at(level.level).at(LowerCase(result.controls[c].name));
                const bool rests = control.restingLow && tap >= *control.restingLow && tap <= *control.restingHigh;
                if (rests) {
                    ++inside;
                    continue;
                }
                if (!control.restingLow) {
                    EXPECT_EQ(tap, control.setTap) << name << " " << result.controls[c].name;
                    continue;
                }
                bool othersDiffer = false;
                for (std::size_t k = 0; k < level.controls.size(); ++k)
                    if (k != c && level.controls[k].setTap != solver.at(level.level).at(LowerCase(result.controls[k].name)))
                        othersDiffer = true;
                EXPECT_TRUE(othersDiffer) << name << " " << result.controls[c].name << " at " << level.level;
            }
        }
    }
    EXPECT_EQ(rows, 54u);
    RecordProperty("inside", std::to_string(inside));
}

}  // namespace
}  // namespace vantrel::feeder
