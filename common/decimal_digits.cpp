#include "decimal_digits.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "big_uint.h"

namespace vantrel {

namespace {

using Wide = UInt128;

constexpr int SignificandExponentOffset = 16446;  // value = significand * 2^(field - 16446)
constexpr std::uint16_t SpecialExponentField = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

constexpr std::uint64_t Pow10(int exponent)
{
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

constexpr std::uint64_t TenPow17 = Pow10(17);
constexpr std::uint64_t TenPow18 = Pow10(18);
constexpr std::uint64_t TenPow19 = Pow10(19);

// Digits are first taken to 19 places and then rounded to 18 with the 19th
// digit and a flag for anything non-zero beyond it.
constexpr int WorkingDigits = 19;

// M * 5^k fits 128 bits for the small powers of five.
constexpr int FastPowerLimit = LargestSmallPowerOfFive;

struct Truncated {
    Wide digits = 0;  // floor(v * 10^k)
    bool sticky = false;
};

Wide LowBits128(const BigUint &value, std::size_t lowBit)
{
    return static_cast<Wide>(value.BitsAt(lowBit, 64)) |
           (static_cast<Wide>(value.BitsAt(lowBit + 64, 64)) << 64);
}

// floor(significand * 2^binaryExponent * 10^k) for a result below 2^127;
// exact arithmetic on 128-bit integers where that suffices.
Truncated ScaleByPowerOfTen(std::uint64_t significand, int binaryExponent, int k)
{
    Truncated result;
    const int twos = binaryExponent + k;  // 10^k = 5^k * 2^k
    if (k >= 0 && k <= FastPowerLimit) {
        const Wide product = static_cast<Wide>(significand) * SmallPowersOfFive[static_cast<std::size_t>(k)];
        if (twos >= 0) {
            result.digits = product << twos;
        } else if (-twos >= 128) {
            result.digits = 0;
            result.sticky = product != 0;
        } else {
            const int drop = -twos;
            result.digits = product >> drop;
            result.sticky = (product & ((static_cast<Wide>(1) << drop) - 1)) != 0;
        }
        return result;
    }

    BigUint numerator(significand);
    if (k >= 0) {
        numerator.MultiplyByPowerOfFive(static_cast<std::uint64_t>(k));
        if (twos >= 0) {
            numerator.ShiftLeft(static_cast<std::size_t>(twos));
            result.digits = LowBits128(numerator, 0);
        } else {
            const auto drop = static_cast<std::size_t>(-twos);
            result.digits = LowBits128(numerator, drop);
            result.sticky = numerator.AnyBitBelow(drop);
        }
        return result;
    }
    BigUint denominator(1);
    denominator.MultiplyByPowerOfFive(static_cast<std::uint64_t>(-k));
    if (twos >= 0)
        numerator.ShiftLeft(static_cast<std::size_t>(twos));
    else
        denominator.ShiftLeft(static_cast<std::size_t>(-twos));
    result.digits = DivideSmallQuotient(numerator, denominator);
    result.sticky = !numerator.IsZero();
    return result;
}

}  // namespace

DecimalDigits TakeDecimalDigits(Extended value)
{
    const ExtendedBits bits = DecomposeBits(value);
    DecimalDigits result;
    result.negative = bits.negative;
    if (bits.biasedExponent == SpecialExponentField) {
        result.kind = bits.significand == IntegerBit ? ValueClass::Infinite : ValueClass::NotANumber;
        return result;
    }
    if (bits.significand == 0) {
        result.kind = ValueClass::Zero;
        return result;
    }
    result.kind = ValueClass::Finite;

    // Denormals and pseudo-denormals (field 0) share the scale of field 1;
    // unnormals need nothing special once the value is significand * 2^e.
    const int binaryExponent = std::max<int>(bits.biasedExponent, 1) - SignificandExponentOffset;
    const int topBit = static_cast<int>(std::bit_width(bits.significand)) + binaryExponent;
    // 2^(topBit-1) <= v < 2^topBit, and then
    // 10^(exponent-1) <= 2^(topBit-1) <= v < 2^topBit < 2 * 10^exponent,
    // so the estimate is right or one too small.
    int exponent = FloorLog10OfPowerOfTwo(topBit - 1) + 1;
    Truncated scaled = ScaleByPowerOfTen(bits.significand, binaryExponent, WorkingDigits - exponent);
    // Below 2 * 10^19 < 2^65, so halving first keeps the division in 64 bits.
    // Whether the estimate was one too small, and whether the digits round
    // up, change from value to value with no pattern a branch predictor
    // could learn: both outcomes are formed and one is kept by arithmetic.
    const auto tooSmall =
        static_cast<std::uint64_t>((static_cast<Wide>(TenPow19 - 1) - scaled.digits) >> 127);
    const std::uint64_t tenth = static_cast<std::uint64_t>(scaled.digits >> 1) / 5;
    const auto whole = static_cast<std::uint64_t>(scaled.digits);
    const std::uint64_t working = whole ^ ((whole ^ tenth) & (0 - tooSmall));
    const std::uint64_t sticky =
        static_cast<std::uint64_t>(scaled.sticky) |
        (tooSmall & static_cast<std::uint64_t>(scaled.digits != static_cast<Wide>(tenth) * 10));
    exponent += static_cast<int>(tooSmall);

    std::uint64_t digits = working / 10;
    const std::uint64_t next = working % 10;
    // Up for a next digit above 5, and for 5 with anything beyond it or an
    // odd last digit: 2 * next + that is above 10, and then adding 5 reaches 16.
    digits += (2 * next + (sticky | (digits & 1)) + 5) >> 4;
    if (digits == TenPow18) {
        digits = TenPow17;
        ++exponent;
    }
    result.digits = digits;
    result.exponent = exponent;
    return result;
}

std::string_view NonFiniteText(const DecimalDigits &decimal)
{
    if (decimal.kind == ValueClass::Infinite)
        return decimal.negative ? "-INF" : "INF";
    return "NAN";
}

namespace {

// Two groups of four digits, each below 10^4 and held in one 32-bit half
// of x (the first group in the low half), as eight digit values 0..9 in the
// eight bytes of one word, the first digit in the lowest byte: each group
// is split into two pairs, each pair into two digits, every lane at once.
// The reciprocal multiplications are exact for the ranges they meet (n / 100
// below 10^4, n / 10 below 100), as a check of all 10^8 values confirmed.
std::uint64_t GroupDigits(std::uint64_t x)
{
    std::uint64_t q = ((x * 10'486) >> 20) & 0x0000007F0000007FULL;
    x = q | ((x - q * 100) << 16);
    q = ((x * 103) >> 10) & 0x000F000F000F000FULL;
    return q | ((x - q * 10) << 8);
}

// The eight digits of n < 10^8 as characters in one word, the first in the
// lowest byte.
std::uint64_t EightDigitChars(std::uint32_t n)
{
    const std::uint64_t x = n;
    return GroupDigits((x / 10'000) | ((x % 10'000) << 32)) + 0x3030303030303030ULL;
}

constexpr std::uint64_t CharZeros = 0x3030303030303030ULL;

}  // namespace

DigitWord FifteenDigitChars(std::uint64_t digits)
{
    // The four groups of four digits (the first with a leading zero) come
    // from three divisions side by side rather than one after another.
    constexpr std::uint64_t TenPow4 = 10'000;
    const std::uint64_t upTo4 = digits / TenPow4;
    const std::uint64_t upTo8 = digits / (TenPow4 * TenPow4);
    const std::uint64_t upTo12 = digits / (TenPow4 * TenPow4 * TenPow4);
    const std::uint64_t firstGroups = upTo12 | ((upTo8 - upTo12 * TenPow4) << 32);
    const std::uint64_t lastGroups = (upTo4 - upTo8 * TenPow4) | ((digits - upTo4 * TenPow4) << 32);
    // The first word's lowest byte is the leading zero, shifted out.
    const std::uint64_t high = GroupDigits(firstGroups) >> 8;
    const std::uint64_t low = GroupDigits(lastGroups);
    DigitWord word;
    // The last digit that is not zero is in the highest byte that is not.
    word.significant = low != 0 ? 15 - std::countl_zero(low) / 8 : 8 - std::countl_zero(high) / 8;
    word.chars = (static_cast<UInt128>(high | (CharZeros >> 8)) | (static_cast<UInt128>(low | CharZeros) << 56));
    return word;
}

void WriteDigitChars(std::uint64_t digits, char (&out)[DigitBufferSize])
{
    constexpr std::uint64_t TenPow8 = 100'000'000;
    constexpr std::uint64_t TenPow16 = TenPow8 * TenPow8;
    const auto top = static_cast<std::uint32_t>(digits / TenPow16);  // 10 to 99
    const std::uint64_t rest = digits % TenPow16;
    const std::uint64_t middle = EightDigitChars(static_cast<std::uint32_t>(rest / TenPow8));
    const std::uint64_t low = EightDigitChars(static_cast<std::uint32_t>(rest % TenPow8));
    std::memset(out, 0, DigitBufferSize);
    out[0] = static_cast<char>('0' + top / 10);
    out[1] = static_cast<char>('0' + top % 10);
    std::memcpy(out + 2, &middle, 8);
    std::memcpy(out + 10, &low, 8);
}

}  // namespace vantrel
