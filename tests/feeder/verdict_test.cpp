#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "resting_level.h"
#include "verdict.h"

namespace vantrel::feeder {
namespace {

// A pair resting on one tap, +5, whose voltages span `lowest` (at 2 mi) to
// `highest` (at the regulator), limits 114 to 126.
LevelResult Level(double level, double lowest, double highest, bool inBand = true)
{
    LevelResult result;
    result.multiplier = level;
    RestingLevel &resting = result.resting;
    resting.multiplier = level;
    resting.taps = {5};
    resting.inBand = inBand;
    resting.lowest_V = lowest;
    resting.lowestAt_mi = 2;
    resting.highest_V = highest;
    resting.highestAt_mi = 0;
    resting.margin_V = std::min(lowest - 114, 126 - highest);
    resting.marginTap = 5;
    resting.marginAtLowest = lowest - 114 <= 126 - highest;
    resting.marginAt_mi = resting.marginAtLowest ? 2 : 0;
    resting.marginVoltage_V = resting.marginAtLowest ? lowest : highest;
    return result;
}

struct VerdictRow {
    const char *name;
    std::vector<LevelResult> levels;
    bool holds;
    double margin_V;
    std::size_t level;
    LimitSide limit;
    std::vector<std::size_t> outside;
};

class Verdicts : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(Verdicts, BindWhereTheLeastMarginIs)
{
    const VerdictRow &row = GetParam();
    const Verdict verdict = JudgeLevels(row.levels);
    EXPECT_TRUE(verdict.checked);
    EXPECT_EQ(verdict.holds, row.holds);
    EXPECT_DOUBLE_EQ(verdict.margin_V, row.margin_V);
    EXPECT_EQ(verdict.level, row.level);
    EXPECT_EQ(verdict.limit, row.limit);
    EXPECT_EQ(verdict.outside, row.outside);
    EXPECT_EQ(verdict.tap, 5);
    const RestingLevel &resting = row.levels[verdict.level].resting;
    EXPECT_EQ(verdict.voltage_V, row.limit == LimitSide::Low ? resting.lowest_V : resting.highest_V);
    EXPECT_EQ(verdict.at_mi, row.limit == LimitSide::Low ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Study, Verdicts,
    ::testing::Values(
        VerdictRow{"HoldNearestTheHighLimit",
                   {Level(0.25, 120, 123), Level(1, 116, 125)},
                   true,
                   1,
                   1,
                   LimitSide::High,
                   {}},
        VerdictRow{"FurthestBeyondOfSeveralOutside",
                   {Level(0.25, 120, 126.5), Level(1, 112.75, 124), Level(1.5, 113.5, 124)},
                   false,
                   -1.25,
                   1,
                   LimitSide::Low,
                   {0, 1, 2}},
        VerdictRow{"TieBetweenLevelsKeepsTheFirst",
                   {Level(0.5, 115, 124), Level(1, 118, 125)},
                   true,
                   1,
                   0,
                   LimitSide::Low,
                   {}},
        VerdictRow{"TieBetweenTheSidesIsTheLowLimit", {Level(1, 115, 125)}, true, 1, 0, LimitSide::Low, {}},
        VerdictRow{"AtTheLimitHolds", {Level(1, 114, 126)}, true, 0, 0, LimitSide::Low, {}},
        // Above -1e-9 V a margin counts as zero; from -1e-9 V on it does not.
        VerdictRow{"ATenthOfANanovoltBelowHolds",
                   {Level(1, 114 - 1e-10, 125)},
                   true,
                   (114 - 1e-10) - 114,
                   0,
                   LimitSide::Low,
                   {}},
        VerdictRow{"TwoNanovoltsBelowDoNot",
                   {Level(1, 114 - 2e-9, 125)},
                   false,
                   (114 - 2e-9) - 114,
                   0,
                   LimitSide::Low,
                   {0}}),
    [](const ::testing::TestParamInfo<VerdictRow> &row) { return std::string(row.param.name); });

TEST(Verdict, ListsThePairsOutOfBand)
{
    const Verdict verdict =
        JudgeLevels({Level(0.25, 120, 123, false), Level(1, 116, 125), Level(2, 110, 125, false)});
    EXPECT_EQ(verdict.outOfBand, (std::vector<std::size_t>{0, 2}));
    EXPECT_FALSE(verdict.tapInBand);  // level 2 binds, on its nearest tap
}

TEST(Verdict, OfNoLevelChecksNothing)
{
    const Verdict verdict = JudgeLevels({});
    EXPECT_FALSE(verdict.checked);
    EXPECT_FALSE(verdict.holds);
}

// Relay voltages and voltages of five taps, by hand: with set 122 V and a
// 2 V band taps +3 to +5 rest; +4 and +5 both leave 2.25 V, and the lower
// binds, on its highest voltage.
TEST(RestingTaps, RestWithinTheBandAndBindOnTheLowestTapOfTheLeastMargin)
{
    const std::map<int, double> relays = {{2, 120.63}, {3, 121.38}, {4, 122.13}, {5, 122.88}, {6, 123.63}};
    const std::map<int, TapVoltages> voltages = {{3, {121.3, 3.5, 123.0, 0, 7.3}},
                                                 {4, {121.0, 2.5, 123.75, 0, 2.25}},
                                                 {5, {116.25, 3.5, 123.0, 0, 2.25}}};
    std::vector<int> asked;
    RestingLevel level;
    RestOnTaps(
        level, 2, 6, 122, RestingTolerance(2), 114, 126, [&](int tap) { return relays.at(tap); },
        [&](int tap) -> const TapVoltages & {
            asked.push_back(tap);
            return voltages.at(tap);
        });
    EXPECT_TRUE(level.inBand);
    EXPECT_EQ(level.taps, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(level.relays_V, (std::vector<double>{121.38, 122.13, 122.88}));
    EXPECT_EQ(asked, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(level.tapLow, 3);
    EXPECT_EQ(level.tapHigh, 5);
    EXPECT_EQ(level.lowest_V, 116.25);
    EXPECT_EQ(level.lowestAt_mi, 3.5);
    EXPECT_EQ(level.highest_V, 123.75);
    EXPECT_EQ(level.margin_V, 2.25);
    EXPECT_EQ(level.marginTap, 4);
    EXPECT_FALSE(level.marginAtLowest);
    EXPECT_EQ(level.marginVoltage_V, 123.75);
}

// No relay voltage within 1 V of 125 V: the control stops on the nearest,
// and of two equally near the lower.
TEST(RestingTaps, OutOfBandRestOnTheNearestTheLowerOnATie)
{
    const std::map<int, double> relays = {{14, 122.5}, {15, 123.5}, {16, 126.5}};
    const TapVoltages voltages{115, 3.5, 124, 0, 1};
    RestingLevel level;
    RestOnTaps(
        level, 14, 16, 125, RestingTolerance(2), 114, 126, [&](int tap) { return relays.at(tap); },
        [&](int) -> const TapVoltages & { return voltages; });
    EXPECT_FALSE(level.inBand);
    EXPECT_EQ(level.taps, (std::vector<int>{15}));
    EXPECT_EQ(level.relays_V, (std::vector<double>{123.5}));
}

}  // namespace
}  // namespace vantrel::feeder
