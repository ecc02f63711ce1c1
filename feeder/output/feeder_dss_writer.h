#pragma once

#include <string>
#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// The checked feeder as an OpenDSS script, to take the settings to a full
// study: a stiff source at the regulator's input voltage, the regulator as
// a transformer with a RegControl holding the whole-volt R and X, one line
// code per section in ohms per mile, constant-current loads (model 5), a
// spread load as ten equal lumps at the midpoints of ten equal sub-lines,
// the voltage bases, and one solution for each load level. Every number in
// it is one of the input's own or an in-line RPN expression of them, so
// the script shows where each comes from; comments say how each
// connection is modelled. `name` names the feeder in the first comment
// (control characters and bytes beyond ASCII shown as '?').
//   ("two-section-wye.json", input, result)
//     -> "! OpenDSS script for the feeder of two-section-wye.json ...\nClear\n..."
std::string FeederDssScript(std::string_view name, const FeederInput &input, const FeederResult &result);

}  // namespace vantrel::feeder
