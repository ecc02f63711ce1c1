#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "network_result.h"

namespace vantrel::feeder {

// The report of a checked network (docs/network-check.md, "The report"):
// what was read and the notes on the script's lines, the regulators, then
// per load level a table of the controls (set tap, relay voltage, in band,
// resting taps) and one of the lowest and highest voltages per zone and
// overall with their places, and the verdict. `name` names the network's
// file. Voltages are on the 120 V base, two decimals.
void AppendNetworkReport(std::string &out, std::string_view name, const NetworkResult &result);

// The verdict as one sentence, for the report and the pictures:
//   "Verdict: every voltage checked lies within 114 V to 126 V at every load level, wherever each
//    control rests; nearest a limit, at load level 1, 115.39 V at 611 at 611.3 (reg3 at +9)."
//   "Verdict: not every voltage holds: at load level 1, 113.31 V at s740c at 740.3-1 is below 114 V."
std::string NetworkVerdictText(const NetworkResult &result);

// One load level's verdict as one plain line, for the window:
//   "Load level 0.25: within 114 V to 126 V wherever the controls rest; lowest 120.21 V at 634a at 634.1
//    (reg1 at +2), highest 123.69 V at 675b at 675.2 (reg3 at +2)."
//   "Load level 1: not within 114 V to 126 V: 126.78 V at 675b at 675.2 (reg2 at +8) is above 126 V;
//    lowest 115.39 V at 611 at 611.3 (reg3 at +9)."
//   with fixed controls "... at the script's taps ...";  nothing checked -> "Load level 1: nothing checked."
std::string NetworkLevelVerdictText(const NetworkResult &result, std::size_t level);

// A checked voltage's place as the report names it:
//   a load's -> "s740c at 740.3-1"    a node's -> "675.3"
// with the controls' state when it is not the set state: "... (reg1 at +4)".
std::string CheckedPlaceText(const NetworkResult &result, const CheckedVoltage &voltage);

}  // namespace vantrel::feeder
