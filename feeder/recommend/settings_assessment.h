#pragma once

#include <cstdint>

#include "recommendation_result.h"
#include "tap_table.h"

namespace vantrel::feeder {

// One set of settings, looked at whole: at every level the taps the control
// may rest on (every tap whose |V_relay| lies within `tolerance_V` of the
// set voltage, or else the nearest, the lower on a tie), the voltages over
// them, each level's margin, the settings' margin and where it binds (see
// SettingsMargin). With `profiles`, each level's lowest and highest resting
// taps' profiles too.
//   two-section-wye.json, R 3, X 6, set 122 V, tolerance 1.000000001 V
//     -> levels 0.25 and 0.5 rest on taps +2 to +4 (margin 3 V), level 1 on +3 to +5
//        (2.25 V); margin 2.25 V at level 1 on tap +5, the highest point, 0 mi
SettingsMargin AssessSettings(TapTable &table, double lowLimit_V, double highLimit_V,
                              std::int32_t resistance_V, std::int32_t reactance_V, double setVoltage_V,
                              double tolerance_V, bool profiles);

}  // namespace vantrel::feeder
