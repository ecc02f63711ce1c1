#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "draws.h"
#include "fault_message.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "plain_enumeration.h"
#include "recommendation.h"
#include "recommendation_rules.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::DefaultFeeder;
using testing::DefaultRegulator;
using testing::Draws;
using testing::ExampleJson;
using testing::PlainBest;
using testing::PlainLevel;
using testing::PlainRecommendation;

// The fast search and the plain enumeration agree bit for bit: the same
// settings, margin and place, and the same account of every level.
void ExpectSameRecommendation(const FeederInput &input, bool keepSetVoltage)
{
    RecommendOptions options;
    options.keepSetVoltage = keepSetVoltage;
    const Recommendation fast = RecommendSettings(input, options);
    const PlainBest plain = PlainRecommendation(input, keepSetVoltage);
    const SettingsMargin &best = fast.recommended;
    EXPECT_EQ(best.resistance_V, plain.resistance_V);
    EXPECT_EQ(best.reactance_V, plain.reactance_V);
    EXPECT_EQ(best.setVoltage_V, plain.setVoltage_V);
    EXPECT_EQ(best.margin_V, plain.margin_V);
    EXPECT_EQ(best.marginLevel, plain.marginLevel);
    EXPECT_EQ(best.marginTap, plain.marginTap);
    EXPECT_EQ(best.marginAtLowest, plain.marginAtLowest);
    EXPECT_EQ(best.marginAt_mi, plain.marginAt_mi);
    ASSERT_EQ(best.levels.size(), plain.levels.size());
    bool everyInBand = true;
    for (std::size_t i = 0; i < best.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const RestingLevel &level = best.levels[i];
        const PlainLevel &expected = plain.levels[i];
        EXPECT_EQ(level.multiplier, input.loadLevels[level.level]);
        EXPECT_EQ(level.taps, expected.taps);
        EXPECT_EQ(level.tapLow, expected.taps.front());
        EXPECT_EQ(level.tapHigh, expected.taps.back());
        EXPECT_EQ(level.inBand, expected.inBand);
        EXPECT_EQ(level.lowest_V, expected.lowest_V);
        EXPECT_EQ(level.lowestAt_mi, expected.lowestAt_mi);
        EXPECT_EQ(level.highest_V, expected.highest_V);
        EXPECT_EQ(level.highestAt_mi, expected.highestAt_mi);
        EXPECT_EQ(level.margin_V, expected.margin_V);
        everyInBand = everyInBand && expected.inBand;
    }
    EXPECT_EQ(best.everyLevelInBand, everyInBand);

    // Every candidate was decided: by rule 1 as a class, or one by one.
    const SearchCounts &counts = fast.counts;
    EXPECT_EQ(counts.candidates, plain.candidates);
    const std::uint64_t oneByOne =
        std::accumulate(counts.decidedBy.begin(), counts.decidedBy.end(), std::uint64_t{0});
    EXPECT_EQ(counts.outOfBand + oneByOne, counts.candidates);
    EXPECT_EQ(counts.decidedBy[0], 1u);
    EXPECT_EQ(counts.someCandidateInBand, counts.outOfBand > 0 || best.everyLevelInBand);
}

struct SearchRow {
    const char *name;
    std::string json;
    // What the row is there to reach: no candidate with every level in the
    // band (each then ranked by its nearest taps), or relay voltages too
    // near a band's edge for the approximation to decide.
    bool noCandidateInBand = false;
    bool relaysOnTheEdge = false;
};

void PrintTo(const SearchRow &row, std::ostream *out)
{
    *out << row.name;
}

class Searches : public ::testing::TestWithParam<SearchRow> {};

TEST_P(Searches, AgreeWithPlainEnumeration)
{
    const FeederInput input = ReadFeeder(GetParam().json);
    {
        SCOPED_TRACE("every set voltage");
        ExpectSameRecommendation(input, false);
    }
    {
        SCOPED_TRACE("the set voltage kept");
        ExpectSameRecommendation(input, true);
    }
    const SearchCounts counts = RecommendSettings(input).counts;
    EXPECT_EQ(counts.someCandidateInBand, !GetParam().noCandidateInBand);
    if (GetParam().relaysOnTheEdge) {
        EXPECT_GT(counts.relaysExact, 0u);
    }
}

std::string Feeder(const std::string &regulator, const std::string &rest)
{
    return R"({"regulator": {)" + regulator + "}, " + rest + "}";
}

