#pragma once

#include <cstddef>
#include <vector>

#include "complex_matrix.h"
#include "network_input.h"

namespace vantrel::feeder {

// Each element of the network as OpenDSS models it: a primitive admittance
// over its conductors in siemens (terminal 1's conductors first, then
// terminal 2's), and for the source the current it injects. The equations
// are those of docs/network-check.md, "The elements". `seriesOnly` gives
// the matrix OpenDSS solves for the voltage bases: shunts made negligible.

// Conductors per terminal of each element:
//   a line of n phases: n; a transformer: n + 1 (the last a wye winding's
//   neutral); a load: n + 1 wye, n + 1 delta of one or two phases, n
//   delta of three; a capacitor: n each side wye, as a delta load
//   delta; the source: n.
std::size_t LoadConductors(const LoadInput &load);
std::size_t CapacitorConductors(const CapacitorInput &capacitor);

// The source: its admittance over terminal 1 (terminal 2 is ground) and
// the current it injects into terminal 1, E behind its Thevenin impedance.
// Raises FeederError at the source when the impedance cannot be formed
// (short-circuit MVA that leave no zero-sequence impedance, a zero impedance).
struct SourceModel {
    ComplexMatrix y_S;
    std::vector<Complex> current_A;
    Complex z1_ohm;  // the sequence impedances, for the report
    Complex z0_ohm;
};
SourceModel SourceAdmittance(const SourceInput &source);

// 2n x 2n: the series impedance and, split between the ends, the shunt
// admittance over the line's length (in the data's units).
ComplexMatrix LineAdmittance(const LineInput &line, bool seriesOnly = false);

// 2(n + 1) x 2(n + 1) at the windings' taps (per unit of their rated kV).
ComplexMatrix TransformerAdmittance(const TransformerInput &transformer, double tap1_pu, double tap2_pu,
                                    bool seriesOnly = false);

// The base voltage of a winding: kV x 1000 / sqrt 3 for a wye winding of a
// two- or three-phase unit, kV x 1000 otherwise.
double WindingBase_V(const TransformerInput &transformer, std::size_t winding);

// For each phase of a winding, the two conductors (of that winding's
// terminal, from 0) its coil lies across:
//   one phase: (0, 1); wye: (i, n); delta: (i, i + 1) or (i, i - 1) as the
//   delta's rotation goes (docs/network-check.md).
struct Coil {
    std::size_t a = 0;
    std::size_t b = 0;
};
std::vector<Coil> WindingCoils(const TransformerInput &transformer, std::size_t winding);

ComplexMatrix CapacitorAdmittance(const CapacitorInput &capacitor, bool seriesOnly = false);

}  // namespace vantrel::feeder
