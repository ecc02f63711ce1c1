#pragma once

#include "feeder_phasors.h"

namespace vantrel::feeder {

// The current the control measures, in the form the compensator turns into
// its drop (CompensatorDrop, control/regulator_cases.h): per volt of setting
// and per kVA (ControlFrame::relayDropPerVoltKva, or a solved current in the
// same units), the regulator's whole load at level 1, and the level's
// multiplier. A solver fills it for each solution: with every load at its
// nominal current {relayDropPerVoltKva, the feeder's load, the multiplier};
// solved by the power flow {relayDropPerVoltKva x the regulator's kVA, 1, 1}.
struct RelayCurrent {
    Phasor perVoltKva;
    double load_kva = 0;
    double multiplier = 0;
};

}  // namespace vantrel::feeder
