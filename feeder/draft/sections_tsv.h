#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "draft_place.h"
#include "feeder_draft.h"

namespace vantrel::feeder {

// The heading of each column of the sections table (SectionColumn order).
inline constexpr std::array<std::string_view, SectionColumnCount> SectionColumnHeadings = {
    "Length (mi)", "Conductor",  "Size",       "A-B (in)",   "B-C (in)",
    "A-C (in)",    "r (ohm/mi)", "x (ohm/mi)", "Load (kVA)", "Load kind"};

// Rows of the sections table as tab-separated text for a spreadsheet: the
// heading row, then one line a section, each line ending in "\n":
//   Length (mi)<TAB>Conductor<TAB>Size<TAB>A-B (in)<TAB>...<TAB>Load kind
//   2.5<TAB>acsr<TAB>336.4 MCM<TAB>30<TAB>30<TAB>60<TAB>0.306<TAB>0.584<TAB>1200<TAB>uniform
//   1.0<TAB>own<TAB><TAB><TAB><TAB><TAB>0.306<TAB>0.62<TAB>300<TAB>end
// Conductor: "copper", "acsr" or "own" (LineKindOf), any other text as it
// is; load kind "end" (also for an empty one) or "uniform", any other text
// as it is; r and x of a table conductor are the tables' (TablePerMile,
// written by ShortestNumberText; empty when the row cannot give them yet),
// of any other row the row's own. Every other cell is the field's text
// (kept JSON as its text). A tab or line break inside a text becomes a
// blank, so that every row keeps its ten cells.
std::string SectionsTsv(const std::vector<SectionDraft> &sections, const DraftField &frequency_Hz);

// Section rows from tab-separated text a spreadsheet copied (or
// SectionsTsv wrote), one line a section, ten cells in the order above.
//   - a first line that is the heading row is skipped: each cell the
//     heading, any case, the unit optional, blanks ignored ("length",
//     "LENGTH (MI)", "r(ohm/mi)");
//   - "\r\n" line ends are fine, and so are blank lines at the end;
//   - blanks around a cell are dropped; number cells (length, spacings, r,
//     x, load) go through NumberText with `localeSeparator` and stay as
//     they are when it gives nothing;
//   - conductor: copper, acsr, own or own impedance, any case; a table
//     conductor takes size and spacings and ignores the r and x cells (the
//     tables give them), an own impedance takes r and x and ignores size
//     and spacings;
//   - load kind: end, uniform, any case, or empty (end).
// Values the engine would refuse (a size not in the list, a negative
// length, "abc" for a length) are taken as they are; the engine marks them.
// A line that cannot be a row refuses the whole paste with VantrelError:
//   "line 3: 9 cells, expected 10"    "line 4: empty, expected 10 cells"
//   "line 2, column 2 (Conductor): \"aluminium\" is not a conductor (expected copper, acsr or own)"
//   "line 2, column 10 (Load kind): \"spread\" is not a load kind (expected end or uniform)"
// Text with no rows gives none.
std::vector<SectionDraft> SectionsFromTsv(std::string_view tsv, char localeSeparator);

}  // namespace vantrel::feeder
