#include <algorithm>

#include "decimal_digits.h"
#include "number_text.h"
#include "number_text_builder.h"

namespace vantrel {

namespace {

constexpr int LowestPrecision = 2;
constexpr int HighestPrecision = DecimalDigitCount;
constexpr int MostDecimalsWritten = DecimalDigitCount;

// Inlined into each caller, so that the builder's count lives in a register
// rather than being read back after every character written.
[[gnu::always_inline]] inline void BuildFixed(NumberTextBuilder &text, const DecimalDigits &decimal,
                                              int precision, int decimals)
{
    if (decimal.kind == ValueClass::Infinite || decimal.kind == ValueClass::NotANumber) {
        for (const char c : NonFiniteText(decimal)) text.Put(c);
        return;
    }
    precision = std::clamp(precision, LowestPrecision, HighestPrecision);

    char chars[DigitBufferSize] = {};
    int count = 0;
    std::int64_t exponent = 0;
    if (decimal.kind == ValueClass::Finite) {
        WriteDigitChars(decimal.digits, chars);
        count = DecimalDigitCount;
        exponent = decimal.exponent;
    }

    // Wide arithmetic: decimals may be any int.
    std::int64_t cut = exponent + decimals;
    if (cut < 0) {
        count = 0;
        exponent = 0;
    } else {
        cut = std::min<std::int64_t>(cut, precision);
        if (cut < DecimalDigitCount) {
            const int kept = static_cast<int>(cut);
            const int next = kept < count ? chars[kept] - '0' : 0;
            // Whether the cut rounds up follows no pattern from value to
            // value; only a carry past the last kept digit takes a branch.
            const bool up = next >= 5;
            const int last = kept > 0 ? kept - 1 : 0;
            if (up & ((kept == 0) | (chars[last] == '9'))) {
                // The carry's zeros stay: only the cut below 5 drops them.
                count = kept;
                int i = kept - 1;
                while (i >= 0 && chars[i] == '9') {
                    chars[i] = '0';
                    --i;
                }
                if (i < 0) {
                    chars[0] = '1';
                    count = 1;
                    ++exponent;
                } else {
                    ++chars[i];
                }
            } else {
                chars[last] = static_cast<char>(chars[last] + (up ? 1 : 0));
                int shortened = std::min(count, kept);
                while (shortened > 0 && chars[shortened - 1] == '0') --shortened;
                count = up ? kept : shortened;
                // Nothing left is zero, as when the cut falls before the first digit.
                if (count == 0)
                    exponent = 0;
            }
        }
    }

    // A value that kept no digit is written as an unsigned zero.
    text.PutSign(decimal.negative && count > 0);

    if (exponent > precision) {
        text.Put(chars[0]);
        if (count > 1) {
            text.PutSeparator();
            text.PutDigits(chars + 1, static_cast<std::size_t>(count - 1));
        }
        text.PutExponent(exponent - 1);
        return;
    }

    // Here exponent <= precision <= 18.
    const int whole = static_cast<int>(std::max<std::int64_t>(exponent, 0));
    if (whole > 0) {
        const int present = std::min(whole, count);
        text.PutDigits(chars, static_cast<std::size_t>(present));
        text.PutZeros(static_cast<std::size_t>(whole - present));
    } else {
        text.Put('0');
    }
    if (decimals > 0) {
        const int written = std::min(decimals, MostDecimalsWritten);
        text.PutSeparator();
        const int zeros = exponent < 0 ? static_cast<int>(std::min<std::int64_t>(-exponent, written)) : 0;
        text.PutZeros(static_cast<std::size_t>(zeros));
        const int rest = std::max(count - whole, 0);
        const int shown = std::min(rest, written - zeros);
        text.PutDigits(chars + whole, static_cast<std::size_t>(shown));
        text.PutZeros(static_cast<std::size_t>(written - zeros - shown));
    }
}

}  // namespace

std::string FormatFixed(Extended value, int precision, int decimals, std::string_view separator)
{
    NumberTextBuilder text;
    BuildFixed(text, TakeDecimalDigits(value), precision, decimals);
    return text.Finish(separator);
}

void AppendFixed(std::string &out, Extended value, int precision, int decimals, std::string_view separator)
{
    AppendFixed(out, TakeDecimalDigits(value), precision, decimals, separator);
}

void AppendFixed(std::string &out, const DecimalDigits &decimal, int precision, int decimals,
                 std::string_view separator)
{
    const std::size_t at = out.size();
    out.resize(at + NumberTextBuilder::Room);
    NumberTextBuilder text(out.data() + at);
    BuildFixed(text, decimal, precision, decimals);
    text.FinishInPlace(out, at, separator);
}

std::size_t WriteFixed(char *room, const DecimalDigits &decimal, int precision, int decimals, char separator)
{
    NumberTextBuilder text(room);
    BuildFixed(text, decimal, precision, decimals);
    return text.FinishInRoom(separator);
}

}  // namespace vantrel
