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
// exponent of at most five digits).
//   Put('-'); PutDigits("12", 2); PutSeparator(); PutZeros(2); PutExponent(-5)
//   Finish(",")  -> "-12,00E-5"
class NumberTextBuilder {
public:
    void Put(char c)
    {
        Reserve(1);
        m_chars[m_size++] = c;
    }
    void PutDigits(const char *digits, std::size_t count)
    {
        Reserve(count);
        for (std::size_t i = 0; i < count; ++i) m_chars[m_size++] = digits[i];
    }
    void PutZeros(std::size_t count)
    {
        Reserve(count);
        for (std::size_t i = 0; i < count; ++i) m_chars[m_size++] = '0';
    }
    void PutSeparator() { m_separatorAt = m_size; }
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

    std::string Finish(std::string_view separator) const
    {
        if (m_separatorAt == NoSeparator)
            return std::string(m_chars, m_size);
        if (separator.size() > LongestCharacter) {
            std::string text(m_chars, m_separatorAt);
            text += separator;
            text.append(m_chars + m_separatorAt, m_size - m_separatorAt);
            return text;
        }
        // One construction from a joined copy is cheaper than three appends.
        char joined[Capacity + LongestCharacter];
        std::memcpy(joined, m_chars, m_separatorAt);
        std::memcpy(joined + m_separatorAt, separator.data(), separator.size());
        std::memcpy(joined + m_separatorAt + separator.size(), m_chars + m_separatorAt, m_size - m_separatorAt);
        return std::string(joined, m_size + separator.size());
    }

private:
    // The bound above makes this unreachable; it guards the buffer all the same.
    void Reserve(std::size_t count) const
    {
        if (count > Capacity - m_size)
            throw std::length_error("number text too long");
    }

    static constexpr std::size_t NoSeparator = static_cast<std::size_t>(-1);
    static constexpr std::size_t Capacity = 64;
    static constexpr std::size_t LongestCharacter = 4;  // bytes of one UTF-8 character

    char m_chars[Capacity];
    std::size_t m_size = 0;
    std::size_t m_separatorAt = NoSeparator;
};

}  // namespace vantrel
