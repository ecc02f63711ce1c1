// ParseFloat on any bytes, under a point, a comma or a two-byte separator
// (chosen by the first byte): the text either converts or raises exactly
// the "not a valid floating point value" message with the whole text. A
// text of the valid form reads as the C library's correctly rounded
// strtold of the same number (written with "." in the "C" locale), and
// fails exactly where that overflows. The result is never infinite or NaN.

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "extended.h"
#include "fuzz_check.h"
#include "number_text.h"
#include "vantrel_error.h"

namespace {

using vantrel::Extended;
using vantrel::fuzz::Require;

constexpr std::string_view Separators[] = {".", ",", "\xC2\xB7"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of a text of the valid form, rewritten for strtold as
// "[-]digits.digitsE[-]digits"; nothing for any other text.
std::optional<std::string> CanonicalNumber(std::string_view text, std::string_view separator)
{
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    std::string number;
    if (text.starts_with('+') || text.starts_with('-')) {
        if (text.front() == '-')
            number += '-';
        text.remove_prefix(1);
    }
    std::string whole;
    std::string fraction;
    bool separatorSeen = false;
    while (!text.empty()) {
        if (IsDigit(text.front())) {
            (separatorSeen ? fraction : whole) += text.front();
            text.remove_prefix(1);
        } else if (!separatorSeen && text.starts_with(separator)) {
            separatorSeen = true;
            text.remove_prefix(separator.size());
        } else {
            break;
        }
    }
    if (whole.empty() && fraction.empty() && !separatorSeen)
        return std::nullopt;
    number += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + "e";
    if (text.starts_with('e') || text.starts_with('E')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) {
            if (text.front() == '-')
                number += '-';
            text.remove_prefix(1);
        }
        std::string exponent;
        while (!text.empty() && IsDigit(text.front())) {
            exponent += text.front();
            text.remove_prefix(1);
        }
        number += exponent.empty() ? "0" : exponent;
    } else {
        number += '0';
    }
    if (!text.empty())
        return std::nullopt;
    return number;
}

bool SameBits(Extended a, Extended b)
{
    const vantrel::ExtendedBits x = vantrel::DecomposeBits(a);
    const vantrel::ExtendedBits y = vantrel::DecomposeBits(b);
    return x.negative == y.negative && x.biasedExponent == y.biasedExponent && x.significand == y.significand;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view separator = Separators[data[0] % std::size(Separators)];
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);

    const std::optional<std::string> number = CanonicalNumber(text, separator);
    std::optional<Extended> expected;
    if (number) {
        errno = 0;
        const Extended reference = std::strtold(number->c_str(), nullptr);
        if (!(errno == ERANGE && std::isinf(reference)))
            expected = reference;
    }

    try {
        const Extended value = vantrel::ParseFloat(text, separator);
        Require(expected.has_value(), "accepted a text the rules reject or one beyond the range", text);
        Require(std::isfinite(value), "read a value that is not finite", text);
        Require(SameBits(value, *expected), "not the nearest extended value", text);
    } catch (const vantrel::VantrelError &error) {
        Require(!expected.has_value(), "rejected a valid text within the range", text);
        const std::string message = "'" + std::string(text) + "' is not a valid floating point value";
        Require(vantrel::messages::NotValidFloat(text) == message, "message not in its exact words", message);
        Require(error.Message() == message, "message other than the floating point one", error.Message());
    }
    return 0;
}
