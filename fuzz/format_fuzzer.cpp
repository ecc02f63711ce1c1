// The formatters on every 80-bit pattern (NaNs, infinities, pseudo-
// infinities, denormals, pseudo-denormals, unnormals) and any precision and
// decimals. Input: 8 bytes of significand, 2 of sign and exponent, 4 of
// precision, 4 of decimals, 1 choosing the separator (missing bytes are 0).
//
// Properties:
// - FormatGeneral and FormatFixed equal a reference built here from the C
//   library's correctly rounded 18-digit string of the pattern's value;
// - FormatGeneral of a finite value reads back (ParseFloat) as the value
//   nearest to that value rounded to 15 significant digits (half up from
//   the 18-digit string), which strtold gives independently;
// - FormatFixed's text of a finite value reads back, except where rounding
//   takes it beyond the largest finite value.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

enum class Kind { Zero, Finite, Infinite, NotANumber };

// A pattern's value as a digit string: |v| = 0.d1d2...d18 x 10^exponent.
struct Digits {
    Kind kind = Kind::Zero;
    bool negative = false;
    std::string digits;  // 18 digits for Finite, empty otherwise
    long long exponent = 0;
};

// The mathematical value of any pattern, as the C library's own (canonical)
// encoding: an unnormal or pseudo-denormal has the value significand x
// 2^(max(field, 1) - 16446), which a normal or denormal holds exactly.
Digits ReferenceDigits(const vantrel::ExtendedBits &bits)
{
    Digits result;
    result.negative = bits.negative;
    if (bits.biasedExponent == 0x7FFF) {
        result.kind = bits.significand == (std::uint64_t{1} << 63) ? Kind::Infinite : Kind::NotANumber;
        return result;
    }
    if (bits.significand == 0)
        return result;
    result.kind = Kind::Finite;
    const int scale = std::max<int>(bits.biasedExponent, 1) - 16446;
    // Split so that no intermediate step leaves the range: the significand
    // fits 64 bits exactly, and ldexpl scales exactly within the range.
    const Extended magnitude = std::ldexp(static_cast<Extended>(bits.significand), scale);
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", magnitude);  // d.ddddddddddddddddde+X
    const std::string_view view(text);
    result.digits = std::string(view.substr(0, 1)) + std::string(view.substr(2, 17));
    result.exponent = std::atoll(text + 20) + 1;
    return result;
}

// Adds one to the last digit, carrying; a carry out of the first digit
// leaves "1" and raises the exponent.
void RoundUp(std::string &digits, long long &exponent)
{
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') {
        digits[i - 1] = '0';
        --i;
    }
    if (i == 0) {
        digits = "1";
        ++exponent;
    } else {
        ++digits[i - 1];
    }
}

std::string ExponentPart(long long e) { return "E" + std::to_string(e); }

std::string ReferenceGeneral(Digits d, std::string_view sep)
{
    if (d.kind == Kind::Zero)
        return "0";
    if (d.kind == Kind::Infinite)
        return d.negative ? "-INF" : "INF";
    if (d.kind == Kind::NotANumber)
        return "NAN";
    const bool up = d.digits[15] >= '5';
    d.digits.resize(15);
    if (up)
        RoundUp(d.digits, d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const long long e = d.exponent;
    const long long count = static_cast<long long>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            std::string whole = d.digits.substr(0, static_cast<std::size_t>(std::min(e, count)));
            whole.resize(static_cast<std::size_t>(e), '0');
            out += whole;
            if (count > e)
                out += std::string(sep) + d.digits.substr(static_cast<std::size_t>(e));
        } else {
            out += "0" + std::string(sep) + std::string(static_cast<std::size_t>(-e), '0') + d.digits;
        }
    } else {
        out += d.digits.substr(0, 1);
        if (count > 1)
            out += std::string(sep) + d.digits.substr(1);
        out += ExponentPart(e - 1);
    }
    return out;
}

