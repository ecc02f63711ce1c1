#pragma once

#include <optional>

namespace vantrel::feeder {

// The voltages of one case along the feeder: what the one pass over a
// solution finds (solution_voltages.h), and, for the `set` case, the tap and
// whether the control is in its band. Every voltage is the magnitude of the
// quantity the regulator control measures (phase a to neutral for single
// phase and wye, V_ab for delta lag, V_cb for delta lead), divided by the
// voltage ratio volt_primary / volt_secondary: volts on the secondary base.
// Distances are miles from the regulator.
struct CaseResult {
    std::optional<int> tap;        // the `set` case only
    std::optional<bool> inBand;    // the `set` case only: |relay| within bandwidth/2 of the set voltage
    double regulatorOutput_V = 0;  // the first customer
    double relay_V = 0;            // |V_relay|
    double loadCentre_V = 0;
    double end_V = 0;
    double lowest_V = 0;
    double lowestAt_mi = 0;  // the place nearest the regulator where several share it
    double highest_V = 0;
    double highestAt_mi = 0;
    bool withinLimits = false;  // every voltage on the feeder within the limits, ends included
};

// A point of a drawn voltage profile.
struct ProfilePoint {
    double at_mi = 0;
    double voltage_V = 0;
};

}  // namespace vantrel::feeder
