#pragma once

#include <cstdint>
#include <limits>

namespace vantrel {

// All non-integer arithmetic is done in the 80-bit x87 extended format:
// a 64-bit significand and a 15-bit exponent, each operation rounded to
// nearest. On x86-64 with GCC or Clang that is `long double`.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Vantrel needs long double to be the 80-bit x87 extended format");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Vantrel needs long double to be the 80-bit x87 extended format");
static_assert(std::numeric_limits<Extended>::is_iec559, "Vantrel needs IEEE extended arithmetic");

// The stored fields of an 80-bit value, read from its bytes so that every
// pattern (pseudo-denormals and unnormals included) can be taken apart.
struct ExtendedBits {
    bool negative = false;
    std::uint16_t biasedExponent = 0;  // 0 to 0x7FFF
    std::uint64_t significand = 0;     // with the explicit integer bit 63
};

ExtendedBits DecomposeBits(Extended value);
Extended ComposeBits(const ExtendedBits &bits);

}  // namespace vantrel
