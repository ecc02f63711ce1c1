#pragma once

#include <string>
#include <vector>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// The verdict in words, one sentence per line and no line ends: a note for
// each load level whose relay voltage lies outside the band, then the
// verdict itself. The report ends with them; the window shows them.
//   {"Verdict: the settings hold every voltage on the feeder within 114 V to 126 V at every load level."}
//   {"Note: at load level 1 the relay voltage, 119.02 V, lies outside the band (2 V around 122 V) at tap
//   +16.",
//    "Verdict: the settings do not hold every voltage within 114 V to 126 V. The worst is 113.20 V at
//     3.500 mi, below 114 V, at load level 1."}
std::vector<std::string> VerdictLines(const FeederInput &input, const FeederResult &result);

}  // namespace vantrel::feeder
