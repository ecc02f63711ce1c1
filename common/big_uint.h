#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// GCC and Clang provide 128-bit integers on 64-bit targets; __extension__
// keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 UInt128;

// 5^0 to 5^27: the powers of five that fit 64 bits.
inline constexpr int LargestSmallPowerOfFive = 27;
inline constexpr std::array<std::uint64_t, LargestSmallPowerOfFive + 1> SmallPowersOfFive = [] {
    std::array<std::uint64_t, LargestSmallPowerOfFive + 1> powers{};
    std::uint64_t value = 1;
    for (std::uint64_t &power : powers) {
        power = value;
        value *= 5;
    }
    return powers;
}();

// An exact unsigned integer of any size, with just the operations that the
// number-text conversions need for values outside their fast paths: build
// from decimal digits, multiply by powers of five, shift, read bits, and a
// division whose quotient is known to be small.
//   3, MultiplyByPowerOfFive(2)       -> 75
//   1, ShiftLeft(100), BitLength()     -> 101
//   DivideSmallQuotient(100, 7)        -> 14, the dividend becoming 2
class BigUint {
public:
    BigUint() = default;
    explicit BigUint(std::uint64_t value);

    bool IsZero() const { return m_limbs.empty(); }
    // 0 for zero, otherwise the position of the highest set bit plus one.
    std::size_t BitLength() const;

    // this = this * factor + addend
    void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
    void MultiplyByPowerOfFive(std::uint64_t exponent);
    void ShiftLeft(std::size_t bits);

    // Up to 64 bits starting at bit `lowBit` (bit 0 is the lowest).
    std::uint64_t BitsAt(std::size_t lowBit, unsigned count) const;
    // Whether any of the bits below `bit` is set.
    bool AnyBitBelow(std::size_t bit) const;

private:
    friend UInt128 DivideSmallQuotient(BigUint &, const BigUint &);
    void Trim();

    std::vector<std::uint64_t> m_limbs;  // lowest limb first, no zero limb on top
};

// Divides `dividend` by `divisor` in place, leaving the remainder in
// `dividend`, and returns the quotient. The caller guarantees that the
// quotient is below 2^128 and that the divisor is not zero.
UInt128 DivideSmallQuotient(BigUint &dividend, const BigUint &divisor);

}  // namespace vantrel
