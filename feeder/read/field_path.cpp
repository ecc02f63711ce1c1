#include "field_path.h"

#include <cstdio>

namespace vantrel::feeder {

namespace {

constexpr std::size_t QuotedCharacterLimit = 60;

bool IsPlainName(std::string_view key)
{
    if (key.empty() || (key.front() >= '0' && key.front() <= '9'))
        return false;
    for (const char c : key) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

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

std::string FieldPath(std::string_view parent, std::string_view key)
{
    std::string path(parent);
    if (IsPlainName(key)) {
        if (!path.empty())
            path += '.';
        path += key;
        return path;
    }
    path += '[';
    path += QuotedText(key);
    path += ']';
    return path;
}

std::string ItemPath(std::string_view parent, std::size_t index)
{
    std::string path(parent);
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

std::string QuotedText(std::string_view text)
{
    std::string out = "\"";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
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
        if (i > 0)
            list += i + 1 == names.size() ? " or " : ", ";
        list += QuotedText(names[i]);
    }
    return list;
}

}  // namespace vantrel::feeder
