/*
 * Feeds typed text to the range checks of the current, primary voltage, secondary voltage and line
 * length fields. One table drives two tests: the first runs the whole check and compares the
 * warning and the replacement text, the second parses the same text and asks the yes-or-no range
 * functions, so both routes are held to the same limits. A second table holds text that cannot be
 * converted, where the check must throw before it warns or touches the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_checks.h"
#include "number_text.h"
#include "vantrel_error.h"

namespace vantrel {
namespace {

// An edit field and a warning box that log what happens to them.
struct RecordingEdit : CheckedEdit, WarningBox {
    // One object plays both the field and the warning box, so a single log shows the order between
    // the two.
    std::string text;
    std::vector<std::string> log;

    std::string Text() const override { return text; }
    void SetText(const std::string &t) override
    {
        log.push_back("text=" + t);
        text = t;
    }
    // Records what the field shows at the moment of the warning, which proves that the text is
    // replaced only after the message and not before it.
    void ShowWarning(const std::string &message) override { log.push_back("warning (field shows '" + text + "'): " + message); }
};

// One typed text and its outcome. The replacement is read only when there is a warning, so passing
// rows leave both as nullptr.
struct CheckCase {
    const char *name;
    CheckedField field;
    const char *separator;
    const char *typed;
    const char *warning;  // nullptr: passes unchanged
    const char *replacement;
};

constexpr auto Ct = CheckedField::CtPrimary;
constexpr auto Vp = CheckedField::VoltPrimary;
constexpr auto Vs = CheckedField::VoltSecondary;
constexpr auto Len = CheckedField::LineLength;

class FieldChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FieldChecks, WarnThenReplace)
{
    const CheckCase &c = GetParam();
    RecordingEdit edit;
    edit.text = c.typed;
    RunFieldCheck(c.field, edit, edit, c.separator);
    // A passing check must not even write the same value back: "  +0200" keeps its blanks, sign
    // and zeros instead of becoming "200".
    if (!c.warning) {
        EXPECT_TRUE(edit.log.empty());
        EXPECT_EQ(edit.text, c.typed);
        return;
    }
    // Exactly two entries are allowed, the warning while the typed text still shows and then a
    // single replacement.
    const std::vector<std::string> expected = {
        std::string("warning (field shows '") + c.typed + "'): " + c.warning,
        std::string("text=") + c.replacement};
    EXPECT_EQ(edit.log, expected);
}

// The yes-or-no checks decide as the checks that form the message.
TEST_P(FieldChecks, WithinRangeExactlyWhenNoWarning)
{
    const CheckCase &c = GetParam();
    // Line length is parsed as a floating point number with the case's separator, the three
    // ratings as integers without one. The table must hold only convertible text, because a parse
    // error here would end the test with an exception.
    const bool within = c.field == Len ? LineLengthWithinRange(ParseFloat(c.typed, c.separator))
                                       : RatingWithinRange(c.field, ParseInteger(c.typed));
    EXPECT_EQ(within, c.warning == nullptr);
}

// Both ends of each rating range pass: 50 to 1665, 2500 to 19900 and 106 to 134. A rating outside
// is replaced by the nearer limit, so 49 becomes "50". A length must be above zero and may be 100
// itself; 0.001 passes although the replacement for zero is 0.1. That replacement follows the
// separator, giving "0,1" under a comma. A lone separator and "-0" both count as zero, and "$C8"
// is hexadecimal for 200.
INSTANTIATE_TEST_SUITE_P(
    Limits, FieldChecks,
    ::testing::Values(
        CheckCase{"CurrentLowest", Ct, ".", "50", nullptr, nullptr},
        CheckCase{"CurrentHighest", Ct, ".", "1665", nullptr, nullptr},
        CheckCase{"CurrentBelow", Ct, ".", "49", "Minimum current rating is 50A.", "50"},
        CheckCase{"CurrentAbove", Ct, ".", "1666", "Maximum current rating is 1665A.", "1665"},
        CheckCase{"CurrentZero", Ct, ".", "0", "Minimum current rating is 50A.", "50"},
        CheckCase{"CurrentNegative", Ct, ".", "-5", "Minimum current rating is 50A.", "50"},
        CheckCase{"CurrentBlanksSignZerosKept", Ct, ".", "  +0200", nullptr, nullptr},
        CheckCase{"CurrentHexKept", Ct, ".", "$C8", nullptr, nullptr},
        CheckCase{"PrimaryLowest", Vp, ".", "2500", nullptr, nullptr},
        CheckCase{"PrimaryHighest", Vp, ".", "19900", nullptr, nullptr},
        CheckCase{"PrimaryBelow", Vp, ".", "2499", "Minimum primary voltage rating is 2500V.", "2500"},
        CheckCase{"PrimaryAbove", Vp, ".", "19901", "Maximum primary voltage rating is 19900V.", "19900"},
        CheckCase{"SecondaryLowest", Vs, ".", "106", nullptr, nullptr},
        CheckCase{"SecondaryHighest", Vs, ".", "134", nullptr, nullptr},
        CheckCase{"SecondaryBelow", Vs, ".", "105", "Minimum secondary voltage rating is 106 V.", "106"},
        CheckCase{"SecondaryAbove", Vs, ".", "135", "Maximum secondary voltage rating is 134 V.", "134"},
        CheckCase{"LengthStartingText", Len, ".", "0.100", nullptr, nullptr},
        CheckCase{"LengthHighest", Len, ".", "100", nullptr, nullptr},
        CheckCase{"LengthTiny", Len, ".", "0.001", nullptr, nullptr},
        CheckCase{"LengthBlanksKept", Len, ".", " 2 ", nullptr, nullptr},
        CheckCase{"LengthZero", Len, ".", "0", "Line length must be greater than zero.", "0.1"},
        CheckCase{"LengthNegativeZero", Len, ".", "-0", "Line length must be greater than zero.", "0.1"},
        CheckCase{"LengthNegative", Len, ".", "-1", "Line length must be greater than zero.", "0.1"},
        CheckCase{"LengthLoneSeparator", Len, ".", ".", "Line length must be greater than zero.", "0.1"},
        CheckCase{"LengthAbove", Len, ".", "100.1", "Line length must be less than 100.", "100"},
        CheckCase{"LengthExponent", Len, ".", "1e3", "Line length must be less than 100.", "100"},
        CheckCase{"CommaLengthPasses", Len, ",", "0,100", nullptr, nullptr},
        CheckCase{"CommaLengthZero", Len, ",", "0", "Line length must be greater than zero.", "0,1"},
        CheckCase{"CommaLengthAbove", Len, ",", "100,5", "Line length must be less than 100.", "100"}),
    [](const auto &row) { return std::string(row.param.name); });

struct ConversionCase {
    const char *name;
    CheckedField field;
    const char *separator;
    const char *typed;
    const char *message;
};

class FieldCheckConversions : public ::testing::TestWithParam<ConversionCase> {};

// Text that is no number must surface as a VantrelError with the exact message, leaving the log
// empty and the typed text in place.
TEST_P(FieldCheckConversions, StopWithTheFieldUntouched)
{
    const ConversionCase &c = GetParam();
    RecordingEdit edit;
    edit.text = c.typed;
    try {
        RunFieldCheck(c.field, edit, edit, c.separator);
        // FAIL returns from the test at once, so the checks after the catch run only when the
        // error was thrown.
        FAIL() << "no error";
    } catch (const VantrelError &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(edit.log.empty());
    EXPECT_EQ(edit.text, c.typed);
}

// Integers accept leading blanks but no trailing one, so "7200 " fails here, while the length " 2
// " passes in the table above. 2147483648 is one more than a signed 32-bit integer holds. Under a
// comma separator the point in "0.100" makes the text invalid.
INSTANTIATE_TEST_SUITE_P(
    Errors, FieldCheckConversions,
    ::testing::Values(
        ConversionCase{"EmptyRating", Ct, ".", "", "'' is not a valid integer value"},
        ConversionCase{"FractionalRating", Ct, ".", "200.5", "'200.5' is not a valid integer value"},
        ConversionCase{"TrailingBlank", Vp, ".", "7200 ", "'7200 ' is not a valid integer value"},
        ConversionCase{"BeyondInt32", Vs, ".", "2147483648", "'2147483648' is not a valid integer value"},
        ConversionCase{"LettersInLength", Len, ".", "abc", "'abc' is not a valid floating point value"},
        ConversionCase{"PointUnderCommaLocale", Len, ",", "0.100", "'0.100' is not a valid floating point value"},
        ConversionCase{"EmptyLength", Len, ".", "", "'' is not a valid floating point value"}),
    [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel
