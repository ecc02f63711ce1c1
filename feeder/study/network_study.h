#pragma once

#include <vector>

#include "network.h"
#include "network_result.h"
#include "network_study_options.h"

namespace vantrel::feeder {

// The network of a script's records with its voltage bases (the script's
// voltagebases, or OpenDSS's own list).
Network PrepareNetwork(NetworkInput input);

// The check of a network at each load level (docs/network-check.md, "The
// check"): with free controls, the set state and each control's resting
// range, and the voltages at the set state and at each end of every
// control's range, one control moved at a time; with fixed controls, the
// voltages at the script's taps. Raises FeederError placed at the level
// (load_levels[i]) when its voltages do not settle within 100 iterations,
// or its controls find no set state in 20 rounds:
//   "the voltages at this level do not settle (the network cannot carry this load at this voltage)"
//   "the controls reg1, reg2 keep moving: no set state after 20 rounds"
NetworkResult StudyNetwork(const Network &network, const NetworkStudyOptions &options);

}  // namespace vantrel::feeder
