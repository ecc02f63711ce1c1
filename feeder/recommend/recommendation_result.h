#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "feeder_result.h"
#include "settings_search.h"

namespace vantrel::feeder {

// What the recommendation found. Voltages are on the secondary base, like
// every voltage of the check; distances are miles from the regulator.

// One load level under one set of settings: the taps the control may rest
// on, and the voltages along the feeder over all of them.
struct RestingLevel {
    double multiplier = 0;  // the load level as given
    std::vector<int> taps;  // every resting tap, low to high; not always consecutive
    int tapLow = 0;         // the lowest and highest of them
    int tapHigh = 0;
    bool inBand = false;  // false: no tap lies in the band, the control rests on the nearest (taps has one)
    double lowest_V = 0;  // the lowest voltage over every resting tap, and its place
    double lowestAt_mi = 0;  //   (the lower tap's, then nearest the regulator, among equals)
    double highest_V = 0;    // the highest likewise
    double highestAt_mi = 0;
    double margin_V = 0;  // the level's own margin: its smallest over its resting taps
    // For drawing, with profiles asked for: the profiles of tapLow and
    // tapHigh (the same tap's twice when only one rests).
    std::vector<ProfilePoint> lowTapProfile;
    std::vector<ProfilePoint> highTapProfile;
};

// Whole-volt settings and a set voltage, and how far every voltage stays
// inside the limits at every load level wherever the control rests.
struct SettingsMargin {
    std::int32_t resistance_V = 0;
    std::int32_t reactance_V = 0;
    double setVoltage_V = 0;
    // The smallest margin over every level and resting tap, unrounded;
    // negative by how far the worst voltage goes beyond the limits.
    double margin_V = 0;
    // Where it binds: the first level (input order) whose margin it is,
    // within it the lowest resting tap whose margin it is, and that tap's
    // lowest point when lowest - low <= high - highest, else its highest.
    std::size_t marginLevel = 0;  // index into levels
    int marginTap = 0;
    bool marginAtLowest = true;
    double marginAt_mi = 0;
    double marginVoltage_V = 0;  // the voltage there
    bool everyLevelInBand = false;
    std::vector<RestingLevel> levels;  // in input order
};

struct Recommendation {
    bool keptSetVoltage = false;    // only the regulator's set_voltage was tried
    double lowestSetVoltage_V = 0;  // the set voltages tried, lowest and highest
    double highestSetVoltage_V = 0;
    SettingsMargin recommended;  // the best whole-volt settings and set voltage
    // The settings the check used (the given ones or the load centre's whole
    // volts) at the regulator's set_voltage, by the same rules.
    SettingsMargin checked;
    SearchCounts counts;
};

}  // namespace vantrel::feeder
