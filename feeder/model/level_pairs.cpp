/*
 * Expands a feeder's load levels and power factors into one flat list of pairs, then answers two
 * questions from that list: which power factors occur, and whether the results must name them.
 * Both answers go through LevelPairsOf, which asks OwnPowerFactor, so the rule for a level's own
 * power factor stands in one place.
 */
#include "level_pairs.h"

#include <algorithm>

namespace vantrel::feeder {

const std::optional<double> &OwnPowerFactor(const FeederInput &input, std::size_t level)
{
    // The function returns a reference, so the empty answer must outlive the call.
    // levelPowerFactors may be shorter than loadLevels.
    static const std::optional<double> none;
    return level < input.levelPowerFactors.size() ? input.levelPowerFactors[level] : none;
}

std::vector<LevelPair> LevelPairsOf(const FeederInput &input)
{
    std::vector<LevelPair> pairs;
    pairs.reserve(input.loadLevels.size() * input.powerFactors.size());
    for (std::size_t i = 0; i < input.loadLevels.size(); ++i) {
        if (const std::optional<double> &own = OwnPowerFactor(input, i)) {
            pairs.push_back({i, input.loadLevels[i], *own});
            continue;
        }
        for (const double powerFactor : input.powerFactors) pairs.push_back({i, input.loadLevels[i], powerFactor});
    }
    return pairs;
}

std::vector<double> DistinctPowerFactors(const FeederInput &input)
{
    std::vector<double> distinct;
    const auto add = [&distinct](double powerFactor) {
        if (std::find(distinct.begin(), distinct.end(), powerFactor) == distinct.end())
            distinct.push_back(powerFactor);
    };
    // Added ahead of the pairs so that it leads the list even where level 0 has a power factor of
    // its own.
    if (!input.powerFactors.empty())
        add(input.powerFactors.front());
    for (const LevelPair &pair : LevelPairsOf(input)) add(pair.powerFactor);
    return distinct;
}

bool PairsNamePowerFactors(const FeederInput &input)
{
    const std::vector<LevelPair> pairs = LevelPairsOf(input);
    // Two levels at [0.9, 0.9] make four pairs, so the answer is yes before a value is compared.
    if (pairs.size() != input.loadLevels.size())
        return true;
    return std::any_of(pairs.begin(), pairs.end(),
                       [&input](const LevelPair &pair) { return pair.powerFactor != input.powerFactors.front(); });
}

}  // namespace vantrel::feeder
