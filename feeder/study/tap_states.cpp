/*
 * Solves the network at a load level and set of taps, from a start that does not depend on earlier
 * requests. Solve and SolveAt first ask HomeOf for the level's home state, which it works out once
 * and keeps, then pass a start to SolveFrom, which does each run. The runs share one solver and
 * the counters, so one call must end before the next begins.
 */
#include "tap_states.h"

#include <utility>

#include "nodal_solver.h"

namespace vantrel::feeder {

// A level's home state and, per free control, the change one tap of it
// makes (empty for a held control, or where either state did not settle).
struct TapStates::Homes {
    Solution home;
    std::vector<std::vector<Complex>> change;
    std::vector<int> step;  // +1, or -1 for a control at its top tap
};

TapStates::TapStates(const Network &network, std::vector<double> levels, std::vector<int> home,
                     std::vector<bool> held)
    : m_network(network),
      m_solver(std::make_unique<NodalSolver>(network)),
      m_levels(std::move(levels)),
      m_home(std::move(home)),
      m_held(std::move(held))
{
    // One empty pointer per level; HomeOf reads empty as not yet solved.
    m_homes.resize(m_levels.size());
}

// Defined here, where NodalSolver and Homes are complete types, as the unique_ptr members need to
// destroy them.
TapStates::~TapStates() = default;

std::vector<double> TapStates::PerUnit(const std::vector<int> &taps) const
{
    std::vector<double> pu(taps.size());
    for (std::size_t c = 0; c < taps.size(); ++c) {
        const NetworkControl &control = m_network.controls[c];
        pu[c] = m_held[c] ? control.scriptTap_pu : m_network.TapOf(control, taps[c]);
    }
    return pu;
}

TapStates::Solution TapStates::SolveFrom(std::size_t level, const std::vector<double> &taps_pu,
                                         std::vector<Complex> start)
{
    // The solver is shared, so level and taps are set anew before every run.
    m_solver->SetLevel(m_levels[level]);
    m_solver->SetTaps(taps_pu);
    Solution solution;
    solution.voltages = std::move(start);
    const NodalSolver::Outcome outcome = m_solver->Solve(solution.voltages);
    ++m_solutions;
    m_iterations += static_cast<std::size_t>(outcome.iterations);
    solution.settled = outcome.settled && !outcome.singular;
    // An unsettled solution has no currents, so callers must test settled before reading them. The
    // run still counts in the totals.
    if (!solution.settled)
        return solution;
    solution.currents.reserve(m_network.controls.size());
    for (const NetworkControl &control : m_network.controls)
        solution.currents.push_back(m_solver->TransformerCurrents(control.transformer, solution.voltages));
    return solution;
}

const TapStates::Homes &TapStates::HomeOf(std::size_t level)
{
    std::unique_ptr<Homes> &homes = m_homes[level];
    // A home state that did not settle is kept too, so it is not tried again.
    if (homes)
        return *homes;
    homes = std::make_unique<Homes>();
    homes->home = SolveFrom(level, PerUnit(m_home), {});
    const std::size_t controls = m_home.size();
    homes->change.resize(controls);
    homes->step.assign(controls, 1);
    if (!homes->home.settled)
        return *homes;
    for (std::size_t c = 0; c < controls; ++c) {
        const NetworkControl &control = m_network.controls[c];
        // A held control, or one with a single tap, has no step to try and keeps an empty change.
        if (m_held[c] || control.lowestTap == control.highestTap)
            continue;
        std::vector<int> moved = m_home;
        homes->step[c] = m_home[c] < control.highestTap ? 1 : -1;
        moved[c] += homes->step[c];
        const Solution next = SolveFrom(level, PerUnit(moved), homes->home.voltages);
        // The change stays empty, and Solve then leaves this control out of its estimate.
        if (!next.settled)
            continue;
        std::vector<Complex> &change = homes->change[c];
        change.resize(next.voltages.size());
        for (std::size_t u = 0; u < change.size(); ++u)
            change[u] = next.voltages[u] - homes->home.voltages[u];
    }
    return *homes;
}

TapStates::Solution TapStates::Solve(std::size_t level, const std::vector<int> &taps)
{
    const Homes &homes = HomeOf(level);
    if (taps == m_home)
        return homes.home;
    // With no home voltages to build on, the run starts from an empty vector, as the home state
    // did.
    if (!homes.home.settled)
        return SolveFrom(level, PerUnit(taps), {});
    // moved ends as the last free control off its home tap, so it identifies the control only when
    // differing is 1.
    std::size_t moved = 0;
    std::size_t differing = 0;
    for (std::size_t c = 0; c < taps.size(); ++c)
        if (taps[c] != m_home[c] && !m_held[c]) {
            moved = c;
            ++differing;
        }
    std::vector<Complex> start = homes.home.voltages;
    // A state one tap from home is solved from home itself, as its change was.
    if (differing == 1 && taps[moved] - m_home[moved] == homes.step[moved])
        return SolveFrom(level, PerUnit(taps), std::move(start));
    // Rounding makes the sum depend on its order, so the controls are always added in index order
    // to give the same start bit for bit.
    for (std::size_t c = 0; c < taps.size(); ++c) {
        if (taps[c] == m_home[c] || m_held[c] || homes.change[c].empty())
            continue;
        // Counts steps in the direction the change was measured. From home 16 with step -1, tap 13
        // gives -3 / -1 = 3 times the change of one tap down.
        const double reach = static_cast<double>(taps[c] - m_home[c]) / homes.step[c];
        const std::vector<Complex> &change = homes.change[c];
        for (std::size_t u = 0; u < start.size(); ++u) start[u] += reach * change[u];
    }
    return SolveFrom(level, PerUnit(taps), std::move(start));
}

TapStates::Solution TapStates::SolveAt(std::size_t level, const std::vector<double> &taps_pu)
{
    // The given taps skip PerUnit, which is how a held control can be moved here. The first call
    // at a level also solves its home state.
    const Homes &homes = HomeOf(level);
    return SolveFrom(level, taps_pu, homes.home.settled ? homes.home.voltages : std::vector<Complex>{});
}

}  // namespace vantrel::feeder