std::string ReferenceFixed(Digits d, int precision, int decimals, std::string_view sep)
{
    if (d.kind == Kind::Infinite)
        return d.negative ? "-INF" : "INF";
    if (d.kind == Kind::NotANumber)
        return "NAN";
    precision = std::clamp(precision, 2, 18);
    long long n = d.exponent + decimals;
    if (n < 0) {
        d.digits.clear();
        d.exponent = 0;
    } else {
        n = std::min<long long>(n, precision);
        if (n < 18) {
            const auto cut = static_cast<std::size_t>(n);
            const bool up = cut < d.digits.size() && d.digits[cut] >= '5';
            if (cut < d.digits.size())
                d.digits.resize(cut);
            if (up) {
                RoundUp(d.digits, d.exponent);
            } else {
                while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
                if (d.digits.empty())
                    d.exponent = 0;  // an empty digit string is zero
            }
        }
    }
    const long long e = d.exponent;
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    if (e > precision) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += std::string(sep) + d.digits.substr(1);
        return out + ExponentPart(e - 1);
    }
    if (e > 0) {
        std::string whole = d.digits.substr(0, std::min<std::size_t>(static_cast<std::size_t>(e), d.digits.size()));
        whole.resize(static_cast<std::size_t>(e), '0');
        out += whole;
    } else {
        out += "0";
    }
    if (decimals > 0) {
        const auto written = static_cast<std::size_t>(std::min(decimals, 18));
        std::string fraction(e < 0 ? static_cast<std::size_t>(std::min<long long>(-e, 18)) : 0, '0');
        if (static_cast<std::size_t>(std::max<long long>(e, 0)) < d.digits.size())
            fraction += d.digits.substr(static_cast<std::size_t>(std::max<long long>(e, 0)));
        fraction.resize(written, '0');
        out += std::string(sep) + fraction;
    }
    return out;
}

// The value nearest to the 15-digit rounding of a finite value, by strtold.
Extended NearestToFifteenDigits(Digits d)
{
    const bool up = d.digits[15] >= '5';
    d.digits.resize(15);
    if (up)
        RoundUp(d.digits, d.exponent);
    const std::string text = std::string(d.negative ? "-" : "") + "0." + d.digits + "e" + std::to_string(d.exponent);
    return std::strtold(text.c_str(), nullptr);
}

bool SameBits(Extended a, Extended b)
{
    const vantrel::ExtendedBits x = vantrel::DecomposeBits(a);
    const vantrel::ExtendedBits y = vantrel::DecomposeBits(b);
    return x.negative == y.negative && x.biasedExponent == y.biasedExponent && x.significand == y.significand;
}

template <typename T>
T Take(const std::uint8_t *&data, std::size_t &size)
{
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = std::min(size, sizeof(T));
    std::memcpy(bytes, data, n);
    data += n;
    size -= n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vantrel::ExtendedBits bits;
    bits.significand = Take<std::uint64_t>(data, size);
    const auto signExponent = Take<std::uint16_t>(data, size);
    bits.negative = (signExponent & 0x8000u) != 0;
    bits.biasedExponent = static_cast<std::uint16_t>(signExponent & 0x7FFFu);
    const auto precision = Take<std::int32_t>(data, size);
    const auto decimals = Take<std::int32_t>(data, size);
    const std::string_view sep = Separators[Take<std::uint8_t>(data, size) % std::size(Separators)];

    const Extended value = vantrel::ComposeBits(bits);
    const Digits digits = ReferenceDigits(bits);

    const std::string general = vantrel::FormatGeneral(value, sep);
    const std::string expectedGeneral = ReferenceGeneral(digits, sep);
    Require(general == expectedGeneral, "FormatGeneral differs from the reference",
            general + " instead of " + expectedGeneral);

    const std::string fixed = vantrel::FormatFixed(value, precision, decimals, sep);
    const std::string expectedFixed = ReferenceFixed(digits, precision, decimals, sep);
    Require(fixed == expectedFixed, "FormatFixed differs from the reference",
            fixed + " instead of " + expectedFixed + " (" + std::to_string(precision) + ", " +
                std::to_string(decimals) + ")");

    if (digits.kind == Kind::Finite) {
        try {
            const Extended back = vantrel::ParseFloat(general, sep);
            Require(SameBits(back, NearestToFifteenDigits(digits)), "FormatGeneral does not read back", general);
        } catch (const vantrel::VantrelError &) {
            Require(false, "FormatGeneral's text does not read back", general);
        }
    }
    // Near the top of the range a fixed text may round above the largest
    // finite value ("1.2E4932" with precision 2); below it every text reads.
    if (digits.kind == Kind::Zero || (digits.kind == Kind::Finite && digits.exponent < 4930)) {
        try {
            static_cast<void>(vantrel::ParseFloat(fixed, sep));
        } catch (const vantrel::VantrelError &) {
            Require(false, "FormatFixed's text does not read back", fixed);
        }
    }
    return 0;
}
