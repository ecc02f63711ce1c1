#pragma once

#include <vector>

#include "complex_matrix.h"
#include "network.h"

namespace vantrel::feeder {

// What a regulator control measures, as OpenDSS's RegControl forms it: the
// voltage across its winding's coil at PTphase (conductor 1 less 2 for a
// one-phase unit, phase to neutral for wye, the coil's phase pair for
// delta) over the PT ratio, plus (R + jX) times the current into the
// transformer at that conductor over the CT's primary rating:
//   V_relay = V_w / ptratio + (R + jX) I_w / CTprim
// I_w flows into the winding, so for the output winding it is minus the
// load current and the compensator's drop comes off the PT voltage.
struct RelayReading {
    Complex relay_V;
    double relaySize_V = 0;  // |V_relay|, as the control compares it
    Complex winding_V;       // V_w, primary volts
    Complex current_A;       // I_w
};

// The relay voltage from the PT's voltage already over its ratio and the
// CT's current, for settings r + jx: the one expression every reading
// forms, in one order of operations, so that a reading made again from a
// solution's stored quantities is the same bits.
//   (V_w / ptratio, I_w, R, X, CTprim) -> V_w / ptratio + (R + jX) I_w / CTprim
inline Complex RelayPhasor(Complex windingOverPt_V, Complex current_A, double r_V, double x_V,
                           double ctPrimary_A)
{
    return windingOverPt_V + Complex(r_V, x_V) * current_A / ctPrimary_A;
}

// The reading of `control` from a solution's voltages and the currents
// into its transformer's conductors (NodalSolver::TransformerCurrents).
RelayReading ReadRelay(const Network &network, const NetworkControl &control, const std::vector<Complex> &voltages,
                       const std::vector<Complex> &transformerCurrents);
// The same from the current into its CT's conductor alone
// (NodalSolver::TransformerCurrent).
RelayReading ReadRelay(const Network &network, const NetworkControl &control,
                       const std::vector<Complex> &voltages, Complex ctCurrent_A);

// Whether a control rests there: |V_relay| within half its band of vreg,
// and a nanovolt more, so that a reading on the band's edge rests.
bool InBand(const RegControlInput &control, double relaySize_V);

}  // namespace vantrel::feeder
