#pragma once

#include <cmath>

#include "resting_rules.h"

namespace vantrel::feeder {

// The recommendation's own rule beside the resting rules it shares with the
// check (resting_rules.h), written once so that the search and the tests
// compare margins the same way.

// A margin in whole tenths of a volt, the steps in which margins are
// compared: the nearest tenth, halves up, and a margin within 1e-9 V below
// a half tenth counts as the half: floor(10 m + 0.5 + 1e-8).
//   0.62 -> 6   0.65 -> 7   0.6499999999 -> 7   0.6499 -> 6   -0.11 -> -1   -0.15 -> -1
inline double MarginTenths(double margin_V)
{
    return std::floor(10 * margin_V + 0.5 + 1e-8);
}

}  // namespace vantrel::feeder
