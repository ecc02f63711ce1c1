#pragma once

#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder_window {

// A feeder as the last check left it, for the exports and the print: its
// name as the writers head their outputs with (the feeder file's name, as
// vantrel-feeder names a file it checks), the input and the result, which
// holds the profiles (CheckOptions::profiles).
struct GoodCheckView {
    std::string_view name;
    const feeder::FeederInput &input;
    const feeder::FeederResult &result;
};

}  // namespace vantrel::feeder_window
