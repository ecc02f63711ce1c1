#pragma once

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

struct CheckOptions {
    // Fill LevelResult::setProfile for drawing (costs time the check itself
    // does not need).
    bool profiles = false;
};

// Checks one feeder: the settings for its load centre, then, for every load
// level, the `ideal` and `set` cases (see feeder_result.h and the model in
// docs/feeder-check.md). Raises FeederError placed in the
// input (written here by its JSON path) when a feeder that passed the reader's checks still
// cannot be checked:
//   no section carries a load, so no load centre can be formed
//     -> "sections: no section carries a load (load_kva), so there is no load centre ..."
//   an ideal case whose relay quadratic has no real root, or no positive one
//     -> "load_levels[2]: no regulator output brings the relay voltage to set_voltage at this level ..."
//   numbers leaving the range of numbers on the way (absurd but finite inputs)
//     -> "regulator: the ratings give a scale factor beyond the range of numbers"
//        "sections: the compensator settings are beyond the range of numbers ..."
//        "load_levels[1]: the voltages at this level are beyond the range of numbers ..."
// Every number of a result it returns is finite.
FeederResult CheckFeeder(const FeederInput &input, const CheckOptions &options = {});

}  // namespace vantrel::feeder
