#pragma once

#include <string>

namespace vantrel::feeder {

// What a feeder's JSON holds, field by field, as vantrel-feeder's help
// lists it: every key from the field table (input_fields.h) and every
// default from FeederInput's own, each top-level field on its own lines
// with what it holds wrapped beside it:
//   "  power_factor  of every load, lagging\n"
//   "  load_levels   multipliers of every load ([0.25, 0.5, 1.0])\n"
//   ...
std::string InputFieldsHelp();

}  // namespace vantrel::feeder
