/*
 * Turns a field into a signed 32-bit integer, decimal or hexadecimal, or throws VantrelError with
 * the whole field in its message. ParseShortInteger gets the first try, and what it declines is
 * scanned here: leading spaces go, a prefix picks the base, and the range is checked after each
 * digit. Trailing spaces are not skipped in this scan, so one after the digits is rejected.
 */
#include <string>

#include "number_text.h"
#include "vantrel_error.h"

namespace vantrel {

namespace {

constexpr std::uint64_t MaxMagnitude = 2147483648u;  // |INT32_MIN|
constexpr std::uint64_t MaxPattern = 0xFFFFFFFFu;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void Reject(std::string_view text)
{
    throw VantrelError(messages::NotValidInteger(text));
}

}  // namespace

std::int32_t ParseInteger(std::string_view text)
{
    // The usual field needs none of the checks below.
    if (const std::optional<std::int32_t> value = ParseShortInteger(text))
        return *value;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::string_view rest = text.substr(pos);

    // 0 means decimal. A sign is looked for only there, so "-$10" fails at the '$'.
    std::size_t hexStart = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        hexStart = 1;
    else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        hexStart = 2;

    if (hexStart != 0) {
        if (rest.size() == hexStart)
            Reject(text);
        std::uint64_t pattern = 0;
        for (std::size_t i = hexStart; i < rest.size(); ++i) {
            const int digit = HexDigitValue(rest[i]);
            if (digit < 0)
                Reject(text);
            // Leading zeros may run on for ever; only the value is bounded.
            pattern = pattern * 16 + static_cast<std::uint64_t>(digit);
            // Checked per digit, so the next multiplication starts from at most 32 bits and cannot
            // wrap.
            if (pattern > MaxPattern)
                Reject(text);
        }
        // The digits are a bit pattern: "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    }

    std::size_t i = 0;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    }
    if (i == rest.size())
        Reject(text);
    std::uint64_t magnitude = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c < '0' || c > '9')
            Reject(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > MaxMagnitude)
            Reject(text);
    }
    if (!negative && magnitude == MaxMagnitude)
        Reject(text);
    // 2147483648 has no positive int32_t, so the negation is done in 64 bits.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace vantrel
