#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "extended.h"

namespace vantrel {

// The four typed fields whose values are range-checked when the focus
// leaves them (and, for the line length, also when it enters).
enum class CheckedField { CtPrimary, VoltPrimary, VoltSecondary, LineLength };

// What to tell the user and what to put into the field instead.
struct RangeViolation {
    std::string message;      // shown unchanged in the warning box
    std::string replacement;  // the field's whole new text
};

// Checks one field's text against its range. The ratings convert with
// ParseInteger, the line length with ParseFloat; a text that does not
// convert raises that conversion's VantrelError.
//   (CtPrimary, "49")        -> "Minimum current rating is 50A." / "50"
//   (CtPrimary, "1666")      -> "Maximum current rating is 1665A." / "1665"
//   (VoltPrimary, " 7200")   -> passes
//   (VoltSecondary, "135")   -> "Maximum secondary voltage rating is 134 V." / "134"
//   (LineLength, "0", ",")   -> "Line length must be greater than zero." / "0,1"
//   (LineLength, "1e3", ".") -> "Line length must be less than 100." / "100"
//   (CtPrimary, "200.5")     -> raises "'200.5' is not a valid integer value"
std::optional<RangeViolation> CheckFieldText(CheckedField field, std::string_view text,
                                             std::string_view separator);

// The ranges the checks hold the fields to (the ratings' are also their
// fields' hints).
struct RatingRange {
    std::int32_t lowest;
    std::int32_t highest;
};
inline constexpr RatingRange CtPrimaryRange = {50, 1665};       // amperes
inline constexpr RatingRange VoltPrimaryRange = {2500, 19900};  // volts
inline constexpr RatingRange VoltSecondaryRange = {106, 134};   // volts
inline constexpr Extended LongestLine = 100;                    // miles; the shortest is above 0

// A rating field's range. The line length has none of whole numbers and
// raises std::invalid_argument.
inline RatingRange RangeOf(CheckedField field)
{
    switch (field) {
        case CheckedField::CtPrimary:
            return CtPrimaryRange;
        case CheckedField::VoltPrimary:
            return VoltPrimaryRange;
        case CheckedField::VoltSecondary:
            return VoltSecondaryRange;
        case CheckedField::LineLength:
            break;
    }
    throw std::invalid_argument("the line length is not a whole-number rating");
}

// Whether a value that converted passes its field's check, for a caller
// that only needs to know (CheckFieldText forms the message as well):
//   (CtPrimary, 49) -> false   (CtPrimary, 200) -> true   (VoltPrimary, 19900) -> true
//   line length 0 -> false   0.1 -> true   100 -> true   100.5 -> false
// RatingWithinRange for the line length raises std::invalid_argument.
inline bool RatingWithinRange(CheckedField field, std::int32_t value)
{
    const RatingRange range = RangeOf(field);
    return value >= range.lowest && value <= range.highest;
}

inline bool LineLengthWithinRange(Extended miles)
{
    // As CheckFieldText decides: neither at most zero nor above the longest.
    return !(miles <= 0) && !(miles > LongestLine);
}

// The edit field a check works on, and the warning box it may show.
class CheckedEdit {
public:
    virtual ~CheckedEdit() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string &text) = 0;
};

class WarningBox {
public:
    virtual ~WarningBox() = default;
    // Modal: returns once the user has closed the box.
    virtual void ShowWarning(const std::string &message) = 0;
};

// The whole check as the window runs it: read the text, and on a range
// violation show the warning, then (once it is closed) replace the text.
// A text that passes is never rewritten. Conversion errors propagate with
// the field untouched and no box shown.
void RunFieldCheck(CheckedField field, CheckedEdit &edit, WarningBox &warning, std::string_view separator);

}  // namespace vantrel
