#pragma once

#include "bank_settings.h"
#include "bank_states.h"
#include "regulator_banks.h"

namespace vantrel::feeder {

// The load-centre settings of a bank whose study names its load centre
// (Kersting's method, the textbook's examples 7.7 and 7.8): at the
// heaviest level (the largest multiplier, the first of equals), with the
// bank's units on tap 0 and every other control at its set state under its
// own settings, for each unit
//   Z_eq = (V_unit - V_centre) / I_unit,
// V the unit's measured quantity (phase to neutral for a wye unit, its own
// phase pair for a delta or open-delta unit) at its output and at the load
// centre, I the unit's current out of the regulator; R + jX = Z_eq x CTprim
// / ptratio in volts, whole volts and marks as the calculator forms them
// (SettleSettings: floor(v + 0.5), limited to -24..24 with ">" and "<").
// A bank that shares settings also takes the mean of its units' R and of
// their X, rounded the same way; one whose units carry their own keeps
// each.
//   Z_eq 0.3 + j0.9 ohm, CTprim 700, ptratio 20 -> R 10.5 V, X 31.5 V -> 11 V, >24 V
// Raises FeederError at regulators.BANK.load_centre when a unit carries no
// current there, when the settings leave the range of numbers, or when the
// other controls find no set state (or the voltages do not settle) with
// the bank on tap 0.
BankLoadCentre LoadCentreOf(BankStates &states, const BankPlan &plan);

// R + jX in volts from Z_eq, as LoadCentreOf forms them: (Z x CTprim) / ptratio.
//   (0.3 + j0.9, 700, 20) -> 10.5 + j31.5
Complex CompensatorVolts(Complex impedance_ohm, double ctPrimary_A, double ptRatio);

}  // namespace vantrel::feeder
