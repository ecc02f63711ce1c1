#pragma once

#include <string>

#include "feeder_input.h"
#include "recommendation_result.h"
#include "report_blocks.h"
#include "text_table.h"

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
// The same as blocks (report_blocks.h), for a writer that lays it out itself;
// and two of its parts, for a summary: the table of R, X and the set
// voltage, and the margin's sentence ("Margin: every voltage stays at least ...").
ReportBlocks RecommendationReportBlocks(const FeederInput &input, const Recommendation &recommendation);
TextTable RecommendedSettingsTable(const FeederInput &input, const Recommendation &recommendation);
std::string RecommendedMarginText(const FeederInput &input, const Recommendation &recommendation);

}  // namespace vantrel::feeder
