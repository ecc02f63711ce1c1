#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::feeder {

// One parameter of an OpenDSS command line: "name=value", or a bare value
// (name empty), with the quotes of a quoted value taken off.
struct DssParameter {
    std::string name;
    std::string value;
    bool quoted = false;  // the value was in (), "", '', [] or {}
};

// A line split as OpenDSS splits it: parameters are separated by blanks,
// tabs and commas; blanks may stand around '='; a value that starts with
// ( " ' [ or { runs to the first matching closer, blanks and commas
// included (brackets do not nest); "!" or "//" outside a quoted value ends
// the line. The first parameter is the command.
//   "New Line.a bus1=632 units = kft"  -> {"", "New"}, {"", "Line.a"}, {"bus1", "632"}, {"units", "kft"}
//   "~ rmatrix=(1 | 2 3) kV=2.4!note"  -> {"", "~"}, {"rmatrix", "1 | 2 3"}, {"kV", "2.4"}
//   "Set voltagebases=[115, 4.16]"     -> {"", "Set"}, {"voltagebases", "115, 4.16"}
// A quoted value left open is an error: the text names its opening mark.
//   "kV=(2.4" -> error "the ( before \"2.4\" is not closed"
struct DssSplit {
    std::vector<DssParameter> parameters;
    std::optional<std::string> error;
};
DssSplit SplitDssLine(std::string_view line);

// Whether a character opens a quoted value, and the character that closes it.
bool OpensQuote(char c);
char QuoteCloser(char opener);

// Items of an array value, separated by blanks and commas, an item in
// brackets kept whole (brackets removed):
//   "1.0 (0.00625 5 * 1 +)" -> {"1.0", "0.00625 5 * 1 +"}    "wye, delta" -> {"wye", "delta"}
std::vector<std::string> SplitDssItems(std::string_view value);

// Lower case, ASCII only: names in OpenDSS do not heed case.
std::string LowerCase(std::string_view text);

}  // namespace vantrel::feeder
