#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "choice_names.h"
#include "extended.h"
#include "number_text.h"
#include "short_fields.h"

namespace vantrel::cli {
namespace {

// A field as the CSV reader delivers it: its bytes, then more that are
// readable but not its own (here bytes that look like digits and points,
// which a read that went past the field's end would take in).
class PaddedField {
public:
    explicit PaddedField(const std::string &text) : m_bytes(text + std::string(FieldReadAhead, '7'))
    {
        m_bytes[text.size()] = '.';
    }
    std::string_view View() const
    {
        return std::string_view(m_bytes).substr(0, m_bytes.size() - FieldReadAhead);
    }

private:
    std::string m_bytes;
};

bool SameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// What ReadShortNumber must read: one to eight digits and points, at most
// one point, at least one digit.
bool Usual(const std::string &text)
{
    if (text.empty() || text.size() > 8)
        return false;
    int points = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits >= 1;
}

std::vector<std::string> NumberTexts()
{
    // Every text of up to four characters from these, and longer ones drawn.
    const std::string alphabet = "0159.- +e/:";
    std::vector<std::string> texts = {"",         "12345678", "123456789", "1234567.", ".1234567", "99999999",
                                      "00000000", "0.000001", "9999.999",  "1.2.3",    "0x10"};
    std::vector<std::string> level = {""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> next;
        for (const std::string &text : level)
            for (const char c : alphabet) next.push_back(text + c);
        texts.insert(texts.end(), next.begin(), next.end());
        level = std::move(next);
    }
    std::mt19937 draw(5);
    const std::string digitsAndPoint = "0123456789.";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const std::size_t length = 1 + draw() % 10;
        for (std::size_t k = 0; k < length; ++k) text += digitsAndPoint[draw() % (k == 0 ? 11 : 10)];
        if (draw() % 3 == 0)
            text[draw() % length] = '.';
        texts.push_back(text);
    }
    return texts;
}

// Read at once, a field gives what the short roads of ParseFloat and
// ParseInteger give it, bit for bit; anything they would read differently is
// left to them.
TEST(ShortFields, NumbersReadAsTheShortRoadsReadThem)
{
    for (const std::string &text : NumberTexts()) {
        const PaddedField field(text);
        const ShortNumber number = ReadShortNumber(field.View());
        ASSERT_EQ(number.read, Usual(text)) << '"' << text << '"';
        if (!number.read)
            continue;
        const std::optional<Extended> decimal = ParseShortDecimal(text, '.');
        ASSERT_TRUE(decimal.has_value()) << text;
        EXPECT_TRUE(SameBits(DecimalDigitsValue(number.whole, number.decimals), *decimal)) << text;
        EXPECT_EQ(number.decimals < 0, text.find('.') == std::string::npos) << text;
        if (number.decimals < 0) {
            EXPECT_EQ(static_cast<std::int64_t>(number.whole), ParseShortInteger(text).value()) << text;
        }
    }
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string text)
{
    for (char &c : text) c = LowerAscii(c);
    return text;
}

// Where a field must be found: the listed name (its trailing blank left
// out) that it is, byte for byte or, with LetterCase::Any, but for the case
// of ASCII letters; -1 for none. A blank around the field is the general
// look-up's business.
template <std::size_t N>
int ListedPosition(const std::array<std::string_view, N> &names, const std::string &field, LetterCase letters)
{
    for (std::size_t i = 0; i < N; ++i) {
        std::string listed(names[i]);
        while (listed.back() == ' ') listed.pop_back();
        if (letters == LetterCase::Exact ? listed == field : LowerAscii(listed) == LowerAscii(field))
            return static_cast<int>(i);
    }
    return -1;
}

template <LetterCase Letters, std::size_t N>
void ExpectNamesFound(const std::array<std::string_view, N> &names, const char *list)
{
    const ShortNames<N, Letters> keyed(names);
    ASSERT_TRUE(keyed.Ready()) << list;
    for (std::size_t i = 0; i < N; ++i) {
        std::string name(names[i]);
        while (name.back() == ' ') name.pop_back();  // the list's own trailing blank
        EXPECT_EQ(keyed.Find(PaddedField(name).View()), static_cast<int>(i)) << list << ": " << name;
        // Blanks around it, a letter more or less, another list's name, the
        // whole name in upper or lower case, each character with its case
        // bit flipped (a letter's other case, or another character), or
        // replaced by the neighbours of the letters and by bytes above 0x7F
        // whose low seven bits are a letter.
        std::string upper = name;
        for (char &c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        std::vector<std::string> others = {" " + name,
                                           name + " ",
                                           name + "x",
                                           name.substr(0, name.size() - 1),
                                           name + std::string(20, 'x'),
                                           "",
                                           "copper",
                                           "8 AWG",
                                           "delta-lag",
                                           upper,
                                           LowerAscii(name)};
        for (std::size_t k = 0; k < name.size(); ++k) {
            for (const char other :
                 {static_cast<char>(name[k] ^ 0x20), '@', '[', '`', '{', '\xC1', '\xE1', '\xDA'}) {
                std::string changed = name;
                changed[k] = other;
                others.push_back(changed);
            }
        }
        for (const std::string &other : others)
            EXPECT_EQ(keyed.Find(PaddedField(other).View()), ListedPosition(names, other, Letters))
                << list << ": '" << other << "'";
    }
}

TEST(ShortFields, NamesFoundOnlyAsTheListsWriteThem)
{
    ExpectNamesFound<LetterCase::Exact>(ConductorNames, "conductors");
    ExpectNamesFound<LetterCase::Exact>(CopperSizeNames, "copper sizes");
    ExpectNamesFound<LetterCase::Exact>(AcsrSizeNames, "ACSR sizes");
    ExpectNamesFound<LetterCase::Exact>(FrequencyNames, "frequencies");
    ExpectNamesFound<LetterCase::Exact>(ConnectionNames, "connections");
}

TEST(ShortFields, NamesFoundWithLettersInEitherCase)
{
    ExpectNamesFound<LetterCase::Any>(ConductorNames, "conductors");
    ExpectNamesFound<LetterCase::Any>(CopperSizeNames, "copper sizes");
    ExpectNamesFound<LetterCase::Any>(AcsrSizeNames, "ACSR sizes");
    ExpectNamesFound<LetterCase::Any>(FrequencyNames, "frequencies");
    ExpectNamesFound<LetterCase::Any>(ConnectionNames, "connections");
}

// Every byte value in every place of the word, among random neighbours:
// each byte comes out as its own lower case, the others untouched.
TEST(ShortFields, LowerAsciiLettersByteForByte)
{
    std::mt19937_64 random(23);
    for (int value = 0; value < 256; ++value) {
        for (int place = 0; place < 8; ++place) {
            std::uint64_t word = random();
            word = (word & ~(std::uint64_t{0xFF} << (8 * place))) |
                   (static_cast<std::uint64_t>(value) << (8 * place));
            const std::uint64_t lowered = short_fields_detail::LowerAsciiLetters(word);
            for (int lane = 0; lane < 8; ++lane) {
                const auto in = static_cast<char>((word >> (8 * lane)) & 0xFF);
                const auto out = static_cast<char>((lowered >> (8 * lane)) & 0xFF);
                ASSERT_EQ(out, LowerAscii(in)) << "byte " << value << " at " << place << ", lane " << lane;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel::cli
