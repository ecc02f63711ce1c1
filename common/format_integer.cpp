#include <array>
#include <cstring>

#include "number_text.h"

namespace vantrel {

namespace {

// The texts of -99 to 99 (settings run from -24 to 24, spacing steps from
// 18 to 60), each in four bytes with its length, so that one of them is
// written by a copy of fixed size and no branch on its value.
constexpr int SmallestListed = -99;
constexpr int LargestListed = 99;

struct ListedText {
    char chars[4];
    std::uint8_t size;
};

constexpr std::array<ListedText, LargestListed - SmallestListed + 1> ListSmallIntegers()
{
    std::array<ListedText, LargestListed - SmallestListed + 1> texts{};
    for (int value = SmallestListed; value <= LargestListed; ++value) {
        ListedText &text = texts[static_cast<std::size_t>(value - SmallestListed)];
        const int magnitude = value < 0 ? -value : value;
        std::uint8_t size = 0;
        if (value < 0)
            text.chars[size++] = '-';
        if (magnitude >= 10)
            text.chars[size++] = static_cast<char>('0' + magnitude / 10);
        text.chars[size++] = static_cast<char>('0' + magnitude % 10);
        text.size = size;
    }
    return texts;
}

constexpr auto SmallIntegerTexts = ListSmallIntegers();

}  // namespace

std::size_t WriteInteger(char *room, std::int64_t value)
{
    if (value >= SmallestListed && value <= LargestListed) {
        const ListedText &text = SmallIntegerTexts[static_cast<std::size_t>(value - SmallestListed)];
        std::memcpy(room, text.chars, sizeof text.chars);
        return text.size;
    }
    // Work on the magnitude as unsigned so that INT64_MIN needs no special case.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[20];
    char *const end = buffer + sizeof buffer;
    char *begin = end;
    do {
        *--begin = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::size_t size = 0;
    if (value < 0)
        room[size++] = '-';
    std::memcpy(room + size, begin, static_cast<std::size_t>(end - begin));
    return size + static_cast<std::size_t>(end - begin);
}

void AppendInteger(std::string &out, std::int64_t value)
{
    char room[IntegerRoom];
    out.append(room, WriteInteger(room, value));
}

std::string FormatInteger(std::int64_t value)
{
    // Work on the magnitude as unsigned so that INT64_MIN needs no special case.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[20];
    char *end = buffer + sizeof buffer;
    char *begin = end;
    do {
        *--begin = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text;
    text.reserve(static_cast<std::size_t>(end - begin) + 1);
    if (value < 0)
        text += '-';
    text.append(begin, end);
    return text;
}

std::string GroupedCount(unsigned long long count)
{
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace vantrel
