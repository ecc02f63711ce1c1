#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "comp_settings.h"
#include "draft_numbers.h"
#include "json_document.h"
#include "json_fields.h"
#include "json_text.h"

namespace vantrel::feeder {
namespace {

// A typed text and the token it gives in a '.' and in a ',' locale
// (nullopt: not a number there).
struct TypedNumber {
    const char *name;
    const char *typed;
    std::optional<std::string> withPoint;
    std::optional<std::string> withComma;
};

class TypedNumbers : public ::testing::TestWithParam<TypedNumber> {};

TEST_P(TypedNumbers, BecomeTheirJsonToken)
{
    EXPECT_EQ(NumberText(GetParam().typed, '.'), GetParam().withPoint) << "'.' locale";
    EXPECT_EQ(NumberText(GetParam().typed, ','), GetParam().withComma) << "',' locale";
}

TEST_P(TypedNumbers, GiveOnlyJsonNumberTokens)
{
    for (const char separator : {'.', ','}) {
        const std::optional<std::string> token = NumberText(GetParam().typed, separator);
        if (token) {
            EXPECT_TRUE(IsJsonNumber(*token)) << *token;
        }
    }
}

const std::nullopt_t None = std::nullopt;

const TypedNumber TypedNumberRows[] = {
    {"Whole", "5", "5", "5"},
    {"PlusSign", "+5", "5", "5"},
    {"MinusSign", "-5", "-5", "-5"},
    {"BarePointFirst", ".5", "0.5", "0.5"},
    {"BarePointLast", "5.", "5", "5"},
    {"UpperExponent", "1E3", "1E3", "1E3"},
    {"ExponentWithSign", "1e+03", "1e+03", "1e+03"},
    {"NegativeExponent", "2.5e-7", "2.5e-7", "2.5e-7"},
    {"PointBeforeExponent", "5.e3", "5e3", "5e3"},
    {"BlanksAround", "  0.625\t", "0.625", "0.625"},
    {"LeadingZeros", "007", "7", "7"},
    {"LeadingZerosBeforePoint", "-00.50", "-0.50", "-0.50"},
    {"ZeroAlone", "0", "0", "0"},
    {"NegativeBarePoint", "-.5e-3", "-0.5e-3", "-0.5e-3"},
    {"TrailingZerosStay", "122.000", "122.000", "122.000"},
    {"BeyondTheRangeIsStillANumber", "1e5000", "1e5000", "1e5000"},
    {"DecimalComma", "0,5", None, "0.5"},
    {"DecimalCommaBarePoint", ",5", None, "0.5"},
    {"DecimalCommaWithExponent", "1,5E3", None, "1.5E3"},
    {"GroupedThousands", "1,000.5", None, None},
    {"GroupedWithPoints", "1.000,5", None, None},
    {"TwoPoints", "1.2.3", None, None},
    {"TwoCommas", "1,2,3", None, None},
    {"Empty", "", None, None},
    {"OnlyBlanks", "   ", None, None},
    {"Letters", "abc", None, None},
    {"NumberThenLetters", "12kV", None, None},
    {"OnlyAPoint", ".", None, None},
    {"OnlyAComma", ",", None, None},
    {"OnlySign", "-", None, None},
    {"ExponentAlone", "e5", None, None},
    {"ExponentWithoutDigits", "1e", None, None},
    {"ExponentSignWithoutDigits", "1e+", None, None},
    {"TwoSigns", "--5", None, None},
    {"Hexadecimal", "0x10", None, None},
    {"Infinity", "inf", None, None},
    {"NotANumber", "nan", None, None},
    {"BlankInside", "1 000", None, None},
    {"Underscore", "1_000", None, None},
    {"FullWidthDigit", "\xEF\xBC\x95", None, None},
};
INSTANTIATE_TEST_SUITE_P(Typed, TypedNumbers, ::testing::ValuesIn(TypedNumberRows),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(JsonNumberTokens, FollowTheJsonGrammar)
{
    for (const char *token : {"0", "-0", "7", "-0.5", "1E3", "2.5e-07", "1e+300", "10"})
        EXPECT_TRUE(IsJsonNumber(token)) << token;
    for (const char *text : {"", "+5", ".5", "5.", "05", "-05", "1e", "1e+", " 5", "5 ", "-", "1.2.3", "0x1"})
        EXPECT_FALSE(IsJsonNumber(text)) << text;
}

// Expected texts from tests/feeder/draft/shortest_oracle.py, exact
// fractions rounded to the extended format step by step.
struct ShortestText {
    const char *name;
    Extended value;
    const char *text;
};

class ShortestTexts : public ::testing::TestWithParam<ShortestText> {};

TEST_P(ShortestTexts, AreTheOraclesAndReadBackExactly)
{
    const std::string text = ShortestNumberText(GetParam().value);
    EXPECT_EQ(text, GetParam().text);
    // The engine's reading of a number: integers exactly, others by its lexer.
    const Extended value = FiniteNumberValue(ParseJsonDocument(text), FieldPlace::Of("value"));
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

const ShortestText ShortestTextRows[] = {
    {"OneTenth", 0.1L, "0.1"},
    {"OneThird", 1.0L / 3, "0.33333333333333333334"},
    {"TwoThirds", 2.0L / 3, "0.6666666666666666667"},
    {"Acsr336At50Hz", ReactanceAt50Hz(0.584L), "0.48666666666666666668"},
    {"Copper1000McmAt50Hz", ReactanceAt50Hz(0.449L), "0.37416666666666666664"},
    {"Largest", std::numeric_limits<Extended>::max(), "1.189731495357231765e+4932"},
    {"SmallestSubnormal", std::numeric_limits<Extended>::denorm_min(), "4e-4951"},
    {"TwoToThe64", 18446744073709551616.0L, "18446744073709551616"},
    {"Hundred", 100, "100"},
    {"Rating", 7620, "7620"},
    {"Negative", -2.5L, "-2.5"},
    {"Zero", 0, "0"},
    {"NegativeZero", -0.0L, "-0.0"},
    {"LastPlainLarge", 1e20L, "100000000000000000000"},
    {"FirstExponentLarge", 1e21L, "1e+21"},
    {"LastPlainSmall", 0.000001L, "0.000001"},
    {"FirstExponentSmall", 1.5e-7L, "1.5e-7"},
    {"WholeAndFraction", 123456.789L, "123456.789"},
};
INSTANTIATE_TEST_SUITE_P(Values, ShortestTexts, ::testing::ValuesIn(ShortestTextRows),
                         [](const auto &row) { return std::string(row.param.name); });

// Values spread over the whole extended range, every significand pattern
// likely, each written and read back by the engine's own JSON reader.
TEST(ShortestTexts, ReadBackExactlyAcrossTheRange)
{
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Every fourth value a whole number from 2^63 to 2^64, written out
        // in full digits: the reader takes the positive ones as integers.
        ExtendedBits bits;
        bits.negative = (random() & 1) != 0;
        bits.biasedExponent = static_cast<std::uint16_t>(i % 4 == 0 ? 0x3FFF + 63 : 1 + random() % 0x7FFE);
        bits.significand = random() | (std::uint64_t{1} << 63);
        const Extended value = ComposeBits(bits);
        const std::string text = ShortestNumberText(value);
        ASSERT_TRUE(IsJsonNumber(text)) << text;
        ASSERT_EQ(FiniteNumberValue(ParseJsonDocument(text), FieldPlace::Of("value")), value) << text;
    }
}

TEST(NumberJsonTexts, WriteIntegersAsIntegers)
{
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("7")), "7");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("-12")), "-12");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("18446744073709551615")), "18446744073709551615");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("-9223372036854775808")), "-9223372036854775808");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("1.0")), "1");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("0.6250")), "0.625");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("-0.0")), "-0.0");
    EXPECT_EQ(NumberJsonText(ParseJsonDocument("1E300")), "1e+300");
}

TEST(JsonTexts, KeepEveryValueInTheFilesLayout)
{
    EXPECT_EQ(JsonText(ParseJsonDocument(R"({"b":"x","a":[1,2.50,true,null,{}],"c":{"d":[]}})")),
              R"({"a": [1, 2.5, true, null, {}], "b": "x", "c": {"d": []}})");
    EXPECT_EQ(JsonText(ParseJsonDocument(R"("say \"hi\"\t\u00e9")")), "\"say \\\"hi\\\"\\t\xC3\xA9\"");
}

}  // namespace
}  // namespace vantrel::feeder
