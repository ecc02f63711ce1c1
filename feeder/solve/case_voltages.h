#pragma once

#include <cmath>
#include <optional>
#include <vector>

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

// Whether every number of a case, or every point of a profile, is finite:
// a feeder whose numbers leave the range of doubles on the way is refused,
// never drawn or reported.
inline bool AllFinite(const CaseResult &result)
{
    return std::isfinite(result.regulatorOutput_V) && std::isfinite(result.relay_V) &&
           std::isfinite(result.loadCentre_V) && std::isfinite(result.end_V) &&
           std::isfinite(result.lowest_V) && std::isfinite(result.lowestAt_mi) &&
           std::isfinite(result.highest_V) && std::isfinite(result.highestAt_mi);
}
inline bool AllFinite(const std::vector<ProfilePoint> &points)
{
    for (const ProfilePoint &point : points)
        if (!std::isfinite(point.at_mi) || !std::isfinite(point.voltage_V))
            return false;
    return true;
}

}  // namespace vantrel::feeder
