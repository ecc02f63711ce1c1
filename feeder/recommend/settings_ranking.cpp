/*
 * Tests the ranking rules in order and returns at the first field that differs, so the order of
 * the tests is itself the ranking.
 */
#include "settings_ranking.h"

#include <cstddef>

namespace vantrel::feeder {

RankDecision DecideRank(const CandidateKey &a, const CandidateKey &b)
{
    if (a.everyLevelInBand != b.everyLevelInBand)
        return {1, a.everyLevelInBand};
    if (a.holds != b.holds)
        return {2, a.holds};
    if (!a.tenths.empty() && !b.tenths.empty() && a.tenths.front() != b.tenths.front())
        return {3, a.tenths.front() > b.tenths.front()};
    if (a.distance != b.distance)
        return {4, a.distance < b.distance};
    // Starts at 1 because the worst margins were compared before the distance: {2, 5, 7} and {2,
    // 5, 9} part at i = 2, and the second wins.
    for (std::size_t i = 1; i < a.tenths.size() && i < b.tenths.size(); ++i)
        if (a.tenths[i] != b.tenths[i])
            return {5, a.tenths[i] > b.tenths[i]};
    if (a.fromMiddle_V != b.fromMiddle_V)
        return {6, a.fromMiddle_V < b.fromMiddle_V};
    // This and the next two tests all report rule 7.
    if (a.setVoltage_V != b.setVoltage_V)
        return {7, a.setVoltage_V < b.setVoltage_V};
    if (a.resistance_V != b.resistance_V)
        return {7, a.resistance_V < b.resistance_V};
    if (a.reactance_V != b.reactance_V)
        return {7, a.reactance_V < b.reactance_V};
    return {0, false};
}

}  // namespace vantrel::feeder
