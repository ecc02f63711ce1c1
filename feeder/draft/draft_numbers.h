#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended.h"

namespace vantrel::feeder {

// What the engineer typed into a number field, as the JSON number token the
// draft writes. Blanks (spaces, tabs) around it are dropped; then it takes an
// optional sign ('+' or '-'), digits with at most one decimal point and at
// least one digit in all, and optionally 'e' or 'E' with an optional sign and
// at least one digit. The decimal point is '.', and `localeSeparator` too
// (',' in a decimal-comma locale). The token drops a '+' sign and the whole
// part's leading zeros (keeping one), puts "0" before a bare point, drops a
// point with no digits after it and writes the point as '.'; trailing zeros
// and the exponent stay as typed. Only the form is judged, not the range:
//   "5" -> "5"   "+5" -> "5"   ".5" -> "0.5"   "5." -> "5"   "1E3" -> "1E3"
//   " -007.50 " -> "-7.50"   "-.5e-3" -> "-0.5e-3"   "5.e+03" -> "5e+03"   "1e5000" -> "1e5000"
//   ("0,5", ',') -> "0.5"    ("0.5", ',') -> "0.5"
// Nothing when it is not a number (the window keeps the text as typed, and
// the engine's "must be a number" names the field):
//   "" "  " "abc" "." "-" "e5" "1e" "1e+" "1.2.3" "0x10" "inf" "1 000" "--5" "1_000"
//   ("0,5", '.')   ("1.000,5", ',')
std::optional<std::string> NumberText(std::string_view typed, char localeSeparator);

// Whether the text is one JSON number token, as the draft writes it verbatim:
//   "0" "-0.5" "1E3" "2.5e-07" yes;   "+5" ".5" "5." "05" "1e" " 5" "" no
bool IsJsonNumber(std::string_view text);

// The shortest text that reads back (as the engine's JSON reader reads a
// number) to exactly `value`: a JSON number token, plain from 1e-6 up to
// below 1e21, with an exponent outside that; -0 keeps its sign:
//   0.1 -> "0.1"   100 -> "100"   1/3 -> "0.33333333333333333334"   0.0001 -> "0.0001"
//   1e20 -> "100000000000000000000"   1e21 -> "1e+21"   0.000001 -> "0.000001"
//   1.5e-7 -> "1.5e-7"   -2.5 -> "-2.5"   0 -> "0"   -0 -> "-0.0"
// Infinities and NaNs, which no number of a feeder can be, give "null".
std::string ShortestNumberText(Extended value);

}  // namespace vantrel::feeder
