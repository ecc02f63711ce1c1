/*
 * Holds ReadFeeder to its results by giving it JSON text and comparing the FeederInput it returns
 * field by field. Most tests start from a good feeder built out of raw JSON texts, replace the few
 * fields in question and read the outcome. Two parameterised suites go below ReadFeeder: one
 * compares a parsed JSON number with ParseFloat on the same text, the other turns a byte offset
 * into a line and a column. Values are compared exactly, without a tolerance, so a detour through
 * a narrower type shows up. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "choice_names.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "json_document.h"
#include "json_fields.h"
#include "level_pairs.h"
#include "number_text.h"

namespace vantrel::feeder {
namespace {

using testing::DefaultFeeder;
using testing::DefaultRegulator;
using testing::DefaultSection;
using testing::ReadText;
using testing::TableSection;
using testing::WithRegulator;
using testing::WithSection;
using testing::WithSections;
using testing::WithTop;

TEST(FeederReader, ReadsTheDocumentedExample)
{
    // VANTREL_SOURCE_DIR has to be a string literal, because it is joined to the path by literal
    // concatenation. The test reads the example from disk, so a change to that file needs the same
    // change in the values below.
    const FeederInput input = ReadFeeder(ReadText(VANTREL_SOURCE_DIR "/docs/examples/two-section-wye.json"));
    const RegulatorInput &regulator = input.regulator;
    EXPECT_EQ(regulator.connection, SystemConnection::Wye);
    EXPECT_EQ(regulator.ctPrimary_A, 400);
    EXPECT_EQ(regulator.voltPrimary_V, 7620);
    EXPECT_EQ(regulator.voltSecondary_V, 120);
    EXPECT_EQ(regulator.frequency, LineFrequency::Hz60);
    EXPECT_EQ(regulator.setVoltage_V, 122);
    EXPECT_EQ(regulator.bandwidth_V, 2);
    EXPECT_EQ(regulator.sourceVoltage_V, 120);
    EXPECT_EQ(regulator.steps, 16);
    // 0.625 is 5/8 and therefore exact in binary; 16 steps of it make 10 percent.
    EXPECT_EQ(regulator.stepPercent, 0.625);
    EXPECT_EQ(input.powerFactors, (std::vector<double>{0.9}));
    // The parentheses around the vector keep the preprocessor from taking the commas inside the
    // braces for further macro arguments.
    EXPECT_EQ(input.loadLevels, (std::vector<double>{0.25, 0.5, 1.0}));
    EXPECT_EQ(input.lowLimit_V, 114);
    EXPECT_EQ(input.highLimit_V, 126);
    EXPECT_FALSE(input.loadCentre_mi.has_value());
    // Asserted rather than expected, because the lines below index both sections and must not run
    // on a shorter list.
    ASSERT_EQ(input.sections.size(), 2u);

    // ACSR 336.4 MCM at 30/30/60 in.: GMD 37.8 in., the 36 in. step.
    const SectionInput &first = input.sections[0];
    EXPECT_EQ(first.length_mi, 2.5L);
    ASSERT_TRUE(first.conductor.has_value());
    EXPECT_EQ(first.conductor->type, ConductorType::Acsr);
    // The index is turned back into its name, so the expectation does not depend on where the size
    // stands in its table.
    EXPECT_EQ(SizeName(ConductorType::Acsr, first.conductor->sizeIndex), "336.4 MCM");
    EXPECT_EQ(first.conductor->spacings_in, (std::array<std::int32_t, 3>{30, 30, 60}));
    // The mean is the cube root of 30 * 30 * 60 = 54000, about 37.8, and the reader settles on 36
    // for it.
    EXPECT_EQ(first.conductor->spacingStep_in, 36);
    // The L suffix matters here: where long double is wider than double, 0.306 and 0.306L are
    // different values and the plain literal would not compare equal.
    EXPECT_EQ(first.r_ohm_per_mi, 0.306L);
    EXPECT_EQ(first.x_ohm_per_mi, 0.584L);
    EXPECT_EQ(first.load_kva, 1200);
    EXPECT_EQ(first.load, LoadSpread::Uniform);

    const SectionInput &second = input.sections[1];
    EXPECT_FALSE(second.conductor.has_value());
    EXPECT_EQ(second.length_mi, 1.0L);
    EXPECT_EQ(second.r_ohm_per_mi, 0.306L);
    EXPECT_EQ(second.x_ohm_per_mi, 0.62L);
    EXPECT_EQ(second.load_kva, 300);
    EXPECT_EQ(second.load, LoadSpread::End);
}

TEST(FeederReader, FillsTheDefaults)
{
    // The regulator leaves out its frequency, steps, step percent, compensator and tap law, and
    // the feeder its load levels, limits and load centre. The first section gives ohms but no
    // load; the second names a conductor in place of ohms.
    const std::string json =
        R"({"regulator": {"connection": "delta-lag", "ct_primary": 200, "volt_primary": 13200,
        "volt_secondary": 120, "set_voltage": 121, "bandwidth": 2, "source_voltage": 119},
        "power_factor": 1, "sections": [{"length": 1, "r_per_mile": 0, "x_per_mile": 0}, {"length": 2,
        "conductor": "copper", "size": "8 AWG", "spacings": [18, 18, 18], "load_kva": 10}]})";
    const FeederInput input = ReadFeeder(json);
    EXPECT_EQ(input.regulator.frequency, LineFrequency::Hz60);
    EXPECT_EQ(input.regulator.steps, 16);
    EXPECT_EQ(input.regulator.stepPercent, 0.625);
    EXPECT_EQ(input.loadLevels, (std::vector<double>{0.25, 0.5, 1.0}));
    EXPECT_EQ(input.lowLimit_V, 114);
    EXPECT_EQ(input.highLimit_V, 126);
    EXPECT_FALSE(input.loadCentre_mi.has_value());
    EXPECT_EQ(input.sections[0].load_kva, 0);
    EXPECT_EQ(input.sections[0].load, LoadSpread::End);
    // Looked up, since the section gives no ohms: copper, 8 AWG, at three equal spacings of 18
    // in., whose geometric mean is again 18.
    EXPECT_EQ(input.sections[1].r_ohm_per_mi, 3.8L);
    EXPECT_EQ(input.sections[1].x_ohm_per_mi, 0.714L);
    EXPECT_FALSE(input.regulator.compensator.has_value());
    EXPECT_EQ(input.regulator.tapLaw, TapLawKind::Proportional);
    // With no level naming a power factor the list is empty altogether; it does not hold three
    // empty entries for the three default levels.
    EXPECT_TRUE(input.levelPowerFactors.empty());
}

// A list of power factors, levels at their own power factor beside plain
// ones, and the tap law; a level object without a power factor is a plain
// level.
TEST(FeederReader, TakesPowerFactorsByTheListAndByTheLevelAndTheTapLaw)
{
    const FeederInput input =
        ReadFeeder(DefaultFeeder()
                       .With("power_factor", "[0.8, 0.9, 1]")
                       .With("load_levels", R"([{"level": 0.3, "power_factor": 0.95}, 0.6, {"level": 1}])")
                       .Object());
    EXPECT_EQ(input.powerFactors, (std::vector<double>{0.8, 0.9, 1}));
    EXPECT_EQ(input.loadLevels, (std::vector<double>{0.3, 0.6, 1}));
    // Once one level has its own power factor the list runs parallel to loadLevels, with an empty
    // entry for each plain level, so both can be read with the same index.
    EXPECT_EQ(input.levelPowerFactors, (std::vector<std::optional<double>>{0.95, std::nullopt, std::nullopt}));
    std::vector<std::pair<double, double>> pairs;
    for (const LevelPair &pair : LevelPairsOf(input)) pairs.push_back({pair.multiplier, pair.powerFactor});
    // Level 0.3 has its own power factor and gives one pair; 0.6 and 1 have none and take each of
    // the three in the list, which makes 1 + 3 + 3 = 7 pairs.
    EXPECT_EQ(pairs, (std::vector<std::pair<double, double>>{
                         {0.3, 0.95}, {0.6, 0.8}, {0.6, 0.9}, {0.6, 1}, {1, 0.8}, {1, 0.9}, {1, 1}}));
    // The order is part of the check and is neither ascending nor that of the pairs, which begin
    // with 0.95. The list's first entry, 0.8, leads, the level's 0.95 follows, and 0.9 and 1 come
    // once each although two levels use them.
    EXPECT_EQ(DistinctPowerFactors(input), (std::vector<double>{0.8, 0.95, 0.9, 1}));
    EXPECT_TRUE(PairsNamePowerFactors(input));

    // With takes raw JSON, so a string value has to bring its own quotes.
    EXPECT_EQ(ReadFeeder(WithRegulator(DefaultRegulator().With("tap_law", "\"type-b\""))).regulator.tapLaw,
              TapLawKind::TypeB);
    EXPECT_EQ(ReadFeeder(WithRegulator(DefaultRegulator().With("tap_law", "\"proportional\""))).regulator.tapLaw,
              TapLawKind::Proportional);
    // One power factor in a list, or a level's own equal to it, names none.
    EXPECT_FALSE(PairsNamePowerFactors(ReadFeeder(WithTop("power_factor", "[0.9]"))));
    // The default feeder's power factor is 0.9, so the level's own 0.9 brings in nothing new and
    // the plain level 1 falls back on the same value.
    EXPECT_FALSE(PairsNamePowerFactors(
        ReadFeeder(WithTop("load_levels", R"([{"level": 0.5, "power_factor": 0.9}, 1])"))));
    // Two entries count as naming power factors even when both are 0.9, so the rule is not simply
    // that the values differ.
    EXPECT_TRUE(PairsNamePowerFactors(ReadFeeder(WithTop("power_factor", "[0.9, 0.9]"))));
}

// The report's heading as given, each text optional; none by default. A
// heading changes no result.
TEST(FeederReader, TakesTheReportsHeadingAsGiven)
{
    const FeederInput none = ReadFeeder(DefaultFeeder().Object());
    EXPECT_TRUE(none.report.Empty());
    // The accented letter takes more than one byte in UTF-8, so the title also shows that text
    // outside ASCII comes through unchanged.
    const FeederInput input = ReadFeeder(WithTop(
        "report", R"({"title": "Main St. feeder, ré-set", "regulator": "R-104", "prepared_by": "A. Lee"})"));
    EXPECT_EQ(input.report.title, "Main St. feeder, ré-set");
    EXPECT_EQ(input.report.regulator, "R-104");
    EXPECT_EQ(input.report.preparedBy, "A. Lee");
    const FeederInput some = ReadFeeder(WithTop("report", R"({"regulator": "R-7"})"));
    // A text left out reads as an empty string, and a single text given is enough for the report
    // not to be Empty.
    EXPECT_EQ(some.report.title, "");
    EXPECT_EQ(some.report.regulator, "R-7");
    EXPECT_FALSE(some.report.Empty());
    EXPECT_TRUE(ReadFeeder(WithTop("report", "{}")).report.Empty());
}

TEST(FeederReader, TakesTheSettingsOnTheControlAsWholeVolts)
{
    // 3.0 is as whole as 3; the dial's ends are settings too.
    const auto read = [](const std::string &compensator) {
        // With returns a changed copy, replacing a compensator that is there or appending one, so
        // the calls do not affect each other.
        return ReadFeeder(WithRegulator(DefaultRegulator().With("compensator", compensator)))
            .regulator.compensator;
    };
    const std::optional<CompensatorInput> plain = read(R"({"resistance": 3, "reactance": -6})");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->resistance_V, 3);
    EXPECT_EQ(plain->reactance_V, -6);
    // The keys come in the other order and the values have opposite signs, so a reader going by
    // position would swap -24 and 24.
    const std::optional<CompensatorInput> pointed = read(R"({"reactance": 24.0, "resistance": -24.0})");
    ASSERT_TRUE(pointed.has_value());
    EXPECT_EQ(pointed->resistance_V, -24);
    EXPECT_EQ(pointed->reactance_V, 24);
}

TEST(FeederReader, TakesFiftyHertzReactanceAsTheCalculatorDoes)
{
    // The table's reactance holds for 60 Hz, and reactance goes with frequency, so 50 Hz takes 5/6
    // of it: 0.584 becomes about 0.4867. Resistance stays at 0.306.
    const FeederInput table =
        ReadFeeder(DefaultFeeder()
                       .With("regulator", DefaultRegulator().With("frequency", "50.0").Object())
                       .With("sections", "[" + TableSection().Object() + "]")
                       .Object());
    EXPECT_EQ(table.regulator.frequency, LineFrequency::Hz50);
    // Times five, rounded, then divided by six: the calculator's order.
    const Extended timesFive = 0.584L * 5;
    // The division has to come last: a factor of 5/6 worked out first is itself rounded and can
    // move the last bit, which this exact comparison would catch.
    EXPECT_EQ(table.sections[0].x_ohm_per_mi, timesFive / 6);
    EXPECT_EQ(table.sections[0].r_ohm_per_mi, 0.306L);
}

TEST(FeederReader, AcceptsWhatThePathsAllow)
{
    // Whole numbers written with a point, a connection with blanks around
    // it (the calculator's rule), a signed zero load, the end named.
    const FeederInput input =
        ReadFeeder(DefaultFeeder()
                       .With("regulator", DefaultRegulator()
                                              .With("steps", "32.0")
                                              .With("step_percent", "0.3125")
                                              .With("connection", "\" delta-lead \"")
                                              .Object())
                       .With("sections", "[" + DefaultSection().With("load_kva", "-0").Object() + ", " +
                                             DefaultSection().With("load", "\"uniform\"").Object() + "]")
                       .With("load_centre", "\"end\"")
                       .With("limits", "[110.5, 127]")
                       .With("load_levels", "[0, 2]")
                       .Object());
    EXPECT_EQ(input.regulator.steps, 32);
    // 0.3125 is 5/16, exact in binary; 32 steps of it make the same 10 percent as 16 steps of
    // 0.625.
    EXPECT_EQ(input.regulator.stepPercent, 0.3125);
    EXPECT_EQ(input.regulator.connection, SystemConnection::DeltaLead);
    // Minus zero compares equal to zero, so this holds whichever sign the reader keeps.
    EXPECT_EQ(input.sections[0].load_kva, 0);
    EXPECT_EQ(input.sections[1].load, LoadSpread::Uniform);
    // Naming the end leaves the optional empty, just as leaving the field out does.
    EXPECT_FALSE(input.loadCentre_mi.has_value());
    EXPECT_EQ(input.lowLimit_V, 110.5);
    EXPECT_EQ(input.highLimit_V, 127);
    EXPECT_EQ(input.loadLevels, (std::vector<double>{0, 2}));
}

TEST(FeederReader, TakesALoadCentreAtTheEndDespiteRounding)
{
    // 0.1 + 0.2 is not 0.3 in binary; the engineer's 0.3 is the end.
    const FeederInput input =
        ReadFeeder(DefaultFeeder()
                       .With("sections", "[" + DefaultSection().With("length", "0.1").Object() + ", " +
                                             DefaultSection().With("length", "0.2").Object() + "]")
                       .With("load_centre", "0.3")
                       .Object());
    ASSERT_TRUE(input.loadCentre_mi.has_value());
    // The value handed on is the sum of the two lengths and not the 0.3 of the text, so it matches
    // the feeder's end exactly.
    EXPECT_EQ(*input.loadCentre_mi, 0.1L + 0.2L);

    // The default section is 1 mile long, so 0.25 lies inside the feeder and is kept as written.
    const FeederInput inside = ReadFeeder(WithTop("load_centre", "0.25"));
    EXPECT_EQ(*inside.loadCentre_mi, 0.25L);
    // Zero is a place of its own and comes back as a value; it must not be confused with the empty
    // optional, which stands for the end.
    const FeederInput atStart = ReadFeeder(WithTop("load_centre", "0"));
    EXPECT_EQ(*atStart.loadCentre_mi, 0);
}

TEST(FeederReader, SkipsAByteOrderMark)
{
    // These three bytes are U+FEFF in UTF-8, which some editors put at the start of a file. JSON's
    // grammar has no place for them, so they have to be passed over before parsing.
    const FeederInput input = ReadFeeder("\xEF\xBB\xBF" + DefaultFeeder().Object());
    EXPECT_EQ(input.sections.size(), 1u);
}

TEST(FeederReader, TakesTenThousandSections)
{
    std::string list = "[";
    // The comma goes in front of each section but the first, because JSON allows none after the
    // last.
    for (int i = 0; i < 10'000; ++i) list += (i > 0 ? ", " : "") + DefaultSection().Object();
    EXPECT_EQ(ReadFeeder(WithTop("sections", list + "]")).sections.size(), 10'000u);
}

// Numbers as the reader takes them: the extended value nearest the
// decimal text, the value ParseFloat gives for the same text. Halfway
// cases between extended neighbours go to the even one.
struct NumberText {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    // Pasted unquoted into a JSON object, so it must be a number by JSON's grammar: no leading
    // plus sign and no bare ".5".
    const char *text;
};

// Many rows sit where rounding turns for a 64-bit significand. Above 2^64 neighbours are 2 apart,
// so 18446744073709551617 lies halfway between 2^64 and 2^64 + 2 and goes to 2^64, the even one.
// In the same way 1 + 2^-64 goes to 1, while the row after it has a little more at the far end and
// goes up. LargestUnsigned and the row below it lie on either side of the range of a 64-bit
// unsigned integer.
const NumberText NumberTexts[] = {
    {"OneTenth", "0.1"},
    {"TableResistance", "0.306"},
    {"TableReactance", "0.584"},
    {"WholeRating", "7620"},
    {"Exponent", "2.5E2"},
    {"NegativeExponent", "1e-3"},
    {"ManyDigits", "0.30000000000000000001"},
    {"LongInteger", "123456789012345678901234567890"},
    {"LargestUnsigned", "18446744073709551615"},
    {"TwoToTheSixtyFour", "18446744073709551616"},
    {"HalfwayAboveTwoToTheSixtyFour", "18446744073709551617"},
    {"LargestSigned", "9223372036854775807"},
    {"SmallestSigned", "-9223372036854775808"},
    {"HalfwayAboveOne", "1.0000000000000000000542101086242752217003726400434970855712890625"},
    {"JustAboveHalfwayAboveOne", "1.00000000000000000005421010862427522170037264004349708557128906250000001"},
    {"NearTheLargest", "1.18973149535723176502e+4932"},
    {"SmallestNormal", "3.36210314311209350626e-4932"},
    {"Denormal", "1e-4940"},
    {"BelowTheDenormals", "1e-5000"},
    {"NegativeFraction", "-0.625"},
};

class NumberReading : public ::testing::TestWithParam<NumberText> {};

TEST_P(NumberReading, GivesTheValueParseFloatGives)
{
    const std::string text = GetParam().text;
    const FeederJson document = ParseJsonDocument("{\"v\": " + text + "}");
    // ParseFloat is the yardstick, so the table needs no expected values.
    EXPECT_EQ(FiniteNumberValue(document["v"], FieldPlace::Of("v")), ParseFloat(text, PointSeparator));
}

INSTANTIATE_TEST_SUITE_P(FeederReader, NumberReading, ::testing::ValuesIn(NumberTexts),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(FeederReader, ReadsSectionNumbersAsParseFloatDoes)
{
    // A detour through double would show in these texts: 1e-4940 would become 0, and the two long
    // ones would lose their last digits.
    for (const char *text : {"0.1", "2.5", "0.30000000000000000001", "1e-4940", "12345.678901234567890123"}) {
        SCOPED_TRACE(text);
        const FeederInput input =
            ReadFeeder(WithSection(DefaultSection().With("length", text).With("r_per_mile", text)));
        EXPECT_EQ(input.sections[0].length_mi, ParseFloat(text, PointSeparator));
        EXPECT_EQ(input.sections[0].r_ohm_per_mi, ParseFloat(text, PointSeparator));
    }
}

// The largest number a feeder holds is the largest double, as the message
// about a larger one writes it, and converts to that double.
TEST(FeederReader, HoldsNumbersUpToTheLargestDouble)
{
    constexpr double LargestDouble = std::numeric_limits<double>::max();
    const std::string_view message = TooLargeNumber;
    // The limit is cut out of the message itself: "at most " is 8 characters long, so start is the
    // number's first digit, and the number runs to the next blank. The message has to keep that
    // wording and a blank after the number.
    const std::size_t start = message.find("at most ") + 8;
    const std::string limitText(message.substr(start, message.find(' ', start) - start));
    EXPECT_EQ(limitText, "1.7976931348623157e308");
    EXPECT_EQ(ParseFloat(limitText, PointSeparator), LargestNumber);
    // The 17 digits lie slightly below the exact largest double, so in extended precision the two
    // can differ; rounding to double brings them together.
    EXPECT_EQ(static_cast<double>(LargestNumber), LargestDouble);

    const FeederInput input =
        ReadFeeder(DefaultFeeder()
                       .With("regulator", DefaultRegulator().With("set_voltage", limitText).Object())
                       .With("limits", "[-" + limitText + ", " + limitText + "]")
                       .With("sections", "[" + DefaultSection().With("length", limitText).Object() + "]")
                       .Object());
    EXPECT_EQ(input.regulator.setVoltage_V, LargestDouble);
    EXPECT_EQ(input.lowLimit_V, -LargestDouble);
    EXPECT_EQ(input.highLimit_V, LargestDouble);
    // The length is held in extended precision, so it is compared with LargestNumber, while the
    // fields above are doubles and compare with LargestDouble.
    EXPECT_EQ(input.sections[0].length_mi, LargestNumber);
}

// The offset counts bytes from 0; line and column count from 1.
struct TextPlaceRow {
    const char *name;
    std::string text;
    std::size_t offset;
    std::size_t line;
    std::size_t column;
};

const TextPlaceRow TextPlaceRows[] = {
    {"Start", "abc", 0, 1, 1},
    {"SecondLine", "ab\ncd", 4, 2, 2},
    {"JustAfterALineEnd", "ab\ncd", 3, 2, 1},
    {"AfterATwoByteCharacter", "\xC3\xA9x", 2, 1, 2},
    {"PastTheEnd", "ab", 2, 1, 3},
    {"FarPastTheEnd", "ab\n", 40, 2, 1},
    {"CarriageReturnIsACharacter", "a\r\nb", 3, 2, 1},
};

class TextPlaces : public ::testing::TestWithParam<TextPlaceRow> {};

TEST_P(TextPlaces, CountLinesAndCharacters)
{
    const TextPlace place = PlaceOfOffset(GetParam().text, GetParam().offset);
    EXPECT_EQ(place.line, GetParam().line);
    EXPECT_EQ(place.column, GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(FeederReader, TextPlaces, ::testing::ValuesIn(TextPlaceRows),
                         [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
