// What the network window draws and says beside the command line's
// outputs: the tree a map without coordinates is laid out on, each load
// level's verdict line, and the profile's axes as its drawing uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "network_fixture.h"
#include "network_pictures.h"
#include "network_report_writer.h"
#include "network_study.h"
#include "network_tree_places.h"

namespace vantrel::feeder {
namespace {

NetworkResult ResultOfBranches(std::size_t buses,
                               const std::vector<std::pair<std::size_t, std::size_t>> &branches)
{
    NetworkResult result;
    for (std::size_t bus = 0; bus < buses; ++bus) result.buses.push_back({std::string(1, char('a' + bus))});
    for (const auto &[from, to] : branches) {
        ResultBranch branch;
        branch.fromBus = from;
        branch.toBus = to;
        result.branches.push_back(branch);
    }
    return result;
}

struct TreeCase {
    const char *name;
    std::size_t buses;
    std::vector<std::pair<std::size_t, std::size_t>> branches;
    std::size_t root;
    std::vector<std::pair<double, double>> places;
};

class TreePlacesTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreePlacesTest, PutTheTrunkInARowAndEachLateralBelow)
{
    const TreeCase &row = GetParam();
    const std::vector<PagePoint> places = TreePlaces(ResultOfBranches(row.buses, row.branches), row.root);
    ASSERT_EQ(places.size(), row.places.size());
    for (std::size_t bus = 0; bus < places.size(); ++bus) {
        EXPECT_EQ(places[bus].x, row.places[bus].first) << "bus " << bus;
        EXPECT_EQ(places[bus].y, row.places[bus].second) << "bus " << bus;
    }
}

// Buses a, b, c ... as 0, 1, 2 ...; each place worked out by hand from the rule.
INSTANTIATE_TEST_SUITE_P(
    Trees, TreePlacesTest,
    ::testing::Values(
        // a - b - c - d, e - f off b: the header's example.
        TreeCase{"LateralOffTheTrunk",
                 6,
                 {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}},
                 0,
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}}},
        // The longer way is the trunk, whichever branch the script lists first.
        TreeCase{"TheLongerWayIsTheTrunk",
                 6,
                 {{0, 1}, {1, 4}, {1, 2}, {2, 3}, {3, 5}},
                 0,
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}, {4, 0}}},
        // A lateral of the trunk's own lateral comes before the next one up the trunk.
        TreeCase{"LateralsNestBelow",
                 8,
                 {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 5}, {1, 6}, {6, 7}},
                 0,
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {3, 1}, {2, 2}, {3, 2}}},
        // Branches are taken from the source, whichever end the script names first.
        TreeCase{"FromTheSourceOutwards", 3, {{1, 0}, {2, 1}}, 1, {{1, 0}, {0, 0}, {1, 1}}},
        // A loop's closing branch shapes nothing: d is fed by the shorter way.
        TreeCase{"ALoopClosedByOneBranch",
                 4,
                 {{0, 1}, {1, 2}, {2, 3}, {0, 3}},
                 0,
                 {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
        TreeCase{"ABusNothingReaches", 3, {{0, 1}}, 0, {{0, 0}, {1, 0}, {0, 1}}}),
    [](const ::testing::TestParamInfo<TreeCase> &row) { return std::string(row.param.name); });

CheckedVoltage Voltage(std::size_t bus, double v120, std::optional<std::size_t> moved = {}, int tap = 0)
{
    CheckedVoltage voltage;
    voltage.bus = bus;
    voltage.phase = "1";
    voltage.v120 = v120;
    voltage.setting.moved = moved;
    voltage.setting.tap = tap;
    return voltage;
}

NetworkResult TwoLevels(bool fixed)
{
    NetworkResult result = ResultOfBranches(3, {{0, 1}, {1, 2}});
    result.fixedControls = fixed;
    result.nodeVoltages = true;
    result.controls.push_back(ResultControl{"creg", "reg", "1", 1, 1});
    LevelCheck light;
    light.level = 0.25;
    light.lowest = Voltage(2, 120.214);
    light.highest = Voltage(1, 123.686, 0, 2);
    LevelCheck heavy;
    heavy.level = 1;
    heavy.lowest = Voltage(2, 113.305, 0, 7);
    heavy.highest = Voltage(1, 126.781);
    heavy.withinLimits = false;
    result.levels = {light, heavy};
    return result;
}

TEST(NetworkLevelVerdict, SaysEachLevelInOneLine)
{
    const NetworkResult result = TwoLevels(false);
    EXPECT_EQ(NetworkLevelVerdictText(result, 0),
              "Load level 0.25: within 114 V to 126 V wherever the controls rest; lowest 120.21 V at c.1, "
              "highest 123.69 V at b.1 (creg at +2).");
    EXPECT_EQ(NetworkLevelVerdictText(result, 1),
              "Load level 1: not within 114 V to 126 V: 113.31 V at c.1 (creg at +7) is below 114 V and "
              "126.78 V at b.1 is above 126 V.");

    NetworkResult high = TwoLevels(true);
    high.levels[1].lowest = Voltage(2, 115.0);
    EXPECT_EQ(NetworkLevelVerdictText(high, 0),
              "Load level 0.25: within 114 V to 126 V at the script's taps; lowest 120.21 V at c.1, highest "
              "123.69 V at b.1 (creg at +2).");
    EXPECT_EQ(
        NetworkLevelVerdictText(high, 1),
        "Load level 1: not within 114 V to 126 V: 126.78 V at b.1 is above 126 V; lowest 115.00 V at c.1.");

    NetworkResult none = TwoLevels(false);
    none.levels[0].lowest.reset();
    none.levels[0].highest.reset();
    EXPECT_EQ(NetworkLevelVerdictText(none, 0), "Load level 0.25: nothing checked.");
}

// Every line the profile draws through a branch starts and ends where the
// picture's axes put its buses' distances and voltages.
TEST(NetworkProfilePicture, ItsAxesAreTheDrawings)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    NetworkStudyOptions options;
    options.profiles = true;
    const NetworkResult result = StudyNetwork(network, options);
    const NetworkProfilePicture picture = LayOutNetworkProfilePicture("ieee13.dss", result);
    const PageRect &plot = picture.drawing.plot;
    ASSERT_EQ(picture.levels.size(), 2u);
    EXPECT_EQ(result.levels[picture.levels[0]].level, 1);
    EXPECT_EQ(result.levels[picture.levels[1]].level, 0.25);
    std::vector<std::pair<double, double>> expected;
    for (const ResultBranch &branch : result.branches)
        for (const auto &[from, to] : branch.conductors) {
            const double v = result.levels[picture.levels[0]].nodeV120[from];
            expected.push_back({plot.left + (plot.right - plot.left) *
                                                result.buses[branch.fromBus].distance_mi / picture.length_mi,
                                plot.bottom - (plot.bottom - plot.top) * (v - picture.voltsLow) /
                                                  (picture.voltsHigh - picture.voltsLow)});
        }
    std::size_t matched = 0;
    for (const Shape &shape : picture.drawing.shapes)
        if (const auto *line = std::get_if<LineShape>(&shape))
            for (const auto &[x, y] : expected)
                if (std::abs(line->from.x - x) < 1e-9 && std::abs(line->from.y - y) < 1e-9) {
                    ++matched;
                    break;
                }
    EXPECT_GE(matched, expected.size());
    EXPECT_EQ(LayOutNetworkProfile("ieee13.dss", result).shapes.size(), picture.drawing.shapes.size());
}

}  // namespace
}  // namespace vantrel::feeder
