#pragma once

// The conversions between numbers and the texts of the window's fields.
// None of them depends on the C library's locale: the decimal separator is
// always passed in, as the UTF-8 text of one character ("." or ",", say).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extended.h"
#include "powers_of_ten.h"

namespace vantrel {

inline constexpr std::string_view PointSeparator = ".";

// A count with its thousands set apart by commas, as messages and reports
// write counts:   12345 -> "12,345"   999 -> "999"   1000000 -> "1,000,000"
std::string GroupedCount(unsigned long long count);

// Text to 32-bit signed integer. Leading spaces are skipped; then either an
// optional sign and decimal digits in the 32-bit range, or, with no sign, a
// hexadecimal number behind "$", "x", "X", "0x" or "0X" of up to 8 significant
// digits taken as a 32-bit two's-complement pattern. Leading zeros are fine;
// nothing may follow.
//   "200" -> 200      "  +007" -> 7        "-2147483648" -> -2147483648
//   "$C8" -> 200      "0xffffffff" -> -1   "x80000000" -> -2147483648
//   "200 " fails      "" fails             "2147483648" fails   "-$1" fails
//   "$" fails         "0x" fails           "200.5" fails        "1e3" fails
// Failure raises VantrelError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// ParseInteger's short road alone: the value of one to nine decimal digits
// and nothing else, or empty for any other text, which ParseInteger reads
// in full. Where it gives a value, ParseInteger gives the same.
//   "200" -> 200   "007" -> 7   " 200" -> empty   "-7" -> empty   "1234567890" -> empty
inline std::optional<std::int32_t> ParseShortInteger(std::string_view text)
{
    // One to nine digits cannot leave the 32-bit range.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::uint32_t value = 0;
    bool digitsOnly = true;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned char>('0');
        digitsOnly = digitsOnly && digit <= 9;
        value = value * 10 + digit;
    }
    if (!digitsOnly)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Text to extended. Leading and trailing spaces are skipped; then an optional
// sign, digits with at most one separator (at least one digit or the
// separator), and optionally "E"/"e" with an optional sign and digits. The
// result is the extended value nearest to the decimal value (ties to even).
//   "0.100" -> 0.1       "." -> 0         "5." -> 5          ".5" -> 0.5
//   "1e3" -> 1000        "2E" -> 2        "2e+" -> 2         " -0 " -> -0
//   "1e-5000" -> 0       "1,5" with "," -> 1.5
//   "" fails   "1.2.3" fails   "e5" fails   "inf" fails   "0x10" fails
//   "1e5000" fails (beyond the extended range)   "1,5" with "." fails
// Failure raises VantrelError "'<text>' is not a valid floating point value".
Extended ParseFloat(std::string_view text, std::string_view separator);

// ParseFloat's short road alone: the value of a usual field (blanks around,
// an optional sign, at most 19 digits around at most one `separator`, no
// exponent), or empty for any other text, which ParseFloat reads digit by
// digit. Where it gives a value, ParseFloat gives the same.
//   "0.100" -> 0.1   " -7200 " -> -7200   "1e3" -> empty   "" -> empty   "." -> empty
std::optional<Extended> ParseShortDecimal(std::string_view text, char separator);

// The value of a usual field's digits: `whole`, the digits as an integer,
// over 10^decimals (1 to 19 of them after the separator), rounded once; with
// none (0, or -1 for no separator at all), `whole` itself. ParseShortDecimal
// gives this for the digits it reads (and the sign).
//   (100, 3) -> 0.1   (7200, -1) -> 7200   (5, 0) -> 5   (15, 1) -> 1.5
inline Extended DecimalDigitsValue(std::uint64_t whole, int decimals)
{
    // Both operands exact: the one rounding of the division is the nearest.
    return decimals > 0 ? static_cast<Extended>(whole) / ExactPowersOfTen[decimals]
                        : static_cast<Extended>(whole);
}

// ParseFloat's general path, digit by digit with exact arithmetic beyond the
// fast cases. ParseFloat takes a shorter road for the usual fields (a sign,
// at most 19 digits, a separator of one byte, no exponent) and comes here
// for everything else; the two give the same for every text, which the
// tests compare.
Extended ParseFloatDigitByDigit(std::string_view text, std::string_view separator);

// Whole number in decimal: a leading "-" for negatives, no "+", no grouping.
//   -7 -> "-7"    24 -> "24"    0 -> "0"
std::string FormatInteger(std::int64_t value);

// General format with 15 significant digits. The value is taken to 18
// significant digits (nearest, ties to even), then rounded half up to 15 and
// stripped of trailing zeros. With the value written 0.d1d2... x 10^e, plain
// notation is used for e from -3 to 15, exponent notation otherwise.
//   0 -> "0"   0.1 -> "0.1"   100 -> "100"   0.0685 -> "0.0685"
//   0.449*5/6 -> "0.374166666666667"   0.0001 -> "0.0001"   0.00001 -> "1E-5"
//   1e15 -> "1E15"   123456789012345 -> "123456789012345"   -2.5 -> "-2.5"
//   12345.6 -> "12345.6"   1.5e300 -> "1.5E300"
//   infinities and NaNs (which no calculation lets through) -> "INF", "-INF", "NAN"
std::string FormatGeneral(Extended value, std::string_view separator);

// Fixed format with `precision` significant digits (held to 2..18) and
// `decimals` digits after the separator (held to 0..18), halves going up as
// judged on the 18-digit string; a number whose decimal exponent exceeds the
// precision is written in exponent form.
//   (0.0685, 3, 3) -> "0.069"   (0.1095, 3, 3) -> "0.110"   (3.8, 3, 3) -> "3.800"
//   (16.667, 3, 2) -> "16.70"   (178.488, 3, 2) -> "178.00"  (12345.6, 3, 2) -> "1.23E4"
//   (-0.0004, 3, 3) -> "0.000"  (-0.0005, 3, 3) -> "-0.001"  (0, 3, 3) -> "0.000"
std::string FormatFixed(Extended value, int precision, int decimals, std::string_view separator);

// The same texts appended to `out`, for a caller that writes many numbers
// into one buffer and would otherwise make and copy a string for each.
void AppendInteger(std::string &out, std::int64_t value);
void AppendGeneral(std::string &out, Extended value, std::string_view separator);
void AppendFixed(std::string &out, Extended value, int precision, int decimals, std::string_view separator);

// FormatInteger's text written at `room`, where the caller has set aside
// IntegerRoom characters; returns its length. -7 -> 2, room starts "-7".
inline constexpr std::size_t IntegerRoom = 24;
std::size_t WriteInteger(char *room, std::int64_t value);

}  // namespace vantrel
