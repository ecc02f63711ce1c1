#pragma once

#include <optional>
#include <string>

#include "feeder_error.h"

namespace vantrel::feeder {

// What a study file says of one regulator bank, under "regulators" by the
// bank's name, before the network has been looked at:
//   "regulators": {"reg1": {"load_centre": "671", "per_unit_settings": false,
//                           "resistance": 3, "reactance": 9, "set_voltage": 122, "bandwidth": 2}}
// Every field may be left out. The name and the load centre's bus are
// checked against the network when the settings are studied
// (regulator_banks.h); the numbers' ranges when the file is read.
struct BankOptions {
    std::string name;  // as the study spells it
    FieldPlace place;  // regulators.NAME
    bool perUnitSettings = false;
    std::optional<std::string> loadCentre;  // a bus's name
    // Overrides of the settings on every unit's control (a RegControl's R,
    // X, vreg and band), as the window edits them.
    std::optional<double> resistance_V;
    std::optional<double> reactance_V;
    std::optional<double> setVoltage_V;
    std::optional<double> bandwidth_V;
};

}  // namespace vantrel::feeder
