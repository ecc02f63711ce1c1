#include "field_checks.h"

#include <cstdint>
#include <stdexcept>

#include "extended.h"
#include "number_text.h"

namespace vantrel {

namespace {

struct RatingLimits {
    std::int32_t lowest;
    std::int32_t highest;
    const char *lowMessage;
    const char *highMessage;
};

// The three ranges are also the hints of their fields.
RatingLimits LimitsOf(CheckedField field)
{
    switch (field) {
    case CheckedField::CtPrimary:
        return {50, 1665, "Minimum current rating is 50A.", "Maximum current rating is 1665A."};
    case CheckedField::VoltPrimary:
        return {2500, 19900, "Minimum primary voltage rating is 2500V.", "Maximum primary voltage rating is 19900V."};
    case CheckedField::VoltSecondary:
        return {106, 134, "Minimum secondary voltage rating is 106 V.", "Maximum secondary voltage rating is 134 V."};
    case CheckedField::LineLength:
        break;
    }
    throw std::invalid_argument("the line length is not a whole-number rating");
}

constexpr Extended LongestLine = 100;  // miles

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
    if (field == CheckedField::LineLength)
        return CheckLineLength(text, separator);

    const RatingLimits limits = LimitsOf(field);
    const std::int32_t value = ParseInteger(text);
    if (value < limits.lowest)
        return RangeViolation{limits.lowMessage, FormatInteger(limits.lowest)};
    if (value > limits.highest)
        return RangeViolation{limits.highMessage, FormatInteger(limits.highest)};
    return std::nullopt;
}

bool RatingWithinRange(CheckedField field, std::int32_t value)
{
    const RatingLimits limits = LimitsOf(field);
    return value >= limits.lowest && value <= limits.highest;
}

bool LineLengthWithinRange(Extended miles)
{
    // As CheckLineLength decides: neither at most zero nor above the longest.
    return !(miles <= 0) && !(miles > LongestLine);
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
