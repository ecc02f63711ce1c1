#include "verdict.h"

namespace vantrel::feeder {

Verdict JudgeLevels(const std::vector<LevelResult> &levels, double lowLimit_V, double highLimit_V)
{
    Verdict verdict;
    verdict.checked = !levels.empty();
    verdict.holds = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const CaseResult &set = levels[i].set;
        if (!set.withinLimits) {
            verdict.holds = false;
            verdict.outside.push_back(i);
        }
        if (!set.inBand.value_or(true))
            verdict.outOfBand.push_back(i);
        const double low = set.lowest_V - lowLimit_V;
        const double high = highLimit_V - set.highest_V;
        const double margin = low <= high ? low : high;
        // Strictly less: the first level in input order keeps a tie.
        if (i == 0 || margin < verdict.margin_V) {
            verdict.margin_V = margin;
            verdict.level = i;
            verdict.limit = low <= high ? LimitSide::Low : LimitSide::High;
            verdict.voltage_V = low <= high ? set.lowest_V : set.highest_V;
            verdict.at_mi = low <= high ? set.lowestAt_mi : set.highestAt_mi;
        }
    }
    return verdict;
}

}  // namespace vantrel::feeder
