#pragma once

#include <optional>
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

// What a view of the map chooses beyond --map's picture, which the
// defaults give shape for shape:
//   level    the load level whose voltages colour the lines (an index into
//            the result's levels; none, or one out of range: the heaviest)
//   places   where each bus stands when the script gives no coordinates
//            (TreePlaces, one per bus, y downward; empty: the coordinates);
//            a lateral is drawn down from the bus it leaves and then across
//            to its first bus, and the legend says why
//   source   the source's bus: the source marked there, and each
//            transformer marked at its middle, with their legend rows
//   busNames each bus marked with a dot and its name where no other bus
//            stands within 36 page units (zoomed in far enough, every one)
//   scale    each line coloured on one continuous scale of its lowest
//            voltage (VoltageScaleColour) and the legend a colour bar with
//            the limits and round volts marked (false: --map's five bins)
//   zoom, focus
//            the fitted map magnified about `focus` (page units at zoom 1;
//            none: the area's centre): a bus the fit puts at p is drawn at
//            centre + zoom (p - focus); symbols, pens and labels keep their
//            size, and what falls outside the area is cut off
struct NetworkMapChoice {
    std::optional<std::size_t> level;
    std::vector<PagePoint> places;
    std::optional<std::size_t> source;
    bool busNames = false;
    bool scale = false;
    double zoom = 1;
    std::optional<PagePoint> focus;
};

// The map with where it put each bus, for a view that finds the bus under
// the pointer: busPlaces[b] in page units (none for a bus without a place),
// whether inside the area or not; level is the level drawn.
struct NetworkMapPicture {
    Drawing drawing;
    std::vector<std::optional<PagePoint>> busPlaces;
    std::size_t level = 0;
};
NetworkMapPicture LayOutNetworkMapPicture(std::string_view name, const NetworkResult &result,
                                          const NetworkMapChoice &choice);

// The heaviest load level (an index into the result's levels; 0 for none).
std::size_t HeaviestLevel(const NetworkResult &result);

// Whether any bus has coordinates.
bool HasCoordinates(const NetworkResult &result);

}  // namespace vantrel::feeder
