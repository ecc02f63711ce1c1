#pragma once

#include "feeder_input.h"
#include "recommendation_result.h"

namespace vantrel::feeder {

struct RecommendOptions {
    // Try only the regulator's set_voltage, searching R and X alone.
    bool keepSetVoltage = false;
    // Fill each level's lowest and highest resting taps' profiles of the
    // recommended settings, for drawing.
    bool profiles = false;
};

// The whole-volt R and X (each from -24 to +24) and the set voltage (every
// multiple of 0.5 V above zero from the low limit to the high limit) that keep every
// voltage on the feeder as far inside the limits as they can, at every load
// level and wherever the control rests in its band, ranked by the rules of
// docs/feeder-check.md ("Recommended settings"); and the same account of
// the settings the check used, at the regulator's set_voltage. Every
// candidate is decided; none is sampled. It takes the input as ReadFeeder
// gives it and needs no CheckFeeder result (a front end may call either
// alone); no Qt.
//   docs/examples/two-section-wye.json
//     -> R -3 V, X 6 V, set voltage 120.5 V; margin 5.0678 V, binding at level 1 on tap 0 at
//        the far end; the settings the check used (R 3 V, X 6 V at 122 V): margin 2.25 V
// Raises FeederError for a feeder the check cannot work on either (the
// check's messages), and for limits the search cannot take its set
// voltages from (not with keepSetVoltage):
//   limits 114.1 to 114.4
//     -> "limits: no set voltage (a multiple of 0.5 V) lies between the limits"
//   limits -3 to 0.4
//     -> "limits: no set voltage above zero (a multiple of 0.5 V) lies between the limits"
//   limits 0 to 6000
//     -> "limits: the search tries at most 10,001 set voltages (multiples of 0.5 V), and these
//         limits hold more"
Recommendation RecommendSettings(const FeederInput &input, const RecommendOptions &options = {});

}  // namespace vantrel::feeder
