#pragma once

#include <optional>
#include <string>
#include <vector>

#include "feeder_result.h"

namespace vantrel::feeder_window {

// What the profile shows at one distance from the regulator: the voltage of
// each load level's `set` case there, in the result's order.
struct ProfileReadout {
    double at_mi = 0;
    std::vector<std::optional<double>> volts_V;  // nothing where the level has no profile there
};

// A profile read at `at_mi` on the straight line between the two points
// around it (the profile's points lie within 0.001 V of the curve):
//   {0 mi 122.0 V, 1.25 mi 121.4 V, 2.5 mi 121.0 V} at 1.75 mi -> 121.24 V
//   the same at 1.25 mi -> 121.4 V (a point's own voltage)
//   at -0.1 mi or 2.6 mi, or an empty profile -> nothing
//   between a point and one that is not finite -> nothing
std::optional<double> ProfileVoltageAt(const std::vector<feeder::ProfilePoint> &profile, double at_mi);

// Every level's profile read at `at_mi`.
ProfileReadout ReadProfile(const feeder::FeederResult &result, double at_mi);

// The readout as the window shows it, miles with 3 decimals and volts with 2
// as in the report, one line for the distance and one for each level:
//   1.75 mi, levels 0.25 and 1 at 121.24 V and 118.64 V
//     -> {"1.750 mi", "0.25: 121.24 V", "1: 118.64 V"}
//   a level with nothing there -> "0.5: no profile"
std::vector<std::string> ReadoutLines(const feeder::FeederResult &result, const ProfileReadout &readout);

}  // namespace vantrel::feeder_window
