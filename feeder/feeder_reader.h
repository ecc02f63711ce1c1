#pragma once

#include <string_view>

#include "feeder_input.h"

namespace vantrel::feeder {

// Reads one feeder from its JSON text and checks every field before any
// arithmetic. Raises VantrelError with a message that names the field by
// its JSON path, or the place of a syntax error by line and column:
//   "sections[1].size: \"4/0\" is not a size of acsr"
//   "regulator.ct_primary: missing"
//   "sections[0].length: is too large a number (at most 1.7976931348623157e308 in magnitude)"
//   "line 3, column 14: ..." for malformed JSON
FeederInput ReadFeeder(std::string_view jsonText);

}  // namespace vantrel::feeder
