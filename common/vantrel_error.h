#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel {

// The one error type of the core. Its message is the final text the user
// sees, before the error box's period rule (WithErrorPeriod) is applied.
// Front ends catch it in exactly one place each and show Message(): a
// message quotes the user's text whole, and what() would end it at the
// first NUL character that text may hold.
class VantrelError : public std::runtime_error {
public:
    explicit VantrelError(const std::string &message) : std::runtime_error(message), m_message(message) {}
    const std::string &Message() const noexcept { return m_message; }

private:
    std::string m_message;
};

namespace messages {
inline constexpr std::string_view InvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view Overflow = "Floating point overflow";
inline constexpr std::string_view SpacingNotPositive = "Conductor spacing must be greater than zero.";

// "'abc' is not a valid integer value": the whole text, blanks included.
std::string NotValidInteger(std::string_view text);
// "'abc' is not a valid floating point value".
std::string NotValidFloat(std::string_view text);
}  // namespace messages

// The error box shows a message with a period appended when the message is
// not empty and its last character's code is above '.':
//   "Floating point overflow" -> "Floating point overflow."
//   "Must be above zero."     -> unchanged
//   "'' is not valid )"       -> unchanged (')' is below '.')
//   ""                        -> ""
std::string WithErrorPeriod(std::string_view message);

}  // namespace vantrel
