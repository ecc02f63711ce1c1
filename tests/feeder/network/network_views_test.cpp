// What the network window draws and says beside the command line's
// outputs: the tree a map without coordinates is laid out on, each load
// level's verdict line, and the profile's axes as its drawing uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network_fixture.h"
#include "network_pictures.h"
#include "network_report_writer.h"
#include "network_study.h"
#include "network_tree_places.h"
#include "voltage_scale.h"

namespace vantrel::feeder {
namespace {

// The first line of the picture drawn from the branch's from bus to its to
// bus, where both are placed; none when there is no such line.
const LineShape *LineOf(const NetworkMapPicture &picture, const ResultBranch &branch)
{
    for (const Shape &shape : picture.drawing.shapes)
        if (const auto *line = std::get_if<LineShape>(&shape);
            line && line->from.x == picture.busPlaces[branch.fromBus]->x &&
            line->from.y == picture.busPlaces[branch.fromBus]->y &&
            line->to.x == picture.busPlaces[branch.toBus]->x &&
            line->to.y == picture.busPlaces[branch.toBus]->y)
            return line;
    return nullptr;
}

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

// The map's buses stand where its header says: the coordinates fitted to
// the area (610 x 520 inside a 20-unit margin, one scale both ways, north
// up, centred), then magnified about the focus; every line drawn between
// two buses' places, so that a view finds a bus where its lines meet.
TEST(NetworkMapPicture, PutsEachBusWhereItsLinesMeet)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    NetworkStudyOptions options;
    options.profiles = true;
    const NetworkResult result = StudyNetwork(network, options);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto &c : result.coordinates)
        if (c) {
            minX = std::min(minX, c->x);
            maxX = std::max(maxX, c->x);
            minY = std::min(minY, c->y);
            maxY = std::max(maxY, c->y);
        }
    const double scale = std::min(610 / (maxX - minX), 520 / (maxY - minY));
    const auto fitted = [&](std::size_t bus) {
        const BusCoordinate &c = *result.coordinates[bus];
        return PagePoint{60 + (610 - (maxX - minX) * scale) / 2 + (c.x - minX) * scale,
                         120 + (520 - (maxY - minY) * scale) / 2 + (maxY - c.y) * scale};
    };
    const std::size_t b671 = network.busIndex.at("671");
    for (const auto &[zoom, focus] : std::vector<std::pair<double, std::optional<PagePoint>>>{
             {1, std::nullopt}, {4, fitted(b671)}, {2.5, PagePoint{200, 300}}}) {
        NetworkMapChoice choice;
        choice.zoom = zoom;
        choice.focus = focus;
        const NetworkMapPicture picture = LayOutNetworkMapPicture("ieee13.dss", result, choice);
        const PagePoint f = focus.value_or(PagePoint{365, 380});
        ASSERT_EQ(picture.busPlaces.size(), result.buses.size());
        for (std::size_t bus = 0; bus < result.buses.size(); ++bus) {
            ASSERT_TRUE(picture.busPlaces[bus].has_value()) << result.buses[bus].name;
            const PagePoint p = fitted(bus);
            EXPECT_NEAR(picture.busPlaces[bus]->x, 365 + zoom * (p.x - f.x), 1e-9) << result.buses[bus].name;
            EXPECT_NEAR(picture.busPlaces[bus]->y, 380 + zoom * (p.y - f.y), 1e-9) << result.buses[bus].name;
        }
        std::size_t lines = 0;
        for (const ResultBranch &branch : result.branches)
            if (LineOf(picture, branch))
                ++lines;
        EXPECT_EQ(lines, result.branches.size()) << "zoom " << zoom;
        if (zoom == 4) {
            EXPECT_NEAR(picture.busPlaces[b671]->x, 365, 1e-9);
        }
    }
}

