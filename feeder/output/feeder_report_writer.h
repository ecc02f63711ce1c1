#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "feeder_input.h"
#include "feeder_result.h"
#include "report_blocks.h"

namespace vantrel::feeder {

// Appends the plain-text report of one checked feeder, for an engineer to
// read: the feeder as given, the settings with their marks and the volts
// before rounding, one table of the two cases for each load level, and a
// closing line that says whether the whole-volt settings hold every voltage
// within the limits at every load level (and, if not, where the worst one
// is). Every number comes from `input` or `result`; volts with 2 decimals,
// miles with 3. `name` names the feeder in the first line:
//   "Feeder: two-section-wye.json"
//   "Title: Main Street" (and the rest of the feeder's report heading, where it gives one)
//   ...
//   "R   5 V   (5.43 V before rounding)"
//   ...
//   "Load level 0.25"
//   "  Case   Tap  Output  Relay  Load centre  ..."
//   ...
//   "Verdict: the settings hold every voltage within 114 V to 126 V at every load level."
void AppendFeederReport(std::string &out, std::string_view name, const FeederInput &input,
                        const FeederResult &result);
// The same report as blocks (report_blocks.h), for a writer that lays it out itself.
ReportBlocks FeederReportBlocks(std::string_view name, const FeederInput &input, const FeederResult &result);

// The lines under "Feeder: NAME" that the feeder's report heading gives,
// each ending in "\n"; nothing when it gives none:
//   {title "Main Street", regulator "R-104", prepared by "A. Lee"}
//     -> "Title: Main Street\nRegulator: R-104\nPrepared by: A. Lee\n"
//   {regulator "R-104"} -> "Regulator: R-104\n"
// ReportHeadingLines gives the same as (label, text) pairs, for a page.
void AppendReportHeading(std::string &out, const ReportHeading &heading);
std::vector<std::pair<std::string, std::string>> ReportHeadingLines(const ReportHeading &heading);

// The columns of each load level's table of the two cases, as the report
// heads them, and whether the report aligns a column's cells to the right.
struct CaseColumn {
    std::string_view heading;
    bool alignRight = false;
};
inline constexpr std::size_t CaseColumnCount = 10;
inline constexpr std::array<CaseColumn, CaseColumnCount> CaseColumns = {{{"Case", false},
                                                                         {"Tap", true},
                                                                         {"Output", true},
                                                                         {"Relay", true},
                                                                         {"Load centre", true},
                                                                         {"End", true},
                                                                         {"Lowest @ mi", true},
                                                                         {"Highest @ mi", true},
                                                                         {"Within limits", false},
                                                                         {"In band", false}}};

// One case's row of that table, cell for cell as the report prints it:
//   ("set", tap +3, 122.25 V out, relay 122.03 V, ...)
//     -> {"set", "+3", "122.25", "122.03", "122.02", "122.02", "122.02 @ 3.500", "122.25 @ 0.000", "yes",
//     "yes"}
//   ("ideal", no tap, no band) -> {"ideal", "-", ..., "-"}
std::array<std::string, CaseColumnCount> CaseCells(std::string_view caseName, const CaseResult &result);

// What each pair's table does not show, one sentence each, as the report
// gives them under the table: where the ideal output lies beyond the taps,
// the regulator's current, and the taps the control may rest on, which the
// verdict judges:
//   {"The regulator carries 278.1 A in the set case, 185.4 % of its 150 A CT.",
//    "The control may rest on taps +8 to +9: every voltage from 120.81 V (3.500 mi) to 126.75 V (0.000 mi)."}
std::vector<std::string> LevelNotes(const FeederInput &input, const LevelResult &level);

// The line the report gives under the settings when they are the ones on
// the control (regulator.compensator), ending in "\n"; nothing otherwise:
//   given R -3, X 6 -> "Settings on the control (regulator.compensator): R -3 V, X 6 V. Both cases below
//                       use these.\n"
void AppendSettingsOnControl(std::string &out, const SettingsInUse &checked);

// The report's closing lines: a note for each load level whose relay
// voltage lies outside the band, then the verdict, each ending in "\n":
//   "Verdict: the settings hold every voltage on the feeder within 114 V to 126 V at every load level.\n"
//   "Verdict: the settings do not hold every voltage within 114 V to 126 V. The worst is 113.20 V at
//    3.500 mi, below 114 V, at load level 1.\n"
void AppendFeederVerdict(std::string &out, const FeederInput &input, const FeederResult &result);

}  // namespace vantrel::feeder
