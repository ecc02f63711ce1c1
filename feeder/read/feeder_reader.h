#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "feeder_input.h"
#include "input_fields.h"

namespace vantrel::feeder {

// Reads one feeder from its JSON text and checks every field before any
// arithmetic. Raises FeederError placed at the field (written here by
// its JSON path), or at a syntax error by line and column:
//   "sections[1].size: \"4/0\" is not a size of acsr"
//   "regulator.ct_primary: missing"
//   "sections[0].length: is too large a number (at most 1.7976931348623157e308 in magnitude)"
//   "line 3, column 14: ..." for malformed JSON
FeederInput ReadFeeder(std::string_view jsonText);

// ReadFeeder for a feeder whose sections are read apart, for an editor that
// reads again only the sections that changed (DraftReader): `headJson` is
// the feeder's JSON with an empty "sections" list, and `sections`, called
// with the regulator's frequency once every field before the sections has
// been read (ReadFeeder's order), gives the sections ReadFeeder would read
// from the list's items, or raises the message of the first it refuses. The
// load centre is then read against those sections. A head that lists
// sections of its own is a caller's mistake (std::logic_error).
using SectionsSource = std::function<std::vector<SectionInput>(LineFrequency frequency)>;
FeederInput ReadFeederWithSections(std::string_view headJson, const SectionsSource &sections);

}  // namespace vantrel::feeder
