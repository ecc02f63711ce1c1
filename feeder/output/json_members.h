#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text_escaping.h"

namespace vantrel::feeder::json {

// The JSON writers' members: each appends `"key":value` after the opening
// brace or the comma the caller wrote.
//   Number(out, "margin", 0.25) -> "margin":0.25

inline void Key(std::string &out, std::string_view key)
{
    out += '"';
    out += key;
    out += "\":";
}

inline void Text(std::string &out, std::string_view key, std::string_view value)
{
    Key(out, key);
    AppendJsonString(out, value);
}

inline void Number(std::string &out, std::string_view key, double value)
{
    Key(out, key);
    AppendJsonNumber(out, value);
}

inline void Whole(std::string &out, std::string_view key, long long value)
{
    Key(out, key);
    out += std::to_string(value);
}

inline void Boolean(std::string &out, std::string_view key, bool value)
{
    Key(out, key);
    out += value ? "true" : "false";
}

// A whole number, or null where there is none.
inline void OptionalWhole(std::string &out, std::string_view key, const std::optional<int> &value)
{
    Key(out, key);
    out += value ? std::to_string(*value) : "null";
}

}  // namespace vantrel::feeder::json
