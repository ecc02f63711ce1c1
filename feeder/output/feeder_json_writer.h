#pragma once

#include <string>
#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"
#include "recommendation_result.h"

namespace vantrel::feeder {

// Appends one checked feeder as one JSON object on one line, with exactly
// these keys in this order:
//   {"settings":{"resistance_volts":5.43...,"reactance_volts":12.8...,
//                "resistance_setting":5,"reactance_setting":13,
//                "resistance_mark":"","reactance_mark":""},
//    "checked_settings":{"resistance":5,"reactance":13,"given":false},
//    "load_centre_miles":3.5,
//    ("load_model":"constant-power","spread_lumps":20,)   only with a model but linear;
//                                                          zip as {"zip":[0.2,0.3,0.5]}
//    "levels":[{"level":0.25,("power_factor":0.9,)
//               "ideal":{"regulator_output":..,"relay":..,"load_centre":..,"end":..,
//                        "lowest":..,"lowest_at":..,"highest":..,"highest_at":..,
//                        "within_limits":true,"beyond_taps":false},
//               "set":{"tap":4,"in_band":true,"regulator_output":.., ... "within_limits":true},
//               "regulator_current":16.4..,"ct_share":0.041..,
//               "resting":{"taps":[2,3,4],"in_band":true,"lowest":..,"lowest_at":..,
//                          "highest":..,"highest_at":..,"margin":..}}, ...],
//    "verdict":{"holds":false,"margin":-0.8..,"level":1,"power_factor":0.9,"tap":9,"at_mi":3.5,
//               "voltage":113.2..,"limit":"low"},
//    "warnings":["the regulator carries 185 % of its CT rating (278 A on a 150 A CT) at load level 1."]}
// One `levels` entry per (level, power factor) pair, each with its
// power_factor only when the feeder has more than one
// (FeederResult::namesPowerFactors). regulator_current is the `set` case's,
// primary amperes, ct_share that over ct_primary (a fraction); `resting`
// every tap the control may rest on (study/resting_level.h), what the
// verdict judges. Numbers in their shortest round-trip form; volts before
// rounding are the extended values taken to the nearest double. Marks as
// vantrel-calc writes them: ">" limited to +24, "<" limited to -24, ""
// otherwise. With a recommendation, one more key closes the object:
//    "recommendation":{"resistance_setting":2,"reactance_setting":9,"set_voltage":121.5,
//                      "margin":0.62..,"margin_level":1.25,("margin_power_factor":0.9,)
//                      "margin_tap":12,"margin_at":0,"every_level_in_band":true,
//                      "levels":[{"level":0.3,("power_factor":0.9,)"tap_low":5,"tap_high":7,
//                                 "lowest":..,"highest":..,"in_band":true}, ...],
//                      "checked_margin":-0.85..}
// margins unrounded, in volts; margin_level the binding level as given.
// The verdict is study/feeder_result.h's: `holds` when the margin is zero or
// more (above -1e-9 V counting as zero), `margin` the least distance of a
// resting tap's voltage inside the limits (below zero: beyond them), equal
// to the recommendation's checked_margin; `level`, `power_factor` and `tap`
// where it binds (the first pair in input order, then the lowest tap), with
// the place, the voltage and the limit ("low" or "high") there. `warnings`
// lists WarningTexts (verdict_text.h), empty when there are none.
// Raises std::invalid_argument for a non-finite number (JSON has none).
void AppendFeederJson(std::string &out, const FeederInput &input, const FeederResult &result,
                      const Recommendation *recommendation = nullptr);

// The line that stands in for a feeder that could not be checked:
//   ("bad.json", "sections[1].length: must be above 0")
//     -> {"file":"bad.json","error":"sections[1].length: must be above 0"}
void AppendFeederJsonError(std::string &out, std::string_view file, std::string_view message);

}  // namespace vantrel::feeder
