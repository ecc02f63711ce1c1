#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feeder_check.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "level_pairs.h"
#include "recommendation.h"
#include "recommendation_rules.h"
#include "regulator_cases.h"
#include "verdict_text.h"

namespace vantrel::feeder {
namespace {

using testing::ExampleJson;
using testing::ReadText;

std::string ModelFeeder(const std::string &name)
{
    return ReadText(VANTREL_SOURCE_DIR "/tests/cli/feeder_model/" + name + ".json");
}

// A feeder's JSON with one text replaced, which must be there.
std::string Changed(std::string json, const std::string &from, const std::string &to)
{
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? json : json.replace(at, from.size(), to);
}

struct VerdictRow {
    const char *name;
    std::string json;
    bool holds;
};

void PrintTo(const VerdictRow &row, std::ostream *out)
{
    *out << row.name;
}

class CheckedVerdicts : public ::testing::TestWithParam<VerdictRow> {};

// The check's verdict is the recommendation's account of the same settings
// at the regulator's set voltage, number for number: the margin, its sign,
// the pair, tap, place, voltage and limit where it binds, and every pair's
// resting taps.
TEST_P(CheckedVerdicts, AreTheRecommendationsAccountOfTheSettingsInUse)
{
    const FeederInput input = ReadFeeder(GetParam().json);
    const FeederResult result = CheckFeeder(input);
    RecommendOptions keep;
    keep.keepSetVoltage = true;
    const SettingsMargin checked = RecommendSettings(input, keep).checked;
    const Verdict &verdict = result.verdict;
    EXPECT_EQ(verdict.holds, GetParam().holds);
    EXPECT_EQ(verdict.holds, HoldsEveryVoltage(checked.margin_V));
    EXPECT_EQ(verdict.margin_V, checked.margin_V);
    EXPECT_EQ(verdict.level, checked.marginLevel);
    EXPECT_EQ(verdict.tap, checked.marginTap);
    EXPECT_EQ(verdict.limit == LimitSide::Low, checked.marginAtLowest);
    EXPECT_EQ(verdict.at_mi, checked.marginAt_mi);
    EXPECT_EQ(verdict.voltage_V, checked.marginVoltage_V);
    ASSERT_EQ(result.levels.size(), checked.levels.size());
    for (std::size_t i = 0; i < checked.levels.size(); ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        const RestingLevel &mine = result.levels[i].resting;
        const RestingLevel &theirs = checked.levels[i];
        EXPECT_EQ(mine.taps, theirs.taps);
        EXPECT_EQ(mine.relays_V, theirs.relays_V);
        EXPECT_EQ(mine.inBand, theirs.inBand);
        EXPECT_EQ(mine.lowest_V, theirs.lowest_V);
        EXPECT_EQ(mine.highest_V, theirs.highest_V);
        EXPECT_EQ(mine.margin_V, theirs.margin_V);
        EXPECT_EQ(mine.multiplier, theirs.multiplier);
        EXPECT_EQ(mine.powerFactor, theirs.powerFactor);
        // The `set` case's tap rests wherever some tap does.
        if (mine.inBand && *result.levels[i].set.inBand) {
            EXPECT_NE(std::find(mine.taps.begin(), mine.taps.end(), *result.levels[i].set.tap), mine.taps.end());
        }
    }
}

std::string WithModel(const std::string &json, const std::string &model)
{
    return Changed(json, "\"power_factor\"", "\"load_model\": " + model + ", \"power_factor\"");
}

const VerdictRow VerdictRows[] = {
    {"TwoSectionWye", ExampleJson("two-section-wye"), true},
    {"DeltaLagThreeSections", ExampleJson("delta-lag-three-sections"), false},
    {"SinglePhaseLateral", ExampleJson("single-phase-lateral"), true},
    // The engineer's own settings, R 4 V and X 9 V at 120 V: the `set` case
    // rests on +8 at 126.00 V, but +9 lies in the band too.
    {"SettingsOnTheControlRestAbove", ModelFeeder("wye-settings-on-control-rest-above"), false},
    {"SettingsOnTheControlDeltaLag", ModelFeeder("delta-lag-settings-on-control"), false},
    {"PowerFactorsPerLevel", ModelFeeder("wye-power-factors-per-level"), true},
    {"TypeBDeltaLead", ModelFeeder("delta-lead-type-b"), false},
    {"TapsRunOut", ModelFeeder("wye-taps-run-out"), false},
    {"LineToLinePrimaryOverloaded", ModelFeeder("wye-line-to-line-overloaded"), false},
    {"BandNarrowerThanAStep",
     Changed(ExampleJson("two-section-wye"), "\"bandwidth\": 2", "\"bandwidth\": 0.5"), true},
    {"BandOfZero", Changed(ExampleJson("delta-lag-three-sections"), "\"bandwidth\": 2", "\"bandwidth\": 0"),
     false},
    // Where each load follows its voltage each tap's current is its own.
    {"ConstantPower", WithModel(ExampleJson("two-section-wye"), "\"constant-power\""), true},
    {"ConstantCurrentDeltaLag", WithModel(ExampleJson("delta-lag-three-sections"), "\"constant-current\""),
     false},
    {"ZipPowerFactorsPerLevel", WithModel(ModelFeeder("wye-power-factors-per-level"), R"({"zip": [0.3, 0.3, 0.4]})"),
     true},
    {"ConstantPowerTypeB", WithModel(ModelFeeder("delta-lead-type-b"), "\"constant-power\""), false},
    {"ConstantImpedanceSettingsOnTheControl",
     WithModel(ModelFeeder("wye-settings-on-control-rest-above"), "\"constant-impedance\""), false},
};
INSTANTIATE_TEST_SUITE_P(Feeders, CheckedVerdicts, ::testing::ValuesIn(VerdictRows),
                         [](const auto &row) { return std::string(row.param.name); });

// The engineer's feeder, by hand: wye 7200/120 V, a 150 A CT, 2 mi of
// 0.8 + j1.8 ohm/mi with 2,200 kVA at its end, pf 0.8, R 4 V and X 9 V on the
// control (the load centre's own), set 120 V, band 2 V. At level 1 the
// control measures 2,200,000 / (3 x 7200) = 101.852 A, 0.679012 of the CT,
// and the compensator's drop is (4 + 9j)(0.8 - 0.6j) x 0.679012 = 5.83951 +
// j3.25926 V. Tap +8 gives 126 V and a relay voltage of |120.16049 -
// j3.25926| = 120.2047 V, the nearest; +7 (125.25 V) gives 119.4550 V and +9
// (126.75 V) 120.9544 V, both in the band, +6 (118.7053 V) and +10 (121.7040
// V) outside. On +9 the first customer sees 126.75 V, 0.75 V above 126 V.
TEST(EngineersFeeder, TheSettingsOnTheControlDoNotHoldWhereverTheControlRests)
{
    const FeederInput input = ReadFeeder(ModelFeeder("wye-settings-on-control-rest-above"));
    const FeederResult result = CheckFeeder(input);
    const LevelResult &peak = result.levels.back();
    EXPECT_EQ(peak.set.tap, 8);
    EXPECT_EQ(peak.set.regulatorOutput_V, 126);
    EXPECT_NEAR(peak.set.relay_V, 120.2047, 0.00005);
    EXPECT_TRUE(peak.set.withinLimits);  // the nearest tap alone would pass at 126.00 V
    EXPECT_EQ(peak.resting.taps, (std::vector<int>{7, 8, 9}));
    EXPECT_NEAR(peak.resting.relays_V.front(), 119.4550, 0.00005);
    EXPECT_NEAR(peak.resting.relays_V.back(), 120.9544, 0.00005);
    EXPECT_NEAR(peak.ctShare, 0.679012, 0.0000005);
    EXPECT_NEAR(peak.regulatorCurrent_A, 101.852, 0.0005);
    const Verdict &verdict = result.verdict;
    EXPECT_FALSE(verdict.holds);
    EXPECT_EQ(verdict.margin_V, -0.75);
    EXPECT_EQ(verdict.level, 2u);
    EXPECT_EQ(verdict.tap, 9);
    EXPECT_TRUE(verdict.tapInBand);
    EXPECT_EQ(verdict.voltage_V, 126.75);
    EXPECT_EQ(verdict.at_mi, 0);
    EXPECT_EQ(verdict.limit, LimitSide::High);
    EXPECT_EQ(VerdictLines(input, result).back(),
              "Verdict: the settings do not hold every voltage within 114 V to 126 V wherever the control rests "
              "in its band: at load level 1 on tap +9 (inside the band) 126.75 V at 0.000 mi, above 126 V.");
    EXPECT_TRUE(result.warnings.empty());
}

// The same feeder at 6,000 kVA: 277.78 A, 185 % of the CT. The drop is
// 15.9259 + j8.8889 V, so the ideal output is 15.9259 + sqrt(120^2 -
// 8.8889^2) = 135.5963 V, beyond tap +16's 132 V, where the relay voltage is
// |116.0741 - j8.8889| = 116.4139 V, below the band: the taps have run out.
TEST(EngineersFeeder, SaysWhenTheTapsRunOutAndTheCtIsOverloaded)
{
    const FeederInput input = ReadFeeder(ModelFeeder("wye-taps-run-out"));
    const FeederResult result = CheckFeeder(input);
    const LevelResult &peak = result.levels.back();
    EXPECT_NEAR(peak.ideal.regulatorOutput_V, 135.5963, 0.00005);
    EXPECT_EQ(peak.idealReach, IdealReach::AboveHighestTap);
    EXPECT_EQ(result.levels.front().idealReach, IdealReach::WithinTaps);
    EXPECT_FALSE(peak.resting.inBand);
    EXPECT_EQ(peak.resting.taps, (std::vector<int>{16}));
    EXPECT_NEAR(peak.resting.relays_V.front(), 116.4139, 0.00005);
    EXPECT_NEAR(peak.ctShare, 1.851852, 0.0000005);
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].kind, WarningKind::CtOverloaded);
    EXPECT_EQ(result.warnings[0].level, 1u);
    const std::vector<std::string> lines = VerdictLines(input, result);
    EXPECT_EQ(lines.at(0), "Warning: the regulator carries 185 % of its CT rating (278 A on a 150 A CT) at load "
                           "level 1.");
    EXPECT_EQ(lines.at(1), "Note: at load level 1 the relay voltage, 116.41 V, lies outside the band (2 V around "
                           "120 V) at its highest tap, +16: the taps cannot raise the relay voltage into the band.");
    EXPECT_FALSE(result.verdict.tapInBand);
}

