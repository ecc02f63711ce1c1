/*
 * Holds the feeder check and the settings recommendation to fixed figures, from the feeder's JSON
 * text through to the reported voltages, taps and margins. One test follows a documented feeder
 * through settings, verdict, load levels and profile. Another compares recommended and checked
 * settings, including after single edits to the JSON. The last runs a table of feeders against an
 * independent model at a much tighter tolerance. The expected values are literals, so a change in
 * the calculation cannot move both sides of a comparison together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "feeder_check.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "recommendation.h"

namespace vantrel::feeder {
namespace {

using testing::ReadText;

// Read during static initialisation, before any test runs. The oracle table copies this text in
// its own initialiser, so this definition must stay above it in the file.
const std::string TwoSectionWye = ReadText(VANTREL_SOURCE_DIR "/docs/examples/two-section-wye.json");

// The figures of the worked example in docs/feeder-check.md, computed by
// hand there and kept here with the digits the document shows.
TEST(WorkedExamples, TwoSectionWyeAgreesWithTheDocument)
{
    const FeederInput input = ReadFeeder(TwoSectionWye);
    // The conductor is present because this example names its wire instead of giving ohms. The
    // resistance and reactance are compared with long double literals: where long double is wider
    // than double, a value that had passed through double on the way would not be equal.
    EXPECT_EQ(input.sections[0].conductor->spacingStep_in, 36);
    EXPECT_EQ(input.sections[0].r_ohm_per_mi, 0.306L);
    EXPECT_EQ(input.sections[0].x_ohm_per_mi, 0.584L);

    CheckOptions options;
    options.profiles = true;
    const FeederResult result = CheckFeeder(input, options);
    // Half a unit in the fourth decimal, so a correct result passes against a figure rounded to
    // four places.
    constexpr double FourDecimals = 0.00005;
    // The unrounded pair drives the ideal case and the whole volts, 3 and 6, drive the set case.
    // That is why the ideal relay voltage meets 122 V below while the set case's only comes near
    // it.
    EXPECT_NEAR(static_cast<double>(result.settings.Resistance), 3.2769, FourDecimals);
    EXPECT_NEAR(static_cast<double>(result.settings.Reactance), 6.2992, FourDecimals);
    EXPECT_EQ(result.settings.ResistanceSetting, 3);
    EXPECT_EQ(result.settings.ReactanceSetting, 6);
    EXPECT_EQ(result.loadCentre_mi, 3.5);
    EXPECT_EQ(result.length_mi, 3.5);
    EXPECT_EQ(result.sectionEnds_mi, (std::vector<double>{2.5, 3.5}));
    // The verdict, wherever the control rests (the recommendation's worked
    // example below): at level 1 on tap +5 the first customer sees 123.75 V,
    // 2.25 V below 126 V; the regulator carries 65.6168 A there.
    EXPECT_TRUE(result.verdict.holds);
    EXPECT_NEAR(result.verdict.margin_V, 2.25, 1e-12);
    // The level is an index into the levels, not a multiplier: 2 is the third one, level 1.0. Tap
    // 5 is the worst tap the control can rest on there, while the set case's nearest tap at the
    // same level is 4, so the two must not be expected to agree.
    EXPECT_EQ(result.verdict.level, 2u);
    EXPECT_EQ(result.verdict.tap, 5);
    EXPECT_EQ(result.verdict.voltage_V, 123.75);
    EXPECT_EQ(result.verdict.limit, LimitSide::High);
    EXPECT_EQ(result.levels[2].resting.taps, (std::vector<int>{3, 4, 5}));
    EXPECT_NEAR(result.levels[2].regulatorCurrent_A, 65.6168, FourDecimals);
    // Checked to half a unit in the sixth decimal. The current and the share together imply 400 A
    // at full share: 65.6168 / 400 = 0.164042.
    EXPECT_NEAR(result.levels[2].ctShare, 0.164042, 0.0000005);

    struct Level {
        double level, idealOutput;
        int tap;
        double setOutput, relay, loadCentre, firstSectionEnd;
    };
    const Level levels[] = {
        {0.25, 122.2334, 3, 122.25, 122.0321, 122.0166, 122.0447},
        {0.5, 122.4666, 3, 122.25, 121.8145, 121.7834, 121.8397},
        {1.0, 122.9322, 4, 123.0, 122.1299, 122.0678, 122.1801},
    };
    // Stops the test here if a level is missing, since the loop indexes the result by the table's
    // rows.
    ASSERT_EQ(result.levels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i].level));
        const LevelResult &level = result.levels[i];
        EXPECT_EQ(level.multiplier, levels[i].level);
        EXPECT_NEAR(level.ideal.regulatorOutput_V, levels[i].idealOutput, FourDecimals);
        EXPECT_NEAR(level.ideal.relay_V, 122, FourDecimals);
        EXPECT_NEAR(level.ideal.loadCentre_V, 122, FourDecimals);
        EXPECT_EQ(*level.set.tap, levels[i].tap);
        // A tap's output is exact where the step is: 120 V + 4 x 0.75 V is 123 V.
        EXPECT_EQ(level.set.regulatorOutput_V, levels[i].setOutput);
        EXPECT_NEAR(level.set.relay_V, levels[i].relay, FourDecimals);
        EXPECT_NEAR(level.set.loadCentre_V, levels[i].loadCentre, FourDecimals);
        // The load centre is at the far end of this feeder, 3.5 mi, so one column of the table
        // serves both voltages.
        EXPECT_NEAR(level.set.end_V, levels[i].loadCentre, FourDecimals);
        EXPECT_TRUE(*level.set.inBand);
        EXPECT_TRUE(level.set.withinLimits);
        // The voltage falls all the way: highest at the regulator, lowest
        // at the far end.
        EXPECT_EQ(level.set.highestAt_mi, 0);
        EXPECT_EQ(level.set.lowestAt_mi, 3.5);
        // The search needs the profile to hold the section end at exactly 2.5 mi. The assertion
        // below keeps a missing point from being dereferenced, and without the profiles option
        // there would be no points to search.
        const auto firstEnd = std::find_if(level.setProfile.begin(), level.setProfile.end(),
                                           [](const ProfilePoint &point) { return point.at_mi == 2.5; });
        ASSERT_NE(firstEnd, level.setProfile.end());
        EXPECT_NEAR(firstEnd->voltage_V, levels[i].firstSectionEnd, FourDecimals);
    }
}

// The recommendation's worked examples in docs/feeder-check.md ("Recommended
// settings"), computed by hand there and by feeder_oracle.py in 40-digit
// decimals, kept here with the digits the document shows.
struct DocumentedLevel {
    // The taps the control can rest on at this level; the margin is the smallest over all of them.
    // With taps 2, 3 and 4 the highest output is 123 V, which leaves 3.0 V below 126 V.
    std::vector<int> taps;
    double margin;
};

// The rows below fill this by position, so a reordered field would silently change their meaning.
// The margin is the smallest of the levels' margins, and the level, tap, side and place after it
// say where it occurs.
struct DocumentedSettings {
    int resistance, reactance;
    double setVoltage, margin;
    std::size_t marginLevel;
    int marginTap;
    bool atLowest;
    double at;
    std::vector<DocumentedLevel> levels;  // empty: not shown in the document
};

void ExpectDocumented(const SettingsMargin &actual, const DocumentedSettings &expected)
{
    constexpr double FourDecimals = 0.00005;
    EXPECT_EQ(actual.resistance_V, expected.resistance);
    EXPECT_EQ(actual.reactance_V, expected.reactance);
    // Exact comparison works because the documented set voltages are whole or half volts, which
    // binary holds exactly.
    EXPECT_EQ(actual.setVoltage_V, expected.setVoltage);
    EXPECT_NEAR(actual.margin_V, expected.margin, FourDecimals);
    EXPECT_EQ(actual.marginLevel, expected.marginLevel);
    EXPECT_EQ(actual.marginTap, expected.marginTap);
    EXPECT_EQ(actual.marginAtLowest, expected.atLowest);
    EXPECT_EQ(actual.marginAt_mi, expected.at);
    if (expected.levels.empty())
        return;
    // Returns from this helper only, so the calling test goes on with its next comparison.
    ASSERT_EQ(actual.levels.size(), expected.levels.size());
    for (std::size_t i = 0; i < expected.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(actual.levels[i].taps, expected.levels[i].taps);
        // Listing levels therefore also claims that each is in band. A row that leaves them out
        // makes no such claim, and its caller checks what it needs.
        EXPECT_TRUE(actual.levels[i].inBand);
        EXPECT_NEAR(actual.levels[i].margin_V, expected.levels[i].margin, FourDecimals);
    }
}

// Replaces the first match only, in its own copy of the text. A fatal assertion is not possible in
// a function that returns a value, so a missing match records a failure and the unchanged text is
// used.
std::string Changed(std::string json, const std::string &from, const std::string &to)
{
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? json : json.replace(at, from.size(), to);
}

TEST(WorkedExamples, RecommendationsAgreeWithTheDocument)
{
    {
        SCOPED_TRACE("two-section-wye");
        const Recommendation wye = RecommendSettings(ReadFeeder(TwoSectionWye));
        // The margin is on the low side here. On tap 0 at level 1.0 the output of 120 V less a
        // drop of about 0.9322 V leaves 119.0678 V at 3.5 mi, 5.0678 V above 114 V. At the lighter
        // levels the high side decides: tap 1 gives 120.75 V, 5.25 V below 126 V.
        ExpectDocumented(
            wye.recommended,
            {-3, 6, 120.5, 5.0678, 2, 0, true, 3.5, {{{0, 1}, 5.25}, {{0, 1}, 5.25}, {{0, 1}, 5.0678}}});
        ExpectDocumented(
            wye.checked,
            {3, 6, 122, 2.25, 2, 5, false, 0, {{{2, 3, 4}, 3.0}, {{2, 3, 4}, 3.0}, {{3, 4, 5}, 2.25}}});
    }
    const std::string deltaLag = ReadText(VANTREL_SOURCE_DIR "/docs/examples/delta-lag-three-sections.json");
    {
        SCOPED_TRACE("delta-lag-three-sections");
        const Recommendation lag = RecommendSettings(ReadFeeder(deltaLag));
        // A negative margin is a valid result: a recommendation is still returned when a limit is
        // passed. Tap 10 gives 125.375 V, 0.625 V inside the limit, and tap 11 gives 126.1125 V,
        // 0.1125 V over it.
        ExpectDocumented(lag.recommended,
                         {0,
                          8,
                          120,
                          -0.1125,
                          3,
                          11,
                          false,
                          0,
                          {{{4, 5}, 4.3125}, {{6, 7}, 2.8375}, {{8, 9, 10}, 0.6250}, {{9, 10, 11}, -0.1125}}});
        EXPECT_TRUE(lag.recommended.everyLevelInBand);
        ExpectDocumented(lag.checked, {0, 8, 121, -1.5875, 3, 13, false, 0, {}});
        EXPECT_EQ(lag.checked.levels[3].taps, (std::vector<int>{11, 12, 13}));
    }
    // What the engineer can change.
    {
        SCOPED_TRACE("a band of 1.4 V");
        // With the narrower band, tap 10 is the only resting tap at the top level. Tap 11 no
        // longer counts, so the margin rises from -0.1125 V to 0.625 V.
        const Recommendation band =
            RecommendSettings(ReadFeeder(Changed(deltaLag, "\"bandwidth\": 2", "\"bandwidth\": 1.4")));
        ExpectDocumented(band.recommended, {-1, 9, 119.5, 0.625, 3, 10, false, 0, {}});
        EXPECT_EQ(band.recommended.levels[3].taps, (std::vector<int>{10}));
    }
    {
        SCOPED_TRACE("the last section in copper 1/0 AWG");
        // The heavier wire lowers the reactance setting from 8 to 7 and the highest deciding tap
        // from 11 to 10. The margin equals that of the narrower band because the output at the
        // regulator depends on the tap alone.
        const Recommendation copper =
            RecommendSettings(ReadFeeder(Changed(deltaLag, "\"size\": \"2 AWG\"", "\"size\": \"1/0 AWG\"")));
        ExpectDocumented(copper.recommended, {0, 7, 120, 0.625, 3, 10, false, 0, {}});
    }
    {
        SCOPED_TRACE("a high limit of 126.15 V");
        // Tap 11 still decides, but its 126.1125 V is now 0.0375 V inside the limit. The
        // recommended settings change too, not just the margin.
        const Recommendation limit = RecommendSettings(
            ReadFeeder(Changed(deltaLag, "\"limits\": [114, 126]", "\"limits\": [114, 126.15]")));
        ExpectDocumented(limit.recommended, {0, 9, 119.5, 0.0375, 3, 11, false, 0, {}});
    }
}

// Feeders checked by tests/feeder/feeder_oracle.py, an independent model
// in 40-digit decimals; its figures are kept here to twelve decimals.
struct OracleCase {
    // Empty in the ideal case, which has no tap; the comparison of optionals then also checks that
    // the result reports none.
    std::optional<int> tap;  // set case only
    double output, relay, loadCentre, end;
    std::optional<bool> inBand;
};

struct OracleLevel {
    double level;
    OracleCase ideal, set;
};

struct OracleFeeder {
    const char *name;
    std::string json;
    double resistance, reactance;
    int resistanceSetting, reactanceSetting;
    std::vector<OracleLevel> levels;
};

// In the delta-lead row the ideal load centre misses 121 V by about 0.0001 V at level 0.5 and
// twice that at 1.0, although the relay is at 121 V. The miss grows with the current and comes
// from the rounded delta constants, so it must not be tidied to 121. In the single-phase row no
// current flows in the last section, so the end shares the load centre's voltage.
const OracleFeeder OracleRows[] = {
    {"TwoSectionWye",
     TwoSectionWye,
     3.276850393701,
     6.299212598425,
     3,
     6,
     {{0.25,
       {std::nullopt, 122.233427883838, 122, 122, 122, std::nullopt},
       {3, 122.25, 122.032130687659, 122.016572099324, 122.016572099324, true}},
      {0.5,
       {std::nullopt, 122.466607821640, 122, 122, 122, std::nullopt},
       {3, 122.25, 121.814493012244, 121.783393060368, 121.783393060368, true}},
      {1.0,
       {std::nullopt, 122.932223848552, 122, 122, 122, std::nullopt},
       {4, 123.0, 122.129906154523, 122.067775050098, 122.067775050098, true}}}},
    {"DeltaLeadCentreInsideAUniformSection",
     R"({"regulator": {"connection": "delta-lead", "ct_primary": 300, "volt_primary": 13200, "volt_secondary": 120,
         "set_voltage": 121, "bandwidth": 3, "source_voltage": 118}, "power_factor": 0.85,
         "load_levels": [0.5, 1.0], "load_centre": 3,
         "sections": [{"length": 2, "conductor": "copper", "size": "4/0 AWG", "spacings": [36, 36, 36], "load_kva": 2000},
                      {"length": 4, "conductor": "copper", "size": "4/0 AWG", "spacings": [36, 36, 36], "load_kva": 3000,
                       "load": "uniform"}]})",
     6.886730927455,
     4.700263810909,
     7,
     5,
     {{0.5,
       {std::nullopt, 123.551343982598, 121, 120.999890797244, 120.321658219771, std::nullopt},
       {8, 123.9, 121.305455339954, 121.348515108266, 120.670262736660, true}},
      {1.0,
       {std::nullopt, 126.080614497828, 121, 120.999784799951, 119.657303788876, std::nullopt},
       {11, 126.1125, 120.948581402136, 121.031658671631, 119.689170187428, true}}}},
    {"SinglePhaseWithAnUnloadedTail",
     R"({"regulator": {"connection": "single-phase", "ct_primary": 100, "volt_primary": 7200, "volt_secondary": 120,
         "set_voltage": 120, "bandwidth": 2, "source_voltage": 119}, "power_factor": 0.95, "load_levels": [1.0],
         "sections": [{"length": 1.5, "r_per_mile": 0.592, "x_per_mile": 0.65, "load_kva": 150, "load": "uniform"},
                      {"length": 0.5, "r_per_mile": 0.592, "x_per_mile": 0.65, "load_kva": 50},
                      {"length": 0.7, "r_per_mile": 1.12, "x_per_mile": 0.7}]})",
     2.096666666667,
     2.302083333333,
     2,
     2,
     {{1.0,
       {std::nullopt, 120.752205862573, 120, 120, 120, std::nullopt},
       {2, 120.4875, 119.786774039745, 119.735295806255, 119.735295806255, true}}}},
};

class OracleFeeders : public ::testing::TestWithParam<OracleFeeder> {};

void ExpectCase(const CaseResult &actual, const OracleCase &expected)
{
    // Far wider than the rounding of figures kept to twelve decimals, yet tight enough to show a
    // small change in the method.
    constexpr double Tolerance = 1e-9;
    EXPECT_EQ(actual.tap, expected.tap);
    EXPECT_EQ(actual.inBand, expected.inBand);
    EXPECT_NEAR(actual.regulatorOutput_V, expected.output, Tolerance);
    EXPECT_NEAR(actual.relay_V, expected.relay, Tolerance);
    EXPECT_NEAR(actual.loadCentre_V, expected.loadCentre, Tolerance);
    EXPECT_NEAR(actual.end_V, expected.end, Tolerance);
}

TEST_P(OracleFeeders, AgreeWithTheIndependentModel)
{
    const OracleFeeder &feeder = GetParam();
    const FeederResult result = CheckFeeder(ReadFeeder(feeder.json));
    // The single-phase resistance can be followed by hand. The uniform 150 kVA counts half along
    // its section, so the effective length is (1.5 x 125 + 0.5 x 50) / 200 = 1.0625 mi. Times
    // 0.592 ohm per mile, 2 for the path out and back, and 100 / 60 for the two ratios, that gives
    // 2.0967 V.
    EXPECT_NEAR(static_cast<double>(result.settings.Resistance), feeder.resistance, 1e-11);
    EXPECT_NEAR(static_cast<double>(result.settings.Reactance), feeder.reactance, 1e-11);
    EXPECT_EQ(result.settings.ResistanceSetting, feeder.resistanceSetting);
    EXPECT_EQ(result.settings.ReactanceSetting, feeder.reactanceSetting);
    // Must come before the loop, which indexes both lists by the same position.
    ASSERT_EQ(result.levels.size(), feeder.levels.size());
    for (std::size_t i = 0; i < feeder.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(feeder.levels[i].level));
        EXPECT_EQ(result.levels[i].multiplier, feeder.levels[i].level);
        ExpectCase(result.levels[i].ideal, feeder.levels[i].ideal);
        ExpectCase(result.levels[i].set, feeder.levels[i].set);
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, OracleFeeders, ::testing::ValuesIn(OracleRows),
                         [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
