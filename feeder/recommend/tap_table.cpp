#include "tap_table.h"

#include <cmath>

#include "exact_math.h"
#include "input_places.h"
#include "recommendation_rules.h"
#include "solution_voltages.h"

namespace vantrel::feeder {

namespace {

// The dial's ends: no setting the search tries goes beyond them.
constexpr double DialEnd_V = DialLimit_V;

bool IsFinite(const TapVoltages &voltages)
{
    return std::isfinite(voltages.lowest_V) && std::isfinite(voltages.highest_V) &&
           std::isfinite(voltages.lowestAt_mi) && std::isfinite(voltages.highestAt_mi) &&
           std::isfinite(voltages.margin_V);
}

// Every setting within the dial gives a finite drop when its four corners
// do, with room to spare for the relay voltage formed from it.
bool DropsStayFinite(const RelayCurrent &current)
{
    constexpr double Largest = 1e300;
    for (const double r : {-DialEnd_V, DialEnd_V})
        for (const double x : {-DialEnd_V, DialEnd_V})
            if (!(Magnitude(CompensatorDrop(Phasor(r, x), current)) < Largest))
                return false;
    return true;
}

}  // namespace

TapTable::TapTable(const FeederInput &input, const FeederModels &models)
    : m_input(input),
      m_models(models),
      m_steps(input.regulator.steps),
      m_tapCount(static_cast<std::size_t>(2 * input.regulator.steps + 1)),
      m_pairs(models.Pairs())
{
    m_currents.reserve(m_pairs.size());
    m_rows.reserve(m_pairs.size() * m_tapCount);
    m_voltages.resize(m_pairs.size() * m_tapCount);
    m_solved.resize(m_pairs.size() * m_tapCount);
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const LineSolver &solver = SolverOf(i);
        const std::size_t level = m_pairs[i].level;
        if (const std::optional<RelayCurrent> fixed = solver.FixedCurrent(level)) {
            if (!DropsStayFinite(*fixed))
                RejectLevel(level);
            m_currents.push_back(*fixed);
            for (std::size_t j = 0; j < m_tapCount; ++j)
                m_rows.push_back({TapOutput(input.regulator, TapAt(j)), m_currents.size() - 1});
            m_sharesOneCurrent.push_back(true);
            continue;
        }
        // Every tap's current is its own: each tap is solved, and its
        // voltages come with it.
        for (std::size_t j = 0; j < m_tapCount; ++j) {
            const double output = TapOutput(input.regulator, TapAt(j));
            solver.Solve(output, level, m_scratch);
            if (!DropsStayFinite(m_scratch.measured))
                RejectLevel(level);
            m_currents.push_back(m_scratch.measured);
            m_rows.push_back({output, m_currents.size() - 1});
            CaseResult extremes;
            FindExtremes(solver, m_scratch, input.lowLimit_V, input.highLimit_V, extremes);
            Keep(m_rows.size() - 1, i, extremes);
        }
        m_sharesOneCurrent.push_back(false);
    }
}

void TapTable::Keep(std::size_t index, std::size_t level, const CaseResult &extremes)
{
    TapVoltages &voltages = m_voltages[index];
    voltages = {extremes.lowest_V, extremes.lowestAt_mi, extremes.highest_V, extremes.highestAt_mi,
                TapMargin(extremes.lowest_V, extremes.highest_V, m_input.lowLimit_V, m_input.highLimit_V)};
    if (!IsFinite(voltages))
        RejectLevel(m_pairs[level].level);
    m_solved[index] = true;
    ++m_solvedRows;
}

const TapVoltages &TapTable::Voltages(std::size_t level, std::size_t tapIndex)
{
    const std::size_t index = level * m_tapCount + tapIndex;
    if (!m_solved[index]) {
        const LineSolver &solver = SolverOf(level);
        solver.Solve(m_rows[index].output_V, m_pairs[level].level, m_scratch);
        CaseResult extremes;
        FindExtremes(solver, m_scratch, m_input.lowLimit_V, m_input.highLimit_V, extremes);
        Keep(index, level, extremes);
    }
    return m_voltages[index];
}

std::vector<ProfilePoint> TapTable::Profile(std::size_t level, std::size_t tapIndex) const
{
    const LineSolver &solver = SolverOf(level);
    LineSolution solution;
    solver.Solve(Row(level, tapIndex).output_V, m_pairs[level].level, solution);
    std::vector<ProfilePoint> points = ProfileOf(solver, solution);
    if (!AllFinite(points))
        RejectLevel(m_pairs[level].level);
    return points;
}

}  // namespace vantrel::feeder
