/*
 * Chooses the resistance and reactance as a pair from one source, never mixed, and flags which
 * source it was.
 */
#include "settings_in_use.h"

namespace vantrel::feeder {

SettingsInUse SettingsInUseOf(const FeederInput &input, const CompSettings &loadCentre)
{
    if (input.regulator.compensator)
        return {input.regulator.compensator->resistance_V, input.regulator.compensator->reactance_V, true};
    return {loadCentre.ResistanceSetting, loadCentre.ReactanceSetting, false};
}

}  // namespace vantrel::feeder
