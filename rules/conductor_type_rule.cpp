/*
 * Switches two label-and-list pairs in opposite directions from one comparison, so each call
 * leaves exactly one pair enabled, whatever index it reads.
 */
#include "conductor_type_rule.h"

#include "conductor_tables.h"

namespace vantrel {

void ApplyConductorType(const ConductorTypeControls &controls)
{
    const bool copper = controls.conductorType.ItemIndex() == static_cast<int>(ConductorType::Copper);
    controls.copperLabel.SetEnabled(copper);
    controls.copperList.SetEnabled(copper);
    controls.acsrLabel.SetEnabled(!copper);
    controls.acsrList.SetEnabled(!copper);
}

}  // namespace vantrel
