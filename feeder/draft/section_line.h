#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "conductor_tables.h"
#include "extended.h"
#include "feeder_draft.h"

namespace vantrel::feeder {

// What a section row's line is, as the window's Conductor column shows it.
enum class LineKind { Copper, Acsr, OwnImpedance };

// The row's kind: an empty conductor is an own impedance; a conductor the
// tables know (FindConductor: surrounding blanks ignored, case kept) is
// copper or ACSR; any other text, or a kept value, is none of them:
//   "" -> OwnImpedance   "acsr" -> Acsr   " copper " -> Copper   "Copper" -> none
std::optional<LineKind> LineKindOf(const SectionDraft &section);

// The sizes of a material as the window lists them, in table order:
//   Copper -> "1000 MCM", "750 MCM", ..., "8 AWG"   Acsr -> "1272.0 MCM", ..., "6 AWG"
std::vector<std::string_view> SizeNames(ConductorType conductor);

struct PerMile {
    Extended r_ohm_per_mi = 0;
    Extended x_ohm_per_mi = 0;
};

// r and x per mile of a row's conductor from the calculator's tables,
// exactly as the engine takes them when it reads the row: the conductor and
// size as FindConductor and FindSize find them, the three spacings positive
// whole numbers of inches (at most 2147483647) choosing the spacing step,
// x scaled by 5/6 when the frequency is 50; `frequency_Hz` as the
// regulator's field holds it (empty: 60).
//   acsr, "336.4 MCM", 30/30/60, "60" -> 0.306, 0.584   ... "50" -> 0.306, 0.486666...
// Nothing when the row cannot give them yet: an own impedance, a conductor
// or size the tables do not know, a spacing missing, not a JSON number
// token, not whole, below 1 or too large, or a frequency other than 60 or 50.
std::optional<PerMile> TablePerMile(const SectionDraft &section, const DraftField &frequency_Hz);

// The row switched to another kind of line, so that the numbers the
// engineer saw stay:
//   to an own impedance: r and x become the table's values (TablePerMile, as
//     ShortestNumberText writes them) and conductor, size and spacings are
//     cleared; r and x stay as they were when the tables give nothing;
//   to copper or ACSR: the conductor's name, r and x cleared, the spacings
//     kept and the size kept when the material has it (as SizeNames spells it).
// The row is returned as it is when it is of that kind already.
SectionDraft WithLineKind(const SectionDraft &section, LineKind kind, const DraftField &frequency_Hz);

}  // namespace vantrel::feeder
