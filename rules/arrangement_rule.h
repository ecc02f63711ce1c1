#pragma once

#include "rule_controls.h"

namespace vantrel {

// The item positions of the conductor arrangement group.
enum class ConductorArrangement {
    SinglePhase = 0,
    SymmetricalTriangular = 1,
    RegularFlatSpacing = 2,
    Other = 3
};

// The controls of the conductor spacing group that follow the arrangement:
// A (A to B) is the source of every copied value, B (B to C) and C (A to C)
// are filled in or freed, and the labels of B and C go with their boxes.
struct SpacingControls {
    const IndexedControl &arrangement;
    SpacingBox &a;
    SpacingBox &b;
    SpacingBox &c;
    SwitchableControl &bLabel;
    SwitchableControl &cLabel;
};

// Run when the user chooses an arrangement or an A-to-B spacing, and when
// the focus leaves A. With A at "42" (index 4):
//   single phase, symmetrical triangular (or any index below 2):
//       B index 4, C index 4, B text "42", C text "42", then B, C, B's label, C's label disabled
//   regular flat spacing:
//       B index 4, B text "42", C text "84" (C's index untouched), then the four disabled
//   other:
//       B, C, B's label, C's label enabled; nothing copied
//   any index above 3: nothing
void ApplyArrangementOnClick(const SpacingControls &controls);

// Run when the focus leaves the arrangement group. Like the click, but it
// copies no text and relies on selecting the item alone:
//   single phase, symmetrical triangular: B index 4, C index 4, the four disabled
//   regular flat spacing: B index 4, C text "84", the four disabled
//   other: the four enabled
void ApplyArrangementOnExit(const SpacingControls &controls);

}  // namespace vantrel
