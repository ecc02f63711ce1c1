#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "case_voltages.h"
#include "resting_rules.h"

namespace vantrel::feeder {

// The extremes of the voltage along the feeder with the control on one tap
// at one load level (FindExtremes), and the margin they leave inside the
// limits (TapMargin).
struct TapVoltages {
    double lowest_V = 0;
    double lowestAt_mi = 0;
    double highest_V = 0;
    double highestAt_mi = 0;
    double margin_V = 0;
};

// One (level, power factor) pair under one set of settings: the taps the
// control may rest on, and the voltages along the feeder over all of them.
// The check's verdict and the recommendation's account of settings both
// form it by RestOnTaps, so the two give the same numbers.
struct RestingLevel {
    std::size_t level = 0;  // the level's index in load_levels
    double multiplier = 0;  // the load level as given
    double powerFactor = 1;
    std::vector<int> taps;         // every resting tap, low to high; not always consecutive
    std::vector<double> relays_V;  // each one's |V_relay|
    int tapLow = 0;                // the lowest and highest of them
    int tapHigh = 0;
    bool inBand = false;  // false: no tap lies in the band, the control rests on the nearest (taps has one)
    double lowest_V = 0;  // the lowest voltage over every resting tap, and its place
    double lowestAt_mi = 0;  //   (the lower tap's, then nearest the regulator, among equals)
    double highest_V = 0;    // the highest likewise
    double highestAt_mi = 0;
    double margin_V = 0;  // the level's own margin: its smallest over its resting taps
    // Where the level's margin binds: the lowest resting tap whose margin it
    // is, and that tap's lowest point when lowest - low <= high - highest,
    // else its highest, with the voltage there.
    int marginTap = 0;
    bool marginAtLowest = true;
    double marginAt_mi = 0;
    double marginVoltage_V = 0;
    // For drawing, with profiles asked for: the profiles of tapLow and
    // tapHigh (the same tap's twice when only one rests).
    std::vector<ProfilePoint> lowTapProfile;
    std::vector<ProfilePoint> highTapProfile;
};

// Fills the resting taps of `level` (whose level, multiplier and power
// factor the caller sets) over the taps from `firstTap` to `lastTap`: every
// tap whose relay voltage, relayOf(tap), lies within `tolerance_V` of the
// set voltage (Rests); where none does, the one nearest it, the lower tap
// on a tie (the `set` case's rule). voltagesOf(tap) gives a tap's
// TapVoltages; it is asked only of the resting taps, lowest first.
//   relays 120.63, 121.38, 122.13, 122.88, 123.63 on taps +2 to +6, set 122, tolerance 1.000000001
//     -> taps +3 to +5, in band
template <typename RelayOf, typename VoltagesOf>
void RestOnTaps(RestingLevel &level, int firstTap, int lastTap, double setVoltage_V, double tolerance_V,
                double lowLimit_V, double highLimit_V, RelayOf relayOf, VoltagesOf voltagesOf)
{
    level.taps.clear();
    level.relays_V.clear();
    int nearest = firstTap;
    double nearestMiss = 0;
    double nearestRelay = 0;
    for (int tap = firstTap; tap <= lastTap; ++tap) {
        const double relay = relayOf(tap);
        if (Rests(relay, setVoltage_V, tolerance_V)) {
            level.taps.push_back(tap);
            level.relays_V.push_back(relay);
        }
        // From the lowest tap up, a tie keeps the lower one.
        const double miss = std::fabs(relay - setVoltage_V);
        if (tap == firstTap || miss < nearestMiss) {
            nearest = tap;
            nearestMiss = miss;
            nearestRelay = relay;
        }
    }
    level.inBand = !level.taps.empty();
    if (!level.inBand) {
        level.taps.push_back(nearest);
        level.relays_V.push_back(nearestRelay);
    }
    for (std::size_t k = 0; k < level.taps.size(); ++k) {
        const TapVoltages &voltages = voltagesOf(level.taps[k]);
        // Strict comparisons from the lowest tap up keep the lower tap's
        // place among equal voltages and margins.
        if (k == 0 || voltages.lowest_V < level.lowest_V) {
            level.lowest_V = voltages.lowest_V;
            level.lowestAt_mi = voltages.lowestAt_mi;
        }
        if (k == 0 || voltages.highest_V > level.highest_V) {
            level.highest_V = voltages.highest_V;
            level.highestAt_mi = voltages.highestAt_mi;
        }
        if (k == 0 || voltages.margin_V < level.margin_V) {
            level.margin_V = voltages.margin_V;
            level.marginTap = level.taps[k];
            level.marginAtLowest = voltages.lowest_V - lowLimit_V <= highLimit_V - voltages.highest_V;
            level.marginAt_mi = level.marginAtLowest ? voltages.lowestAt_mi : voltages.highestAt_mi;
            level.marginVoltage_V = level.marginAtLowest ? voltages.lowest_V : voltages.highest_V;
        }
    }
    level.tapLow = level.taps.front();
    level.tapHigh = level.taps.back();
}

}  // namespace vantrel::feeder
