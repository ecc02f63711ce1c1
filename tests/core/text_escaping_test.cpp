#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>

#include "text_escaping.h"

namespace vantrel {
namespace {

std::string Csv(std::string_view field)
{
    std::string out;
    AppendCsvField(out, field);
    return out;
}

std::string Json(std::string_view text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

TEST(CsvField, QuotedOnlyWhenNeeded)
{
    EXPECT_EQ(Csv("0.0685"), "0.0685");
    EXPECT_EQ(Csv(""), "");
    EXPECT_EQ(Csv("r = 0.069 ohms/mi; k = 6.67"), "r = 0.069 ohms/mi; k = 6.67");
    EXPECT_EQ(Csv(" padded "), " padded ");
    EXPECT_EQ(Csv("'1,5' is not a valid integer value."), "\"'1,5' is not a valid integer value.\"");
    EXPECT_EQ(Csv("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(Csv("\""), "\"\"\"\"");
    EXPECT_EQ(Csv("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(Csv("cr\ronly"), "\"cr\ronly\"");
    EXPECT_EQ(Csv("caf\xE9"), "caf\xE9");  // bytes pass through as given
}

TEST(JsonString, Escapes)
{
    EXPECT_EQ(Json(""), "\"\"");
    EXPECT_EQ(Json("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(Json("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\"");
    EXPECT_EQ(Json(std::string_view("\0\x01\x1f", 3)), "\"\\u0000\\u0001\\u001f\"");
    EXPECT_EQ(Json("/\x7f"), "\"/\x7f\"");
    EXPECT_EQ(Json("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
              "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"");
}

struct InvalidUtf8 {
    const char *name;
    std::string bytes;
    std::string escaped;  // without the surrounding quotes
};

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

class JsonStringInvalidUtf8 : public testing::TestWithParam<InvalidUtf8> {};

TEST_P(JsonStringInvalidUtf8, EachBadByteBecomesAReplacementCharacter)
{
    const std::string out = Json(GetParam().bytes);
    EXPECT_EQ(out, "\"" + GetParam().escaped + "\"");
    // An independent parser must accept it and give the same text back.
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonStringInvalidUtf8,
                         testing::Values(InvalidUtf8{"Latin1", "caf\xE9", "caf" + R},
                                         InvalidUtf8{"LoneContinuation",
                                                     "a\x80"
                                                     "b",
                                                     "a" + R + "b"},
                                         InvalidUtf8{"OverlongTwoBytes", "\xC0\xAF", R + R},
                                         InvalidUtf8{"OverlongThreeBytes", "\xE0\x80\xAF", R + R + R},
                                         InvalidUtf8{"OverlongFourBytes", "\xF0\x80\x80\xAF", R + R + R + R},
                                         InvalidUtf8{"Surrogate", "\xED\xA0\x80", R + R + R},
                                         InvalidUtf8{"AboveUnicode", "\xF4\x90\x80\x80", R + R + R + R},
                                         InvalidUtf8{"NeverALead", "\xF5\xFF", R + R},
                                         InvalidUtf8{"CutShortAtTheEnd", "x\xE2\x82", "x" + R + R},
                                         InvalidUtf8{"CutShortBeforeAscii", "\xE2\x82x", R + R + "x"},
                                         InvalidUtf8{"HighestValid", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}),
                         [](const testing::TestParamInfo<InvalidUtf8> &row) { return row.param.name; });

TEST(JsonString, EveryAsciiCharacterRoundTrips)
{
    std::string all;
    for (int c = 0; c < 0x80; ++c) all += static_cast<char>(c);
    EXPECT_EQ(nlohmann::json::parse(Json(all)).get<std::string>(), all);
}

std::string Number(double value)
{
    std::string out;
    AppendJsonNumber(out, value);
    return out;
}

TEST(JsonNumber, ShortestFormThatReadsBack)
{
    EXPECT_EQ(Number(0.1), "0.1");
    EXPECT_EQ(Number(122.0), "122");
    EXPECT_EQ(Number(-0.0), "-0");
    EXPECT_EQ(Number(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(Number(1e-7), "1e-07");
    EXPECT_EQ(Number(std::numeric_limits<double>::max()), "1.7976931348623157e+308");
    EXPECT_EQ(Number(std::numeric_limits<double>::denorm_min()), "5e-324");
    EXPECT_THROW(Number(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW(Number(std::nan("")), std::invalid_argument);

    // Read back by an independent JSON reader, every value is itself.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 10000; ++i) {
        double value;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        EXPECT_EQ(nlohmann::json::parse(Number(value)).get<double>(), value) << Number(value);
    }
}

std::string Xml(std::string_view text)
{
    std::string out;
    AppendXmlText(out, text);
    return out;
}

TEST(XmlText, EscapesMarkupAndKeepsWhitespaceInAttributes)
{
    EXPECT_EQ(Xml("R & X <24>"), "R &amp; X &lt;24&gt;");
    EXPECT_EQ(Xml("say \"hi\" 'there'"), "say &quot;hi&quot; &apos;there&apos;");
    EXPECT_EQ(Xml("a\tb\nc\rd"), "a&#9;b&#10;c&#13;d");
    EXPECT_EQ(Xml("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(Xml("/\x7f"), "/\x7f");
}

// What XML 1.0 cannot hold at all becomes U+FFFD, one for each bad byte
// or forbidden character, so the document always parses.
TEST(XmlText, ReplacesWhatXmlCannotHold)
{
    EXPECT_EQ(Xml(std::string_view("\0\x01\x1f", 3)), R + R + R);
    EXPECT_EQ(Xml("caf\xE9"), "caf" + R);
    EXPECT_EQ(Xml("\xEF\xBF\xBE\xEF\xBF\xBF"), R + R);  // U+FFFE, U+FFFF
    EXPECT_EQ(Xml("\xEF\xBF\xBD"), R);                  // U+FFFD itself is fine
    EXPECT_EQ(Xml("\xED\xA0\x80"), R + R + R);          // a surrogate, byte by byte
}

}  // namespace
}  // namespace vantrel
