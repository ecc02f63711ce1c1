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

// A cell of a paste that was not what its column takes, kept in its row as
// it was (for the engine to refuse too) and said here, by its place:
//   {row 2 (the third pasted), line 4, LoadKind,
//    "\"spred\" is not a load kind (expected at the end or spread evenly)"}
struct PasteFault {
    std::size_t row = 0;   // among the pasted rows, from 0
    std::size_t line = 0;  // in the text, from 1
    SectionColumn column = SectionColumn::Length;
    std::string what;
    friend bool operator==(const PasteFault &, const PasteFault &) = default;
};

struct PastedSections {
    std::vector<SectionDraft> rows;
    std::vector<PasteFault> faults;  // in the order of the rows, then the columns
};

// Section rows from tab-separated text a spreadsheet copied (or
// SectionsTsv wrote), one line a section, ten cells in the order above.
//   - a first line that is a heading row is skipped: each cell its
//     column's heading, in any case, blanks and hyphens ignored, the unit
//     optional, in brackets or not ("length", "LENGTH (MI)", "Length [miles]",
//     "r ohm/mi", "AB", "LoadKind"); a heading that gives a column
//     another unit ("Length (km)") refuses the paste, as the numbers under
//     it are not the table's;
//   - "\r\n" line ends are fine, and so are blank lines at the end;
//   - blanks around a cell are dropped; number cells (length, spacings, r,
//     x, load) go through NumberText with `localeSeparator`;
//   - conductor: copper, acsr, own or own impedance, in any case (the words
//     the table shows); a table conductor takes size and spacings and ignores
//     the r and x cells (the tables give them), an own impedance takes r and
//     x and ignores size and spacings; a size in any case and spacing is
//     taken as its list spells it ("336.4 mcm" -> "336.4 MCM");
//   - load kind: at the end (end) or spread evenly (uniform), in any case,
//     or empty (at the end).
// A cell that is none of these (a conductor or load kind of another name,
// a size its conductor does not have, a number cell that is no number) is
// kept as it was and named among the faults; a row of an unknown conductor
// keeps every cell. Values the engine alone refuses (a negative length) are
// taken as they are; the engine marks them.
// A line that cannot be a row refuses the whole paste with VantrelError:
//   "line 3: 9 cells, expected 10"    "line 4: empty, expected 10 cells"
//   "line 1, column 1 (Length): the heading gives km, but the table is in mi"
// Text with no rows gives none.
PastedSections SectionsFromTsv(std::string_view tsv, char localeSeparator);

}  // namespace vantrel::feeder