// A chosen level colours the lines by its own voltages, in --map's five
// bins: each line's colour worked out here from its conductors' voltages.
TEST(NetworkMapPicture, ColoursTheLinesByTheChosenLevel)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    NetworkStudyOptions options;
    options.profiles = true;
    const NetworkResult result = StudyNetwork(network, options);
    // The default levels 0.25, 0.5 and 1.
    ASSERT_EQ(result.levels.size(), 3u);
    EXPECT_EQ(HeaviestLevel(result), 2u);
    for (const std::size_t level : {std::size_t(0), std::size_t(2)}) {
        NetworkMapChoice choice;
        choice.level = level;
        const NetworkMapPicture picture = LayOutNetworkMapPicture("ieee13.dss", result, choice);
        EXPECT_EQ(picture.level, level);
        const std::string subtitle = std::get<TextShape>(picture.drawing.shapes[1]).text;
        EXPECT_EQ(subtitle, level == 0 ? "Each line coloured by its lowest voltage at load level 0.25, set "
                                         "state, on the 120 V base"
                                       : "Each line coloured by its lowest voltage at load level 1 (the "
                                         "heaviest), set state, on the 120 V base");
        std::size_t checked = 0;
        for (const ResultBranch &branch : result.branches) {
            if (branch.kind != ResultBranch::Kind::Line)
                continue;
            double lowest = 1e300;
            for (const auto &[a, b] : branch.conductors)
                lowest =
                    std::min({lowest, result.levels[level].nodeV120[a], result.levels[level].nodeV120[b]});
            const char *colour = lowest < 114   ? "#B2182B"
                                 : lowest < 116 ? "#E69F00"
                                 : lowest > 126 ? "#6A3D9A"
                                 : lowest > 124 ? "#CC79A7"
                                                : "#0072B2";
            if (const LineShape *line = LineOf(picture, branch)) {
                EXPECT_EQ(line->pen.colour.Hex(), colour) << result.buses[branch.toBus].name;
                ++checked;
            }
        }
        EXPECT_GT(checked, 8u);
    }
    NetworkMapChoice beyond;
    beyond.level = 7;
    EXPECT_EQ(LayOutNetworkMapPicture("ieee13.dss", result, beyond).level, 2u);
}

// Asked for the continuous scale, each line takes the scale's colour of
// its lowest voltage (the scale's own colours are worked out by hand in
// voltage_scale_test), and the legend is a colour bar from 111 V to 129 V
// with the limits named above it and round volts below, the transformer,
// switch and marks rows kept; --map's bins are gone from it.
TEST(NetworkMapPicture, ColoursTheLinesOnTheContinuousScaleWhenAsked)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    NetworkStudyOptions options;
    options.profiles = true;
    const NetworkResult result = StudyNetwork(network, options);
    ASSERT_EQ(result.low_V, 114);
    ASSERT_EQ(result.high_V, 126);
    NetworkMapChoice choice;
    choice.scale = true;
    choice.source = network.sources.front().bus;
    const NetworkMapPicture picture = LayOutNetworkMapPicture("ieee13.dss", result, choice);
    const LevelCheck &level = result.levels[picture.level];
    std::size_t checked = 0;
    std::vector<std::string> colours;
    for (const ResultBranch &branch : result.branches) {
        if (branch.kind != ResultBranch::Kind::Line)
            continue;
        double lowest = 1e300;
        for (const auto &[a, b] : branch.conductors)
            lowest = std::min({lowest, level.nodeV120[a], level.nodeV120[b]});
        const Colour expected = VoltageScaleColour(lowest, 114, 126);
        if (const LineShape *line = LineOf(picture, branch)) {
            EXPECT_EQ(line->pen.colour.Hex(), expected.Hex()) << result.buses[branch.toBus].name;
            colours.emplace_back(line->pen.colour.Hex());
            ++checked;
        }
    }
    EXPECT_GT(checked, 8u);
    // The lines' voltages differ, and so do their colours: more than five.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 5u);

    std::vector<std::string> texts;
    std::vector<const RectShape *> slices;
    for (const Shape &shape : picture.drawing.shapes) {
        if (const auto *text = std::get_if<TextShape>(&shape))
            texts.push_back(text->text);
        if (const auto *rect = std::get_if<RectShape>(&shape);
            rect && !rect->fill.empty() && rect->height == 14)
            slices.push_back(rect);
    }
    const auto has = [&](const std::string &text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    for (const char *text : {"Lowest voltage of a line (V)", "low 114", "high 126", "115", "120", "125",
                             "colours held beyond 111 V and 129 V", "a transformer", "a switch", "Marks",
                             "a regulator bank", "a capacitor", "a transformer's windings", "the source"})
        EXPECT_TRUE(has(text)) << text;
    for (const char *text : {"between", "below 114 V", "above 126 V"}) EXPECT_FALSE(has(text)) << text;
    // The bar: 220 page units from the legend's left edge (24 right of the
    // area, at 714), each slice reaching to its end; the first of 110
    // slices coloured at its middle, 111 + 9 / 110 V: a 0.0273 share of the
    // way to the low limit, (213.46, 95.77, 0) -> #D56000.
    ASSERT_FALSE(slices.empty());
    EXPECT_DOUBLE_EQ(slices.front()->x, 714);
    EXPECT_DOUBLE_EQ(slices.front()->x + slices.front()->width, 934);
    EXPECT_EQ(slices.front()->fill.Hex(), "#D56000");
    for (const RectShape *slice : slices) EXPECT_DOUBLE_EQ(slice->x + slice->width, 934);
}

