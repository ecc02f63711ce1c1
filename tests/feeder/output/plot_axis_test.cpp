/*
 * Checks the tick and range arithmetic of a plot axis against results worked out beforehand. The
 * table cases feed TicksWithin a range and a wanted tick count, then compare step, decimals and
 * every tick value; they include a range of no width and one whose width overflows. Two further
 * tests check that RoundedRange moves its ends outward onto whole steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plot_axis.h"

namespace vantrel::feeder {
namespace {

struct TicksCase {
    const char *name;
    double low, high;
    // A target, not a promise: 8 wanted over 0 to 45 yields five ticks, at 0, 10, 20, 30 and 40.
    int wanted;
    double step;
    int decimals;
    std::vector<double> values;
};

class TicksWithinTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(TicksWithinTest, AreRoundMultiplesInsideTheRange)
{
    const TicksCase &c = GetParam();
    const AxisTicks ticks = TicksWithin(c.low, c.high, c.wanted);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    EXPECT_EQ(ticks.decimals, c.decimals);
    // Must stop the test on a mismatch, because the loop below indexes ticks.values by the
    // expected count.
    ASSERT_EQ(ticks.values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_DOUBLE_EQ(ticks.values[i], c.values[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicksWithinTest,
    ::testing::Values(
        TicksCase{"HalfMilesOverThreeAndAHalf", 0, 3.5, 8, 0.5, 1, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        TicksCase{"EndBetweenTicksIsNoTick", 0, 3.7, 8, 0.5, 1, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        TicksCase{"TwoHundredthsOfAShortFeeder", 0, 0.12, 6, 0.02, 2, {0, 0.02, 0.04, 0.06, 0.08, 0.1, 0.12}},
        TicksCase{"TensOverALongFeeder", 0, 45, 8, 10, 0, {0, 10, 20, 30, 40}},
        TicksCase{"TenthsStayRoundAfterManySteps",
                  0,
                  1,
                  10,
                  0.1,
                  1,
                  {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        TicksCase{"EmptyRangeGetsOneTick", 2, 2, 8, 1, 0, {2}},
        // Its width overflows: no endless run of ticks, one at the low end.
        TicksCase{"RangeBeyondTheNumbersGetsOneTick", -1e308, 1e308, 8, 1, 0, {-1e308}}),
    [](const ::testing::TestParamInfo<TicksCase> &row) { return std::string(row.param.name); });

TEST(RoundedRange, WidensOutwardToWholeSteps)
{
    // With step 2, 113.6 goes down to 112 and 126.4 up to 128, which makes nine ticks although 7
    // were wanted.
    const AxisRange range = RoundedRange(113.6, 126.4, 7);
    EXPECT_DOUBLE_EQ(range.low, 112);
    EXPECT_DOUBLE_EQ(range.high, 128);
    EXPECT_DOUBLE_EQ(range.ticks.step, 2);
    EXPECT_EQ(range.ticks.values.size(), 9u);
    EXPECT_DOUBLE_EQ(range.ticks.values.front(), 112);
    EXPECT_DOUBLE_EQ(range.ticks.values.back(), 128);
}

TEST(RoundedRange, WidensAPointBeforeRounding)
{
    // Equal ends are expected to open by 1 on either side.
    const AxisRange range = RoundedRange(121, 121, 7);
    EXPECT_DOUBLE_EQ(range.low, 120);
    EXPECT_DOUBLE_EQ(range.high, 122);
    EXPECT_DOUBLE_EQ(range.ticks.step, 0.5);
    EXPECT_EQ(range.ticks.decimals, 1);
}

}  // namespace
}  // namespace vantrel::feeder
