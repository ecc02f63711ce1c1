#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel {

// Collects the characters of a formatted number in a fixed buffer, with at
// most one place marked for the decimal separator, and makes the string in
// one step: a result short enough for std::string's own storage needs no
// heap allocation. The formatters write at most 48 characters besides the
// separator (sign, 18 integer digits, 18 decimals; or a digit string and an
// exponent of at most five digits). Digits and zeros go in as blocks of a
// fixed size, of which only the count asked for is kept: a copy of unknown
// length would call the library.
//   Put('-'); PutDigits("12", 2); PutSeparator(); PutZeros(2); PutExponent(-5)
//   Finish(",")  -> "-12,00E-5"
class NumberTextBuilder {
public:
    // What a builder that writes into a caller's buffer needs there.
    static constexpr std::size_t Room = 96;

    NumberTextBuilder() : m_chars(m_own) {}
    // Writes into `room`, Room characters that the caller has set aside (at
    // the end of an output string, say), so that the text needs no copy.
    explicit NumberTextBuilder(char *room) : m_chars(room) {}
    NumberTextBuilder(const NumberTextBuilder &) = delete;
    NumberTextBuilder &operator=(const NumberTextBuilder &) = delete;

    void Put(char c)
    {
        Reserve(1);
        m_chars[m_size++] = c;
    }
    // A minus sign when `negative`, without a branch on it: the sign of a
    // row's value follows no pattern a branch predictor could learn.
    void PutSign(bool negative)
    {
        Reserve(1);
        m_chars[m_size] = '-';
        m_size += negative ? 1 : 0;
    }
    // Copies two blocks: `digits` must have 32 readable characters, as a
    // digit buffer (decimal_digits.h) has from any of its 18 digits on.
    void PutDigits(const char *digits, std::size_t count)
    {
        Reserve(count);
        std::memcpy(m_chars + m_size, digits, Block);
        std::memcpy(m_chars + m_size + Block, digits + Block, Block);
        m_size += count;
    }
    // The first `count` (at most 16) characters of a word of characters, the
    // first in the lowest byte: no character is read back from memory.
    __extension__ void PutCharWord(unsigned __int128 chars, std::size_t count)
    {
        Reserve(count);
        const auto low = static_cast<unsigned long long>(chars);
        const auto high = static_cast<unsigned long long>(chars >> 64);
        std::memcpy(m_chars + m_size, &low, 8);
        std::memcpy(m_chars + m_size + 8, &high, 8);
        m_size += count;
    }
    void PutZeros(std::size_t count)
    {
        Reserve(count);
        std::memset(m_chars + m_size, '0', 2 * Block);
        m_size += count;
    }
    void PutSeparator()
    {
        Reserve(1);
        m_separatorAt = m_size;
        m_chars[m_size++] = '.';  // a stand-in, replaced when the text is made
    }
    // "E", a minus sign when negative, the exponent without leading zeros.
    void PutExponent(long long exponent)
    {
        Put('E');
        unsigned long long magnitude = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                                    : static_cast<unsigned long long>(exponent);
        if (exponent < 0)
            Put('-');
        char reversed[20];
        std::size_t count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (count > 0) Put(reversed[--count]);
    }

    std::string Finish(std::string_view separator)
    {
        if (m_separatorAt == NoSeparator || separator.size() == 1) {
            PlaceSeparator(separator);
            return std::string(m_chars, m_size);
        }
        std::string text;
        AppendSpliced(text, separator);
        return text;
    }

    // For a builder made on `out`'s own room, which starts at `at`: out is
    // cut to the text, with the separator put in.
    void FinishInPlace(std::string &out, std::size_t at, std::string_view separator)
    {
        if (m_separatorAt == NoSeparator || separator.size() == 1) {
            PlaceSeparator(separator);
            out.resize(at + m_size);
            return;
        }
        const std::string digitsAfter(m_chars + m_separatorAt + 1, m_size - m_separatorAt - 1);
        out.resize(at + m_separatorAt);
        out += separator;
        out += digitsAfter;
    }

    // For a builder made on a caller's room: the separator put in, the
    // text's length returned.
    std::size_t FinishInRoom(char separator)
    {
        if (m_separatorAt != NoSeparator)
            m_chars[m_separatorAt] = separator;
        return m_size;
    }

    void AppendTo(std::string &out, std::string_view separator)
    {
        if (m_separatorAt == NoSeparator || separator.size() == 1) {
            PlaceSeparator(separator);
            out.append(m_chars, m_size);
            return;
        }
        AppendSpliced(out, separator);
    }

private:
    // The bound above makes this unreachable; it guards the buffer all the same.
    void Reserve(std::size_t count) const
    {
        if (count > Capacity - m_size || count > 2 * Block)
            throw std::length_error("number text too long");
    }
    void PlaceSeparator(std::string_view separator)
    {
        if (m_separatorAt != NoSeparator)
            m_chars[m_separatorAt] = separator[0];
    }
    // A separator of any other length than one byte.
    void AppendSpliced(std::string &out, std::string_view separator) const
    {
        out.append(m_chars, m_separatorAt);
        out += separator;
        out.append(m_chars + m_separatorAt + 1, m_size - m_separatorAt - 1);
    }

    static constexpr std::size_t NoSeparator = static_cast<std::size_t>(-1);
    static constexpr std::size_t Capacity = 64;
    static constexpr std::size_t Block = 16;
    static_assert(Capacity + 2 * Block <= Room);

    char *m_chars;
    char m_own[Room];
    std::size_t m_size = 0;
    std::size_t m_separatorAt = NoSeparator;
};

}  // namespace vantrel
