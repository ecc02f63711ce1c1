#include <algorithm>
#include <bit>
#include <cstddef>
#include <optional>
#include <string>

#include "big_uint.h"
#include "number_text.h"
#include "powers_of_ten.h"
#include "vantrel_error.h"

namespace vantrel {

namespace {

using Wide = UInt128;

// A midpoint between two neighbouring extended values (the overflow
// threshold and half the smallest denormal included) has at most about
// 11520 significant decimal digits. Digits beyond this many can therefore
// only tell whether the value lies strictly above the digits kept.
constexpr std::size_t MaxKeptDigits = 12000;

// The exponent text may be arbitrarily long; beyond this its size no longer
// matters, as every mantissa fits far below it.
constexpr std::int64_t ExponentCap = 1'000'000'000'000'000;

// 10^4933 is above the largest finite extended, 10^-4951 below half the
// smallest denormal.
constexpr std::int64_t OverflowDecimalExponent = 4933;
constexpr std::int64_t ZeroDecimalExponent = -4951;

constexpr int MinUlpExponent = -16445;            // the smallest denormal is 2^-16445
constexpr int SignificandExponentOffset = 16446;  // value = significand * 2^(field - 16446)
constexpr int MaxExponentField = 0x7FFE;

constexpr int FastPowerLimit = LargestExactPowerOfTen;
constexpr int FastDigitLimit = 19;  // 19 digits always fit 64 bits

constexpr std::uint64_t IntegerPowerOfTen(int exponent)
{
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

constexpr std::uint64_t WholePowersOfTen[FastDigitLimit + 1] = {
    IntegerPowerOfTen(0),  IntegerPowerOfTen(1),  IntegerPowerOfTen(2),  IntegerPowerOfTen(3),
    IntegerPowerOfTen(4),  IntegerPowerOfTen(5),  IntegerPowerOfTen(6),  IntegerPowerOfTen(7),
    IntegerPowerOfTen(8),  IntegerPowerOfTen(9),  IntegerPowerOfTen(10), IntegerPowerOfTen(11),
    IntegerPowerOfTen(12), IntegerPowerOfTen(13), IntegerPowerOfTen(14), IntegerPowerOfTen(15),
    IntegerPowerOfTen(16), IntegerPowerOfTen(17), IntegerPowerOfTen(18), IntegerPowerOfTen(19)};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int BitWidth(Wide value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return 64 + static_cast<int>(std::bit_width(high));
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(value)));
}

// What the syntax pass learns about the mantissa. Digit indices count digits
// only, from 0, across the separator.
struct Mantissa {
    std::string_view text;                             // digits and the separator
    std::size_t separatorAt = std::string_view::npos;  // byte offset in text
    std::size_t separatorSize = 0;
    std::size_t digitCount = 0;
    std::size_t integerDigits = 0;                      // digits before the separator
    std::size_t firstNonZero = std::string_view::npos;  // digit index
    std::size_t firstNonZeroAt = 0;                     // its byte offset in text
    std::size_t lastNonZero = 0;                        // digit index
    std::uint64_t leading = 0;  // the digits firstNonZero..lastNonZero while they are few
    bool manyDigits = false;    // more than FastDigitLimit of them
};

[[noreturn]] void RejectFloat(std::string_view text)
{
    throw VantrelError(messages::NotValidFloat(text));
}

// value = (q + a positive amount below 1 if sticky) * 2^binaryExponent;
// q has at least 66 bits whenever sticky is set. Rounds to nearest, ties to
// even, into the normal or denormal range. Empty on overflow.
std::optional<ExtendedBits> RoundToExtended(Wide q, std::int64_t binaryExponent, bool sticky, bool negative)
{
    ExtendedBits bits;
    bits.negative = negative;
    if (q == 0)
        return bits;
    const int width = BitWidth(q);
    const std::int64_t ulpExponent = std::max<std::int64_t>(width + binaryExponent - 64, MinUlpExponent);
    const std::int64_t shift = ulpExponent - binaryExponent;
    Wide significand = 0;
    if (shift <= 0) {
        significand = q << -shift;
    } else if (shift <= width) {
        significand = q >> shift;
        const bool half = ((q >> (shift - 1)) & 1) != 0;
        const bool below = sticky || (q & ((static_cast<Wide>(1) << (shift - 1)) - 1)) != 0;
        if (half && (below || (significand & 1) != 0))
            ++significand;
    }
    // else: below half the smallest denormal, so zero.

    std::int64_t exponent = ulpExponent;
    if (significand >> 64 != 0) {
        significand >>= 1;
        ++exponent;
    }
    bits.significand = static_cast<std::uint64_t>(significand);
    if (bits.significand == 0)
        return bits;
    if (bits.significand >> 63 != 0) {
        const std::int64_t field = exponent + SignificandExponentOffset;
        if (field > MaxExponentField)
            return std::nullopt;
        bits.biasedExponent = static_cast<std::uint16_t>(field);
    } else {
        bits.biasedExponent = 0;  // denormal: exponent is MinUlpExponent
    }
    return bits;
}

// Exact conversion of digits * 10^decimalExponent (+ a little if sticky).
std::optional<ExtendedBits> ConvertExactly(BigUint digits, std::int64_t decimalExponent, bool sticky,
                                           bool negative)
{
    constexpr int QuotientBits = 66;
    Wide q = 0;
    std::int64_t binaryExponent = decimalExponent;  // 10^e = 5^e * 2^e
    if (decimalExponent >= 0) {
        digits.MultiplyByPowerOfFive(static_cast<std::uint64_t>(decimalExponent));
        const std::size_t width = digits.BitLength();
        if (width > QuotientBits + 1) {
            const std::size_t drop = width - (QuotientBits + 1);
            q = static_cast<Wide>(digits.BitsAt(drop, 64)) |
                (static_cast<Wide>(digits.BitsAt(drop + 64, 3)) << 64);
            sticky = sticky || digits.AnyBitBelow(drop);
            binaryExponent += static_cast<std::int64_t>(drop);
        } else {
            const int lift = QuotientBits - static_cast<int>(width);
            q = (static_cast<Wide>(digits.BitsAt(0, 64)) | (static_cast<Wide>(digits.BitsAt(64, 64)) << 64));
            if (lift > 0) {
                q <<= lift;
                binaryExponent -= lift;
            }
        }
    } else {
        BigUint divisor(1);
        divisor.MultiplyByPowerOfFive(static_cast<std::uint64_t>(-decimalExponent));
        // Scale so that the quotient has 66 or 67 bits: enough for 64 bits
        // of significand, a rounding bit and one to spare.
        const std::int64_t lift = QuotientBits - (static_cast<std::int64_t>(digits.BitLength()) -
                                                  static_cast<std::int64_t>(divisor.BitLength()));
        if (lift >= 0)
            digits.ShiftLeft(static_cast<std::size_t>(lift));
        else
            divisor.ShiftLeft(static_cast<std::size_t>(-lift));
        binaryExponent -= lift;
        q = DivideSmallQuotient(digits, divisor);
        sticky = sticky || !digits.IsZero();
    }
    return RoundToExtended(q, binaryExponent, sticky, negative);
}

}  // namespace

