#pragma once

#include <string>

#include "feeder_input.h"
#include "recommendation_result.h"

namespace vantrel::feeder {

// Appends the recommendation to a feeder's report (after
// AppendFeederReport): the recommended R, X and set voltage and what was
// searched, a table of every load level's resting taps with the lowest and
// highest voltage over them, the margin in plain words with the place it
// binds, the same for the settings the check used, and what the search
// aims at. Volts with 2 decimals; a margin the voltages keep is rounded
// down, so that "at least" holds.
//   "Recommended settings"
//   "  R            3 V"
//   ...
//   "Margin: every voltage stays at least 0.62 V inside 114 V to 126 V at every load level, wherever
//    the control rests in its band. ..."
void AppendRecommendationReport(std::string &out, const FeederInput &input,
                                const Recommendation &recommendation);

}  // namespace vantrel::feeder