// The warnings come on the feeders that earn them and never on the
// examples; a share of the CT of exactly 1 earns none, and neither does a
// delta regulator's or a wye regulator's phase voltage.
TEST(Warnings, ComeWhereTheyAreEarnedAndNowhereElse)
{
    for (const char *example : {"two-section-wye", "delta-lag-three-sections", "single-phase-lateral"}) {
        SCOPED_TRACE(example);
        EXPECT_TRUE(CheckFeeder(ReadFeeder(ExampleJson(example))).warnings.empty());
    }
    // 6,000 kVA on 12,470 V taken as a phase voltage: 160.37 A at level 1,
    // 240.58 A at 1.5, on a 150 A CT.
    const FeederResult typed = CheckFeeder(ReadFeeder(ModelFeeder("wye-line-to-line-overloaded")));
    ASSERT_EQ(typed.warnings.size(), 2u);
    EXPECT_EQ(typed.warnings[0].kind, WarningKind::WyeLineToLine);
    EXPECT_EQ(typed.warnings[0].lineToLine_V, 12470);
    EXPECT_EQ(typed.warnings[0].phaseToNeutral_V, 7200);
    EXPECT_EQ(typed.warnings[1].kind, WarningKind::CtOverloaded);
    EXPECT_EQ(typed.warnings[1].level, 3u);
    EXPECT_NEAR(typed.warnings[1].share, 9e6 / (3 * 12470) / 150, 1e-12);
    EXPECT_EQ(typed.warnings[1].alsoAbove, (std::vector<std::size_t>{2}));

    const std::string rated = ModelFeeder("wye-taps-run-out");
    // 3,240 kVA at pf 1 on 7200 V: 150 A exactly at level 1.
    const FeederResult atRating = CheckFeeder(ReadFeeder(
        Changed(Changed(rated, "\"load_kva\": 6000", "\"load_kva\": 3240"), "\"power_factor\": 0.8",
                "\"power_factor\": 1")));
    EXPECT_NEAR(atRating.levels.back().ctShare, 1, 1e-15);
    EXPECT_TRUE(atRating.warnings.empty());
    for (const std::string primary : {"2400", "4160", "12470", "13200", "13800", "24940", "34500"}) {
        SCOPED_TRACE(primary);
        const FeederResult wye =
            CheckFeeder(ReadFeeder(Changed(Changed(rated, "\"volt_primary\": 7200", "\"volt_primary\": " + primary),
                                           "\"load_kva\": 6000", "\"load_kva\": 100")));
        ASSERT_EQ(wye.warnings.size(), 1u);
        EXPECT_EQ(wye.warnings[0].kind, WarningKind::WyeLineToLine);
        EXPECT_EQ(std::to_string(static_cast<int>(wye.warnings[0].lineToLine_V)), primary);
    }
    const FeederResult delta = CheckFeeder(ReadFeeder(
        Changed(Changed(Changed(rated, "\"wye\"", "\"delta-lag\""), "\"volt_primary\": 7200", "\"volt_primary\": 12470"),
                "\"load_kva\": 6000", "\"load_kva\": 100")));
    EXPECT_TRUE(delta.warnings.empty());
}