std::string WyeRegulator(const std::string &bandwidth = "2")
{
    return R"("connection": "wye", "ct_primary": 400, "volt_primary": 7620, "volt_secondary": 120,
              "set_voltage": 122, "source_voltage": 120, "bandwidth": )" +
           bandwidth;
}
const std::string TwoSections = R"("sections": [
    {"length": 2.5, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60], "load_kva": 1200, "load": "uniform"},
    {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 300}])";

const SearchRow SearchRows[] = {
    {"TwoSectionWye", ExampleJson("two-section-wye")},
    {"DeltaLagThreeSections", ExampleJson("delta-lag-three-sections")},
    {"SinglePhaseLateral", ExampleJson("single-phase-lateral")},
    {"DeltaLeadAtFiftyHertzWithALevelZero",
     Feeder(
         R"("connection": "delta-lead", "ct_primary": 250, "volt_primary": 11000, "volt_secondary": 110,
               "frequency": 50, "set_voltage": 112, "bandwidth": 2.5, "source_voltage": 108, "steps": 10,
               "step_percent": 1)",
         R"("power_factor": 0.8, "load_levels": [0, 0.4, 1.0, 1.5], "limits": [104.5, 115.5], "load_centre": 3.25,
               "sections": [{"length": 1.25, "conductor": "copper", "size": "4/0 AWG", "spacings": [42, 42, 84],
                             "load_kva": 800, "load": "uniform"},
                            {"length": 2.5, "conductor": "acsr", "size": "1/0 AWG", "spacings": [48, 48, 48],
                             "load_kva": 600},
                            {"length": 0.75, "r_per_mile": 1.12, "x_per_mile": 0.74}])")},
    {"DeltaLagAtFiftyHertz",
     Feeder(R"("connection": "delta-lag", "ct_primary": 300, "volt_primary": 11000, "volt_secondary": 110,
               "frequency": 50, "set_voltage": 111, "bandwidth": 2, "source_voltage": 109)",
            R"("power_factor": 0.9, "limits": [104.5, 115.5], )" + TwoSections)},
    {"WyeAtFiftyHertzWithALevelListedTwice",
     Feeder(R"("connection": "wye", "ct_primary": 400, "volt_primary": 7620, "volt_secondary": 120,
               "frequency": 50, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120)",
            R"("power_factor": 0.9, "load_levels": [1, 0.5, 1], )" + TwoSections)},
    // Taps 0.75 V apart and a band of 0.5 V: at many set voltages some
    // level has no tap in the band.
    {"BandNarrowerThanAStep",
     Feeder(WyeRegulator("0.5"), R"("power_factor": 0.9, "load_levels": [0.3, 0.7, 1.0], )" + TwoSections)},
    // A band of zero, and taps whose outputs (119.9 V + 0.749375 V a
    // step) are no multiples of 0.5 V: no candidate has a tap in the band
    // at every level, so every one is ranked by its nearest taps.
    {"BandOfZero",
     Feeder(R"("connection": "wye", "ct_primary": 400, "volt_primary": 7620, "volt_secondary": 120,
               "set_voltage": 122, "source_voltage": 119.9, "bandwidth": 0)",
            R"("power_factor": 0.9, "load_levels": [0.3, 1.0], )" + TwoSections),
     true},
    // At level 0 with R = X = 0 the relay voltage is the tap's output,
    // 120 V + 0.75 V a step; a band of 1.499999998 V puts 120.75 V on the
    // edge of the band around 120 V, within a few units in the last place.
    {"LevelZeroOnTheBandsEdges",
     Feeder(WyeRegulator("1.499999998"), R"("power_factor": 0.9, "load_levels": [0, 1], )" + TwoSections),
     false, true},
    // Limits 1 V apart on a feeder that drops 3 V: no candidate holds.
    {"LimitsNoCandidateMeets", Feeder(WyeRegulator(), R"("power_factor": 0.85, "load_levels": [0.5, 2.0],
        "limits": [121, 122], )" + TwoSections)},
    {"SinglePhaseSteps8Of125Percent",
     Feeder(R"("connection": "single-phase", "ct_primary": 100, "volt_primary": 7200, "volt_secondary": 120,
               "set_voltage": 120, "bandwidth": 3, "source_voltage": 119, "steps": 8, "step_percent": 1.25)",
            R"("power_factor": 0.95, "load_levels": [0.5, 1.0],
               "sections": [{"length": 1.5, "r_per_mile": 0.592, "x_per_mile": 0.65, "load_kva": 150, "load": "uniform"},
                            {"length": 0.7, "r_per_mile": 1.12, "x_per_mile": 0.7}])")},
    // A small CT: compensator drops of hundreds of volts, relay voltages
    // that do not rise with the tap, and a set voltage outside the limits.
    {"CompensatorDropsLargerThanTheOutput",
     Feeder(R"("connection": "wye", "ct_primary": 5, "volt_primary": 7620, "volt_secondary": 120,
               "set_voltage": 130, "bandwidth": 2, "source_voltage": 120, "steps": 32, "step_percent": 0.3125)",
            R"("power_factor": 0.7, "load_levels": [0.2, 1.0], "limits": [110, 130], )" + TwoSections)},
    {"SettingsOnTheControl",
     Feeder(WyeRegulator() + R"(, "compensator": {"resistance": -5, "reactance": 12})",
            R"("power_factor": 0.9, )" + TwoSections)},
    {"WideLimits", Feeder(WyeRegulator(), R"("power_factor": 0.9, "limits": [100, 140], )" + TwoSections)},
    // Every (level, power factor) pair ranks as a level of its own: a
    // list of power factors, and a level at its own.
    {"PowerFactorsByTheListAndByTheLevel",
     Feeder(WyeRegulator(), R"("power_factor": [0.8, 0.9, 1.0],
        "load_levels": [{"level": 0.3, "power_factor": 0.95}, 0.6, 1.0], )" +
                                TwoSections)},
    {"TypeBTapsAtTwoPowerFactors",
     Feeder(WyeRegulator() + R"(, "tap_law": "type-b")", R"("power_factor": [0.85, 0.95], )" + TwoSections)},
    // The engineer's feeder with its own settings on the control.
    {"EngineersSettingsOnTheControl",
     Feeder(R"("connection": "wye", "ct_primary": 150, "volt_primary": 7200, "volt_secondary": 120,
               "set_voltage": 120, "bandwidth": 2, "source_voltage": 120,
               "compensator": {"resistance": 4, "reactance": 9})",
            R"("power_factor": [0.8, 0.9, 1.0],
               "sections": [{"length": 2, "r_per_mile": 0.8, "x_per_mile": 1.8, "load_kva": 2200}])")},
};
INSTANTIATE_TEST_SUITE_P(Feeders, Searches, ::testing::ValuesIn(SearchRows),
                         [](const auto &row) { return std::string(row.param.name); });

