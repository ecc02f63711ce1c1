#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "network_result.h"
#include "profile_drawing.h"

namespace vantrel::feeder {

// The pictures of a checked network, laid out as drawings for the same
// painters as the feeder's profile (profile_drawing.h); the study must have
// been asked for profiles (NetworkStudyOptions::profiles).

// The voltage profile as engineers know it: every node's voltage on the
// 120 V base at the set state against its distance from the source, along
// each line and through each transformer, one colour per phase, the
// heaviest load level solid and the lightest dashed; each load's checked
// voltages as dots; the limits as a band; each regulator bank marked where
// it stands; the lowest and highest voltages checked (wherever the
// controls rest) marked and named; with resting profiles
// (NetworkStudyOptions::restingProfiles), each drawn level's range over the
// states the controls may rest in shaded under its lines.
//   ("ieee13.dss", result) -> 980 x 600, title "Voltage profile: ieee13.dss"
Drawing LayOutNetworkProfile(std::string_view name, const NetworkResult &result);

// The same drawing with its axes, for a view that reads the picture under
// the pointer: a node at d miles and v volts stands at
//   x = plot.left + (plot.right - plot.left) d / length_mi,
//   y = plot.bottom - (plot.bottom - plot.top) (v - voltsLow) / (voltsHigh - voltsLow).
struct NetworkProfilePicture {
    Drawing drawing;
    double length_mi = 1;
    double voltsLow = 0;
    double voltsHigh = 1;
    std::vector<std::size_t> levels;  // the levels drawn (indices into the result's), the heaviest first
};
NetworkProfilePicture LayOutNetworkProfilePicture(std::string_view name, const NetworkResult &result);

// The network drawn from its bus coordinates, each line coloured by its
// lowest node voltage at the heaviest load level's set state (below the
// low limit, within 2 V of it, between, within 2 V of the high limit,
// above it), regulators and capacitors marked, a legend. Lines whose buses
// have no coordinates are left out, and the legend says how many.
//   ("ieee13.dss", result) -> 980 x 700, title "Map: ieee13.dss"
// Raises nothing; a network without coordinates draws an empty map (the
// program refuses --map for it before).
Drawing LayOutNetworkMap(std::string_view name, const NetworkResult &result);

// Whether any bus has coordinates.
bool HasCoordinates(const NetworkResult &result);

}  // namespace vantrel::feeder
