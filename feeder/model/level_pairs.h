#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "feeder_input.h"

namespace vantrel::feeder {

// One load level at one power factor: what the check, its verdict and the
// recommendation each judge. A level with a power factor of its own is one
// pair; every other level is a pair at each of the feeder's power factors.
struct LevelPair {
    std::size_t level = 0;  // the level's index in load_levels, where its faults are placed
    double multiplier = 0;
    double powerFactor = 1;
};

// Every pair in input order: the levels in order, each at its own power
// factor or at the feeder's in the order they are listed.
//   load_levels [0.5, {"level": 1, "power_factor": 0.95}], power_factor [0.8, 0.9]
//     -> (0.5, 0.8), (0.5, 0.9), (1, 0.95)
std::vector<LevelPair> LevelPairsOf(const FeederInput &input);

// The power factor level `level` gives for itself, if any.
const std::optional<double> &OwnPowerFactor(const FeederInput &input, std::size_t level);

// Every power factor some pair is checked at, once each, in the order they
// first appear: the feeder's first listed first.
//   the pairs above -> 0.8, 0.9, 0.95
std::vector<double> DistinctPowerFactors(const FeederInput &input);

// Whether the results must name each pair's power factor: some pair's
// differs from the first listed, or a level is checked at more than one.
//   power_factor 0.9, levels [0.5, 1] -> no;   power_factor [0.9, 0.9] -> yes
bool PairsNamePowerFactors(const FeederInput &input);

}  // namespace vantrel::feeder
