#pragma once

#include <complex>

#include "feeder_input.h"

namespace vantrel::feeder {

using Phasor = std::complex<double>;

// How the regulator control sees the feeder, in the frame of its own output
// (the measured voltage at the regulator lies on the positive real axis),
// on the secondary base. The measured voltage is phase a to neutral for
// single phase and wye, V_ab = sqrt3 at 30 deg x V_an for delta lag and
// V_cb = sqrt3 at 90 deg x V_an for delta lead; the measured current is I_a,
// except I_c = I_a at 120 deg for delta lead. Every load current lags V_an
// by acos(power factor), the same for every load.
struct ControlFrame {
    // A drop along the line, in volts on the secondary base, per ohm of
    // per-phase impedance and per kVA of load at level 1:
    //   m x |measured / V_an| x (1000 / (volt_primary x g)) / N x lag
    // with m = 2 for single phase (both wires), 1 otherwise; g = 1, 3 or
    // sqrt3 (single phase, wye, delta); N = volt_primary / volt_secondary;
    // lag = pf - j sqrt(1 - pf^2). Single phase, 7200/120 V, pf 1:
    //   2 x 1 x (1000 / 7200) / 60 = 0.00463 V per ohm-kVA.
    Phasor lineDropPerOhmKva;
    // The compensator's drop per volt of R + jX setting and per kVA at
    // level 1: (1000 / (volt_primary x g)) / ct_primary x lag x turn, where
    // turn takes the measured current into the output's frame: 1 for single
    // phase and wye, 1 at -30 deg for delta lag, 1 at +30 deg for delta lead.
    Phasor relayDropPerVoltKva;
};

// The frame at `powerFactor`; without one, at the feeder's first listed.
ControlFrame ControlFrameOf(const FeederInput &input, double powerFactor);
ControlFrame ControlFrameOf(const FeederInput &input);

}  // namespace vantrel::feeder
