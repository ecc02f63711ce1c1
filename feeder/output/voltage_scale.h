#pragma once

#include <array>
#include <vector>

#include "profile_drawing.h"

namespace vantrel::feeder {

// One continuous colour scale of voltage on the 120 V base, across the
// limits and a quarter of the band beyond each: from vermillion below the
// low limit through orange at it, bluish green in the band's middle and sky
// blue at the high limit to blue above it (Okabe and Ito's colours, told
// apart with any common colour-vision deficiency). Between two stops each
// channel is a + (b - a) f in plain double arithmetic, f the volts' share
// of the way, rounded half up to a whole 8-bit channel, so every platform
// gives the same colour; beyond the ends the end's colour holds.
// With limits 114 V and 126 V the stops stand at 111, 114, 120, 126, 129 V:
//   105 or 111 -> #D55E00    114 -> #E69F00    120 -> #009E73
//   126 -> #56B4E9           129 or 135 -> #0072B2
//   112.5 -> #DE7F00 (221.5, 126.5, 0 rounded up)
//   117   -> #739F3A (115, 158.5, 57.5 rounded up)
// Limits without a band between them (high not above low) put every stop
// at the same volts: the low end's colour up to them, the high end's above.
struct VoltageStop {
    double v120 = 0;
    Colour colour;
};
std::array<VoltageStop, 5> VoltageScaleStops(double low_V, double high_V);

// Not a number: the high end's colour (a caller draws an unknown voltage
// its own way).
Colour VoltageScaleColour(double v120, double low_V, double high_V);

// The scale's legend: its ends, and round volt ticks between them (besides
// the limits, which the legend marks on their own).
//   (114, 126) -> 111 V to 129 V, ticks 115, 120, 125 (no decimals)
//   (118, 122) -> 117 V to 123 V, ticks 118, 120, 122
struct VoltageScaleLegend {
    double from_V = 0;
    double to_V = 0;
    std::vector<double> ticks;
    int decimals = 0;
};
VoltageScaleLegend LayOutVoltageScaleLegend(double low_V, double high_V);

}  // namespace vantrel::feeder
