#include "settings_ranking.h"

#include <cstddef>

namespace vantrel::feeder {

RankDecision DecideRank(const CandidateKey &a, const CandidateKey &b)
{
    if (a.everyLevelInBand != b.everyLevelInBand)
        return {1, a.everyLevelInBand};
    if (a.holds != b.holds)
        return {2, a.holds};
    for (std::size_t i = 0; i < a.tenths.size() && i < b.tenths.size(); ++i)
        if (a.tenths[i] != b.tenths[i])
            return {3, a.tenths[i] > b.tenths[i]};
    if (a.distance != b.distance)
        return {4, a.distance < b.distance};
    if (a.fromMiddle_V != b.fromMiddle_V)
        return {5, a.fromMiddle_V < b.fromMiddle_V};
    if (a.setVoltage_V != b.setVoltage_V)
        return {6, a.setVoltage_V < b.setVoltage_V};
    if (a.resistance_V != b.resistance_V)
        return {6, a.resistance_V < b.resistance_V};
    if (a.reactance_V != b.reactance_V)
        return {6, a.reactance_V < b.reactance_V};
    return {0, false};
}

}  // namespace vantrel::feeder
