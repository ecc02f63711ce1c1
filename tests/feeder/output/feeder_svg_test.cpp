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
    EXPECT_NE(svg.find(">0.25 (tap +4)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1 (tap +16)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">load centre, 3.500 mi</text>"), std::string::npos);
    EXPECT_NE(svg.find(">limits 114 V to 126 V</text>"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::feeder
