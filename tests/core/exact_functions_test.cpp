// The elementary functions of exact_math.h: exact at the angles a network
// names, and within two units in the last place of the extended-precision
// library's value elsewhere.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "exact_math.h"

namespace vantrel {
namespace {

// Units in the last place between a double and the exact value (as near
// as extended precision gives it).
double UlpsFrom(double value, long double exact)
{
    // Zero has no useful unit in the last place, so a zero result counts as no distance and
    // anything else as infinite, which fails whatever the limit.
    if (exact == 0)
        return value == 0 ? 0 : INFINITY;
    // The unit is the gap from the double nearest the exact value to the next one up, 2^-52 for 1.
    // The difference below is taken in long double, so that fractions of a unit survive.
    const double ulp = std::nextafter(std::fabs(static_cast<double>(exact)), INFINITY) -
                       std::fabs(static_cast<double>(exact));
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

constexpr long double Pi = 3.141592653589793238462643383279502884L;

struct AngleRow {
    const char *name;
    double degrees;
    double sin;
    double cos;
};

class ExactAngleTest : public ::testing::TestWithParam<AngleRow> {};

TEST_P(ExactAngleTest, GivesTheExactValue)
{
    const AngleRow &row = GetParam();
    // Compared without tolerance, although -0 equals 0 here, so the sign of a zero is not tested.
    EXPECT_EQ(SinDeg(row.degrees), row.sin);
    EXPECT_EQ(CosDeg(row.degrees), row.cos);
}

// IEEE square roots are correctly rounded and halving changes just the exponent, so these are the
// doubles nearest the true values.
const double HalfRoot3 = std::sqrt(3.0) / 2;
const double RootHalf = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Angles, ExactAngleTest,
    ::testing::Values(AngleRow{"zero", 0, 0, 1}, AngleRow{"thirty", 30, 0.5, HalfRoot3},
                      AngleRow{"forty_five", 45, RootHalf, RootHalf}, AngleRow{"sixty", 60, HalfRoot3, 0.5},
                      AngleRow{"ninety", 90, 1, 0}, AngleRow{"one_twenty", 120, HalfRoot3, -0.5},
                      AngleRow{"one_fifty", 150, 0.5, -HalfRoot3}, AngleRow{"one_eighty", 180, 0, -1},
                      AngleRow{"minus_one_twenty", -120, -HalfRoot3, -0.5},
                      AngleRow{"two_forty", 240, -HalfRoot3, -0.5}, AngleRow{"minus_ninety", -90, -1, 0},
                      AngleRow{"three_sixty_plus_thirty", 390, 0.5, HalfRoot3},
                      AngleRow{"minus_two_seventy", -270, 1, 0}),
    [](const ::testing::TestParamInfo<AngleRow> &row) { return std::string(row.param.name); });

TEST(ExactFunctionsTest, SinAndCosAreNearTheTrueValueEverywhere)
{
    double degrees = -1000.3;
    for (int i = 0; i < 20000; ++i) {
        // A fixed recurrence, so each run tries the same angles. fmod keeps the sign of its
        // dividend, which puts them between -3000 and 1000 degrees.
        degrees = std::fmod(degrees * 1.731 + 17.13, 2000.0) - 1000.0;
        // The reference is reduced exactly to within 45 degrees of a
        // quadrant first: the angle in radians of a large angle, or of one
        // next to a zero of sin or cos, would carry the reference's own
        // rounding into the last digits.
        const long double turn = std::fmod(static_cast<long double>(degrees), 360.0L);
        const long double quarters = std::nearbyint(turn / 90);
        const long double radians = (turn - 90 * quarters) * Pi / 180;
        const long double s = std::sin(radians);
        const long double c = std::cos(radians);
        // Masking also brings negative quarters into 0 to 3: -1 gives 3.
        const int quadrant = static_cast<int>(quarters) & 3;
        // For 100 degrees quarters is 1 and 10 degrees remain, so the sine is cos(10) and the
        // cosine is -sin(10).
        const long double sin = quadrant == 0 ? s : quadrant == 1 ? c : quadrant == 2 ? -s : -c;
        const long double cos = quadrant == 0 ? c : quadrant == 1 ? -s : quadrant == 2 ? -c : s;
        EXPECT_LE(UlpsFrom(SinDeg(degrees), sin), 2) << degrees;
        EXPECT_LE(UlpsFrom(CosDeg(degrees), cos), 2) << degrees;
    }
    EXPECT_TRUE(std::isnan(SinDeg(INFINITY)));
    EXPECT_TRUE(std::isnan(CosDeg(NAN)));
}

TEST(ExactFunctionsTest, AngleDegIsTheAtan2OfThePoint)
{
    // The arguments are x, then y, the reverse of std::atan2: (0, 1) points straight up and gives
    // 90.
    EXPECT_EQ(AngleDeg(1, 0), 0);
    EXPECT_EQ(AngleDeg(0, 1), 90);
    EXPECT_EQ(AngleDeg(-1, 0), 180);
    EXPECT_EQ(AngleDeg(0, -2), -90);
    EXPECT_EQ(AngleDeg(3, 3), 45);
    EXPECT_EQ(AngleDeg(-3, -3), -135);
    // The origin has no direction; its angle is defined as 0.
    EXPECT_EQ(AngleDeg(0, 0), 0);
    EXPECT_TRUE(std::isnan(AngleDeg(NAN, 1)));
    double x = 0.37;
    double y = -2.9;
    for (int i = 0; i < 20000; ++i) {
        x = std::fmod(x * 3.71 + 0.29, 200.0) - 100.0;
        y = std::fmod(y * 2.13 + 0.77, 200.0) - 100.0;
        const long double exact = std::atan2(static_cast<long double>(y), static_cast<long double>(x)) * 180 / Pi;
        EXPECT_LE(UlpsFrom(AngleDeg(x, y), exact), 3) << x << ", " << y;
    }
    // A phasor at the angles a three-phase source gives back its angle.
    EXPECT_NEAR(AngleDeg(CosDeg(-120), SinDeg(-120)), -120, 1e-13);
}

TEST(ExactFunctionsTest, ExpAndLogAreNearTheTrueValue)
{
    EXPECT_EQ(Exp(0), 1);
    EXPECT_EQ(Log(1), 0);
    // e^710 is above the largest double, and e^-746 is below half the smallest subnormal, so it
    // rounds to 0.
    EXPECT_EQ(Exp(710), INFINITY);
    EXPECT_EQ(Exp(-746), 0);
    EXPECT_EQ(Log(0), -INFINITY);
    EXPECT_TRUE(std::isnan(Log(-1)));
    double x = 0.123;
    for (int i = 0; i < 20000; ++i) {
        // x lies between -2100 and 700, short of overflow but far into arguments whose exponential
        // rounds to zero. There the unit is the smallest subnormal, and the tiny exact value
        // counts as next to no distance.
        x = std::fmod(x * 5.37 + 0.71, 1400.0) - 700.0;
        EXPECT_LE(UlpsFrom(Exp(x), std::exp(static_cast<long double>(x))), 2) << x;
        // Scaling keeps the argument below 2.1, a range that includes 1, where the logarithm
        // crosses zero.
        const double positive = std::fabs(x) * 1e-3 + 1e-300 * (i % 3);
        EXPECT_LE(UlpsFrom(Log(positive), std::log(static_cast<long double>(positive))), 2) << positive;
    }
    // A subnormal argument and one close to the largest double.
    EXPECT_LE(UlpsFrom(Log(1e-310), std::log(1e-310L)), 2);
    EXPECT_LE(UlpsFrom(Log(1.7e308), std::log(1.7e308L)), 2);
}

TEST(ExactFunctionsTest, PowIsExactForWholeExponentsAndNearElsewhere)
{
    EXPECT_EQ(Pow(2, 10), 1024);
    EXPECT_EQ(Pow(-8, 3), -512);
    EXPECT_EQ(Pow(2, -2), 0.25);
    EXPECT_EQ(Pow(9, 0.5), 3);
    EXPECT_EQ(Pow(0, 0), 1);
    EXPECT_EQ(Pow(0, 2.5), 0);
    // A negative base needs a whole exponent: (-8)^3 above is -512, but its square root is not
    // real.
    EXPECT_TRUE(std::isnan(Pow(-8, 0.5)));
    for (double base = 0.5; base < 1.5; base += 0.0137)
        for (double exponent : {0.4, 0.8, 1.7, 2.3, 3.0, 2.0})
            EXPECT_LE(UlpsFrom(Pow(base, exponent), std::pow(static_cast<long double>(base), exponent)), 4)
                << base << " ^ " << exponent;
}

TEST(ExactFunctionsTest, TanhIsNearTheTrueValue)
{
    EXPECT_EQ(Tanh(0), 0);
    // 1 - tanh(25) is about 4e-22, far less than half the gap between 1 and the double below it,
    // so exactly 1 is the nearest.
    EXPECT_EQ(Tanh(25), 1);
    EXPECT_EQ(Tanh(-25), -1);
    for (double x = -19.9; x < 20; x += 0.173)
        EXPECT_NEAR(Tanh(x), static_cast<double>(std::tanh(static_cast<long double>(x))), 2e-16) << x;
}

}  // namespace
}  // namespace vantrel
