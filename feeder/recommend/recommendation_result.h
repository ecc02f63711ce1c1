#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "feeder_result.h"
#include "resting_level.h"
#include "settings_search.h"

namespace vantrel::feeder {

// What the recommendation found. Voltages are on the secondary base, like
// every voltage of the check; distances are miles from the regulator.

// One (level, power factor) pair under one set of settings: RestingLevel
// (resting_level.h), which the check's verdict forms the same way.

// Whole-volt settings and a set voltage, and how far every voltage stays
// inside the limits at every load level wherever the control rests.
struct SettingsMargin {
    std::int32_t resistance_V = 0;
    std::int32_t reactance_V = 0;
    double setVoltage_V = 0;
    // The smallest margin over every pair and resting tap, unrounded;
    // negative by how far the worst voltage goes beyond the limits.
    double margin_V = 0;
    // Where it binds: the first pair (input order) whose margin it is,
    // within it the lowest resting tap whose margin it is, and that tap's
    // lowest point when lowest - low <= high - highest, else its highest.
    std::size_t marginLevel = 0;  // index into levels, the pairs
    int marginTap = 0;
    bool marginAtLowest = true;
    double marginAt_mi = 0;
    double marginVoltage_V = 0;  // the voltage there
    bool everyLevelInBand = false;
    std::vector<RestingLevel> levels;  // one per (level, power factor) pair, in input order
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
