#pragma once

#include <algorithm>
#include <cmath>

namespace vantrel::feeder {

// The rules of where a control may rest and how far its voltages stay
// inside the limits there, each written once: the check's verdict, the
// recommendation's search, its account of one set of settings and the
// tests compare the same numbers in the same way.

// How far from the set voltage a relay voltage may lie for the control to
// rest there: half the band, and 1e-9 V for the last digit of a tap's
// output, so that a relay voltage exactly on the band's edge counts as
// inside.   bandwidth 2 -> 1.000000001
inline double RestingTolerance(double bandwidth_V)
{
    return bandwidth_V / 2 + 1e-9;
}

// Whether the control may rest on a tap whose |V_relay| is `relay_V`:
// |relay - set| <= tolerance.
//   relay 123, set 122, tolerance 1.000000001 -> rests
//   relay 123.0000000011, same                -> does not
inline bool Rests(double relay_V, double setVoltage_V, double tolerance_V)
{
    return std::fabs(relay_V - setVoltage_V) <= tolerance_V;
}

// A tap's margin at one load level: how far its voltages along the feeder
// stay inside the limits, negative by how far they go beyond them.
//   lowest 116.1, highest 126.85, limits 114..126 -> min(2.1, -0.85) = -0.85
inline double TapMargin(double lowest_V, double highest_V, double low_V, double high_V)
{
    return std::min(lowest_V - low_V, high_V - highest_V);
}

// A margin of zero or more: every voltage within the limits wherever the
// control rests. A margin above -1e-9 V counts as zero.
//   0 -> yes   -1e-10 -> yes   -1e-9 -> no
inline bool HoldsEveryVoltage(double margin_V)
{
    return margin_V > -1e-9;
}

}  // namespace vantrel::feeder
