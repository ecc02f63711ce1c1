#pragma once

#include <array>
#include <cmath>

#include "complex_matrix.h"
#include "network_input.h"

namespace vantrel::feeder {

// How the current of one branch of a load (phase to neutral for wye,
// phase to phase for delta) follows the voltage across it, at one load
// level, as OpenDSS's load models do: the model's own law between vminpu
// and vmaxpu of the branch's base voltage, constant impedance above vmaxpu
// and below vlowpu, and between vlowpu and vminpu a current whose size
// runs linearly from the constant-impedance one to the model's own
// (docs/network-check.md, "Loads").
struct LoadBranchLaw {
    // The fields every branch reads in every iteration first, together.
    LoadModelCode model = LoadModelCode::ConstantPower;
    // The region limits squared, in V^2, so that a branch's region needs no
    // square root: (vlowpu Vb)^2, (vminpu Vb)^2, (vmaxpu Vb)^2.
    double lowSquared_V2 = 0;
    double minSquared_V2 = 0;
    double maxSquared_V2 = 0;
    Complex yEq_S;   // (P - jQ) / Vb^2
    double p_W = 0;  // per branch, at the level
    double q_var = 0;
    double base_V = 0;
    double vMinPu = 0.95;
    double vMaxPu = 1.05;
    double vLowPu = 0.5;
    double cvrWatts = 1;
    double cvrVars = 2;
    std::array<double, 7> zipv = {};
};

// The law of each branch of `load` at `level` (a multiplier of its kW and
// kvar, 1 for a load whose status keeps it fixed).
LoadBranchLaw LoadLawAt(const LoadInput &load, double level);

// The branch's base voltage: kV x 1000 / sqrt 3 for a wye load of two or
// three phases, kV x 1000 otherwise.
double LoadBase_V(const LoadInput &load);

// The current through the branch for the voltage across it (from its
// first conductor to its second). Inside the iteration |V| is taken as
// sqrt(re^2 + im^2), each operation rounded once, the same bits on every
// platform; a branch's region is judged on |V|^2 against the limits
// squared:
//   constant power 10 kW + 0 kvar at 1000 V on a 1000 V base -> 10 A
//   constant impedance at half the voltage -> half the current
// The usual cases (constant impedance, constant power within its limits)
// are here for the solver's inner loop; the others in the .cpp.
Complex LoadBranchCurrentElsewhere(const LoadBranchLaw &law, Complex voltage_V);
inline Complex LoadBranchCurrent(const LoadBranchLaw &law, Complex voltage_V)
{
    if (law.model == LoadModelCode::ConstantImpedance)
        return law.yEq_S * voltage_V;
    const double norm = voltage_V.real() * voltage_V.real() + voltage_V.imag() * voltage_V.imag();
    const bool within = norm > law.lowSquared_V2 && norm > law.minSquared_V2 && norm <= law.maxSquared_V2;
    // conj((P + jQ) / V) = (P - jQ) V / |V|^2, and conj((P + jQ) / (Vb V / |V|))
    // = (P - jQ) V / (|V| Vb), without a complex division.
    const auto conjugateOver = [&](double denominator) {
        const double scale = 1.0 / denominator;
        return Complex((law.p_W * voltage_V.real() + law.q_var * voltage_V.imag()) * scale,
                       (law.p_W * voltage_V.imag() - law.q_var * voltage_V.real()) * scale);
    };
    if (within && law.model == LoadModelCode::ConstantPower)
        return conjugateOver(norm);
    if (within && law.model == LoadModelCode::ConstantCurrent)
        return conjugateOver(std::sqrt(norm) * law.base_V);
    return LoadBranchCurrentElsewhere(law, voltage_V);
}

}  // namespace vantrel::feeder
