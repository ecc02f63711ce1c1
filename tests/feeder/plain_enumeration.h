#pragma once

#include <cstdint>
#include <vector>

#include "feeder_input.h"

namespace vantrel::feeder::testing {

// One level of the best candidate as the plain enumeration sees it.
struct PlainLevel {
    std::vector<int> taps;  // resting, low to high
    bool inBand = false;
    double lowest_V = 0;
    double lowestAt_mi = 0;
    double highest_V = 0;
    double highestAt_mi = 0;
    double margin_V = 0;
};

struct PlainBest {
    std::int32_t resistance_V = 0;
    std::int32_t reactance_V = 0;
    double setVoltage_V = 0;
    double margin_V = 0;
    std::size_t marginLevel = 0;
    int marginTap = 0;
    bool marginAtLowest = true;
    double marginAt_mi = 0;
    std::vector<PlainLevel> levels;
    std::uint64_t candidates = 0;
};

// The recommendation by plain enumeration, the yardstick of the fast
// search: every candidate R, X (-24..24) and set voltage (each multiple of
// 0.5 V above zero within the limits, or only the regulator's set_voltage)
// is run through the check's own code (each (level, power factor) pair's
// model, its solver and FindExtremes for each tap's measured current and
// voltages, by the walk or by the power flow as the load model says;
// CompensatorDrop, RelayVoltage and TapOutput for each tap's relay voltage)
// and ranked by the rules written out here once more, the pairs and the
// nearest tap out of band included, with nothing pruned. Its levels are the
// pairs, in input order.
PlainBest PlainRecommendation(const FeederInput &input, bool keepSetVoltage);

// One candidate looked at the same way.
PlainBest PlainAssessment(const FeederInput &input, int resistance_V, int reactance_V, double setVoltage_V);

}  // namespace vantrel::feeder::testing
