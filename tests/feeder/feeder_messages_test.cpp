#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "regulator_cases.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::DefaultFeeder;
using testing::DefaultRegulator;
using testing::DefaultSection;
using testing::TableSection;
using testing::WithRegulator;
using testing::WithSection;
using testing::WithSections;
using testing::WithTop;

// A feeder that cannot be checked, and the message that says why.
struct BadFeeder {
    const char *name;
    std::string json;
    std::string message;
};

std::string MessageOf(const std::string &json)
{
    try {
        CheckFeeder(ReadFeeder(json));
    } catch (const FeederError &error) {
        return FaultMessage(error);
    }
    return "(no error)";
}

class BadFeeders : public ::testing::TestWithParam<BadFeeder> {};

TEST_P(BadFeeders, AreRefusedWithTheirMessage)
{
    EXPECT_EQ(MessageOf(GetParam().json), GetParam().message);
}

std::string ManyItems(std::size_t count, const std::string &item)
{
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) list += (i > 0 ? ", " : "") + item;
    return list + "]";
}

const std::string ConnectionList = R"((expected "single-phase", "wye", "delta-lag" or "delta-lead"))";

// Malformed JSON: placed by line and column of the character the parser
// stopped at (columns count characters), with nlohmann's own description.
const BadFeeder MalformedJson[] = {
    {"EmptyText", "",
     "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
     "literal"},
    // nlohmann's "last read" runs from the last string or number it read.
    {"MisspelledLiteral", R"({"a": tru})",
     R"(line 1, column 10: syntax error while parsing value - invalid literal; last read: '"a": tru}')"},
    {"ColumnsCountCharactersNotBytes", "{\"\xC3\xA9\": tru}",
     "line 1, column 10: syntax error while parsing value - invalid literal; last read: '\"\xC3\xA9\": "
     "tru}'"},
    {"MissingComma", R"({"a": 1 "b": 2})",
     "line 1, column 11: syntax error while parsing object - unexpected string literal; expected '}'"},
    {"TrailingCommaOnThirdLine", "{\n  \"a\": [1, 2,\n  ]\n}",
     "line 3, column 3: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
    {"TextAfterTheObject", "{} x",
     "line 1, column 4: syntax error while parsing value - invalid literal; last read: '{} x'; expected end "
     "of input"},
    {"UnclosedObjectAtEnd", "{\"a\": 1\n",
     "line 2, column 1: syntax error while parsing object - unexpected end of input; expected '}'"},
    {"KeyGivenTwice", WithRegulator(DefaultRegulator().With("ct_primary", "400, \"ct_primary\": 500")),
     "regulator.ct_primary: given more than once"},
    {"SectionKeyGivenTwice", WithSection(DefaultSection().With("length", "1, \"length\": 2")),
     "sections[0].length: given more than once"},
    {"KeyGivenTwiceInTheSecondSection",
     WithSections({DefaultSection(), DefaultSection().With("load_kva", "5, \"load_kva\": 5")}),
     "sections[1].load_kva: given more than once"},
    {"TopKeyGivenTwice", WithTop("power_factor", "0.9, \"power_factor\": 0.8"),
     "power_factor: given more than once"},
};
INSTANTIATE_TEST_SUITE_P(Malformed, BadFeeders, ::testing::ValuesIn(MalformedJson),
                         [](const auto &row) { return std::string(row.param.name); });

const BadFeeder ShapeAndFields[] = {
    {"TopLevelList", "[1, 2]", "top level: must be an object"},
    {"TopLevelNumber", "7", "top level: must be an object"},
    {"UnknownTopField", WithTop("colour", "\"red\""), "colour: unknown field"},
    {"UnknownRegulatorField", WithRegulator(DefaultRegulator().With("colour", "1")),
     "regulator.colour: unknown field"},
    {"UnknownFieldWithABlank", WithRegulator(DefaultRegulator().With("tap changer", "1")),
     "regulator[\"tap changer\"]: unknown field"},
    {"UnknownSectionField", WithSection(DefaultSection().With("colour", "1")),
     "sections[0].colour: unknown field"},
    {"UnknownFieldBeforeMissingOne",
     WithRegulator(DefaultRegulator().Without("ct_primary").With("ct_primary_A", "400")),
     "regulator.ct_primary_A: unknown field"},
    {"RegulatorMissing", DefaultFeeder().Without("regulator").Object(), "regulator: missing"},
    {"ConnectionMissing", WithRegulator(DefaultRegulator().Without("connection")),
     "regulator.connection: missing"},
    {"CtPrimaryMissing", WithRegulator(DefaultRegulator().Without("ct_primary")),
     "regulator.ct_primary: missing"},
    {"VoltPrimaryMissing", WithRegulator(DefaultRegulator().Without("volt_primary")),
     "regulator.volt_primary: missing"},
    {"VoltSecondaryMissing", WithRegulator(DefaultRegulator().Without("volt_secondary")),
     "regulator.volt_secondary: missing"},
    {"SetVoltageMissing", WithRegulator(DefaultRegulator().Without("set_voltage")),
     "regulator.set_voltage: missing"},
    {"BandwidthMissing", WithRegulator(DefaultRegulator().Without("bandwidth")),
     "regulator.bandwidth: missing"},
    {"SourceVoltageMissing", WithRegulator(DefaultRegulator().Without("source_voltage")),
     "regulator.source_voltage: missing"},
    {"PowerFactorMissing", DefaultFeeder().Without("power_factor").Object(), "power_factor: missing"},
    {"SectionsMissing", DefaultFeeder().Without("sections").Object(), "sections: missing"},
    {"LengthMissing", WithSection(DefaultSection().Without("length")), "sections[0].length: missing"},
    {"SizeMissing", WithSection(TableSection().Without("size")), "sections[0].size: missing"},
    {"SpacingsMissing", WithSection(TableSection().Without("spacings")), "sections[0].spacings: missing"},
    {"ConductorMissingBesideSize", WithSection(TableSection().Without("conductor")),
     "sections[0].conductor: missing"},
    {"XPerMileMissing", WithSection(DefaultSection().Without("x_per_mile")),
     "sections[0].x_per_mile: missing"},
    {"RPerMileMissing", WithSection(DefaultSection().Without("r_per_mile")),
     "sections[0].r_per_mile: missing"},
    {"BothConductorAndImpedance", WithSection(TableSection().With("r_per_mile", "0.3")),
     "sections[0]: gives both a conductor and r_per_mile/x_per_mile (give one or the other)"},
    {"NeitherConductorNorImpedance", WithSection({{"length", "1"}, {"load_kva", "5"}}),
     "sections[0]: gives neither a conductor (conductor, size, spacings) nor r_per_mile and x_per_mile"},
};
INSTANTIATE_TEST_SUITE_P(Fields, BadFeeders, ::testing::ValuesIn(ShapeAndFields),
                         [](const auto &row) { return std::string(row.param.name); });

const BadFeeder WrongTypes[] = {
    {"CtPrimaryAsText", WithRegulator(DefaultRegulator().With("ct_primary", "\"400\"")),
     "regulator.ct_primary: must be a number"},
    {"VoltPrimaryNull", WithRegulator(DefaultRegulator().With("volt_primary", "null")),
     "regulator.volt_primary: must be a number"},
    {"BandwidthTrue", WithRegulator(DefaultRegulator().With("bandwidth", "true")),
     "regulator.bandwidth: must be a number"},
    {"FrequencyAsText", WithRegulator(DefaultRegulator().With("frequency", "\"60\"")),
     "regulator.frequency: must be a number"},
    {"StepsAsText", WithRegulator(DefaultRegulator().With("steps", "\"16\"")),
     "regulator.steps: must be a number"},
    {"ConnectionAsNumber", WithRegulator(DefaultRegulator().With("connection", "1")),
     "regulator.connection: must be a string"},
    {"RegulatorAsList", WithTop("regulator", "[]"), "regulator: must be an object"},
    {"PowerFactorAsText", WithTop("power_factor", "\"0.9\""), "power_factor: must be a number"},
    {"SectionsAsObject", WithTop("sections", "{}"), "sections: must be a list"},
    {"SectionAsNumber", WithTop("sections", "[1]"), "sections[0]: must be an object"},
    {"LengthAsText", WithSection(DefaultSection().With("length", "\"1\"")),
     "sections[0].length: must be a number"},
    {"LoadKvaAsList", WithSection(DefaultSection().With("load_kva", "[5]")),
     "sections[0].load_kva: must be a number"},
    {"LoadAsNumber", WithSection(DefaultSection().With("load", "1")), "sections[0].load: must be a string"},
    {"ConductorAsNumber", WithSection(TableSection().With("conductor", "1")),
     "sections[0].conductor: must be a string"},
    {"SizeAsNumber", WithSection(TableSection().With("size", "4")), "sections[0].size: must be a string"},
    {"SpacingsAsText", WithSection(TableSection().With("spacings", "\"30\"")),
     "sections[0].spacings: must be a list of three spacings in inches (A to B, B to C, A to C)"},
    {"TwoSpacings", WithSection(TableSection().With("spacings", "[30, 30]")),
     "sections[0].spacings: must be a list of three spacings in inches (A to B, B to C, A to C)"},
    {"SpacingAsText", WithSection(TableSection().With("spacings", "[30, \"30\", 60]")),
     "sections[0].spacings[1]: must be a number"},
    {"LoadLevelsAsNumber", WithTop("load_levels", "1"), "load_levels: must be a list"},
    {"LoadLevelNull", WithTop("load_levels", "[0.5, null]"), "load_levels[1]: must be a number"},
    {"LimitsAsNumber", WithTop("limits", "114"),
     "limits: must be a list of two numbers, the low and the high limit in volts"},
    {"ThreeLimits", WithTop("limits", "[114, 120, 126]"),
     "limits: must be a list of two numbers, the low and the high limit in volts"},
    {"LimitAsText", WithTop("limits", "[\"114\", 126]"), "limits[0]: must be a number"},
    {"LoadCentreAsBoolean", WithTop("load_centre", "true"),
     "load_centre: must be \"end\" or a distance in miles"},
};
INSTANTIATE_TEST_SUITE_P(Types, BadFeeders, ::testing::ValuesIn(WrongTypes),
                         [](const auto &row) { return std::string(row.param.name); });

// Numbers beyond the extended range, which no field can hold.
const BadFeeder NonFiniteNumbers[] = {
    {"CtPrimaryBeyondTheRange", WithRegulator(DefaultRegulator().With("ct_primary", "1e5000")),
     "regulator.ct_primary: must be a finite number"},
    {"VoltPrimaryBelowTheRange", WithRegulator(DefaultRegulator().With("volt_primary", "-1e5000")),
     "regulator.volt_primary: must be a finite number"},
    {"LengthBeyondTheRange", WithSection(DefaultSection().With("length", "1e5000")),
     "sections[0].length: must be a finite number"},
    {"SpacingBeyondTheRange", WithSection(TableSection().With("spacings", "[30, 1e5000, 60]")),
     "sections[0].spacings[1]: must be a finite number"},
    {"TopLevelBeyondTheRange", "1e5000", "top level: must be a finite number"},
};
INSTANTIATE_TEST_SUITE_P(NonFinite, BadFeeders, ::testing::ValuesIn(NonFiniteNumbers),
                         [](const auto &row) { return std::string(row.param.name); });

const std::string TooLarge = "is too large a number (at most 1.7976931348623157e308 in magnitude)";

// Two sections of 1e308 miles: a load centre beyond the range still lies
// on the feeder.
const std::string LongSections = "[" + DefaultSection().With("length", "1e308").Object() + ", " +
                                 DefaultSection().With("length", "1e308").Object() + "]";

// Finite in extended precision but beyond the doubles the voltages are
// worked out in: refused where they are read, each by its path, whatever
// the field's other rules, so that the same text gets the same message in
// every field (as 1e5000 does). A field bounded more tightly by a rule of
// its own states that rule, whose limit is the real one.
const BadFeeder TooLargeNumbers[] = {
    {"CtPrimary", WithRegulator(DefaultRegulator().With("ct_primary", "1e999")),
     "regulator.ct_primary: " + TooLarge},
    {"CtPrimaryNegative", WithRegulator(DefaultRegulator().With("ct_primary", "-1e999")),
     "regulator.ct_primary: " + TooLarge},
    {"CtPrimaryJustAboveTheLargestDouble",
     WithRegulator(DefaultRegulator().With("ct_primary", "1.7976931348623158e308")),
     "regulator.ct_primary: " + TooLarge},
    {"CtPrimaryAsALongInteger",
     WithRegulator(DefaultRegulator().With("ct_primary", "1" + std::string(400, '0'))),
     "regulator.ct_primary: " + TooLarge},
    {"VoltPrimary", WithRegulator(DefaultRegulator().With("volt_primary", "1e4000")),
     "regulator.volt_primary: " + TooLarge},
    {"VoltSecondary", WithRegulator(DefaultRegulator().With("volt_secondary", "1e999")),
     "regulator.volt_secondary: " + TooLarge},
    {"SetVoltage", WithRegulator(DefaultRegulator().With("set_voltage", "1e400")),
     "regulator.set_voltage: " + TooLarge},
    {"Bandwidth", WithRegulator(DefaultRegulator().With("bandwidth", "1e999")),
     "regulator.bandwidth: " + TooLarge},
    {"BandwidthNegative", WithRegulator(DefaultRegulator().With("bandwidth", "-1e999")),
     "regulator.bandwidth: " + TooLarge},
    {"SourceVoltage", WithRegulator(DefaultRegulator().With("source_voltage", "1e999")),
     "regulator.source_voltage: " + TooLarge},
    {"FrequencyStatesItsChoices", WithRegulator(DefaultRegulator().With("frequency", "1e999")),
     "regulator.frequency: must be 60 or 50"},
    {"StepsStateTheirRange", WithRegulator(DefaultRegulator().With("steps", "1e999")),
     "regulator.steps: must be a whole number from 1 to 100"},
    {"StepsNegativeStateTheirRange", WithRegulator(DefaultRegulator().With("steps", "-1e999")),
     "regulator.steps: must be a whole number from 1 to 100"},
    {"StepPercentStatesTheLowestTapRule", WithRegulator(DefaultRegulator().With("step_percent", "1e999")),
     "regulator.step_percent: steps x step_percent must stay below 100, so that the lowest tap still gives "
     "an output"},
    {"StepPercentNegative", WithRegulator(DefaultRegulator().With("step_percent", "-1e999")),
     "regulator.step_percent: must be greater than zero"},
    {"PowerFactorStatesItsRange", WithTop("power_factor", "1e999"),
     "power_factor: must be greater than 0 and at most 1"},
    {"PowerFactorNegative", WithTop("power_factor", "-1e999"),
     "power_factor: must be greater than 0 and at most 1"},
    {"LoadLevel", WithTop("load_levels", "[0.5, 1e999]"), "load_levels[1]: " + TooLarge},
    {"LoadLevelNegative", WithTop("load_levels", "[-1e999]"), "load_levels[0]: " + TooLarge},
    {"LowLimit", WithTop("limits", "[-1e999, 126]"), "limits[0]: " + TooLarge},
    {"HighLimit", WithTop("limits", "[114, 1e999]"), "limits[1]: " + TooLarge},
    {"LoadCentreStatesTheFeedersEnd", WithTop("load_centre", "1e999"),
     "load_centre: lies beyond the feeder's end at 1 mi"},
    {"LoadCentreNegative", WithTop("load_centre", "-1e999"), "load_centre: must not be negative"},
    {"LoadCentreOnAFeederBeyondTheRange",
     DefaultFeeder().With("sections", LongSections).With("load_centre", "1.9e308").Object(),
     "load_centre: " + TooLarge},
    {"Length", WithSection(DefaultSection().With("length", "1e999")), "sections[0].length: " + TooLarge},
    {"LengthOfTheSecondSection", WithSections({DefaultSection(), DefaultSection().With("length", "2e308")}),
     "sections[1].length: " + TooLarge},
    {"RPerMile", WithSection(DefaultSection().With("r_per_mile", "1e999")),
     "sections[0].r_per_mile: " + TooLarge},
    {"RPerMileNegative", WithSection(DefaultSection().With("r_per_mile", "-1e999")),
     "sections[0].r_per_mile: " + TooLarge},
    {"XPerMile", WithSection(DefaultSection().With("x_per_mile", "1e999")),
     "sections[0].x_per_mile: " + TooLarge},
    {"LoadKva", WithSection(DefaultSection().With("load_kva", "1e4932")),
     "sections[0].load_kva: " + TooLarge},
    {"LoadKvaNegative", WithSection(DefaultSection().With("load_kva", "-1e999")),
     "sections[0].load_kva: " + TooLarge},
    {"SpacingStatesItsLimit", WithSection(TableSection().With("spacings", "[30, 1e999, 60]")),
     "sections[0].spacings[1]: is too large a spacing (at most 2147483647 inches)"},
    {"SpacingNegative", WithSection(TableSection().With("spacings", "[-1e999, 30, 60]")),
     "sections[0].spacings[0]: must be a positive whole number of inches"},
};
INSTANTIATE_TEST_SUITE_P(TooLarge, BadFeeders, ::testing::ValuesIn(TooLargeNumbers),
                         [](const auto &row) { return std::string(row.param.name); });

const BadFeeder Values[] = {
    {"CtPrimaryZero", WithRegulator(DefaultRegulator().With("ct_primary", "0")),
     "regulator.ct_primary: must be greater than zero"},
    {"VoltPrimaryNegative", WithRegulator(DefaultRegulator().With("volt_primary", "-7620")),
     "regulator.volt_primary: must be greater than zero"},
    {"VoltSecondaryZero", WithRegulator(DefaultRegulator().With("volt_secondary", "0.0")),
     "regulator.volt_secondary: must be greater than zero"},
    {"SetVoltageZero", WithRegulator(DefaultRegulator().With("set_voltage", "0")),
     "regulator.set_voltage: must be greater than zero"},
    {"SourceVoltageNegative", WithRegulator(DefaultRegulator().With("source_voltage", "-120")),
     "regulator.source_voltage: must be greater than zero"},
    {"BandwidthNegative", WithRegulator(DefaultRegulator().With("bandwidth", "-2")),
     "regulator.bandwidth: must not be negative"},
    {"FrequencyFiftyFive", WithRegulator(DefaultRegulator().With("frequency", "55")),
     "regulator.frequency: must be 60 or 50"},
    {"StepsFraction", WithRegulator(DefaultRegulator().With("steps", "2.5")),
     "regulator.steps: must be a whole number from 1 to 100"},
    {"StepsZero", WithRegulator(DefaultRegulator().With("steps", "0")),
     "regulator.steps: must be a whole number from 1 to 100"},
    {"StepsAboveHundred", WithRegulator(DefaultRegulator().With("steps", "101")),
     "regulator.steps: must be a whole number from 1 to 100"},
    {"StepPercentZero", WithRegulator(DefaultRegulator().With("step_percent", "0")),
     "regulator.step_percent: must be greater than zero"},
    {"LowestTapWithoutOutput", WithRegulator(DefaultRegulator().With("step_percent", "6.25")),
     "regulator.step_percent: steps x step_percent must stay below 100, so that the lowest tap still gives "
     "an "
     "output"},
    {"CompensatorNotAnObject", WithRegulator(DefaultRegulator().With("compensator", "[3, 6]")),
     "regulator.compensator: must be an object"},
    {"CompensatorUnknownField",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": 3, "reactance": 6, "r": 3})")),
     "regulator.compensator.r: unknown field"},
    {"CompensatorWithoutReactance",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": 3})")),
     "regulator.compensator.reactance: missing"},
    {"CompensatorResistanceAsText",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": "3", "reactance": 6})")),
     "regulator.compensator.resistance: must be a number"},
    {"CompensatorResistanceFraction",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": 3.5, "reactance": 6})")),
     "regulator.compensator.resistance: must be a whole number from -24 to 24"},
    {"CompensatorResistanceBeyondTheDial",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": 25, "reactance": 6})")),
     "regulator.compensator.resistance: must be a whole number from -24 to 24"},
    {"CompensatorReactanceBelowTheDial",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": 3, "reactance": -24.5})")),
     "regulator.compensator.reactance: must be a whole number from -24 to 24"},
    {"CompensatorReactanceNotFinite",
     WithRegulator(DefaultRegulator().With("compensator", R"({"resistance": 3, "reactance": 1e5000})")),
     "regulator.compensator.reactance: must be a finite number"},
    {"CompensatorGivenTwice",
     WithRegulator(
         DefaultRegulator().With("compensator", R"({"resistance": 3, "resistance": 4, "reactance": 6})")),
     "regulator.compensator.resistance: given more than once"},
    {"UnknownConnection", WithRegulator(DefaultRegulator().With("connection", "\"delta\"")),
     "regulator.connection: \"delta\" is not a connection " + ConnectionList},
    {"LongTextIsCut",
     WithRegulator(DefaultRegulator().With("connection", "\"" + std::string(70, 'w') + "\"")),
     "regulator.connection: \"" + std::string(60, 'w') + "...\" is not a connection " + ConnectionList},
    {"PowerFactorZero", WithTop("power_factor", "0"), "power_factor: must be greater than 0 and at most 1"},
    {"PowerFactorAboveOne", WithTop("power_factor", "1.01"),
     "power_factor: must be greater than 0 and at most 1"},
    {"PowerFactorNegative", WithTop("power_factor", "-0.9"),
     "power_factor: must be greater than 0 and at most 1"},
    {"LoadLevelNegative", WithTop("load_levels", "[0.5, -0.25]"), "load_levels[1]: must not be negative"},
    {"NoLoadLevels", WithTop("load_levels", "[]"), "load_levels: must list at least one load level"},
    {"TooManyLoadLevels", WithTop("load_levels", ManyItems(101, "1")),
     "load_levels: at most 100 load levels can be checked, there are 101"},
    {"LimitsReversed", WithTop("limits", "[126, 114]"), "limits: the low limit must be below the high limit"},
    {"LimitsEqual", WithTop("limits", "[120, 120]"), "limits: the low limit must be below the high limit"},
    {"LoadCentreNegative", WithTop("load_centre", "-0.5"), "load_centre: must not be negative"},
    {"LoadCentreBeyondTheEnd", WithTop("load_centre", "1.5"),
     "load_centre: lies beyond the feeder's end at 1 mi"},
    {"LoadCentreUnknownWord", WithTop("load_centre", "\"middle\""),
     "load_centre: \"middle\" is not a load centre (expected \"end\" or a distance in miles)"},
    {"NoSections", WithTop("sections", "[]"), "sections: must list at least one section"},
    {"TooManySections", WithTop("sections", ManyItems(10'001, DefaultSection().Object())),
     "sections: at most 10,000 sections can be checked, there are 10,001"},
    {"LengthZero", WithSection(DefaultSection().With("length", "0")),
     "sections[0].length: must be greater than zero"},
    {"LengthMinusZero", WithSection(DefaultSection().With("length", "-0.0")),
     "sections[0].length: must be greater than zero"},
    {"LoadNegative", WithSection(DefaultSection().With("load_kva", "-5")),
     "sections[0].load_kva: must not be negative"},
    {"ResistanceNegative", WithSection(DefaultSection().With("r_per_mile", "-0.1")),
     "sections[0].r_per_mile: must not be negative"},
    {"ReactanceNegative", WithSection(DefaultSection().With("x_per_mile", "-0.1")),
     "sections[0].x_per_mile: must not be negative"},
    {"UnknownLoadKind", WithSection(DefaultSection().With("load", "\"spread\"")),
     "sections[0].load: \"spread\" is not a load kind (expected \"end\" or \"uniform\")"},
    {"UnknownConductor", WithSection(TableSection().With("conductor", "\"aluminium\"")),
     "sections[0].conductor: \"aluminium\" is not a conductor (expected \"copper\" or \"acsr\")"},
    {"SizeOfTheOtherMaterial", WithSections({DefaultSection(), TableSection().With("size", "\"4/0\"")}),
     "sections[1].size: \"4/0\" is not a size of acsr"},
    {"SizeWithQuotesIsEscaped", WithSection(TableSection().With("size", R"("say \"hi\"")")),
     R"(sections[0].size: "say \"hi\"" is not a size of acsr)"},
    {"SpacingZero", WithSection(TableSection().With("spacings", "[0, 30, 60]")),
     "sections[0].spacings[0]: must be a positive whole number of inches"},
    {"SpacingFraction", WithSection(TableSection().With("spacings", "[30, 30, 60.5]")),
     "sections[0].spacings[2]: must be a positive whole number of inches"},
    {"SpacingBeyondWholeInches", WithSection(TableSection().With("spacings", "[30, 3e9, 60]")),
     "sections[0].spacings[1]: is too large a spacing (at most 2147483647 inches)"},
};
INSTANTIATE_TEST_SUITE_P(Values, BadFeeders, ::testing::ValuesIn(Values),
                         [](const auto &row) { return std::string(row.param.name); });

// The load model and the lump count of spread loads.
const std::string LoadModelList =
    R"((expected "linear", "constant-current", "constant-power", "constant-impedance" or {"zip": [z, i, p]}))";
const BadFeeder LoadModels[] = {
    {"ModelSpelledWithASpace", WithTop("load_model", R"("constant power")"),
     R"(load_model: "constant power" is not a load model )" + LoadModelList},
    {"ModelCapitalised", WithTop("load_model", R"("Linear")"),
     R"(load_model: "Linear" is not a load model )" + LoadModelList},
    {"ModelZipAsAName", WithTop("load_model", R"("zip")"),
     R"(load_model: "zip" is not a load model )" + LoadModelList},
    {"ModelANumber", WithTop("load_model", "3"), R"(load_model: must be a name or {"zip": [z, i, p]})"},
    {"ModelNull", WithTop("load_model", "null"), R"(load_model: must be a name or {"zip": [z, i, p]})"},
    {"ModelEmptyObject", WithTop("load_model", "{}"), "load_model.zip: missing"},
    {"ModelUnknownKey", WithTop("load_model", R"({"zip": [1, 0, 0], "zap": 1})"),
     "load_model.zap: unknown field"},
    {"ZipTwoShares", WithTop("load_model", R"({"zip": [0.5, 0.5]})"),
     "load_model.zip: must be a list of three shares (constant impedance, current and power)"},
    {"ZipAsText", WithTop("load_model", R"({"zip": "0.2 0.3 0.5"})"),
     "load_model.zip: must be a list of three shares (constant impedance, current and power)"},
    {"ZipShareAsText", WithTop("load_model", R"({"zip": [0.5, "0.5", 0]})"),
     "load_model.zip[1]: must be a number"},
    {"ZipShareNegative", WithTop("load_model", R"({"zip": [0.5, 0.6, -0.1]})"),
     "load_model.zip[2]: must not be negative"},
    {"ZipShareBeyondDoubles", WithTop("load_model", R"({"zip": [1e999, 0, 0]})"),
     "load_model.zip[0]: is too large a number (at most 1.7976931348623157e308 in magnitude)"},
    {"ZipSumAbove", WithTop("load_model", R"({"zip": [0.5, 0.4, 0.2]})"),
     "load_model.zip: the shares must add up to 1"},
    // 2e-9 off: beyond the billionth the sum is held to.
    {"ZipSumJustShort", WithTop("load_model", R"({"zip": [0.3, 0.3, 0.399999998]})"),
     "load_model.zip: the shares must add up to 1"},
    {"LumpsZero", WithTop("spread_lumps", "0"), "spread_lumps: must be a whole number from 1 to 1000"},
    {"LumpsAboveThousand", WithTop("spread_lumps", "1001"),
     "spread_lumps: must be a whole number from 1 to 1000"},
    {"LumpsFraction", WithTop("spread_lumps", "2.5"), "spread_lumps: must be a whole number from 1 to 1000"},
    {"LumpsAsText", WithTop("spread_lumps", R"("20")"), "spread_lumps: must be a number"},
};
INSTANTIATE_TEST_SUITE_P(LoadModel, BadFeeders, ::testing::ValuesIn(LoadModels),
                         [](const auto &row) { return std::string(row.param.name); });

// Power factors by the list and by the level, and the tap law: each fault
// named at its own item or field.
const BadFeeder PowerFactorsAndTapLaws[] = {
    {"NoPowerFactor", WithTop("power_factor", "[]"), "power_factor: must list at least one power factor"},
    {"TooManyPowerFactors", WithTop("power_factor", ManyItems(11, "0.9")),
     "power_factor: at most 10 power factors can be checked, there are 11"},
    {"PowerFactorItemAboveOne", WithTop("power_factor", "[0.9, 1.2]"),
     "power_factor[1]: must be greater than 0 and at most 1"},
    {"PowerFactorItemAsText", WithTop("power_factor", "[0.9, \"0.8\"]"), "power_factor[1]: must be a number"},
    {"PowerFactorItemTooLarge", WithTop("power_factor", "[1e999]"),
     "power_factor[0]: must be greater than 0 and at most 1"},
    {"PowerFactorAsObject", WithTop("power_factor", R"({"value": 0.9})"), "power_factor: must be a number"},
    {"LevelWithoutItsMultiplier", WithTop("load_levels", R"([0.5, {"power_factor": 0.9}])"),
     "load_levels[1].level: missing"},
    {"LevelMultiplierNegative", WithTop("load_levels", R"([{"level": -1, "power_factor": 0.9}])"),
     "load_levels[0].level: must not be negative"},
    {"LevelMultiplierAsText", WithTop("load_levels", R"([{"level": "1"}])"), "load_levels[0].level: must be a number"},
    {"LevelPowerFactorZero", WithTop("load_levels", R"([{"level": 1, "power_factor": 0}])"),
     "load_levels[0].power_factor: must be greater than 0 and at most 1"},
    {"LevelPowerFactorAList", WithTop("load_levels", R"([{"level": 1, "power_factor": [0.9]}])"),
     "load_levels[0].power_factor: must be a number"},
    {"LevelUnknownField", WithTop("load_levels", R"([{"level": 1, "pf": 0.9}])"),
     "load_levels[0].pf: unknown field"},
    {"LevelGivenTwice", WithTop("load_levels", R"([{"level": 1, "level": 2}])"),
     "load_levels[0].level: given more than once"},
    {"UnknownTapLaw", WithRegulator(DefaultRegulator().With("tap_law", "\"type b\"")),
     "regulator.tap_law: \"type b\" is not a tap law (expected \"proportional\" or \"type-b\")"},
    {"TapLawNotAName", WithRegulator(DefaultRegulator().With("tap_law", "2")),
     "regulator.tap_law: must be a string"},
};
INSTANTIATE_TEST_SUITE_P(PowerFactorsAndTapLaws, BadFeeders, ::testing::ValuesIn(PowerFactorsAndTapLaws),
                         [](const auto &row) { return std::string(row.param.name); });

// The report's heading: an object of one-line texts.
const BadFeeder ReportHeadings[] = {
    {"ReportNotAnObject", WithTop("report", R"("Main St.")"), "report: must be an object"},
    {"ReportTitleNotText", WithTop("report", R"({"title": 7})"), "report.title: must be a string"},
    {"ReportRegulatorOverTwoLines", WithTop("report", R"({"regulator": "R-104\nElm"})"),
     "report.regulator: must be one line of text, without tabs or line breaks"},
    {"ReportPreparedByWithATab", WithTop("report", R"({"prepared_by": "A.\tLee"})"),
     "report.prepared_by: must be one line of text, without tabs or line breaks"},
    {"ReportUnknownField", WithTop("report", R"({"date": "2024-05-01"})"), "report.date: unknown field"},
};
INSTANTIATE_TEST_SUITE_P(ReportHeadings, BadFeeders, ::testing::ValuesIn(ReportHeadings),
                         [](const auto &row) { return std::string(row.param.name); });

// Feeders that pass the reader but cannot be checked.
const BadFeeder Unworkable[] = {
    {"NoLoadAnywhere",
     WithSections({DefaultSection().With("load_kva", "0"), DefaultSection().Without("load_kva")}),
     "sections: no section carries a load (load_kva), so there is no load centre to set the compensator for"},
    // 1,000,000 kVA on 7620 V wye: at level 0.5 the compensator's
    // reactive drop, about 141 V, is more than the set voltage.
    {"IdealCaseWithoutARoot", WithSection(DefaultSection().With("load_kva", "1e6")),
     "load_levels[1]: no regulator output brings the relay voltage to set_voltage at this level (the "
     "compensator's "
     "drop is too large: check the loads and the settings)"},
    {"AbsurdLoad", WithSection(DefaultSection().With("load_kva", "1e300")),
     "load_levels[0]: no regulator output brings the relay voltage to set_voltage at this level (the "
     "compensator's "
     "drop is too large: check the loads and the settings)"},
    {"LoadsBeyondDoubles",
     WithSections({DefaultSection().With("load_kva", "1e308"), DefaultSection().With("load_kva", "1e308")}),
     "sections: the voltage drops are beyond the range of numbers (check the loads, lengths and impedances)"},
    // 1e300 A x 1e300 V over a primary of 1e-4400 V: a scale factor beyond
    // even the extended range, from numbers each within the doubles' (the
    // reader refuses no number for being small).
    {"RatingsBeyondTheRange",
     WithRegulator(DefaultRegulator()
                       .With("ct_primary", "1e300")
                       .With("volt_primary", "1e-4400")
                       .With("volt_secondary", "1e300")),
     "regulator: the ratings give a scale factor beyond the range of numbers"},
    // Settings of zero, but ratios the voltages (in doubles) cannot hold.
    {"VoltageRatioBeyondDoubles",
     DefaultFeeder()
         .With("regulator",
               DefaultRegulator().With("volt_primary", "1e-300").With("volt_secondary", "1e300").Object())
         .With("sections",
               "[" + DefaultSection().With("r_per_mile", "0").With("x_per_mile", "0").Object() + "]")
         .Object(),
     "regulator: the ratings are beyond the range of numbers the voltages can be computed in"},
    {"CtPrimaryBelowDoubles", WithRegulator(DefaultRegulator().With("ct_primary", "1e-400")),
     "regulator: the ratings are beyond the range of numbers the voltages can be computed in"},
    {"SettingsBeyondWholeNumbers", WithSection(DefaultSection().With("length", "1e300")),
     "sections: the compensator settings are beyond the range of numbers (check the lengths, impedances and "
     "ratings)"},
    // 10,000 kVA at level 1e308: the compensator's drop leaves the doubles.
    {"LevelBeyondTheRange",
     DefaultFeeder()
         .With("sections", "[" + DefaultSection().With("load_kva", "1e4").Object() + "]")
         .With("load_levels", "[1, 1e308]")
         .Object(),
     "load_levels[1]: the voltages at this level are beyond the range of numbers (check the loads, lengths "
     "and "
     "impedances)"},
};
INSTANTIATE_TEST_SUITE_P(Check, BadFeeders, ::testing::ValuesIn(Unworkable),
                         [](const auto &row) { return std::string(row.param.name); });

// No file reaches this any more: the reader bounds every load by the
// largest double, and 10,000 of them add up to far less than the largest
// extended number. The engine keeps its guard for records built in code.
TEST(LoadSums, BeyondTheExtendedRangeAreRefused)
{
    FeederInput input = ReadFeeder(WithSections({DefaultSection(), DefaultSection()}));
    input.sections[0].load_kva = 1e4932L;
    input.sections[1].load_kva = 1e4932L;
    try {
        CheckFeeder(input);
        ADD_FAILURE() << "no error";
    } catch (const FeederError &error) {
        EXPECT_EQ(FaultMessage(error), "sections: the loads add up beyond the range of numbers");
    }
}

}  // namespace
}  // namespace vantrel::feeder

