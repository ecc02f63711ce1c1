/*
 * Builds a path by adding one step to the text of its parent. The parent is taken as it stands, so
 * callers start from "" and work inwards.
 */
#include "field_path.h"

namespace vantrel::feeder {

namespace {

bool IsPlainName(std::string_view key)
{
    if (key.empty() || (key.front() >= '0' && key.front() <= '9'))
        return false;
    // The ranges are spelled out, so the locale has no say and the bytes of a letter such as "é"
    // are not plain: a key that holds one is written in brackets.
    for (const char c : key) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            return false;
    }
    return true;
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

}  // namespace vantrel::feeder
