#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "comp_settings.h"
#include "complex_matrix.h"
#include "network_result.h"

namespace vantrel::feeder {

// What the study of a regulator bank's settings finds, as records for the
// writers and the window (docs/network-check.md, "A bank's settings").
// Units are indices into Network::controls (and NetworkResult::controls);
// voltages are on the 120 V base, as the check's.

// One unit's settings on its control: R and X in volts, the set voltage
// (vreg) and the whole band.
struct UnitSettings {
    double resistance_V = 0;
    double reactance_V = 0;
    double setVoltage_V = 120;
    double bandwidth_V = 3;
    friend bool operator==(const UnitSettings &, const UnitSettings &) = default;
};

// Kersting's load-centre settings of one unit: at the heaviest level, the
// bank's units on tap 0 and every other control at its set state,
// Z_eq = (V_unit - V_centre) / I_unit, and R + jX = Z_eq x CTprim / ptratio,
// rounded and limited as the calculator does (settings.Resistance and
// .Reactance before rounding; the whole volts and their marks).
struct UnitLoadCentre {
    std::size_t unit = 0;
    Complex unit_V;         // the unit's measured quantity at its output, primary volts
    Complex centre_V;       // the same quantity at the load centre
    Complex current_A;      // the unit's current, out of the regulator
    Complex impedance_ohm;  // Z_eq
    CompSettings settings;
};

struct BankLoadCentre {
    std::size_t bus = 0;
    std::size_t level = 0;              // the heaviest, an index into the levels
    std::vector<UnitLoadCentre> units;  // as RegulatorBank::units
    // A bank whose units share settings: the mean of the units' R and of
    // their X, rounded and limited likewise.
    std::optional<CompSettings> shared;
};

// One unit at one level under one set of the bank's settings.
struct UnitRest {
    int setTap = 0;
    double relay_V = 0;  // |V_relay| at the set state
    bool inBand = false;
    std::optional<int> restingLow;  // none: it rests nowhere (or the controls are fixed)
    std::optional<int> restingHigh;
    // The lowest and highest voltage checked in the bank's zone over the
    // set state and this unit's resting range's ends (none: nothing is
    // checked there).
    std::optional<CheckedVoltage> lowest;
    std::optional<CheckedVoltage> highest;
};

struct BankLevel {
    bool settled = true;          // the controls found a set state and every state solved
    bool inBand = false;          // every unit rests in its band
    std::vector<UnitRest> units;  // as RegulatorBank::units; empty when not settled
    std::optional<CheckedVoltage> lowest;
    std::optional<CheckedVoltage> highest;
    // min(voltage - low, high - voltage) over the voltages checked in the
    // bank's zone at the set state and at each unit's resting range's ends
    // (one unit moved at a time, the other units at their set taps, the
    // other banks at their set states); +infinity when nothing is checked
    // there, -infinity when the level does not settle.
    double margin_V = 0;
};

// The margin of one set of a bank's settings: every level, and where the
// smallest margin binds: the first level (in the study's order) whose
// margin it is, in it the first state (the set state, then each unit's
// low end, its high end, in order) and zone, and there the lowest voltage
// when lowest - low <= high - highest, else the highest.
struct BankAssessment {
    std::vector<UnitSettings> settings;  // as RegulatorBank::units
    std::vector<BankLevel> levels;       // as the study's levels
    bool everyLevelInBand = false;
    double margin_V = 0;  // the smallest level's
    std::optional<std::size_t> marginLevel;
    std::optional<CheckedVoltage> marginAt;  // its setting names the unit moved and its tap, or none
    bool marginAtLowest = true;
};

}  // namespace vantrel::feeder
