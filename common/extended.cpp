#include "extended.h"

#include <cstring>

namespace vantrel {

// x86-64 stores the significand in bytes 0-7 and sign and exponent in
// bytes 8-9 (little endian); the remaining bytes of the 16-byte slot are padding.
ExtendedBits DecomposeBits(Extended value)
{
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::uint16_t signExponent = 0;
    std::memcpy(&signExponent, bytes + 8, 2);
    bits.negative = (signExponent & 0x8000u) != 0;
    bits.biasedExponent = static_cast<std::uint16_t>(signExponent & 0x7FFFu);
    return bits;
}

Extended ComposeBits(const ExtendedBits &bits)
{
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    const auto signExponent =
        static_cast<std::uint16_t>((bits.biasedExponent & 0x7FFFu) | (bits.negative ? 0x8000u : 0u));
    std::memcpy(bytes + 8, &signExponent, 2);
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace vantrel
