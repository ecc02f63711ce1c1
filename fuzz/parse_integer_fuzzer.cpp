// ParseInteger on any bytes: the text either converts to the value an
// independent reading of the integer rules gives, or raises exactly the
// "not a valid integer value" message with the whole text; and a value
// written back with FormatInteger reads as the same value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "number_text.h"
#include "vantrel_error.h"

namespace {

using vantrel::fuzz::Require;

int DigitValue(char c, int base)
{
    int value = 99;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The value of a run of digits, or nothing when it is empty, holds another
// character or exceeds `limit`.
std::optional<std::uint64_t> RunValue(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ReferenceValue(std::string_view text)
{
    const std::size_t blanks = text.find_first_not_of(' ');
    if (blanks == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(blanks);

    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            const auto pattern = RunValue(rest.substr(prefix.size()), 16, 0xFFFFFFFFu);
            if (!pattern)
                return std::nullopt;
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*pattern));
        }
    }
    const bool negative = rest.starts_with('-');
    const std::string_view digits = rest.starts_with('-') || rest.starts_with('+') ? rest.substr(1) : rest;
    const auto magnitude = RunValue(digits, 10, negative ? 2147483648u : 2147483647u);
    if (!magnitude)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                              : static_cast<std::int64_t>(*magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> expected = ReferenceValue(text);
    try {
        const std::int32_t value = vantrel::ParseInteger(text);
        Require(expected.has_value(), "accepted a text the rules reject", text);
        Require(value == *expected, "read a value other than the text's", text);
        Require(vantrel::ParseInteger(vantrel::FormatInteger(value)) == value, "whole number does not read back");
    } catch (const vantrel::VantrelError &error) {
        Require(!expected.has_value(), "rejected a valid text", text);
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        Require(vantrel::messages::NotValidInteger(text) == message, "message not in its exact words", message);
        Require(error.Message() == message, "message other than the integer one", error.Message());
    }
    return 0;
}
