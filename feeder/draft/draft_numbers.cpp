#include "draft_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantrel::feeder {

namespace {

// Plain notation from 1e-6 up to below 1e21, as JavaScript writes numbers:
// the usual ratings and lengths never get an exponent.
constexpr int LowestPlainExponent = -6;
constexpr int HighestPlainExponent = 20;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t DigitsFrom(std::string_view text, std::size_t position)
{
    std::size_t end = position;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - position;
}

}  // namespace

std::optional<std::string> NumberText(std::string_view typed, char localeSeparator)
{
    const std::string_view text = TrimBlanks(typed);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';

    const std::size_t wholeDigits = DigitsFrom(text, at);
    std::string_view whole = text.substr(at, wholeDigits);
    at += wholeDigits;

    std::string_view fraction;
    if (at < text.size() && (text[at] == '.' || text[at] == localeSeparator)) {
        ++at;
        const std::size_t fractionDigits = DigitsFrom(text, at);
        fraction = text.substr(at, fractionDigits);
        at += fractionDigits;
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    std::string_view exponent;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t start = at++;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponentDigits = DigitsFrom(text, at);
        if (exponentDigits == 0)
            return std::nullopt;
        at += exponentDigits;
        exponent = text.substr(start, at - start);
    }
    if (at != text.size())
        return std::nullopt;

    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    std::string token = negative ? "-" : "";
    token += whole.empty() ? std::string_view("0") : whole;
    if (!fraction.empty()) {
        token += '.';
        token += fraction;
    }
    token += exponent;
    return token;
}

bool IsJsonNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    const std::size_t whole = DigitsFrom(text, at);
    if (whole == 0 || (whole > 1 && text[at] == '0'))
        return false;
    at += whole;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fraction = DigitsFrom(text, at);
        if (fraction == 0)
            return false;
        at += fraction;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponent = DigitsFrom(text, at);
        if (exponent == 0)
            return false;
        at += exponent;
    }
    return at == text.size();
}

std::string ShortestNumberText(Extended value)
{
    if (!std::isfinite(value))
        return "null";
    if (value == 0)
        // "-0" would be read as the integer 0 and lose the sign.
        return std::signbit(value) ? "-0.0" : "0";

    // libstdc++'s shortest scientific form, "d.ddde+XX", gives the digits
    // and the exponent; the notation is chosen here.
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (IsDigit(c))
            digits += c;
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = std::signbit(value) ? "-" : "";
    if (exponent < LowestPlainExponent || exponent > HighestPlainExponent) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
        return text;
    }
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        text += digits;
        text.append(wholeDigits - digits.size(), '0');
        return text;
    }
    text.append(digits, 0, wholeDigits);
    text += '.';
    text.append(digits, wholeDigits);
    return text;
}

}  // namespace vantrel::feeder
