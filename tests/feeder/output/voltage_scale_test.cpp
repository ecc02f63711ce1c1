#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "voltage_scale.h"

namespace vantrel::feeder {
namespace {

// Each colour worked out by hand from the stops' channels: vermillion
// (213, 94, 0) at the low end, orange (230, 159, 0) at the low limit, bluish
// green (0, 158, 115) in the middle, sky blue (86, 180, 233) at the high
// limit, blue (0, 114, 178) at the high end; a quarter of the band beyond
// each limit.
struct ColourCase {
    const char *name;
    double v120, low_V, high_V;
    const char *hex;
};

class VoltageScaleColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VoltageScaleColourTest, IsTheStopsInterpolatedAndRounded)
{
    const ColourCase &c = GetParam();
    const Colour colour = VoltageScaleColour(c.v120, c.low_V, c.high_V);
    EXPECT_EQ(std::string(colour.Hex()), c.hex);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoltageScaleColourTest,
    ::testing::Values(ColourCase{"FarBelowHoldsTheLowEnd", 105, 114, 126, "#D55E00"},
                      ColourCase{"TheLowEnd", 111, 114, 126, "#D55E00"},
                      // (221.5, 126.5, 0): halves round up.
                      ColourCase{"HalfwayBelowTheLowLimit", 112.5, 114, 126, "#DE7F00"},
                      ColourCase{"TheLowLimit", 114, 114, 126, "#E69F00"},
                      // A third of the way: (153.33, 158.67, 38.33).
                      ColourCase{"ATwoVoltsAboveTheLowLimit", 116, 114, 126, "#999F26"},
                      // (115, 158.5, 57.5).
                      ColourCase{"HalfwayUpToTheMiddle", 117, 114, 126, "#739F3A"},
                      ColourCase{"TheMiddle", 120, 114, 126, "#009E73"},
                      ColourCase{"HalfwayUpToTheHighLimit", 123, 114, 126, "#2BA9AE"},
                      ColourCase{"TheHighLimit", 126, 114, 126, "#56B4E9"},
                      // (43, 147, 205.5).
                      ColourCase{"HalfwayAboveTheHighLimit", 127.5, 114, 126, "#2B93CE"},
                      ColourCase{"TheHighEnd", 129, 114, 126, "#0072B2"},
                      ColourCase{"FarAboveHoldsTheHighEnd", 135, 114, 126, "#0072B2"},
                      // Other limits move every stop: 110 to 130 puts the ends at 105 and 135.
                      ColourCase{"WiderLimitsMiddle", 120, 110, 130, "#009E73"},
                      ColourCase{"WiderLimitsLowLimit", 110, 110, 130, "#E69F00"},
                      ColourCase{"WiderLimitsHalfwayBelow", 107.5, 110, 130, "#DE7F00"},
                      ColourCase{"WiderLimitsHighEnd", 135, 110, 130, "#0072B2"},
                      // No band: the low end's colour up to the limits, the high end's above.
                      ColourCase{"NoBandAtTheLimits", 120, 120, 120, "#D55E00"},
                      ColourCase{"NoBandAbove", 120.5, 120, 120, "#0072B2"},
                      ColourCase{"LimitsTheWrongWayRound", 119, 126, 114, "#D55E00"}),
    [](const ::testing::TestParamInfo<ColourCase> &row) { return std::string(row.param.name); });

TEST(VoltageScaleColour, NotANumberIsTheHighEnd)
{
    EXPECT_EQ(std::string(VoltageScaleColour(std::numeric_limits<double>::quiet_NaN(), 114, 126).Hex()),
              "#0072B2");
}

// A colour from channels reads back as the same channels and text as the
// literal it equals.
TEST(VoltageScaleColour, ChannelsMakeTheLiteralsColour)
{
    constexpr Colour literal = "#0072B2";
    constexpr Colour made = Colour::FromChannels(0, 114, 178);
    EXPECT_TRUE(made == literal);
    EXPECT_EQ(made.Red(), 0u);
    EXPECT_EQ(made.Green(), 114u);
    EXPECT_EQ(made.Blue(), 178u);
    EXPECT_EQ(std::string(Colour::FromChannels(300, 9, 255).Hex()), "#FF09FF");
}

struct LegendCase {
    const char *name;
    double low_V, high_V;
    double from_V, to_V;
    std::vector<double> ticks;
};

class VoltageScaleLegendTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(VoltageScaleLegendTest, SpansTheScaleWithRoundVolts)
{
    const LegendCase &c = GetParam();
    const VoltageScaleLegend legend = LayOutVoltageScaleLegend(c.low_V, c.high_V);
    EXPECT_DOUBLE_EQ(legend.from_V, c.from_V);
    EXPECT_DOUBLE_EQ(legend.to_V, c.to_V);
    EXPECT_EQ(legend.decimals, 0);
    ASSERT_EQ(legend.ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_DOUBLE_EQ(legend.ticks[i], c.ticks[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, VoltageScaleLegendTest,
                         ::testing::Values(LegendCase{"TheUsualLimits", 114, 126, 111, 129, {115, 120, 125}},
                                           LegendCase{"NarrowBand", 118, 122, 117, 123, {118, 120, 122}},
                                           LegendCase{"WideBand", 110, 130, 105, 135, {110, 120, 130}}),
                         [](const ::testing::TestParamInfo<LegendCase> &row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vantrel::feeder
