#pragma once

#include "extended.h"

namespace vantrel {

// 10^0 to 10^27, each exact in extended: 10^27 = 2^27 * 5^27, and 5^27
// needs 63 bits of significand.
inline constexpr int LargestExactPowerOfTen = 27;
inline constexpr Extended ExactPowersOfTen[LargestExactPowerOfTen + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

}  // namespace vantrel
