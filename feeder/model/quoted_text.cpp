/*
 * Puts text in double quotes with escapes and a length limit, and joins several such quotes into a
 * list of choices; the limit counts the input's UTF-8 characters, not bytes or escapes.
 */
#include "quoted_text.h"

#include <cstdio>

namespace vantrel::feeder {

namespace {

constexpr std::size_t QuotedCharacterLimit = 60;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void AppendEscaped(std::string &out, char c)
{
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    // Without the cast, a signed char would make UTF-8 bytes negative and escape them here.
    if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x",
                      static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += escaped;
        return;
    }
    out += c;
}

}  // namespace

std::string QuotedText(std::string_view text)
{
    std::string out = "\"";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Exactly 60 characters pass whole; the first byte of a 61st ends the loop, so no
        // multibyte character is split.
        if (!IsContinuationByte(text[i]) && characters++ == QuotedCharacterLimit) {
            out += "...";
            break;
        }
        AppendEscaped(out, text[i]);
    }
    out += '"';
    return out;
}

std::string QuotedChoices(std::span<const std::string_view> names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names give "a", "b" or "c"; no names give an empty string.
        if (i > 0)
            list += i + 1 == names.size() ? " or " : ", ";
        list += QuotedText(names[i]);
    }
    return list;
}

}  // namespace vantrel::feeder
