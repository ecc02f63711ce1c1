#pragma once

#include <string>
#include <string_view>

#include "feeder_result.h"

namespace vantrel::feeder {

// Appends one checked feeder as one JSON object on one line, with exactly
// these keys in this order:
//   {"settings":{"resistance_volts":5.43...,"reactance_volts":12.8...,
//                "resistance_setting":5,"reactance_setting":13,
//                "resistance_mark":"","reactance_mark":""},
//    "load_centre_miles":3.5,
//    "levels":[{"level":0.25,
//               "ideal":{"regulator_output":..,"relay":..,"load_centre":..,"end":..,
//                        "lowest":..,"lowest_at":..,"highest":..,"highest_at":..,
//                        "within_limits":true},
//               "set":{"tap":4,"in_band":true,"regulator_output":.., ...}}, ...]}
// Numbers in their shortest round-trip form; volts before rounding are the
// extended values taken to the nearest double. Marks as vantrel-calc
// writes them: ">" limited to +24, "<" limited to -24, "" otherwise.
// Raises std::invalid_argument for a non-finite number (JSON has none).
void AppendFeederJson(std::string &out, const FeederResult &result);

// The line that stands in for a feeder that could not be checked:
//   ("bad.json", "sections[1].length: must be above 0")
//     -> {"file":"bad.json","error":"sections[1].length: must be above 0"}
void AppendFeederJsonError(std::string &out, std::string_view file, std::string_view message);

}  // namespace vantrel::feeder
