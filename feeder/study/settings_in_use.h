#pragma once

#include "comp_settings.h"
#include "feeder_input.h"
#include "feeder_phasors.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// The whole-volt settings the `set` case uses: those given in
// regulator.compensator, else the load centre's whole-volt settings.
//   compensator {2, 9}                    -> {2, 9, given}
//   none, load centre R 3 V, X 6 V        -> {3, 6, not given}
SettingsInUse SettingsInUseOf(const FeederInput &input, const CompSettings &loadCentre);

// R + jX in volts.   {2, 9} -> 2 + 9j
inline Phasor SettingsPhasor(const SettingsInUse &settings)
{
    return {static_cast<double>(settings.resistance_V), static_cast<double>(settings.reactance_V)};
}

}  // namespace vantrel::feeder