// A feeder of one to four sections drawn around what real feeders carry,
// with a band that sometimes lies below a step, limits that are sometimes
// narrow, and levels that sometimes repeat or are 0.
FeederInput DrawFeeder(Draws &draws)
{
    FeederInput input;
    RegulatorInput &regulator = input.regulator;
    const SystemConnection connections[] = {SystemConnection::SinglePhase, SystemConnection::Wye,
                                            SystemConnection::DeltaLag, SystemConnection::DeltaLead};
    regulator.connection = connections[draws.Between(0, 3)];
    regulator.ctPrimary_A = draws.Between(50, 800);
    const long long primaries[] = {2400, 7200, 7620, 13200, 19920};
    regulator.voltPrimary_V = primaries[draws.Between(0, 4)];
    regulator.voltSecondary_V = 120;
    regulator.frequency = draws.Between(0, 1) == 0 ? LineFrequency::Hz60 : LineFrequency::Hz50;
    regulator.setVoltage_V = draws.Uniform(118, 125);
    const double bandwidths[] = {0, 0.5, 1, 1.5, 2, 3};
    regulator.bandwidth_V = bandwidths[draws.Between(0, 5)];
    regulator.sourceVoltage_V = draws.Uniform(112, 126);
    const int steps[] = {8, 16, 32};
    const double stepPercents[] = {1.25, 0.625, 0.3125};
    const long long stepChoice = draws.Between(0, 2);
    regulator.steps = steps[stepChoice];
    regulator.stepPercent = stepPercents[stepChoice];
    input.powerFactors = {draws.Uniform(0.75, 1)};
    const double levels[] = {0, 0.25, 0.5, 1, 1.25};
    input.loadLevels.clear();
    for (long long i = draws.Between(1, 4); i > 0; --i)
        input.loadLevels.push_back(levels[draws.Between(0, 4)]);
    input.lowLimit_V = draws.Between(0, 3) == 0 ? draws.Uniform(117, 120) : 114;
    input.highLimit_V = input.lowLimit_V + (draws.Between(0, 3) == 0 ? draws.Uniform(1, 5) : 12);
    for (long long i = draws.Between(1, 4); i > 0; --i) {
        SectionInput section;
        section.length_mi = draws.Uniform(0.2, 3);
        section.r_ohm_per_mi = draws.Uniform(0.1, 1.2);
        section.x_ohm_per_mi = draws.Uniform(0.3, 0.8);
        section.load_kva = draws.Uniform(0, 2500);
        section.load = draws.Between(0, 1) == 0 ? LoadSpread::End : LoadSpread::Uniform;
        input.sections.push_back(section);
    }
    input.sections.back().load_kva += 100;
    // Now and then a second power factor, a level at its own, and Type B taps.
    if (draws.Between(0, 2) == 0)
        input.powerFactors.push_back(draws.Uniform(0.75, 1));
    if (draws.Between(0, 3) == 0)
        input.levelPowerFactors = {draws.Uniform(0.75, 1)};
    if (draws.Between(0, 3) == 0)
        regulator.tapLaw = TapLawKind::TypeB;
    return input;
}

