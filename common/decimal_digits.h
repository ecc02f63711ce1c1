#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "big_uint.h"
#include "extended.h"

namespace vantrel {

enum class ValueClass { Zero, Finite, Infinite, NotANumber };

// A value taken apart for writing as decimal text. A finite non-zero value
// |v| = 0.d1 d2 ... x 10^exponent (d1 not 0) keeps its first 18 significant
// digits, rounded to nearest from the exact binary value, an exact tie going
// to the even string; `digits` holds them as one integer d1...d18.
//   0.1L     -> 100000000000000000, exponent 0    (0.1000000000000000000013...)
//   1.5L     -> 150000000000000000, exponent 1
//   -2048.0L -> 204800000000000000, exponent 4, negative
//   1e-4951L -> Finite as well: denormals, pseudo-denormals and unnormals
//               are read by their mathematical value
// Every bit pattern is accepted: exponent field 0x7FFF with the significand
// 8000000000000000 is Infinite, any other pattern there is NotANumber; a zero
// significand is Zero (the sign is kept in `negative`).
struct DecimalDigits {
    ValueClass kind = ValueClass::Zero;
    bool negative = false;
    std::uint64_t digits = 0;  // 10^17 to 10^18 - 1 when kind is Finite
    int exponent = 0;
};

inline constexpr int DecimalDigitCount = 18;
// A buffer for the 18 digit characters, with room behind them for the
// fixed-size blocks in which NumberTextBuilder copies digits from any of them.
inline constexpr std::size_t DigitBufferSize = 64;

DecimalDigits TakeDecimalDigits(Extended value);

// The text of a value that is not finite: "INF", "-INF" or "NAN" (a NaN's
// sign is not shown).
std::string_view NonFiniteText(const DecimalDigits &decimal);

// The 18 digits of `digits` (10^17 to 10^18 - 1) as characters, d1 first;
// the rest of the buffer is zeroed.
void WriteDigitChars(std::uint64_t digits, char (&out)[DigitBufferSize]);

// Up to 16 digit characters held in one 128-bit word, the first in the
// lowest byte, with the count of those up to the last that is not zero.
// FifteenDigitChars(123450000000000) -> "123450000000000", count 5
struct DigitWord {
    UInt128 chars = 0;
    int significant = 0;
};
// `digits` from 10^14 to 10^15 - 1.
DigitWord FifteenDigitChars(std::uint64_t digits);

// FormatGeneral and FormatFixed of a value already taken apart, appended to
// `out`: a value written both ways is taken apart once.
void AppendGeneral(std::string &out, const DecimalDigits &decimal, std::string_view separator);
void AppendFixed(std::string &out, const DecimalDigits &decimal, int precision, int decimals,
                 std::string_view separator);

// The same texts with a separator of one byte, written at `room`, where the
// caller has set aside NumberTextBuilder::Room characters; returns the
// text's length. For a caller that forms a whole line in a buffer of its
// own and copies it out once:
//   WriteGeneral(room, digits of 0.0685, '.') -> 6, room starts "0.0685"
//   WriteFixed(room, digits of 0.0685, 3, 3, '.') -> 5, room starts "0.069"
std::size_t WriteGeneral(char *room, const DecimalDigits &decimal, char separator);
std::size_t WriteFixed(char *room, const DecimalDigits &decimal, int precision, int decimals, char separator);

// floor(exponent * log10(2)), exact for |exponent| up to 16500.
constexpr int FloorLog10OfPowerOfTwo(int exponent)
{
    return static_cast<int>((static_cast<std::int64_t>(exponent) * 646456993) >> 31);
}

}  // namespace vantrel
