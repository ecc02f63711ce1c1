#pragma once

#include <vector>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// The common three-phase system voltages, line to line, with the nominal
// phase-to-neutral voltage of each (ANSI C84.1's 4160Y/2400 to 34500Y/19920;
// 2400 V, a delta system, by its own sqrt3).
struct SystemVoltage {
    double lineToLine_V;
    double phaseToNeutral_V;
};
inline constexpr SystemVoltage CommonSystemVoltages[] = {
    {2400, 1386}, {4160, 2400}, {12470, 7200}, {13200, 7620}, {13800, 7970}, {24940, 14400}, {34500, 19920},
};

// The traps the check's input may have fallen into, in this order; they
// change no result:
//   a wye regulator whose volt_primary equals a common line-to-line voltage
//     (12470 -> WyeLineToLine {12470, 7200})
//   a pair whose ctShare exceeds 1, strictly, by more than the 1e-9 that
//     rounding may put on a load of exactly the rating (CtOverloaded at the
//     pair of the largest share, the first of equals, with the others above)
std::vector<FeederWarning> WarningsOf(const FeederInput &input, const std::vector<LevelResult> &levels);

}  // namespace vantrel::feeder