TEST(Searches, AgreeWithPlainEnumerationOnDrawnFeeders)
{
    Draws draws(0x5EA2C4u);
    for (int row = 0; row < 16; ++row) {
        const FeederInput input = DrawFeeder(draws);
        SCOPED_TRACE("row " + std::to_string(row));
        ExpectSameRecommendation(input, row % 4 == 3);
    }
}

// Where each load follows its own voltage every tap has its own measured
// current, the search's bisection shortcut stands down, and the table is
// filled by the power flow: the plain enumeration, which solves every tap
// again through the model, still agrees bit for bit.
struct ModelRow {
    const char *name;
    LoadModel model;
};
const ModelRow LoadModelRows[] = {
    {"ConstantCurrent", {LoadModelKind::ConstantCurrent, {0, 1, 0}}},
    {"ConstantPower", {LoadModelKind::ConstantPower, {0, 0, 1}}},
    {"ConstantImpedance", {LoadModelKind::ConstantImpedance, {1, 0, 0}}},
    {"Zip", {LoadModelKind::Zip, {0.3, 0.3, 0.4}}},
};

class SearchesWithLoadModels : public ::testing::TestWithParam<ModelRow> {};

TEST_P(SearchesWithLoadModels, AgreeWithPlainEnumeration)
{
    for (const char *example : {"two-section-wye", "delta-lag-three-sections", "single-phase-lateral"}) {
        SCOPED_TRACE(example);
        FeederInput input = ReadFeeder(ExampleJson(example));
        input.loadModel = GetParam().model;
        input.spreadLumps = 5;
        ExpectSameRecommendation(input, false);
        ExpectSameRecommendation(input, true);
    }
    Draws draws(0x10AD5u);
    for (int row = 0; row < 4; ++row) {
        FeederInput input = DrawFeeder(draws);
        // Megavolt-amperes over miles of a 2,400 V line collapse at the low
        // taps (the level's message, which the check gives too); these rows
        // look at the search, so such a line is taken at 7,200 V.
        if (input.regulator.voltPrimary_V < 7200)
            input.regulator.voltPrimary_V = 7200;
        input.loadModel = GetParam().model;
        input.spreadLumps = 1 + row * 3;
        SCOPED_TRACE("drawn row " + std::to_string(row));
        ExpectSameRecommendation(input, row % 2 == 1);
    }
}
INSTANTIATE_TEST_SUITE_P(Models, SearchesWithLoadModels, ::testing::ValuesIn(LoadModelRows),
                         [](const auto &row) { return std::string(row.param.name); });

void ExpectSameAccount(const SettingsMargin &fast, const PlainBest &plain)
{
    EXPECT_EQ(fast.resistance_V, plain.resistance_V);
    EXPECT_EQ(fast.reactance_V, plain.reactance_V);
    EXPECT_EQ(fast.setVoltage_V, plain.setVoltage_V);
    EXPECT_EQ(fast.margin_V, plain.margin_V);
    EXPECT_EQ(fast.marginLevel, plain.marginLevel);
    EXPECT_EQ(fast.marginTap, plain.marginTap);
    EXPECT_EQ(fast.marginAt_mi, plain.marginAt_mi);
    ASSERT_EQ(fast.levels.size(), plain.levels.size());
    for (std::size_t i = 0; i < fast.levels.size(); ++i) {
        EXPECT_EQ(fast.levels[i].taps, plain.levels[i].taps);
        EXPECT_EQ(fast.levels[i].inBand, plain.levels[i].inBand);
        EXPECT_EQ(fast.levels[i].margin_V, plain.levels[i].margin_V);
    }
}

