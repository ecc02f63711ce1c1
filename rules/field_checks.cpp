/*
 * Decides whether a typed field's text lies within its range and, if not, supplies the warning and
 * the replacement text. CheckFieldText sends the line length to a floating-point check and the
 * ratings to a whole-number one, while RunFieldCheck applies the outcome to an edit field and a
 * warning box. Both bounds of a rating are themselves accepted, so a replacement passes when it is
 * checked again.
 */
#include "field_checks.h"

#include <cstdint>
#include <stdexcept>

#include "extended.h"
#include "number_text.h"

namespace vantrel {

namespace {

struct RatingMessages {
    const char *low;
    const char *high;
};

RatingMessages MessagesOf(CheckedField field)
{
    switch (field) {
    case CheckedField::CtPrimary:
        return {"Minimum current rating is 50A.", "Maximum current rating is 1665A."};
    case CheckedField::VoltPrimary:
        return {"Minimum primary voltage rating is 2500V.", "Maximum primary voltage rating is 19900V."};
    case CheckedField::VoltSecondary:
        return {"Minimum secondary voltage rating is 106 V.", "Maximum secondary voltage rating is 134 V."};
    case CheckedField::LineLength:
        break;
    }
    throw std::invalid_argument("the line length is not a whole-number rating");
}

std::optional<RangeViolation> CheckLineLength(std::string_view text, std::string_view separator)
{
    const Extended miles = ParseFloat(text, separator);
    // -0 compares equal to 0 and so counts as zero.
    if (miles <= 0)
        return RangeViolation{"Line length must be greater than zero.", FormatGeneral(0.1L, separator)};
    if (miles > LongestLine)
        return RangeViolation{"Line length must be less than 100.", FormatGeneral(LongestLine, separator)};
    return std::nullopt;
}

}  // namespace

std::optional<RangeViolation> CheckFieldText(CheckedField field, std::string_view text, std::string_view separator)
{
    // This branch must come first, because RangeOf and MessagesOf both throw for the line length.
    if (field == CheckedField::LineLength)
        return CheckLineLength(text, separator);

    const RatingRange range = RangeOf(field);
    // The conversion runs before the range test, so a number too large for 32 bits, such as
    // "3000000000", raises the conversion error instead of giving the maximum-rating message.
    const std::int32_t value = ParseInteger(text);
    if (value < range.lowest)
        return RangeViolation{MessagesOf(field).low, FormatInteger(range.lowest)};
    if (value > range.highest)
        return RangeViolation{MessagesOf(field).high, FormatInteger(range.highest)};
    return std::nullopt;
}

void RunFieldCheck(CheckedField field, CheckedEdit &edit, WarningBox &warning, std::string_view separator)
{
    const std::optional<RangeViolation> violation = CheckFieldText(field, edit.Text(), separator);
    if (!violation)
        return;
    // The field keeps the rejected text while the box is up.
    warning.ShowWarning(violation->message);
    edit.SetText(violation->replacement);
}

}  // namespace vantrel
