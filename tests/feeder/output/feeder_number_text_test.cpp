#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "feeder_number_text.h"

namespace vantrel::feeder {
namespace {

// A bound a reader may rely on never shows more than the value.
TEST(FixedTextAtMost, RoundsDownToTheDecimalsAsked)
{
    EXPECT_EQ(FixedTextAtMost(0.625, 2), "0.62");
    EXPECT_EQ(FixedTextAtMost(0.62, 2), "0.62");
    EXPECT_EQ(FixedTextAtMost(0.6299, 2), "0.62");
    EXPECT_EQ(FixedTextAtMost(0.001, 2), "0.00");
    EXPECT_EQ(FixedTextAtMost(-0.001, 2), "-0.01");
    EXPECT_EQ(FixedTextAtMost(2, 2), "2.00");
    EXPECT_EQ(FixedTextAtMost(0.995, 2), "0.99");
    EXPECT_EQ(FixedTextAtMost(122.425, 2), "122.42");
}

TEST(FixedText, RoundsToTheDecimalsAsked)
{
    EXPECT_EQ(FixedText(121.996, 2), "122.00");
    EXPECT_EQ(FixedText(3.5, 3), "3.500");
    EXPECT_EQ(FixedText(-2.5, 1), "-2.5");
    // Halves go up, judged on the decimal the value reads as, not on the
    // binary value a hair below or above it.
    EXPECT_EQ(FixedText(0.125, 2), "0.13");
    EXPECT_EQ(FixedText(122.425, 2), "122.43");
    EXPECT_EQ(FixedText(118 * 1.0375, 2), "122.43");
    EXPECT_EQ(FixedText(122.42499999999998, 2), "122.42");
    EXPECT_EQ(FixedText(0.1251, 2), "0.13");
    EXPECT_EQ(FixedText(0.0049, 2), "0.00");
    EXPECT_EQ(FixedText(9.995, 2), "10.00");
    EXPECT_EQ(FixedText(999.9996, 3), "1000.000");
    EXPECT_EQ(FixedText(0.0006, 3), "0.001");
    EXPECT_EQ(FixedText(0.0004, 3), "0.000");
    EXPECT_EQ(FixedText(123.0, 0), "123");
    EXPECT_EQ(FixedText(122.5, 0), "123");
    EXPECT_EQ(FixedText(0.0, 2), "0.00");
    EXPECT_EQ(FixedText(5e-324, 2), "0.00");
    EXPECT_EQ(FixedText(1e20, 0), "100000000000000000000");
    EXPECT_EQ(FixedText(1.5e-10, 12), "0.000000000150");
}

// "-0.00" would say the value is below zero, which its digits deny.
TEST(FixedText, ShowsNoSignOnWhatShowsAsZero)
{
    EXPECT_EQ(FixedText(-0.001, 2), "0.00");
    EXPECT_EQ(FixedText(-0.0, 3), "0.000");
    EXPECT_EQ(FixedText(-0.005, 2), "-0.01");
}

TEST(FixedText, NamesWhatIsNoNumberAndKeepsHugeValuesShort)
{
    EXPECT_EQ(FixedText(std::nan(""), 2), "nan");
    EXPECT_EQ(FixedText(std::numeric_limits<double>::infinity(), 2), "inf");
    EXPECT_EQ(FixedText(-std::numeric_limits<double>::infinity(), 2), "-inf");
    EXPECT_EQ(FixedText(1e300, 200), "1e+300");
}

TEST(InputText, ShowsNumbersAsTyped)
{
    EXPECT_EQ(InputText(7620.0L), "7620");
    EXPECT_EQ(InputText(0.306L), "0.306");
    EXPECT_EQ(InputText(0.9), "0.9");
    EXPECT_EQ(InputText(0.625), "0.625");
    EXPECT_EQ(InputText(1e-7), "1E-7");
}

TEST(TapText, SignsRaisingTaps)
{
    EXPECT_EQ(TapText(4), "+4");
    EXPECT_EQ(TapText(-3), "-3");
    EXPECT_EQ(TapText(0), "0");
}

// Runs of three or more taps read "a to b"; two are not worth a "to".
TEST(TapsText, ListsTapsAsAReaderScansThem)
{
    EXPECT_EQ(TapsText({3, 4, 5}), "+3 to +5");
    EXPECT_EQ(TapsText({3, 5}), "+3, +5");
    EXPECT_EQ(TapsText({3, 4}), "+3, +4");
    EXPECT_EQ(TapsText({-1, 0, 1, 3}), "-1 to +1, +3");
    EXPECT_EQ(TapsText({-16, -15, -14, 2, 9, 10, 11, 12}), "-16 to -14, +2, +9 to +12");
    EXPECT_EQ(TapsText({2}), "+2");
}

}  // namespace
}  // namespace vantrel::feeder
