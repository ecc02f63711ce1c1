#pragma once

#include "rule_controls.h"

namespace vantrel {

// The conductor type group and the two size lists with their labels.
struct ConductorTypeControls {
    const IndexedControl &conductorType;  // 0 copper, anything else ACSR
    SwitchableControl &copperLabel;
    SwitchableControl &copperList;
    SwitchableControl &acsrLabel;
    SwitchableControl &acsrList;
};

// Run when the user chooses a conductor type. Only enabled states change;
// neither list's selection is touched, so each keeps its own size.
//   copper (0):          copper label on, copper list on, ACSR label off, ACSR list off
//   ACSR (1, or any other index): copper label off, copper list off, ACSR label on, ACSR list on
void ApplyConductorType(const ConductorTypeControls &controls);

}  // namespace vantrel