void ExpectSameCase(const CaseResult &a, const CaseResult &b)
{
    EXPECT_EQ(a.tap, b.tap);
    EXPECT_EQ(a.inBand, b.inBand);
    EXPECT_EQ(a.regulatorOutput_V, b.regulatorOutput_V);
    EXPECT_EQ(a.relay_V, b.relay_V);
    EXPECT_EQ(a.loadCentre_V, b.loadCentre_V);
    EXPECT_EQ(a.end_V, b.end_V);
    EXPECT_EQ(a.lowest_V, b.lowest_V);
    EXPECT_EQ(a.lowestAt_mi, b.lowestAt_mi);
    EXPECT_EQ(a.highest_V, b.highest_V);
    EXPECT_EQ(a.highestAt_mi, b.highestAt_mi);
    EXPECT_EQ(a.withinLimits, b.withinLimits);
}

// A feeder of several power factors, some levels at their own, is each of
// its pairs checked alone: the feeder at that power factor with that level
// only gives the same cases, current and resting taps bit for bit, and the
// verdict's margin is the least of theirs; the recommendation's account of
// the settings in use likewise.
TEST(PowerFactors, EachPairIsItsOwnFeederCheckedAlone)
{
    for (const std::string &model : {std::string("\"linear\""), std::string("\"constant-power\"")}) {
        SCOPED_TRACE(model);
        const std::string json = WithModel(ModelFeeder("wye-power-factors-per-level"), model);
        const FeederInput input = ReadFeeder(json);
        const FeederResult whole = CheckFeeder(input);
        RecommendOptions keep;
        keep.keepSetVoltage = true;
        const SettingsMargin checked = RecommendSettings(input, keep).checked;
        const std::vector<LevelPair> pairs = LevelPairsOf(input);
        ASSERT_EQ(whole.levels.size(), pairs.size());
        ASSERT_EQ(pairs.size(), 7u);
        double least = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE("pair " + std::to_string(i));
            FeederInput alone = input;
            alone.powerFactors = {pairs[i].powerFactor};
            alone.loadLevels = {pairs[i].multiplier};
            alone.levelPowerFactors.clear();
            const FeederResult single = CheckFeeder(alone);
            ASSERT_EQ(single.levels.size(), 1u);
            const LevelResult &mine = whole.levels[i];
            const LevelResult &its = single.levels[0];
            EXPECT_EQ(mine.multiplier, pairs[i].multiplier);
            EXPECT_EQ(mine.powerFactor, pairs[i].powerFactor);
            EXPECT_EQ(mine.level, pairs[i].level);
            ExpectSameCase(mine.ideal, its.ideal);
            ExpectSameCase(mine.set, its.set);
            EXPECT_EQ(mine.regulatorCurrent_A, its.regulatorCurrent_A);
            EXPECT_EQ(mine.resting.taps, its.resting.taps);
            EXPECT_EQ(mine.resting.margin_V, its.resting.margin_V);
            EXPECT_EQ(single.settings.ResistanceSetting, whole.settings.ResistanceSetting);
            EXPECT_EQ(single.settings.ReactanceSetting, whole.settings.ReactanceSetting);
            const SettingsMargin alonesChecked = RecommendSettings(alone, keep).checked;
            EXPECT_EQ(checked.levels[i].taps, alonesChecked.levels[0].taps);
            EXPECT_EQ(checked.levels[i].margin_V, alonesChecked.margin_V);
            least = i == 0 ? single.verdict.margin_V : std::min(least, single.verdict.margin_V);
        }
        EXPECT_EQ(whole.verdict.margin_V, least);
        EXPECT_TRUE(whole.namesPowerFactors);
    }
}

