#include "verdict.h"

#include "resting_rules.h"

namespace vantrel::feeder {

Verdict JudgeLevels(const std::vector<LevelResult> &levels)
{
    Verdict verdict;
    verdict.checked = !levels.empty();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const RestingLevel &resting = levels[i].resting;
        if (!HoldsEveryVoltage(resting.margin_V))
            verdict.outside.push_back(i);
        if (!resting.inBand)
            verdict.outOfBand.push_back(i);
        // Strictly less: the first pair in input order keeps a tie, and
        // within it the lowest tap whose margin it is (RestOnTaps).
        if (i == 0 || resting.margin_V < verdict.margin_V) {
            verdict.margin_V = resting.margin_V;
            verdict.level = i;
            verdict.tap = resting.marginTap;
            verdict.tapInBand = resting.inBand;
            verdict.limit = resting.marginAtLowest ? LimitSide::Low : LimitSide::High;
            verdict.voltage_V = resting.marginVoltage_V;
            verdict.at_mi = resting.marginAt_mi;
        }
    }
    verdict.holds = verdict.checked && HoldsEveryVoltage(verdict.margin_V);
    return verdict;
}

}  // namespace vantrel::feeder
