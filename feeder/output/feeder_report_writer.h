#pragma once

#include <string>
#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// Appends the plain-text report of one checked feeder, for an engineer to
// read: the feeder as given, the settings with their marks and the volts
// before rounding, one table of the two cases for each load level, and a
// closing line that says whether the whole-volt settings hold every voltage
// within the limits at every load level (and, if not, where the worst one
// is). Every number comes from `input` or `result`; volts with 2 decimals,
// miles with 3. `name` names the feeder in the first line:
//   "Feeder: two-section-wye.json"
//   ...
//   "R   5 V   (5.43 V before rounding)"
//   ...
//   "Load level 0.25"
//   "  Case   Tap  Output  Relay  Load centre  ..."
//   ...
//   "Verdict: the settings hold every voltage within 114 V to 126 V at every load level."
void AppendFeederReport(std::string &out, std::string_view name, const FeederInput &input,
                        const FeederResult &result);

}  // namespace vantrel::feeder
