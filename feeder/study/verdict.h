#pragma once

#include <cstddef>
#include <vector>

#include "feeder_result.h"

namespace vantrel::feeder {

// The verdict wherever the control rests (feeder_result.h's Verdict), from
// each pair's resting taps (LevelResult::resting).
Verdict JudgeLevels(const std::vector<LevelResult> &levels);

}  // namespace vantrel::feeder
