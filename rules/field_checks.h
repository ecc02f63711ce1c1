#pragma once

#include <cstdint>
#include <optional>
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

// Whether a value that converted passes its field's check, for a caller
// that only needs to know (CheckFieldText forms the message as well):
//   (CtPrimary, 49) -> false   (CtPrimary, 200) -> true   (VoltPrimary, 19900) -> true
//   line length 0 -> false   0.1 -> true   100 -> true   100.5 -> false
// RatingWithinRange for the line length raises std::invalid_argument.
bool RatingWithinRange(CheckedField field, std::int32_t value);
bool LineLengthWithinRange(Extended miles);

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
