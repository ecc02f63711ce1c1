#pragma once

#include <cstddef>
#include <vector>

#include "feeder_result.h"

namespace vantrel::feeder {

// The verdict on the levels' `set` cases (feeder_result.h's Verdict).
Verdict JudgeLevels(const std::vector<LevelResult> &levels, double lowLimit_V, double highLimit_V);

}  // namespace vantrel::feeder
