#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "feeder_error.h"

namespace vantrel::feeder {

// A JSON value whose floats are extended: the lexer reads them with strtold,
// the correctly rounded extended value, the same value ParseFloat gives for
// the same text. Integers keep nlohmann's 64-bit types and convert exactly.
using FeederJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// Parses a whole JSON text, strictly (nothing may follow the value).
// Raises FeederError (written here as fault_message.h writes it):
//   malformed text, placed by line and column (1-based; columns count
//   characters, not bytes), then nlohmann's own description:
//     "{} x" -> "line 1, column 4: syntax error while parsing value -
//                invalid literal; last read: '{} x'; expected end of input"
//     ""     -> "line 1, column 1: syntax error while parsing value -
//                unexpected end of input; expected '[', '{', or a literal"
//   a key given twice in one object, named by its path
//     "{\"r\": {\"a\": 1, \"a\": 2}}" -> "r.a: given more than once"
//   a number beyond the extended range, which nlohmann refuses
//     "{\"r\": [1, 1e5000]}" -> "r[1]: must be a finite number"
FeederJson ParseJsonDocument(std::string_view text);

// The line and column of a byte offset (0-based) in `text`, both 1-based,
// the column counting UTF-8 characters; an offset at or past the end names
// the place just after the last character:
//   ("ab\ncd", 4) -> (2, 2)   ("\xC3\xA9x", 2) -> (1, 2)   ("ab", 2) -> (1, 3)
TextPlace PlaceOfOffset(std::string_view text, std::size_t offset);

}  // namespace vantrel::feeder