// The usual field's digits W, with f of them after the separator, make an
// integer below 2^64, exact in extended, and W / 10^f (or W itself) is
// rounded once, to the same nearest value that the general path reaches
// from the digits without their trailing zeros.
std::optional<Extended> ParseShortDecimal(std::string_view text, char separator)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p != end && *p == ' ') ++p;
    const char *last = end;
    while (last != p && last[-1] == ' ') --last;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = -1;  // none: no separator
    for (; p != last; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned char>('0');
        if (digit <= 9) {
            whole = whole * 10 + digit;
            ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if (*p == separator && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > FastDigitLimit)
        return std::nullopt;
    const Extended value = DecimalDigitsValue(whole, decimals);
    return negative ? -value : value;
}

Extended ParseFloat(std::string_view text, std::string_view separator)
{
    if (separator.size() == 1) {
        if (const std::optional<Extended> value = ParseShortDecimal(text, separator[0]))
            return *value;
    }
    return ParseFloatDigitByDigit(text, separator);
}

Extended ParseFloatDigitByDigit(std::string_view text, std::string_view separator)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;

    std::size_t pos = begin;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    Mantissa mantissa;
    const std::size_t mantissaStart = pos;
    std::size_t pendingZeros = 0;  // zeros since the last non-zero digit
    while (pos < end) {
        const char c = text[pos];
        if (IsDigit(c)) {
            const std::size_t index = mantissa.digitCount++;
            if (c != '0') {
                if (mantissa.firstNonZero == std::string_view::npos) {
                    mantissa.firstNonZero = index;
                    mantissa.firstNonZeroAt = pos - mantissaStart;
                    mantissa.leading = static_cast<std::uint64_t>(c - '0');
                } else if (index - mantissa.firstNonZero < FastDigitLimit) {
                    mantissa.leading = mantissa.leading * WholePowersOfTen[pendingZeros + 1] +
                                       static_cast<std::uint64_t>(c - '0');
                } else {
                    mantissa.manyDigits = true;
                }
                mantissa.lastNonZero = index;
                pendingZeros = 0;
            } else if (mantissa.firstNonZero != std::string_view::npos) {
                ++pendingZeros;
            }
            ++pos;
        } else if (mantissa.separatorAt == std::string_view::npos && !separator.empty() &&
                   text.substr(pos, end - pos).starts_with(separator)) {
            mantissa.separatorAt = pos - mantissaStart;
            mantissa.separatorSize = separator.size();
            mantissa.integerDigits = mantissa.digitCount;
            pos += separator.size();
        } else {
            break;
        }
    }
    if (mantissa.digitCount == 0 && mantissa.separatorAt == std::string_view::npos)
        RejectFloat(text);
    mantissa.text = text.substr(mantissaStart, pos - mantissaStart);
    if (mantissa.separatorAt == std::string_view::npos)
        mantissa.integerDigits = mantissa.digitCount;

    std::int64_t exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        while (pos < end && IsDigit(text[pos])) {
            if (exponent < ExponentCap)
                exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    if (pos != end)
        RejectFloat(text);

    if (mantissa.firstNonZero == std::string_view::npos)
        return negative ? -0.0L : 0.0L;

    // The digits kept run from firstNonZero to lastKept; the place of the
    // last one gives the decimal exponent of the whole number they form.
    const bool tooManyDigits = mantissa.lastNonZero - mantissa.firstNonZero >= MaxKeptDigits;
    const std::size_t lastKept =
        tooManyDigits ? mantissa.firstNonZero + MaxKeptDigits - 1 : mantissa.lastNonZero;
    const std::int64_t decimalExponent = static_cast<std::int64_t>(mantissa.integerDigits) - 1 -
                                         static_cast<std::int64_t>(lastKept) + exponent;

    if (!mantissa.manyDigits) {
        std::uint64_t whole = mantissa.leading;
        std::int64_t power = decimalExponent;
        // Powers beyond the table can move into the whole number while it has room.
        while (power > FastPowerLimit && whole <= UINT64_MAX / 10) {
            whole *= 10;
            --power;
        }
        // Both operands are exact, so the one rounding of the multiplication
        // or division gives the nearest value.
        Extended value = 0;
        bool done = true;
        if (power >= 0 && power <= FastPowerLimit)
            value = static_cast<Extended>(whole) * ExactPowersOfTen[power];
        else if (power < 0 && power >= -FastPowerLimit)
            value = static_cast<Extended>(whole) / ExactPowersOfTen[-power];
        else
            done = false;
        if (done)
            return negative ? -value : value;
    }

    const std::size_t keptCount = lastKept - mantissa.firstNonZero + 1;
    const std::int64_t magnitude =
        static_cast<std::int64_t>(keptCount) + decimalExponent;  // value < 10^magnitude
    if (magnitude - 1 >= OverflowDecimalExponent)
        RejectFloat(text);
    if (magnitude <= ZeroDecimalExponent)
        return negative ? -0.0L : 0.0L;

    BigUint digits;
    std::uint64_t chunk = 0;
    int chunkDigits = 0;
    std::size_t taken = 0;
    for (std::size_t at = mantissa.firstNonZeroAt; taken < keptCount; ++at) {
        if (at == mantissa.separatorAt) {
            at += mantissa.separatorSize - 1;
            continue;
        }
        chunk = chunk * 10 + static_cast<std::uint64_t>(mantissa.text[at] - '0');
        ++taken;
        if (++chunkDigits == FastDigitLimit) {
            digits.MultiplyAdd(WholePowersOfTen[FastDigitLimit], chunk);
            chunk = 0;
            chunkDigits = 0;
        }
    }
    if (chunkDigits > 0)
        digits.MultiplyAdd(WholePowersOfTen[chunkDigits], chunk);

    const std::optional<ExtendedBits> bits =
        ConvertExactly(std::move(digits), decimalExponent, tooManyDigits, negative);
    if (!bits)
        RejectFloat(text);
    return ComposeBits(*bits);
}

}  // namespace vantrel
