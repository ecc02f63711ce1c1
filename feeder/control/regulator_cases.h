#pragma once

#include <cstddef>

#include "case_voltages.h"
#include "exact_math.h"
#include "feeder_input.h"
#include "feeder_phasors.h"
#include "relay_current.h"

namespace vantrel::feeder {

// The compensator's drop, (R + jX) x I_meas / ct_primary in the output's
// frame, formed in this one order wherever a relay voltage is compared:
//   level x ((settings x perVoltKva) x load_kva)
//   settings 3 + 6j, perVoltKva 0.0001 - 0.00005j, load 1500, level 1
//     -> 1 x ((0.0006 + 0.00045j) x 1500) = 0.9 + 0.675j
inline Phasor CompensatorDrop(Phasor settings_V, const RelayCurrent &current)
{
    return current.multiplier * (settings_V * current.perVoltKva * current.load_kva);
}

// |V_relay| for a tap's output and the compensator's drop: |output - drop|.
//   output 123, drop 0.871939 + 0.671314j -> 122.1299...
inline double RelayVoltage(double output_V, Phasor drop)
{
    return Magnitude(output_V - drop);
}

// The control compares the relay voltage with the set voltage:
//   V_relay = output - drop,   drop = (R + jX) x I_meas / ct_primary,
// in the output's frame on the secondary base (see ControlFrame), so that
// |V_relay| = |output - drop| for a real, positive output.

// The `ideal` case: the output that brings |V_relay| to the set voltage
// exactly, the larger root of (output - Re drop)^2 + (Im drop)^2 = set^2:
//   output = Re drop + sqrt(set^2 - (Im drop)^2)
//   drop 2 + 1j, set 122 -> 2 + sqrt(14883) = 123.9959...
// Raises FeederError at the load level `level` (its index in load_levels)
// when there is no real root (|Im drop| > set) or the larger root is not
// positive:
//   "load_levels[2]: no regulator output brings the relay voltage to set_voltage at this level ..."
double IdealOutput(Phasor drop, double setVoltage_V, std::size_t level);
// Those two faults, at the load level `level`.
[[noreturn]] void RejectNoIdealOutput(std::size_t level);
[[noreturn]] void RejectIdealOutputNotPositive(std::size_t level);

// A tap's output by the regulator's tap law, the one place it is written:
// proportional, source_voltage x (1 + step_percent / 100 x tap), formed as
// source_voltage x (100 + step_percent x tap) / 100;
//   120 V, 0.625 %, tap 4 -> 123 V exactly   120 V, 0.625 %, tap -16 -> 108 V
// Type B, source_voltage / (1 - step_percent / 100 x tap), formed as
// source_voltage x 100 / (100 - step_percent x tap):
//   120 V, 0.625 %, tap 16 -> 12000 / 90 = 133.33 V   tap -16 -> 12000 / 110 = 109.09 V
// (the reader keeps steps x step_percent below 100, so the divisor stays positive).
double TapOutput(const RegulatorInput &regulator, int tap);

// The tap, not rounded, whose output by the same law would be `output_V`:
// where a search for the nearest tap starts.
//   proportional, 120 V, 0.625 %: 123 V -> 4     Type B: 133.33 V -> 16
double TapForOutput(const RegulatorInput &regulator, double output_V);

// The `set` case: the tap from -steps to +steps whose output (TapOutput)
// gives the |V_relay| nearest the set voltage, the lower tap on a tie, and
// whether that |V_relay| lies within bandwidth / 2 of the set voltage.
//   drop 0, source 120, step 0.625 %, set 122 -> tap 3 (122.25 V), in a 2 V band
struct TapChoice {
    int tap = 0;
    double output_V = 0;
    double relay_V = 0;
    bool inBand = false;
};
TapChoice ChooseTap(Phasor drop, const RegulatorInput &regulator);

}  // namespace vantrel::feeder
