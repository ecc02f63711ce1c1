#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "complex_matrix.h"
#include "network.h"

namespace vantrel::feeder {

class NodalSolver;

// The network's solutions at any taps and load level, each one the same
// bits whichever states were solved before it: the study of a bank's
// settings visits states in an order that depends on the settings it
// tries, and its search and the plain enumeration that holds it to account
// must see one answer for one state. So every state's iteration starts
// from a start its level and taps alone decide:
//   the home state (each control at `home`, the script's taps): OpenDSS's
//     own start, every load at its constant impedance;
//   the home state with one free control a tap higher (a tap lower at its
//     top): the home state's voltages;
//   any other state: the home state's voltages carried along each control's
//     tap by the change that one tap made (the voltages move nearly in
//     proportion to a tap), the controls in order.
// The start changes the iterations, not the answer beyond the stopping rule
// (1e-9 of each node's base); the check (network_study.h) starts from its
// last solutions instead, so its voltages may differ from these in the last
// digits.
class TapStates {
public:
    // `network` must outlive this object, its voltage bases set. `held`:
    // the controls whose taps never move (locked, or all of them with
    // fixed controls), which stay at the script's tap whatever number they
    // are given.
    TapStates(const Network &network, std::vector<double> levels, std::vector<int> home,
              std::vector<bool> held);
    ~TapStates();
    TapStates(const TapStates &) = delete;
    TapStates &operator=(const TapStates &) = delete;

    struct Solution {
        bool settled = false;           // within 100 iterations (and the matrix has a factor)
        std::vector<Complex> voltages;  // per unknown
        // Per control: the currents into its transformer's conductors
        // (NodalSolver::TransformerCurrents).
        std::vector<std::vector<Complex>> currents;
    };

    // The solution at load level `level` (an index into the levels) with
    // each control at its tap number in `taps`.
    Solution Solve(std::size_t level, const std::vector<int> &taps);
    // The same with each control at a per-unit tap (a held control too),
    // from the home state's voltages: the load centre's state, with a bank
    // on tap 0 whatever holds it.
    Solution SolveAt(std::size_t level, const std::vector<double> &taps_pu);

    std::size_t LevelCount() const { return m_levels.size(); }
    double Level(std::size_t level) const { return m_levels[level]; }
    const std::vector<int> &Home() const { return m_home; }
    bool Held(std::size_t control) const { return m_held[control]; }

    // Power flows solved, and their iterations, for the reports and benchmarks.
    std::size_t Solutions() const { return m_solutions; }
    std::size_t Iterations() const { return m_iterations; }

private:
    struct Homes;
    Solution SolveFrom(std::size_t level, const std::vector<double> &taps_pu, std::vector<Complex> start);
    std::vector<double> PerUnit(const std::vector<int> &taps) const;
    const Homes &HomeOf(std::size_t level);

    const Network &m_network;
    std::unique_ptr<NodalSolver> m_solver;
    std::vector<double> m_levels;
    std::vector<int> m_home;
    std::vector<bool> m_held;
    std::vector<std::unique_ptr<Homes>> m_homes;  // per level, once solved
    std::size_t m_solutions = 0;
    std::size_t m_iterations = 0;
};

}  // namespace vantrel::feeder
