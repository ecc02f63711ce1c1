#include <gtest/gtest.h>

#include <vector>

#include "verdict.h"

namespace vantrel::feeder {
namespace {

// A level whose set case spans `lowest` to `highest` (at 2 mi and at the
// regulator), within 114 to 126 V exactly when both ends are.
LevelResult Level(double level, double lowest, double highest, bool inBand = true)
{
    LevelResult result;
    result.multiplier = level;
    result.set.inBand = inBand;
    result.set.lowest_V = lowest;
    result.set.lowestAt_mi = 2;
    result.set.highest_V = highest;
    result.set.highestAt_mi = 0;
    result.set.withinLimits = lowest >= 114 && highest <= 126;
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
    const Verdict verdict = JudgeLevels(row.levels, 114, 126);
    EXPECT_TRUE(verdict.checked);
    EXPECT_EQ(verdict.holds, row.holds);
    EXPECT_DOUBLE_EQ(verdict.margin_V, row.margin_V);
    EXPECT_EQ(verdict.level, row.level);
    EXPECT_EQ(verdict.limit, row.limit);
    EXPECT_EQ(verdict.outside, row.outside);
    const CaseResult &set = row.levels[verdict.level].set;
    EXPECT_EQ(verdict.voltage_V, row.limit == LimitSide::Low ? set.lowest_V : set.highest_V);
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
        VerdictRow{"AtTheLimitHolds", {Level(1, 114, 126)}, true, 0, 0, LimitSide::Low, {}}),
    [](const ::testing::TestParamInfo<VerdictRow> &row) { return std::string(row.param.name); });

TEST(Verdict, ListsTheLevelsOutOfBand)
{
    const Verdict verdict =
        JudgeLevels({Level(0.25, 120, 123, false), Level(1, 116, 125), Level(2, 110, 125, false)}, 114, 126);
    EXPECT_EQ(verdict.outOfBand, (std::vector<std::size_t>{0, 2}));
}

TEST(Verdict, OfNoLevelChecksNothing)
{
    EXPECT_FALSE(JudgeLevels({}, 114, 126).checked);
}

}  // namespace
}  // namespace vantrel::feeder