// Without coordinates the tree's places are drawn, the first column at the
// left and the first row at the top, and the legend says why; the source
// and the transformers are marked when a view names the source, and --map
// (which does not) draws neither.
TEST(NetworkMapPicture, DrawsATreeAndMarksTheSourceWhenAsked)
{
    Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    network.input.busCoordinates.clear();
    NetworkStudyOptions options;
    options.profiles = true;
    const NetworkResult result = StudyNetwork(network, options);
    ASSERT_FALSE(HasCoordinates(result));
    const std::size_t source = network.sources.front().bus;
    NetworkMapChoice choice;
    choice.places = TreePlaces(result, source);
    choice.source = source;
    const NetworkMapPicture picture = LayOutNetworkMapPicture("ieee13.dss", result, choice);
    double right = 0, bottom = 0;
    for (const PagePoint &p : choice.places) {
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    for (std::size_t a = 0; a < result.buses.size(); ++a) {
        ASSERT_TRUE(picture.busPlaces[a].has_value());
        for (std::size_t b = 0; b < result.buses.size(); ++b) {
            if (choice.places[a].x < choice.places[b].x) {
                EXPECT_LT(picture.busPlaces[a]->x, picture.busPlaces[b]->x);
            }
            if (choice.places[a].y < choice.places[b].y) {
                EXPECT_LT(picture.busPlaces[a]->y, picture.busPlaces[b]->y);
            }
        }
    }
    EXPECT_EQ(choice.places[source].x, 0);
    EXPECT_EQ(choice.places[source].y, 0);
    // Every lateral goes down from the bus it leaves (the one a column to
    // the left), then across to its first bus.
    const auto drawnFromTo = [&](PagePoint from, PagePoint to) {
        for (const Shape &shape : picture.drawing.shapes)
            if (const auto *line = std::get_if<LineShape>(&shape); line && line->from.x == from.x &&
                                                                   line->from.y == from.y &&
                                                                   line->to.x == to.x && line->to.y == to.y)
                return true;
        return false;
    };
    std::size_t laterals = 0;
    for (const ResultBranch &branch : result.branches) {
        PagePoint leaves = *picture.busPlaces[branch.fromBus];
        PagePoint first = *picture.busPlaces[branch.toBus];
        if (leaves.y == first.y)
            continue;
        if (leaves.x > first.x)
            std::swap(leaves, first);
        ++laterals;
        EXPECT_TRUE(drawnFromTo(leaves, PagePoint{leaves.x, first.y})) << result.buses[branch.toBus].name;
        EXPECT_TRUE(drawnFromTo(PagePoint{leaves.x, first.y}, first)) << result.buses[branch.toBus].name;
    }
    EXPECT_GE(laterals, 3u);
    bool said = false;
    for (const Shape &shape : picture.drawing.shapes)
        if (const auto *text = std::get_if<TextShape>(&shape))
            said = said || text->text == "drawn as a tree from the source.";
    EXPECT_TRUE(said);

    // The source's diamond: four corners 7 from its place.
    const auto diamonds = [&](const Drawing &drawing) {
        std::size_t count = 0;
        for (const Shape &shape : drawing.shapes)
            if (const auto *polygon = std::get_if<PolygonShape>(&shape);
                polygon && polygon->points.size() == 4 && polygon->fill == Colour("#111111") &&
                polygon->points[0].x == picture.busPlaces[source]->x &&
                polygon->points[0].y == picture.busPlaces[source]->y - 7)
                ++count;
        return count;
    };
    EXPECT_EQ(diamonds(picture.drawing), 1u);
    choice.source.reset();
    EXPECT_EQ(diamonds(LayOutNetworkMapPicture("ieee13.dss", result, choice).drawing), 0u);
    // Each transformer (not the regulators) two circles of 16 corners and their rims.
    std::size_t transformers = 0;
    for (const ResultBranch &branch : result.branches)
        transformers += branch.kind == ResultBranch::Kind::Transformer;
    std::size_t rims = 0;
    for (const Shape &shape : picture.drawing.shapes)
        if (const auto *rim = std::get_if<PolylineShape>(&shape))
            rims += rim->points.size() == 17;
    EXPECT_GE(transformers, 2u);
    EXPECT_EQ(rims, 2 * transformers + 2);  // and the legend's
}

// A view's bus names go where there is room for them: every bus of the IEEE
// 123-node feeder inside the area is named exactly when no other bus
// stands within 36 page units of it, whatever the zoom.
TEST(NetworkMapPicture, NamesTheBusesWithRoom)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee123.dss");
    NetworkStudyOptions options;
    options.profiles = true;
    const NetworkResult result = StudyNetwork(network, options);
    for (const double zoom : {1.0, 6.0}) {
        NetworkMapChoice choice;
        choice.busNames = true;
        choice.zoom = zoom;
        const NetworkMapPicture picture = LayOutNetworkMapPicture("ieee123.dss", result, choice);
        std::size_t named = 0, unnamed = 0;
        for (std::size_t bus = 0; bus < result.buses.size(); ++bus) {
            const std::optional<PagePoint> &at = picture.busPlaces[bus];
            if (!at || at->x < 40 || at->x > 690 || at->y < 100 || at->y > 660)
                continue;
            bool room = true;
            for (std::size_t other = 0; other < result.buses.size(); ++other)
                if (other != bus && picture.busPlaces[other] &&
                    std::hypot(picture.busPlaces[other]->x - at->x, picture.busPlaces[other]->y - at->y) < 36)
                    room = false;
            bool drawn = false;
            for (const Shape &shape : picture.drawing.shapes)
                if (const auto *text = std::get_if<TextShape>(&shape))
                    drawn = drawn || (text->text == result.buses[bus].name && text->size == 10 &&
                                      std::abs(text->at.y - (at->y + 14)) < 1e-9);
            EXPECT_EQ(drawn, room) << result.buses[bus].name << " at zoom " << zoom;
            (room ? named : unnamed) += 1;
        }
        EXPECT_GT(named, 5u) << zoom;
        EXPECT_GT(unnamed, 0u) << zoom;
    }
}

}  // namespace
}  // namespace vantrel::feeder
