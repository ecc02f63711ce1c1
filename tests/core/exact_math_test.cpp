#include "exact_math.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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
                      HypotRow{"one_axis", 0, -2, 2},
                      HypotRow{"large_without_overflow", 0x3p1020, 0x4p1020, 0x5p1020},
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
        const long double exact =
            std::sqrt(static_cast<long double>(x) * x + static_cast<long double>(y) * y);
        const double got = Hypot(x, y);
        const long double halfUlp = static_cast<long double>(std::nextafter(got, INFINITY) - got) / 2;
        EXPECT_LE(std::fabs(static_cast<long double>(got) - exact), halfUlp * (1 + 1.0L / 1024))
            << x << ", " << y;
    }
}

// The lines of one file in exact_math_cases/, which exact_math_cases.py
// writes with every answer worked out exactly in fractions.
std::vector<std::vector<std::string>> ReadCases(const std::string &name)
{
    std::ifstream in(std::string(EXACT_MATH_CASES) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        std::string field;
        while (fields >> field) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// "-0x1.8p+1" -> -3
double HexDouble(const std::string &text)
{
    const bool negative = text[0] == '-';
    const std::size_t digits = text.find("0x") + 2;
    double value = 0;
    const auto read =
        std::from_chars(text.data() + digits, text.data() + text.size(), value, std::chars_format::hex);
    EXPECT_TRUE(read.ec == std::errc() && read.ptr == text.data() + text.size()) << text;
    return negative ? -value : value;
}

// The cases whose magnitude lies closest to halfway between two doubles,
// or on it: a result that takes any step short of exact (an fma that is not
// fused, a sum rounded once too often) lands on the wrong side of some.
TEST(HypotTest, IsTheNearestDoubleWhereItIsHardest)
{
    const auto rows = ReadCases("hypot.txt");
    ASSERT_GE(rows.size(), 1000u) << "exact_math_cases/hypot.txt is missing or short";
    int wrong = 0;
    for (const auto &row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const double x = HexDouble(row[0]);
        const double y = HexDouble(row[1]);
        const double nearest = HexDouble(row[2]);
        for (const auto &[p, q] : {std::pair{x, y}, std::pair{y, x}, std::pair{-x, y}, std::pair{x, -y}}) {
            const double got = Hypot(p, q);
            if (got != nearest && ++wrong <= 10)
                ADD_FAILURE() << std::hexfloat << "Hypot(" << p << ", " << q << ") = " << got << ", nearest "
                              << nearest;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PowerOfTenTest, IsTheNearestDouble)
{
    const auto rows = ReadCases("powers_of_ten.txt");
    ASSERT_EQ(rows.size(), 632u) << "exact_math_cases/powers_of_ten.txt is missing or short";
    for (const auto &row : rows) {
        const int n = std::stoi(row[0]);
        EXPECT_EQ(PowerOfTen(n), HexDouble(row[1])) << "10^" << n;
    }
    EXPECT_EQ(PowerOfTen(-324), 0);
    EXPECT_EQ(PowerOfTen(-400), 0);
    EXPECT_EQ(PowerOfTen(309), INFINITY);
}

// At each power of ten and just below it, over the normal range.
TEST(DecimalExponentTest, IsLog10RoundedDownExactly)
{
    for (int n = -307; n <= 308; ++n) {
        const double power = PowerOfTen(n);
        EXPECT_EQ(DecimalExponent(power), n) << "10^" << n;
        EXPECT_EQ(DecimalExponent(std::nextafter(power, 0.0)), n - 1) << "below 10^" << n;
        if (n < 308) {
            EXPECT_EQ(DecimalExponent(power * 3), n) << "3 x 10^" << n;
        }
    }
    EXPECT_EQ(DecimalExponent(999.9), 2);
    EXPECT_EQ(DecimalExponent(Largest), 308);
    EXPECT_EQ(DecimalExponent(Smallest), -324);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A power of two scales the magnitude exactly, so the same pair scaled into
// and out of the range that needs no scaling gives the same digits: the
// short road for everyday voltages and the scaled one agree.
TEST(HypotTest, ScalesExactlyAcrossItsShortRoad)
{
    double x = 0.37;
    double y = 1.91;
    for (int i = 0; i < 2000; ++i) {
        x = std::fmod(x * 7.31 + 0.13, 250.0);
        y = std::fmod(y * 3.17 + 0.71, 250.0) * (i % 7 == 0 ? 1e-140 : 1);
        const double plain = Hypot(x, y);
        for (const int power : {-900, -460, -440, 440, 460, 900}) {
            const double scaled = Hypot(std::ldexp(x, power), std::ldexp(y, power));
            EXPECT_EQ(scaled, std::ldexp(plain, power)) << x << ", " << y << " times 2^" << power;
        }
    }
}

}  // namespace
}  // namespace vantrel