// The settings the check used are looked at by the same rules, at the
// regulator's set voltage: the load centre's whole volts, or those given.
TEST(Recommendation, AccountsForTheSettingsTheCheckUsed)
{
    FeederInput input = ReadFeeder(ExampleJson("delta-lag-three-sections"));
    const Recommendation loadCentre = RecommendSettings(input);
    ExpectSameAccount(loadCentre.checked, testing::PlainAssessment(input, 0, 8, 121));
    input.regulator.compensator = CompensatorInput{-3, 11};
    const Recommendation given = RecommendSettings(input);
    ExpectSameAccount(given.checked, testing::PlainAssessment(input, -3, 11, 121));
    // The recommendation itself does not depend on the settings given.
    EXPECT_EQ(given.recommended.resistance_V, loadCentre.recommended.resistance_V);
    EXPECT_EQ(given.recommended.margin_V, loadCentre.recommended.margin_V);
}

struct LimitsRow {
    const char *name;
    std::string limits;
    std::string message;
};

class LimitsWithoutSetVoltages : public ::testing::TestWithParam<LimitsRow> {};

TEST_P(LimitsWithoutSetVoltages, AreRefusedWithTheirMessage)
{
    const FeederInput input = ReadFeeder(DefaultFeeder().With("limits", GetParam().limits).Object());
    std::string message = "(no error)";
    try {
        RecommendSettings(input);
    } catch (const FeederError &error) {
        message = FaultMessage(error);
    }
    EXPECT_EQ(message, GetParam().message);
    // With the set voltage kept there is nothing to take from the limits.
    RecommendOptions kept;
    kept.keepSetVoltage = true;
    EXPECT_NO_THROW(RecommendSettings(input, kept));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitsWithoutSetVoltages,
    ::testing::Values(
        LimitsRow{"NoMultipleOfHalfAVolt", "[114.1, 114.4]",
                  "limits: no set voltage (a multiple of 0.5 V) lies between the limits"},
        LimitsRow{"OnlyZeroAndBelow", "[-3, 0.4]",
                  "limits: no set voltage above zero (a multiple of 0.5 V) lies between the limits"},
        LimitsRow{
            "MoreThanTheSearchTries", "[0, 6000]",
            "limits: the search tries at most 10,001 set voltages (multiples of 0.5 V), and these limits "
            "hold more"},
        LimitsRow{"BeyondTheHalfVolts", "[1e300, 1.0000000001e300]",
                  "limits: too large for the search to try every multiple of 0.5 V between them"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Recommendation, TriesEveryHalfVoltAboveZeroWithinTheLimits)
{
    // 0.5 V up to 5,000.5 V: the most the search takes.
    const FeederInput input = ReadFeeder(DefaultFeeder().With("limits", "[-7, 5000.7]").Object());
    const Recommendation recommendation = RecommendSettings(input);
    EXPECT_EQ(recommendation.lowestSetVoltage_V, 0.5);
    EXPECT_EQ(recommendation.highestSetVoltage_V, 5000.5);
    EXPECT_EQ(recommendation.counts.candidates, 2401u * 10'001u);
}

// The rules' small numbers, written out by hand.
TEST(RecommendationRules, CompareMarginsInTenths)
{
    struct Row {
        double margin;
        double tenths;
    };
    const Row rows[] = {{0.62, 6},   {0.65, 7},   {0.6499999999, 7}, {0.6499, 6},
                        {0, 0},      {-0.04, 0},  {-0.05, 0},        {-0.06, -1},
                        {-0.11, -1}, {-0.15, -1}, {-0.1500001, -2},  {12.25, 123}};
    for (const Row &row : rows) EXPECT_EQ(MarginTenths(row.margin), row.tenths) << row.margin;
    EXPECT_TRUE(HoldsEveryVoltage(0));
    EXPECT_TRUE(HoldsEveryVoltage(-1e-10));
    EXPECT_FALSE(HoldsEveryVoltage(-1e-9));
    EXPECT_EQ(RestingTolerance(2), 1.000000001);
    EXPECT_TRUE(Rests(123, 122, RestingTolerance(2)));
    EXPECT_TRUE(Rests(121, 122, RestingTolerance(2)));
    EXPECT_FALSE(Rests(123.0000000011, 122, RestingTolerance(2)));
    EXPECT_EQ(TapMargin(116.1, 126.85, 114, 126), 126 - 126.85);
}

}  // namespace
}  // namespace vantrel::feeder
