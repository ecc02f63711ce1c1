#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp_settings.h"
#include "number_text.h"
#include "vantrel_error.h"

namespace vantrel {
namespace {

using C = SystemConnection;
using T = ConductorType;

// Worked examples, with whole volts rounded half up (floor(v + 0.5)).
// R and X are the values after the delta rotation, to four decimals.
struct WorkedExample {
    const char *name;
    CompInputs in;
    int step;
    Extended r, x;  // per mile; x after the 50 Hz scaling
    double k, R, X;
    int resistanceSetting, reactanceSetting;
    bool rHi, xHi, rLo, xLo;
    const char *detail;
};

CompInputs Inputs(int a, int b, int c, T type, int size, LineFrequency f, C conn, Extended ct, Extended vp,
                  Extended vs, Extended miles)
{
    CompInputs in;
    in.SpacingAB = a;
    in.SpacingBC = b;
    in.SpacingAC = c;
    in.Conductor = type;
    in.SizeIndex = size;
    in.Frequency = f;
    in.Connection = conn;
    in.CtPrimary = ct;
    in.VoltPrimary = vp;
    in.VoltSecondary = vs;
    in.LineLength = miles;
    return in;
}

constexpr auto Hz60 = LineFrequency::Hz60;
constexpr auto Hz50 = LineFrequency::Hz50;

const WorkedExample Examples[] = {
    {"WindowDefaults", Inputs(18, 18, 18, T::Copper, 0, Hz60, C::SinglePhase, 200, 7200, 120, 0.1L), 18, 0.0685L,
     0.449L, 6.6667, 0.0457, 0.2993, 0, 0, false, false, false, false,
     "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18"},
    {"Wye", Inputs(36, 36, 36, T::Copper, 8, Hz60, C::Wye, 600, 7620, 120, 3), 36, 0.303L, 0.63L, 9.4488, 8.5890,
     17.8583, 9, 18, false, false, false, false,
     "r = 0.303 ohms/mi; x = 0.630 ohms/mi; k = 9.45; d (cond. spacing) = 36"},
    {"DeltaLagNegativeR", Inputs(60, 60, 60, T::Acsr, 0, Hz60, C::DeltaLag, 400, 13200, 120, 5), 60, 0.0851L,
     0.567L, 6.2982, -6.6069, 16.8027, -7, 17, false, false, false, false,
     "r = 0.085 ohms/mi; x = 0.567 ohms/mi; k = 6.30; d (cond. spacing) = 60"},
    {"DeltaLeadNegativeX", Inputs(18, 18, 18, T::Copper, 16, Hz60, C::DeltaLead, 300, 7200, 120, 0.5L), 18, 3.8L,
     0.714L, 8.66, 15.7950, -5.5497, 16, -6, false, false, false, false,
     "r = 3.800 ohms/mi; x = 0.714 ohms/mi; k = 8.66; d (cond. spacing) = 18"},
    {"FiftyHertz", Inputs(18, 18, 18, T::Copper, 0, Hz50, C::SinglePhase, 200, 7200, 120, 2), 18, 0.0685L,
     0.449L * 5 / 6, 6.6667, 0.9133, 4.9889, 1, 5, false, false, false, false,
     "r = 0.069 ohms/mi; x = 0.374 ohms/mi; k = 6.67; d (cond. spacing) = 18"},
    {"AboveLimit", Inputs(30, 30, 30, T::Copper, 13, Hz60, C::Wye, 1000, 7200, 120, 8), 30, 0.964L, 0.685L,
     16.6667, 128.5333, 91.3333, 24, 24, true, true, false, false,
     "r = 0.964 ohms/mi; x = 0.685 ohms/mi; k = 16.70; d (cond. spacing) = 30"},
    {"BelowLimit", Inputs(60, 60, 60, T::Acsr, 0, Hz60, C::DeltaLag, 600, 7200, 120, 10), 60, 0.0851L, 0.567L,
     17.32, -36.3379, 92.4147, -24, 24, false, true, true, false,
     "r = 0.085 ohms/mi; x = 0.567 ohms/mi; k = 17.30; d (cond. spacing) = 60"},
    {"FlatSpacingA18", Inputs(18, 18, 36, T::Copper, 3, Hz60, C::Wye, 400, 7620, 120, 4), 24, 0.1303L, 0.527L,
     6.2992, 3.2831, 13.2787, 3, 13, false, false, false, false,
     "r = 0.130 ohms/mi; x = 0.527 ohms/mi; k = 6.30; d (cond. spacing) = 24"},
    {"FlatSpacingA42", Inputs(42, 42, 84, T::Acsr, 2, Hz60, C::SinglePhase, 200, 7200, 120, 1.5L), 54, 0.1373L,
     0.584L, 6.6667, 1.3730, 5.8400, 1, 6, false, false, false, false,
     "r = 0.137 ohms/mi; x = 0.584 ohms/mi; k = 6.67; d (cond. spacing) = 54"},
    {"OtherJustBelowBoundary", Inputs(18, 24, 24, T::Copper, 0, Hz60, C::Wye, 600, 7200, 120, 2), 18, 0.0685L,
     0.449L, 10, 1.3700, 8.9800, 1, 9, false, false, false, false,
     "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 10.00; d (cond. spacing) = 18"},
    {"PrimaryVoltageOne", Inputs(18, 18, 18, T::Copper, 0, Hz60, C::SinglePhase, 0, 1, 0, 10), 18, 0.0685L, 0.449L,
     2, 1.3700, 8.9800, 1, 9, false, false, false, false,
     "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 2.00; d (cond. spacing) = 18"},
};

class WorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, GiveTheirSettings)
{
    const WorkedExample &e = GetParam();
    const CompSettings s = CalcCompSettings(e.in);
    EXPECT_EQ(s.SpacingStep, e.step);
    EXPECT_EQ(s.ResPerMile, e.r);
    EXPECT_EQ(s.ReactPerMile, e.x);
    EXPECT_NEAR(static_cast<double>(s.Factor), e.k, 0.00005);
    EXPECT_NEAR(static_cast<double>(s.Resistance), e.R, 0.00005);
    EXPECT_NEAR(static_cast<double>(s.Reactance), e.X, 0.00005);
    EXPECT_EQ(s.ResistanceSetting, e.resistanceSetting);
    EXPECT_EQ(s.ReactanceSetting, e.reactanceSetting);
    EXPECT_EQ(s.ResistanceAbove, e.rHi);
    EXPECT_EQ(s.ReactanceAbove, e.xHi);
    EXPECT_EQ(s.ResistanceBelow, e.rLo);
    EXPECT_EQ(s.ReactanceBelow, e.xLo);
    EXPECT_EQ(DiagnosticLine(s, "."), e.detail);
}

INSTANTIATE_TEST_SUITE_P(Calculation, WorkedExamples, ::testing::ValuesIn(Examples),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(Calculation, DiagnosticLineUsesTheGivenSeparator)
{
    const CompSettings s = CalcCompSettings(Examples[0].in);
    EXPECT_EQ(DiagnosticLine(s, ","), "r = 0,069 ohms/mi; x = 0,449 ohms/mi; k = 6,67; d (cond. spacing) = 18");
}

// vantrel-calc writes the line into a buffer of its own, from texts and
// digits it has at hand; whatever k is (carries, exponent form, signs), the
// line is the window's.
TEST(Calculation, DiagnosticLineWrittenInPlaceIsTheWindowsLine)
{
    std::vector<CompSettings> settings;
    for (const WorkedExample &e : Examples) settings.push_back(CalcCompSettings(e.in));
    for (const Extended k : {0.0L, -0.0L, 9.995L, 9.994999L, 99.95L, 999.5L, 1000.0L, 12345.6L, -6.666L,
                             1e-7L, 1.18e4932L, 3.6e-4951L, 1.0L / 3})
        settings.push_back(CompSettings{60, 3.8L, 0.86L * 5 / 6, k, 0, 0, 0, 0, false, false, false, false});
    for (const CompSettings &s : settings) {
        char room[2 * 64 + DiagnosticLineRoom];
        const std::string r = FormatFixed(s.ResPerMile, 3, 3, ".");
        const std::string x = FormatFixed(s.ReactPerMile, 3, 3, ".");
        const char *const end =
            WriteDiagnosticLine(room, r, x, TakeDecimalDigits(s.Factor), s.SpacingStep, '.');
        EXPECT_EQ(std::string(static_cast<const char *>(room), end), DiagnosticLine(s, "."))
            << static_cast<double>(s.Factor);
    }
}

TEST(Calculation, FiftyHertzReactanceKeepsItsFullDigits)
{
    // The per-mile value the window shows before the settings replace it.
    EXPECT_EQ(FormatGeneral(ConductorPerMile(T::Copper, 0, 0, Hz50).reactance, "."), "0.374166666666667");
    // A stored 0.501 becomes 0.4175 and shows as 0.418 in the diagnostic line.
    CompInputs in = Examples[0].in;
    in.SizeIndex = 1;  // 750 MCM, 0.501 at 24 in.
    in.SpacingAB = in.SpacingBC = in.SpacingAC = 24;
    in.Frequency = Hz50;
    const CompSettings s = CalcCompSettings(in);
    EXPECT_EQ(s.ReactPerMile, 0.501L * 5 / 6);
    EXPECT_EQ(DiagnosticLine(s, "."), "r = 0.089 ohms/mi; x = 0.418 ohms/mi; k = 6.67; d (cond. spacing) = 24");
}

// The 50 Hz values are looked up from tables formed at compile time; every
// entry must be what the two rounded steps give at run time.
TEST(Calculation, FiftyHertzTablesAreTheRunTimeSteps)
{
    for (const T type : {T::Copper, T::Acsr}) {
        for (int size = 0; size < SizeCount(type); ++size) {
            for (int column = 0; column < SpacingColumns; ++column) {
                volatile Extended at60Hz = ConductorPerMile(type, size, column, Hz60).reactance;
                const Extended times5 = at60Hz * 5;
                volatile Extended quotient = times5 / 6;
                EXPECT_EQ(ConductorPerMile(type, size, column, Hz50).reactance, quotient)
                    << "type " << static_cast<int>(type) << ", size " << size << ", column " << column;
                EXPECT_EQ(ReactanceAt50Hz(at60Hz), quotient);
            }
        }
    }
}

// The calculation looks its values up in tables by material and frequency;
// at 60 Hz every entry is the published table's.
TEST(Calculation, PerMileValuesAtSixtyHertzAreThePublishedTables)
{
    for (const T type : {T::Copper, T::Acsr}) {
        for (int size = 0; size < SizeCount(type); ++size) {
            for (int column = 0; column < SpacingColumns; ++column) {
                const ConductorConstants published = LookupConductor(type, size, column);
                const ConductorConstants used = ConductorPerMile(type, size, column, Hz60);
                EXPECT_EQ(used.resistance, published.resistance) << static_cast<int>(type) << "/" << size;
                EXPECT_EQ(used.reactance, published.reactance)
                    << static_cast<int>(type) << "/" << size << "/" << column;
                EXPECT_EQ(ConductorPerMile(type, size, column, Hz50).resistance, published.resistance);
            }
        }
    }
}

TEST(Calculation, CopperEightAndAcsrTwoShareReactances)
{
    for (int column = 0; column < SpacingColumns; ++column)
        EXPECT_EQ(ConductorPerMile(T::Copper, 16, column, Hz60).reactance,
                  ConductorPerMile(T::Acsr, 12, column, Hz60).reactance);
}

struct StepCase {
    const char *name;
    int a, b, c;
    int step, column;
};

class SpacingSteps_ : public ::testing::TestWithParam<StepCase> {};

TEST_P(SpacingSteps_, ChooseTheStandardSpacing)
{
    const StepCase &c = GetParam();
    const SpacingStepChoice choice = SelectSpacingStep(c.a, c.b, c.c);
    EXPECT_EQ(choice.step, c.step);
    EXPECT_EQ(choice.column, c.column);
}

const StepCase StepCases[] = {
    // Equal spacings give their own step, even where the cube root comes out a hair low.
    {"Equal18", 18, 18, 18, 18, 0},
    {"Equal24", 24, 24, 24, 24, 1},
    {"Equal30", 30, 30, 30, 30, 2},
    {"Equal36", 36, 36, 36, 36, 3},
    {"Equal42", 42, 42, 42, 42, 4},
    {"Equal48", 48, 48, 48, 48, 5},
    {"Equal54", 54, 54, 54, 54, 6},
    {"Equal60", 60, 60, 60, 60, 7},
    // Boundaries lie four inches above each step, not halfway.
    {"Gmd21_8", 18, 24, 24, 18, 0},
    {"Gmd22_7", 18, 18, 36, 24, 1},
    {"Gmd22Exactly", 22, 22, 22, 24, 1},
    {"Gmd27_9", 24, 30, 30, 24, 1},
    {"Gmd52_9", 42, 42, 84, 54, 6},
    {"Gmd57_99", 54, 60, 60, 54, 6},
    {"Gmd58Exactly", 58, 58, 58, 60, 7},
    {"VeryLargeProduct", 60, 100000, 100000, 60, 7},
    {"LargestSpacings", 2147483647, 2147483647, 2147483647, 60, 7},
    {"SmallSpacings", 1, 1, 1, 18, 0},
};

INSTANTIATE_TEST_SUITE_P(Calculation, SpacingSteps_, ::testing::ValuesIn(StepCases),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(Calculation, SpacingOfZeroOrBelowIsRejected)
{
    // Zero gave the 18-inch step, two negatives a normal-looking result and
    // one negative a bare arithmetic error; all are bad input.
    const int bad[][3] = {{18, 0, 18}, {18, -18, -18}, {18, 18, -36}, {0, 0, 0}, {-2147483647 - 1, 18, 18}};
    for (const auto &s : bad) {
        try {
            SelectSpacingStep(s[0], s[1], s[2]);
            ADD_FAILURE() << s[0] << "/" << s[1] << "/" << s[2] << " was accepted";
        } catch (const VantrelError &e) {
            EXPECT_STREQ(e.what(), "Conductor spacing must be greater than zero.");
        }
    }
}

TEST(Calculation, WholeVoltsRoundHalvesUp)
{
    struct Case {
        Extended volts;
        long long whole;
    };
    const Case cases[] = {{7.49L, 7},   {7.5L, 8},   {0.49L, 0},   {-0.49L, 0},        {-0.5L, 0},
                          {-0.7L, -1},  {-1.2L, -1}, {-1.6L, -2},  {-2.3L, -2},        {-2.5L, -2},
                          {-13.21L, -13}, {-6.6069L, -7}, {24.49L, 24}, {24.5L, 25},   {-24.5L, -24},
                          {-24.51L, -25}, {1e18L, 1000000000000000000LL}};
    for (const Case &c : cases)
        EXPECT_EQ(WholeVolts(c.volts), c.whole) << static_cast<double>(c.volts);
}

TEST(Calculation, WholeVoltsBeyondSixtyFourBitsIsInvalid)
{
    volatile Extended huge = 1e19L;
    EXPECT_EQ(WholeVolts(9223372036854775807.0L - 1), 9223372036854775806LL);
    for (Extended v : {static_cast<Extended>(huge), -static_cast<Extended>(huge), 9223372036854775808.0L}) {
        try {
            WholeVolts(v);
            ADD_FAILURE() << "accepted " << static_cast<double>(v);
        } catch (const VantrelError &e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
    EXPECT_EQ(WholeVolts(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
}

// Values around every half volt a setting can meet, and the edges of the
// 64-bit range: whole volts are read from the bits without std::floor, and
// the settings through a shorter route than WholeVolts; both must agree
// with floor(v + 0.5) as the C library forms it.
std::vector<Extended> RoundingProbes()
{
    std::vector<Extended> probes = {0.0L, -0.0L, std::numeric_limits<Extended>::denorm_min(),
                                    -std::numeric_limits<Extended>::denorm_min(), 0.49999999999999999997L,
                                    -0.49999999999999999997L, 1e-30L, -1e-30L, 4611686018427387904.0L,
                                    -4611686018427387904.0L, 9223372036854775807.0L - 0.5L, 9223372036854775806.5L,
                                    -9223372036854775807.5L, -9223372036854775808.0L};
    for (int half = -60; half <= 60; ++half) {
        const Extended center = half / 2.0L;
        for (const Extended v : {center, center + 0.25L, center - 0.25L}) {
            probes.push_back(v);
            probes.push_back(std::nextafter(v, std::numeric_limits<Extended>::infinity()));
            probes.push_back(std::nextafter(v, -std::numeric_limits<Extended>::infinity()));
        }
    }
    return probes;
}

TEST(Calculation, WholeVoltsAgreesWithTheLibraryFloor)
{
    for (const Extended v : RoundingProbes())
        EXPECT_EQ(WholeVolts(v), static_cast<std::int64_t>(std::floor(v + 0.5L))) << static_cast<double>(v);
}

TEST(Calculation, SettingsAreTheLimitedWholeVolts)
{
    constexpr Extended TwoPow63 = 9223372036854775808.0L;
    for (const Extended v : RoundingProbes()) {
        const Extended r = std::floor(v + 0.5L);
        const Extended x = std::floor(-v + 0.5L);
        CompSettings s;
        if (r >= TwoPow63 || x >= TwoPow63) {
            EXPECT_THROW(SettleSettings(s, C::Wye, v, -v), VantrelError) << static_cast<double>(v);
            continue;
        }
        SettleSettings(s, C::Wye, v, -v);
        EXPECT_EQ(s.ResistanceSetting, std::clamp<Extended>(r, -24, 24)) << static_cast<double>(v);
        EXPECT_EQ(s.ResistanceAbove, r > 24) << static_cast<double>(v);
        EXPECT_EQ(s.ResistanceBelow, r < -24) << static_cast<double>(v);
        EXPECT_EQ(s.ReactanceSetting, std::clamp<Extended>(x, -24, 24)) << static_cast<double>(v);
        EXPECT_EQ(s.ReactanceAbove, x > 24) << static_cast<double>(v);
        EXPECT_EQ(s.ReactanceBelow, x < -24) << static_cast<double>(v);
    }
}

TEST(Calculation, LimitsAreSymmetricAroundHalfVolts)
{
    // R = k * miles * r; with single phase at 1 V primary k = 2, and copper
    // 1000 MCM at 18 in. gives r = 0.0685, so miles = v / 0.137 aims R at v.
    struct Case {
        Extended miles;
        int setting;
        bool above, below;
    };
    CompInputs in = Examples[10].in;
    const Case cases[] = {{24.49L / 0.137L, 24, false, false},
                          {24.51L / 0.137L, 24, true, false},
                          {-24.49L / 0.137L, -24, false, false},
                          {-24.51L / 0.137L, -24, false, true},
                          {-25.4L / 0.137L, -24, false, true}};
    for (const Case &c : cases) {
        in.LineLength = c.miles;
        const CompSettings s = CalcCompSettings(in);
        EXPECT_EQ(s.ResistanceSetting, c.setting) << static_cast<double>(s.Resistance);
        EXPECT_EQ(s.ResistanceAbove, c.above) << static_cast<double>(s.Resistance);
        EXPECT_EQ(s.ResistanceBelow, c.below) << static_cast<double>(s.Resistance);
    }
}

TEST(Calculation, OverflowIsReportedAsOverflow)
{
    // Fields may hold numbers with huge exponents; the products overflow.
    struct Case {
        const char *name;
        Extended ct, vp, vs, miles;
        C connection;
        int copperSize;
    };
    const Case cases[] = {
        {"current times factor", 1e4932L, 7200, 120, 1, C::SinglePhase, 0},
        {"times secondary, then by zero", 1e4000L, 7200, 1e1000L, 0, C::Wye, 0},
        {"line length times factor", 200, 7200, 120, 1e4932L, C::SinglePhase, 0},
        // 4 AWG: r = 1.518 and x = 0.648 stay finite, 0.866 r + 0.5 x does not.
        {"rotation sum", 1000, 7200, 120, 2.6e4930L, C::DeltaLead, 14},
    };
    for (const Case &c : cases) {
        CompInputs in = Examples[0].in;
        in.CtPrimary = c.ct;
        in.VoltPrimary = c.vp;
        in.VoltSecondary = c.vs;
        in.LineLength = c.miles;
        in.Connection = c.connection;
        in.SizeIndex = c.copperSize;
        try {
            CalcCompSettings(in);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const VantrelError &e) {
            EXPECT_STREQ(e.what(), "Floating point overflow") << c.name;
        }
    }
}

TEST(Calculation, HugeFiniteSettingIsInvalidOperation)
{
    CompInputs in = Examples[0].in;
    in.LineLength = 1e4000L;
    try {
        CalcCompSettings(in);
        ADD_FAILURE() << "no error";
    } catch (const VantrelError &e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(Calculation, IndexOutsideItsListIsACallersFault)
{
    CompInputs in = Examples[0].in;
    in.Conductor = T::Acsr;
    in.SizeIndex = 15;  // the ACSR list has 15 entries
    EXPECT_THROW(CalcCompSettings(in), std::invalid_argument);
    in.SizeIndex = -1;
    EXPECT_THROW(CalcCompSettings(in), std::invalid_argument);
}

}  // namespace
}  // namespace vantrel