namespace vantrel::feeder {
namespace {

// The ideal case's root, on drops no real feeder gives (a lagging load on
// a line with r, x >= 0 drops the relay voltage, never raises it).
TEST(IdealOutput, TakesTheLargerRootOrSaysWhyThereIsNone)
{
    EXPECT_DOUBLE_EQ(IdealOutput({2, 1}, 122, 0), 2 + std::sqrt(14883.0));
    auto messageOf = [](Phasor drop) {
        try {
            IdealOutput(drop, 122, 2);
        } catch (const FeederError &error) {
            return FaultMessage(error);
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(
        messageOf({0, 122.5}),
        "load_levels[2]: no regulator output brings the relay voltage to set_voltage at this level (the "
        "compensator's drop is too large: check the loads and the settings)");
    // A root of exactly zero is no output either.
    EXPECT_EQ(
        messageOf({0, -122}),
        "load_levels[2]: only a regulator output of zero or below would bring the relay voltage to "
        "set_voltage at this level (the compensator's drop is too large: check the loads and the settings)");
    EXPECT_EQ(
        messageOf({-200, 0}),
        "load_levels[2]: only a regulator output of zero or below would bring the relay voltage to "
        "set_voltage at this level (the compensator's drop is too large: check the loads and the settings)");
}

}  // namespace
}  // namespace vantrel::feeder