// A list of one power factor is the feeder of that one power factor, and
// the first listed gives the load centre's settings.
TEST(PowerFactors, AListOfOneIsThatPowerFactor)
{
    const std::string json = ExampleJson("two-section-wye");
    const FeederResult plain = CheckFeeder(ReadFeeder(json));
    const FeederResult listed =
        CheckFeeder(ReadFeeder(Changed(json, "\"power_factor\": 0.9", "\"power_factor\": [0.9]")));
    EXPECT_FALSE(listed.namesPowerFactors);
    ASSERT_EQ(listed.levels.size(), plain.levels.size());
    for (std::size_t i = 0; i < plain.levels.size(); ++i) {
        ExpectSameCase(listed.levels[i].set, plain.levels[i].set);
        ExpectSameCase(listed.levels[i].ideal, plain.levels[i].ideal);
    }
    EXPECT_EQ(listed.verdict.margin_V, plain.verdict.margin_V);
}

// Type B's closed form, output = source / (1 - step x tap), against the
// engine's for every tap of three regulators, with two by hand: 120 V at
// +16 of 0.625 % is 120 / 0.9 = 133.33 V, at -16 120 / 1.1 = 109.09 V; and
// the tap each output comes from.
TEST(TapLaws, TypeBIsTheSourceOverOneLessTheStepTimesTheTap)
{
    RegulatorInput regulator;
    regulator.tapLaw = TapLawKind::TypeB;
    regulator.sourceVoltage_V = 120;
    EXPECT_EQ(TapOutput(regulator, 16), 12000.0 / 90);
    EXPECT_EQ(TapOutput(regulator, -16), 12000.0 / 110);
    EXPECT_EQ(TapOutput(regulator, 0), 120);
    for (const auto &[source, steps, step] : {std::tuple{120.0, 16, 0.625}, {118.0, 32, 0.3125}, {119.5, 8, 1.25}}) {
        regulator.sourceVoltage_V = source;
        regulator.steps = steps;
        regulator.stepPercent = step;
        for (int tap = -steps; tap <= steps; ++tap) {
            const long double closed = source / (1 - static_cast<long double>(step) / 100 * tap);
            EXPECT_NEAR(TapOutput(regulator, tap), static_cast<double>(closed), 1e-13 * source) << tap;
            EXPECT_NEAR(TapForOutput(regulator, TapOutput(regulator, tap)), tap, 1e-9) << tap;
            RegulatorInput proportional = regulator;
            proportional.tapLaw = TapLawKind::Proportional;
            // Above and below neutral Type B's output lies above the proportional one.
            if (tap != 0) {
                EXPECT_GT(TapOutput(regulator, tap), TapOutput(proportional, tap)) << tap;
            }
        }
    }
}

// On a Type B feeder every case, the search and the picture's taps use
// Type B's outputs: the `set` case's output is its tap's.
TEST(TapLaws, TypeBReachesEveryCaseAndTheRecommendation)
{
    const FeederInput input = ReadFeeder(ModelFeeder("delta-lead-type-b"));
    const FeederResult result = CheckFeeder(input);
    for (const LevelResult &level : result.levels) {
        // 117 V / (1 - 0.00625 tap)
        EXPECT_NEAR(level.set.regulatorOutput_V, 117 / (1 - 0.00625 * *level.set.tap), 1e-12);
        EXPECT_EQ(level.set.regulatorOutput_V, TapOutput(input.regulator, *level.set.tap));
    }
    FeederInput proportional = input;
    proportional.regulator.tapLaw = TapLawKind::Proportional;
    EXPECT_NE(CheckFeeder(proportional).levels.back().set.regulatorOutput_V,
              result.levels.back().set.regulatorOutput_V);
}

}  // namespace
}  // namespace vantrel::feeder
