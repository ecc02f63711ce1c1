#include <gtest/gtest.h>

#include <string>

#include "feeder_records.h"
#include "feeder_svg_writer.h"

namespace vantrel::feeder {
namespace {

using records::TwoSectionInput;
using records::TwoSectionResult;

// Pictures are parsed back and checked by check_svg.py (see
// feeder_svg_samples.cpp); these are the cases that must end at all.

// Voltages too far apart to subtract: the picture still ends, small, with
// every coordinate a number.
TEST(FeederSvg, DrawsVoltagesBeyondAnyScaleAsShortNumbers)
{
    feeder::FeederResult result = TwoSectionResult();
    result.levels[1].setProfile = {{0, 1e308}, {2.5, -1e308}, {3.5, 120}};
    result.levels[1].set.highest_V = 1e308;
    result.levels[1].set.lowest_V = -1e308;
    const std::string svg = FeederProfileSvg("absurd.json", TwoSectionInput(), result);
    EXPECT_LT(svg.size(), 20000u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_NE(svg.find("points=\"86,-1000000 "), std::string::npos) << svg;
}

TEST(FeederSvg, NamesEveryLevelWithItsTapInTheLegend)
{
    const std::string svg = FeederProfileSvg("two-section.json", TwoSectionInput(), TwoSectionResult());
    // With the taps it may rest on: +3 to +5 at 0.25, none but the nearest at 1.
    EXPECT_NE(svg.find(">0.25 (tap +4; +3 to +5)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1 (tap +16; nearest +16)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">load centre, 3.500 mi</text>"), std::string::npos);
    EXPECT_NE(svg.find(">limits 114 V to 126 V</text>"), std::string::npos);
}

// Where more than one tap rests, the range between the lowest and the
// highest resting tap's profiles is shaded in the level's colour, in the
// plot and in the legend, as the recommendation's picture shades it.
TEST(FeederSvg, ShadesTheTapsTheControlMayRestOn)
{
    const auto polygons = [](const std::string &svg) {
        std::size_t count = 0;
        for (std::size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1))
            ++count;
        return count;
    };
    feeder::FeederResult result = TwoSectionResult();
    const std::size_t without = polygons(FeederProfileSvg("f.json", TwoSectionInput(), result));
    result.levels[0].resting.lowTapProfile = {{0, 121.25}, {3.5, 120.15}};
    result.levels[0].resting.highTapProfile = {{0, 122.75}, {3.5, 121.65}};
    const std::string svg = FeederProfileSvg("f.json", TwoSectionInput(), result);
    EXPECT_EQ(polygons(svg), without + 2) << svg;
    EXPECT_NE(svg.find("fill=\"#0072B2\" fill-opacity=\"0.2\""), std::string::npos) << svg;
}

// The subtitle names the settings the lines were drawn with.
TEST(FeederSvg, NamesTheSettingsDrawnInTheSubtitle)
{
    feeder::FeederResult result = TwoSectionResult();
    const std::string loadCentre = FeederProfileSvg("two-section.json", TwoSectionInput(), result);
    EXPECT_NE(loadCentre.find(
                  ">Whole-volt settings R 5 V, X 13 V with the regulator&apos;s taps; set voltage 122 V, "
                  "bandwidth 2 V</text>"),
              std::string::npos)
        << loadCentre;
    result.settingsInUse = {-2, 9, true};
    const std::string given = FeederProfileSvg("two-section.json", TwoSectionInput(), result);
    EXPECT_NE(given.find(
                  ">Settings on the control R -2 V, X 9 V with the regulator&apos;s taps; set voltage 122 V, "
                  "bandwidth 2 V</text>"),
              std::string::npos)
        << given;
}

// The recommended settings' picture: each level's resting taps shaded
// between its lowest and highest resting tap's lines, named in the legend.
TEST(FeederSvg, ShadesEveryLevelsRestingTapsForTheRecommendedSettings)
{
    const std::string svg = RecommendedProfileSvg("two-section.json", TwoSectionInput(), TwoSectionResult(),
                                                  records::TwoSectionRecommendation());
    EXPECT_NE(
        svg.find(">Recommended settings R -2 V, X 9 V, set voltage 121.5 V, bandwidth 2 V; shaded: every "
                 "tap the control may rest on</text>"),
        std::string::npos)
        << svg;
    EXPECT_NE(svg.find(">Load level (resting taps)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">0.25 (taps +1 to +3)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1 (taps +6, +8)</text>"), std::string::npos);
    // Two ranges in the plot and their two swatches in the legend, each the
    // level's colour seen through.
    std::size_t polygons = 0;
    for (std::size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1)) {
        ++polygons;
        EXPECT_NE(svg.substr(at, svg.find("/>", at) - at).find("fill-opacity=\"0.2\""), std::string::npos);
    }
    EXPECT_EQ(polygons, 4u);
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 4u);
}

}  // namespace
}  // namespace vantrel::feeder
