#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "feeder_input.h"

namespace vantrel::feeder::testing {

using NodalPhasor = std::complex<long double>;

// A second formulation of the power flow, written apart from the engine's
// sweep and sharing no code with it: the radial network as a complex nodal
// admittance matrix in primary volts, amperes and ohms per phase, solved
// directly (Gaussian elimination with partial pivoting) for the node
// voltages, with every load's current formed again from the voltage just
// solved until no node voltage moves by more than 1e-13 of the nominal.
// Loads follow the laws written out in SI units: per phase S =
// level x load_kva x 1000 / 3 (single phase: the whole load) at
// pf + j sqrt(1 - pf^2), V_n = volt_primary (delta: / sqrt3), and
//   constant impedance  I = V conj(S) / V_n^2
//   constant current    I = |S| / V_n lagging V by acos(pf)
//   constant power      I = conj(S / V)
// each weighted by its zip share. A spread load is spread_lumps equal lumps
// at the midpoints of equal sub-sections. Extended precision throughout.
class NodalPowerFlow {
public:
    explicit NodalPowerFlow(const FeederInput &input);

    struct Solution {
        // The measured quantity (V_an, V_ab or V_cb) / N at every node, in
        // the frame where the regulator's output is real: the engine's
        // frame on the secondary base.
        std::vector<NodalPhasor> measured;
        NodalPhasor measuredCurrent;  // I_a (delta lead: I_c), amperes, same frame
    };
    // The network for a regulator output (secondary volts) at a level;
    // nothing when the voltages do not settle (no solution).
    std::optional<Solution> Solve(long double output_V, long double level) const;

    std::size_t NodeCount() const { return m_nodes.size(); }
    long double NodeAt_mi(std::size_t node) const { return m_nodes[node].at_mi; }

    // |V_relay| = |output - (R + jX) x I_meas / ct_primary|.
    long double Relay(const Solution &solution, long double output_V, NodalPhasor settings_V) const;
    // |measured| / N at a place, along the straight segment between nodes.
    long double VoltageAt(const Solution &solution, long double output_V, long double at_mi) const;
    // The lowest and highest |measured| / N over the whole feeder, the
    // lowest inside a segment found by projecting the origin on it.
    long double Lowest(const Solution &solution, long double output_V) const;
    long double Highest(const Solution &solution, long double output_V) const;

private:
    struct Node {
        long double at_mi = 0;
        NodalPhasor branch_ohm;   // from the node before (the regulator for the first)
        long double load_va = 0;  // per phase at level 1
    };
    NodalPhasor LoadCurrent(long double load_va, long double level, NodalPhasor voltage) const;

    FeederInput m_input;
    std::vector<Node> m_nodes;
    long double m_ratio = 0;
    long double m_nominal_V = 0;  // per phase, primary
    NodalPhasor m_measuredPerVan;
    NodalPhasor m_currentTurn;
    NodalPhasor m_lag;  // pf - j sin(theta)
};

}  // namespace vantrel::feeder::testing
