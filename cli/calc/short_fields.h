#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "choice_names.h"
#include "field_read_ahead.h"

namespace vantrel::cli {

// The usual fields of a row read in pieces of fixed size. A row's fields
// change length from row to row with no pattern a branch predictor could
// learn, so a field is loaded whole (FieldReadAhead bytes are readable from
// its start) and cut to its length by arithmetic; only a field that is not
// in the usual form takes a branch, to be read the general way.

// A number field of one to eight characters, each a digit or a point (at
// most one point, at least one digit): the digits as an integer and the
// count of those after the point, -1 without a point.
//   "7200" -> 7200, -1   "0.100" -> 100, 3   "5." -> 5, 0   ".5" -> 5, 1
// Not read: "", ".", "1.2.3", " 7", "7 ", "-7", "+7", "1e3", "123456789"
// (nine characters). With FieldReadAhead bytes readable from field.data().
struct ShortNumber {
    std::uint64_t whole = 0;
    int decimals = -1;
    bool read = false;
};

namespace short_fields_detail {

constexpr std::uint64_t Bytes(unsigned char byte)
{
    return 0x0101010101010101ULL * byte;
}
constexpr std::uint64_t HighBits = Bytes(0x80);
constexpr std::uint64_t LowSeven = Bytes(0x7F);

// The high bit of every byte of x that is zero, and of no other.
constexpr std::uint64_t ZeroBytes(std::uint64_t x)
{
    return ~(((x & LowSeven) + LowSeven) | x | LowSeven);
}

// x with each byte 'A' to 'Z' made 'a' to 'z', every other byte as it is:
// the low seven bits of a byte are at least 'A' and at most 'Z', and its
// high bit clear, exactly when it is an upper-case ASCII letter; 0x80 moved
// down two bits is the case bit 0x20.
constexpr std::uint64_t LowerAsciiLetters(std::uint64_t x)
{
    const std::uint64_t seven = x & LowSeven;
    const std::uint64_t fromA = seven + Bytes(0x80 - 'A');
    const std::uint64_t pastZ = seven + Bytes(0x80 - 'Z' - 1);
    const std::uint64_t upper = fromA & ~pastZ & ~x & HighBits;
    return x | (upper >> 2);
}

// Eight digit values 0..9, the first (most significant) in the lowest byte,
// as one integer.
constexpr std::uint64_t EightDigitsValue(std::uint64_t digits)
{
    digits = (digits * 2561) >> 8;                                        // 10 * 256 + 1: pairs
    digits = ((digits & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;          // 100 * 65536 + 1: fours
    return ((digits & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;  // 10000 * 2^32 + 1
}

}  // namespace short_fields_detail

inline ShortNumber ReadShortNumber(std::string_view field)
{
    using namespace short_fields_detail;
    const std::size_t size = field.size();
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, field.data(), sizeof bytes);
    // The field's own bytes, as high bits: none for an empty field, all for
    // eight or more (a longer field fails below).
    const std::uint64_t own = size >= 8 ? HighBits : ((std::uint64_t{1} << (8 * size)) - 1) & HighBits;
    const std::uint64_t fromZero = bytes ^ Bytes('0');
    // A byte is a digit when it is '0' to '9': below 10 once '0' is taken away.
    const std::uint64_t notDigit = (((fromZero & LowSeven) + Bytes(0x80 - 10)) | fromZero) & HighBits;
    const std::uint64_t points = ZeroBytes(bytes ^ Bytes('.')) & own;
    const bool usual = size >= 1 && size <= 8 && (notDigit & ~points & own) == 0 &&
                       (points & (points - 1)) == 0 && size > (points != 0 ? 1u : 0u);
    // The field moved to the top of the word, the point (if any) taken out
    // by moving what lies before it up one byte: the digits then stand as
    // an eight-digit number with leading zeros.
    const unsigned shift = 8 * static_cast<unsigned>(8 - (size >= 1 && size <= 8 ? size : 8));
    const std::uint64_t aligned = bytes << shift;
    const bool hasPoint = points != 0;
    const unsigned pointAt = hasPoint ? static_cast<unsigned>(std::countr_zero(points)) / 8 : 0;
    const unsigned pointBit = 8 * pointAt + shift;  // where the point lies in aligned; below 64
    const std::uint64_t before = hasPoint ? (std::uint64_t{1} << pointBit) - 1 : 0;
    const std::uint64_t after = hasPoint ? (~std::uint64_t{0} << pointBit) << 8 : ~std::uint64_t{0};
    const std::uint64_t digits = (((aligned & before) << 8) | (aligned & after)) & Bytes(0x0F);
    ShortNumber number;
    number.whole = EightDigitsValue(digits);
    number.decimals = hasPoint ? static_cast<int>(size - 1 - pointAt) : -1;
    number.read = usual;
    return number;
}

// The names of one of the window's lists, trimmed, found from a field's
// bytes by a key of its first eight bytes and its length, with a multiplier
// chosen when the program is built so that no two names share a key. Find
// gives a name's position for a field that is the name exactly (with
// LetterCase::Any: but for the case of its ASCII letters, as FindConductor
// and the others match with it), and -1 for any other (blanks around it,
// an unknown text), which is then looked up the general way. With
// FieldReadAhead bytes readable from field.data().
//   ShortNames<2>(ConductorNames).Find("copper") -> 0    .Find("Copper") -> -1
//   ShortNames<2, LetterCase::Any>(ConductorNames).Find("Copper") -> 0
template <std::size_t N, LetterCase Letters = LetterCase::Exact>
class ShortNames {
public:
    static constexpr std::size_t Longest = 15;  // bytes of a name the two words hold; no longer field matches

    constexpr explicit ShortNames(const std::array<std::string_view, N> &names)
    {
        for (std::uint64_t seed = 1; seed < 1000 && m_multiplier == 0; ++seed) {
            const std::uint64_t multiplier = (seed * 0x9E3779B97F4A7C15ULL) | 1;
            m_slots.fill(Slot{});
            bool apart = true;
            for (std::size_t i = 0; i < N && apart; ++i) {
                const std::string_view name = Trimmed(names[i]);
                if (name.size() > Longest)
                    return;
                Slot slot;
                for (std::size_t k = 0; k < name.size(); ++k) {
                    const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(name[k]));
                    (k < 8 ? slot.low : slot.high) |= byte << (8 * (k % 8));
                }
                slot.low = Folded(slot.low);
                slot.high = Folded(slot.high);
                slot.size = name.size();
                slot.position = static_cast<int>(i);
                Slot &at = m_slots[KeyOf(slot.low, slot.size, multiplier)];
                apart = at.position < 0;
                at = slot;
            }
            if (apart)
                m_multiplier = multiplier;
        }
    }

    // Built: every name keyed apart.
    constexpr bool Ready() const { return m_multiplier != 0; }

    int Find(std::string_view field) const
    {
        const std::size_t size = field.size();
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, field.data(), 8);
        std::memcpy(&high, field.data() + 8, 8);
        // Cut to the field's length; a field too long for any name keeps
        // nothing and matches none.
        const std::size_t kept = size <= Longest ? size : 0;
        low &= kept >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * kept)) - 1;
        high &= kept >= 8 ? (std::uint64_t{1} << (8 * (kept - 8))) - 1 : 0;
        low = Folded(low);
        high = Folded(high);
        const Slot &slot = m_slots[KeyOf(low, kept, m_multiplier)];
        const bool same = ((slot.low ^ low) | (slot.high ^ high) | (slot.size ^ size)) == 0;
        return same ? slot.position : -1;
    }

private:
    static constexpr std::size_t SlotCount = 64;

    struct Slot {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::size_t size = 0;
        int position = -1;
    };

    static constexpr std::uint64_t Folded(std::uint64_t bytes)
    {
        return Letters == LetterCase::Any ? short_fields_detail::LowerAsciiLetters(bytes) : bytes;
    }

    static constexpr std::string_view Trimmed(std::string_view name)
    {
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        return name;
    }

    static constexpr std::size_t KeyOf(std::uint64_t low, std::size_t size, std::uint64_t multiplier)
    {
        return static_cast<std::size_t>(((low ^ size) * multiplier) >> (64 - 6));
    }

    std::array<Slot, SlotCount> m_slots{};
    std::uint64_t m_multiplier = 0;
};

}  // namespace vantrel::cli
