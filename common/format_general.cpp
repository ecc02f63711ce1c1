#include "decimal_digits.h"
#include "number_text.h"
#include "number_text_builder.h"

namespace vantrel {

namespace {

constexpr int GeneralDigits = 15;
constexpr int LowestPlainExponent = -3;
constexpr int HighestPlainExponent = 15;
constexpr std::uint64_t RoundingDivisor = 1000;  // 10^(18 - 15)
static_assert(GeneralDigits == 15, "FifteenDigitChars writes the digits");
constexpr std::uint64_t TenPow15 = 1'000'000'000'000'000;

// Inlined into each caller, so that the builder's count lives in a register
// rather than being read back after every character written.
[[gnu::always_inline]] inline void BuildGeneral(NumberTextBuilder &text, const DecimalDigits &decimal)
{
    if (decimal.kind == ValueClass::Zero) {
        text.Put('0');
        return;
    }
    if (decimal.kind != ValueClass::Finite) {
        for (const char c : NonFiniteText(decimal)) text.Put(c);
        return;
    }

    // Half up from the 18-digit string, not from the value itself.
    std::uint64_t digits = decimal.digits / RoundingDivisor;
    if (decimal.digits % RoundingDivisor >= RoundingDivisor / 2)
        ++digits;
    int exponent = decimal.exponent;
    if (digits == TenPow15) {
        digits /= 10;
        ++exponent;
    }
    const DigitWord word = FifteenDigitChars(digits);
    const UInt128 chars = word.chars;
    const int count = word.significant;
    // The characters from the k-th on.
    auto from = [chars](int k) { return chars >> (8 * k); };

    text.PutSign(decimal.negative);
    if (exponent >= LowestPlainExponent && exponent <= HighestPlainExponent) {
        if (exponent >= 1) {
            const int whole = exponent < count ? exponent : count;
            text.PutCharWord(chars, static_cast<std::size_t>(whole));
            text.PutZeros(static_cast<std::size_t>(exponent - whole));
            if (count > exponent) {
                text.PutSeparator();
                text.PutCharWord(from(exponent), static_cast<std::size_t>(count - exponent));
            }
        } else {
            text.Put('0');
            text.PutSeparator();
            text.PutZeros(static_cast<std::size_t>(-exponent));
            text.PutCharWord(chars, static_cast<std::size_t>(count));
        }
    } else {
        text.Put(static_cast<char>(chars & 0xFF));
        if (count > 1) {
            text.PutSeparator();
            text.PutCharWord(from(1), static_cast<std::size_t>(count - 1));
        }
        text.PutExponent(exponent - 1);
    }
}

}  // namespace

std::string FormatGeneral(Extended value, std::string_view separator)
{
    NumberTextBuilder text;
    BuildGeneral(text, TakeDecimalDigits(value));
    return text.Finish(separator);
}

void AppendGeneral(std::string &out, Extended value, std::string_view separator)
{
    AppendGeneral(out, TakeDecimalDigits(value), separator);
}

void AppendGeneral(std::string &out, const DecimalDigits &decimal, std::string_view separator)
{
    const std::size_t at = out.size();
    out.resize(at + NumberTextBuilder::Room);
    NumberTextBuilder text(out.data() + at);
    BuildGeneral(text, decimal);
    text.FinishInPlace(out, at, separator);
}

std::size_t WriteGeneral(char *room, const DecimalDigits &decimal, char separator)
{
    NumberTextBuilder text(room);
    BuildGeneral(text, decimal);
    return text.FinishInRoom(separator);
}

}  // namespace vantrel
