#pragma once

#include <array>
#include <string_view>

namespace vantrel::cli {

// The columns of every output row, in order: the CSV header row, the JSON
// keys.
inline constexpr std::array<std::string_view, 12> OutputColumnNames = {
    "resistance_setting", "reactance_setting", "resistance_mark", "reactance_mark",
    "spacing_step",       "r_per_mile",        "x_per_mile",      "factor",
    "resistance_volts",   "reactance_volts",   "detail",          "error"};

}  // namespace vantrel::cli
