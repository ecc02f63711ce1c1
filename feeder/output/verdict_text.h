#pragma once

#include <string>
#include <vector>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// A pair as the texts name it: its level alone, or with its power factor
// when the feeder has more than one (FeederResult::namesPowerFactors).
//   PairName:  "load level 1"   "load level 1, power factor 0.8"
//   PairLabel: "1"              "1, power factor 0.8"   (a table's first column)
std::string PairName(const FeederResult &result, const LevelResult &level);
std::string PairLabel(const FeederResult &result, const LevelResult &level);

// The warnings in words (FeederResult::warnings), one sentence each:
//   "for a wye regulator give the phase-to-neutral voltage: 12470 V line to line is 7200 V."
//   "the regulator carries 185 % of its CT rating (278 A on a 150 A CT) at load level 1."
std::vector<std::string> WarningTexts(const FeederInput &input, const FeederResult &result);

// The verdict in words, one sentence per line and no line ends: a warning
// for each trap (WarningTexts), a note for each pair on which no tap rests
// in the band, then the verdict itself. The report ends with them; the
// window shows them. A voltage said to lie below or above a limit is
// written in the digits that decide it (DecidingText).
//   {"Verdict: the settings hold every voltage within 114 V to 126 V at every load level, wherever the
//     control rests in its band (at least 2.25 V inside)."}
//   {"Warning: the regulator carries 185 % of its CT rating (278 A on a 150 A CT) at load level 1.",
//    "Note: at load level 1 the relay voltage, 119.02 V, lies outside the band (2 V around 122 V) at its
//     highest tap, +16: the taps cannot raise the relay voltage into the band.",
//    "Verdict: the settings do not hold every voltage within 114 V to 126 V wherever the control rests
//     in its band: at load level 1 on tap +16 (the nearest; none is inside the band) 113.20 V at 3.500 mi,
//     below 114 V."}
std::vector<std::string> VerdictLines(const FeederInput &input, const FeederResult &result);

// The verdict's margin in one line, for a record of the settings: the least
// distance of any voltage inside the limits over every pair and resting tap
// (rounded down, so that "at least" holds), or how far the worst lies
// beyond them; nothing when no level was checked:
//   2.2549 -> "Margin: 2.25 V: every voltage stays at least this far inside 114 V to 126 V, wherever the
//              control rests in its band."
//   -0.8   -> "Margin: -0.80 V: the worst voltage lies this far beyond 114 V to 126 V."
std::string VerdictMarginText(const FeederInput &input, const FeederResult &result);

}  // namespace vantrel::feeder
