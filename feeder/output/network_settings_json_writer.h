#pragma once

#include <string>

#include "network_result.h"
#include "network_settings.h"

namespace vantrel::feeder {

// The study of a network's banks' settings as the JSON object's "banks"
// (after AppendNetworkJson's other fields; the names are fixed for other
// programs):
//   "banks":[{"name":"reg1","units":["reg1","reg2","reg3"],"per_unit_settings":false,"phase_pairs":false,
//     "load_centre":"671",               null without one
//     "load_centre_level":1,             the level its settings are formed at
//     "load_centre_settings":{"resistance_volts":..,"reactance_volts":..,"resistance_setting":9,
//                             "reactance_setting":24,"resistance_mark":"","reactance_mark":">"},
//                                        the units' mean; null without a load centre or per unit
//     "unit_settings":[{"unit":"reg1","impedance_ohm":[0.25,0.77],"resistance_volts":..,...}],
//     "checked_settings":[{"unit":"reg1","resistance":3,"reactance":9,"set_voltage":122,"bandwidth":2}],
//     "checked_margin":-0.78,            null when nothing is checked in the zone
//     "checked":{settings},
//     "recommendation":null | {"resistance_setting":3,"reactance_setting":9,"set_voltage":121.5,
//                                        (a bank that shares its settings, null per unit; the set
//                                        voltage null too where kept ones differ)
//        "unit_by_unit":false,"rounds":1,"kept_set_voltage":false,"set_voltages":[114,126],
//        "candidates":60025,"solutions":812,"iterations":3400,"upstream_changed":false,
//        "checked_margin":-0.78,          the settings on the control under the search's conditions
//        ...{settings}}}]
// where {settings} is {"settings":[{"unit":"reg1","resistance":3,"reactance":9,"set_voltage":122,
// "bandwidth":2}],"margin":0.85,"every_level_in_band":true,"margin_level":1,"margin_at":{checked},
// "levels":[{"level":0.25,"settled":true,"in_band":true,"margin":2.1,"lowest":{checked},"highest":{checked},
// "units":[{"unit":"reg1","set_tap":3,"relay":121.9,"in_band":true,"resting_low":2,"resting_high":4,
// "lowest":{checked},"highest":{checked}}]}]}; a margin that is not finite (nothing checked, a level that
// does not settle) is null.
void AppendBanksJson(std::string &out, const NetworkResult &result, const NetworkSettings &settings);

}  // namespace vantrel::feeder
