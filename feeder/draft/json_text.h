#pragma once

#include <string>
#include <string_view>

#include "json_document.h"

namespace vantrel::feeder {

// A value of the engine's document as compact JSON text, laid out as the
// feeder files are (", " between items, ": " after keys, keys in the
// document's order), numbers as NumberJsonText writes them and strings as
// AppendJsonString (text_escaping.h) escapes them:
//   {"a": [1, 2.5, true, null], "b": "x"}   -> the same text
//   [1.50, 1e2]                             -> "[1.5, 100]"
std::string JsonText(const FeederJson &value);
void AppendJsonText(std::string &out, const FeederJson &value);

// A JSON number of the document as the draft shows it: integers as
// integers, others as ShortestNumberText (draft_numbers.h), so that it reads
// back to exactly the same extended value:
//   7 -> "7"   -12 -> "-12"   18446744073709551615 -> "18446744073709551615"
//   1.0 -> "1"   0.625 -> "0.625"   -0.0 -> "-0.0"   1e300 -> "1e+300"
std::string NumberJsonText(const FeederJson &number);

}  // namespace vantrel::feeder
