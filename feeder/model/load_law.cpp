/*
 * Turns a load record into the law of one of its branches and works out the branch current for the
 * cases the inline LoadBranchCurrent passes on. LoadLawAt does the work that depends on the load
 * and level once, including the squared region limits. LoadBranchCurrentElsewhere then finds the
 * region from |V|^2 and applies the model's formula there. Below vminpu the formulas share
 * Interpolated, which gives a current along the real axis that must still be turned to the
 * voltage's angle.
 */
#include "load_law.h"

#include <cmath>

#include "exact_math.h"

namespace vantrel::feeder {

double LoadBase_V(const LoadInput &load)
{
    // A three-phase wye load of 12.47 kV has a base of about 7199.6 V; a single-phase one of 7.2
    // kV has 7200 V.
    if (load.connection == Connection::Wye && (load.phases == 2 || load.phases == 3))
        return load.kv_kV * 1000.0 / std::sqrt(3.0);
    return load.kv_kV * 1000.0;
}

LoadBranchLaw LoadLawAt(const LoadInput &load, double level)
{
    LoadBranchLaw law;
    const double factor = load.followsLevel ? level : 1.0;
    const auto phases = static_cast<double>(load.phases);
    law.model = load.model;
    // The load's total is split evenly over its phases: 300 kW on three phases at level 0.5 is
    // 50000 W per branch.
    law.p_W = 1000.0 * load.kw_kW * factor / phases;
    law.q_var = 1000.0 * load.kvar_kvar * factor / phases;
    law.base_V = LoadBase_V(load);
    law.yEq_S = Complex(law.p_W, -law.q_var) / (law.base_V * law.base_V);
    law.vMinPu = load.vMinPu;
    law.vMaxPu = load.vMaxPu;
    law.vLowPu = load.vLowPu;
    law.cvrWatts = load.cvrWatts;
    law.cvrVars = load.cvrVars;
    law.zipv = load.zipv;
    const auto squared = [&](double pu) { return (pu * law.base_V) * (pu * law.base_V); };
    law.lowSquared_V2 = squared(law.vLowPu);
    law.minSquared_V2 = squared(law.vMinPu);
    law.maxSquared_V2 = squared(law.vMaxPu);
    return law;
}

namespace {

// Between vlowpu and vminpu: a current of the load's angle whose size runs
// linearly in |V| from the constant-impedance current at vlowpu to `atMin`
// (per volt of base) at vminpu.
Complex Interpolated(const LoadBranchLaw &law, double size, Complex atMin)
{
    // With a 1000 V base, vlowpu 0.5, vminpu 0.95 and yEq 0.01 S, the current starts at 5 A at 500
    // V. Constant power asks for 10.526 A at 950 V, so halfway, at 725 V, the result is 7.763 A.
    // Callers come here with |V| above the low limit and not above the minimum, so the divisor is
    // positive.
    const double low = law.vLowPu * law.base_V;
    const double min = law.vMinPu * law.base_V;
    const Complex start = law.yEq_S * low;
    return start + (size - low) * (atMin - start) / (min - low);
}

}  // namespace

Complex LoadBranchCurrentElsewhere(const LoadBranchLaw &law, Complex v)
{
    const Complex y = law.yEq_S;
    if (law.model == LoadModelCode::ConstantImpedance)
        return y * v;
    const double norm = v.real() * v.real() + v.imag() * v.imag();
    // This also takes a voltage of zero, so the divisions by |V| and |V|^2 further down have a
    // positive denominator.
    if (norm <= law.lowSquared_V2)
        return y * v;
    const bool low = norm <= law.minSquared_V2;
    const bool high = norm > law.maxSquared_V2;
    const double base = law.base_V;
    // conj((a + jb) / V) = (a - jb) V / |V|^2, without a complex division.
    const auto conjugateOver = [&v](double a, double b, double denominator) {
        const double scale = 1.0 / denominator;
        return Complex((a * v.real() + b * v.imag()) * scale, (a * v.imag() - b * v.real()) * scale);
    };
    if (law.model == LoadModelCode::ConstantPower && !low) {
        // The impedance above vmaxpu is chosen to meet the constant-power law at the limit. For 10
        // kW on a 1000 V base with vmaxpu 1.05, both give 9.524 A at 1050 V.
        if (high)
            return y / (law.vMaxPu * law.vMaxPu) * v;
        return conjugateOver(law.p_W, law.q_var, norm);
    }
    const double size = std::sqrt(norm);
    // V / |V|, only in the regions below vminpu that need it.
    const auto unitOf = [&v, size] {
        const double inverseSize = 1.0 / size;
        return Complex(v.real() * inverseSize, v.imag() * inverseSize);
    };
    // The interpolated currents that join the constant-power and the
    // constant-current laws at vminpu, and the impedances above vmaxpu.
    const auto powerJoin = [&] { return Interpolated(law, size, y * base / law.vMinPu); };
    const auto currentJoin = [&] { return Interpolated(law, size, y * base); };
    switch (law.model) {
        // Above vminpu this model has returned already, so what is left here is the interpolated
        // region.
        case LoadModelCode::ConstantPower:
            return powerJoin() * unitOf();
        case LoadModelCode::Exponential: {
            if (low)
                return powerJoin() * unitOf();
            if (high)
                return y / (law.vMaxPu * law.vMaxPu) * v;
            const double ratio = size / base;
            const double wattFactor = law.cvrWatts == 1 ? ratio : Pow(ratio, law.cvrWatts);
            Complex current = conjugateOver(law.p_W * wattFactor, 0, norm);
            // Vars that follow the square of the voltage are a fixed susceptance, so the imaginary
            // part of yEq serves directly and no power is raised.
            if (law.cvrVars == 2)
                current += Complex(0, y.imag()) * v;
            else
                current += conjugateOver(0, law.q_var * Pow(ratio, law.cvrVars), norm);
            return current;
        }
        case LoadModelCode::ConstantCurrent:
            if (low)
                return currentJoin() * unitOf();
            if (high)
                return y / law.vMaxPu * v;
            // One factor of |V| cancels, which leaves a size of |P + jQ| / Vb whatever the
            // voltage.
            return conjugateOver(law.p_W, law.q_var, size * base);
        case LoadModelCode::Zipv: {
            const auto &[zp, ip, pp, zq, iq, pq, cutoff] = law.zipv;
            // Watts and vars have separate shares, so the real and imaginary parts are scaled each
            // by its own. The shares multiply the unrotated quantity, before it is turned to the
            // voltage's angle.
            const auto weighted = [](Complex admittance, double realShare, double imagShare) {
                return Complex(admittance.real() * realShare, admittance.imag() * imagShare);
            };
            Complex current = weighted(y, zp, zq) * v;
            if (low) {
                const Complex unit = unitOf();
                current += weighted(currentJoin(), ip, iq) * unit;
                current += weighted(powerJoin(), pp, pq) * unit;
            } else if (high) {
                current += weighted(y / law.vMaxPu, ip, iq) * v;
                current += weighted(y / (law.vMaxPu * law.vMaxPu), pp, pq) * v;
            } else {
                current += conjugateOver(law.p_W * ip, law.q_var * iq, size * base);
                current += conjugateOver(law.p_W * pp, law.q_var * pq, norm);
            }
            if (cutoff > 0) {
                // The current fades out around the cutoff. At the cutoff itself the argument is 0
                // and half the current is left; 0.04 per unit above it the argument is 20, where
                // the factor already rounds to 1, so Tanh is skipped.
                const double argument = 500.0 * (size / base - cutoff);
                if (argument < 20)
                    current *= 0.5 * (1.0 + Tanh(argument));
            }
            return current;
        }
        case LoadModelCode::ConstantImpedance:
            break;
    }
    return y * v;
}

}  // namespace vantrel::feeder
