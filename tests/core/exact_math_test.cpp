#include "exact_math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct HypotRow {
    const char *name;
    double x;
    double y;
    double expected;
};

class HypotTest : public ::testing::TestWithParam<HypotRow> {};

TEST_P(HypotTest, GivesTheMagnitude)
{
    const HypotRow &row = GetParam();
    EXPECT_EQ(Hypot(row.x, row.y), row.expected);
    EXPECT_EQ(Hypot(row.y, row.x), row.expected);
    EXPECT_EQ(Hypot(-row.x, row.y), row.expected);
}

constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Smallest = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Values, HypotTest,
    ::testing::Values(HypotRow{"three_four_five", 3, 4, 5}, HypotRow{"zero", 0, 0, 0},
                      HypotRow{"one_axis", 0, -2, 2}, HypotRow{"large_without_overflow", 0x3p1020, 0x4p1020, 0x5p1020},
                      HypotRow{"small_without_underflow", 0x3p-1000, 0x4p-1000, 0x5p-1000},
                      HypotRow{"subnormal", 3 * Smallest, 4 * Smallest, 5 * Smallest},
                      HypotRow{"largest_alone", Largest, 0, Largest},
                      HypotRow{"beyond_the_largest", Largest, Largest, INFINITY},
                      HypotRow{"far_apart", 1e200, 1e-200, 1e200}),
    [](const ::testing::TestParamInfo<HypotRow> &row) { return std::string(row.param.name); });

TEST(HypotTest, InfinityOutweighsNan)
{
    EXPECT_EQ(Hypot(INFINITY, NAN), INFINITY);
    EXPECT_EQ(Hypot(NAN, -INFINITY), INFINITY);
    EXPECT_TRUE(std::isnan(Hypot(NAN, 1)));
}

// Correctly rounded against the exact magnitude worked out in extended
// precision (within half a unit in the last place, with a sliver for the
// extended value's own rounding), over voltages of every size a feeder
// gives.
TEST(HypotTest, IsTheNearestDoubleToTheExactMagnitude)
{
    double x = 0.7;
    double y = 121.3;
    for (int i = 0; i < 20000; ++i) {
        x = std::fmod(x * 7.31 + 0.13, 250.0) - 125.0;
        y = std::fmod(y * 3.17 + 0.71, 250.0) - 125.0;
        const long double exact = std::sqrt(static_cast<long double>(x) * x + static_cast<long double>(y) * y);
        const double got = Hypot(x, y);
        const long double halfUlp = static_cast<long double>(std::nextafter(got, INFINITY) - got) / 2;
        EXPECT_LE(std::fabs(static_cast<long double>(got) - exact), halfUlp * (1 + 1.0L / 1024))
            << x << ", " << y;
    }
}

}  // namespace
}  // namespace vantrel
