#pragma once

#include <string>

#include "network_result.h"
#include "network_settings.h"

namespace vantrel::feeder {

// A checked network as one JSON object on one line:
//   {"circuit":"ieee13nodeckt","frequency":60,"limits":[114,126],"voltages":"loads","controls":"free",
//    "read":{"buses":16,"nodes":41,"lines":12,"switches":1,"transformers":5,"regulators":3,"loads":15,
//            "capacitors":2},
//    "notes":[{"file":"ieee13.dss","line":99,"element":"","text":"Solve: skipped; ..."}],
//    "regulators":[{"name":"reg1","transformer":"reg1","bus":"rg60","phases":"1","zone":"reg1",
//                   "vreg":122,"band":2,"lowest_tap":-16,"highest_tap":16,"at_mi":0}],
//    "levels":[{"level":0.25,
//               "controls":[{"name":"reg1","set_tap":3,"relay":121.88..,"in_band":true,
//                            "resting_low":2,"resting_high":4}],   resting null where it rests nowhere
//               "loads":[{"name":"671","bus":"671","phases":["1-2","2-3","3-1"],"kv":4.16,"v120":[..]}],
//                 or with voltages "nodes":
//               "nodes":[{"bus":"650","node":1,"kv_base":2.40..,"volts":2401.5..,"angle_deg":-0.01..,
//                         "per_unit":0.9999..,"v120":119.98..}],
//               "lowest":{checked},"highest":{checked},
//               "zones":[{"name":"source","lowest":{checked},"highest":{checked}}],
//               "within_limits":true,"states":5,"solutions":16,"iterations":120}],
//    "verdict":{"holds":true,"level":1,"voltage":115.38..,"limit":114,"at":{checked}},
//    "banks":[...]}      with the study of the banks' settings (AppendBanksJson)
// where {checked} is {"bus":"611","phase":"3","load":"611","kv_base":2.4,"volts":..,"v120":..,
// "state":null} ("state":{"control":"reg1","tap":4} at a resting range's end; "load":null for a
// node). Numbers in their shortest round-trip form.
void AppendNetworkJson(std::string &out, const NetworkResult &result,
                       const NetworkSettings *settings = nullptr);

// A checked voltage as {checked} above, or null.
void AppendCheckedJson(std::string &out, const NetworkResult &result,
                       const std::optional<CheckedVoltage> &voltage);

}  // namespace vantrel::feeder
