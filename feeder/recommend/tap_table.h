#pragma once

#include <cstddef>
#include <vector>

#include "feeder_input.h"
#include "feeder_model.h"
#include "feeder_result.h"
#include "level_pairs.h"
#include "line_solution.h"
#include "regulator_cases.h"
#include "resting_level.h"

namespace vantrel::feeder {

// Everything the search over R, X and the set voltage needs to know about
// the control resting on one tap at one (level, power factor) pair, one row
// per (pair, tap): the tap's output, the current the control measures
// there, and the extremes of the voltage along the feeder with the margin
// they leave. Its "levels" are the pairs, each solved by its power factor's
// model.
//
// The voltages along the feeder for a (pair, tap) do not depend on
// R, X or the set voltage; only which taps are resting does. So every
// row's voltages are solved once, by the check's own solver and its one
// pass over a solution, and the search only forms relay voltages.
//
// Where the solver measures a fixed current at a level
// (LineSolver::FixedCurrent), all the taps of that level share it, and a
// row's voltages are solved the first time they are asked for. Otherwise
// every row is solved when the table is made, and has a current of its
// own: rows name their current by index, and the search forms one
// compensator drop per distinct current.
struct TapRow {
    double output_V = 0;      // TapOutput(regulator, tap)
    std::size_t current = 0;  // index into TapTable::Currents()
};

class TapTable {
public:
    // The rows of every pair of `models` and every tap from -steps to
    // +steps. Raises "load_levels[i]: the voltages at this level are beyond
    // the range of numbers ..." for a level at which settings within
    // +-24 V, or a tap's voltages, leave the range of numbers; and the
    // solver's fault for a level at which some tap's voltages do not
    // settle.
    TapTable(const FeederInput &input, const FeederModels &models);

    std::size_t TapCount() const { return m_tapCount; }
    std::size_t LevelCount() const { return m_pairs.size(); }
    const LevelPair &Pair(std::size_t level) const { return m_pairs[level]; }
    double Multiplier(std::size_t level) const { return m_pairs[level].multiplier; }

    // Taps as indices from 0 (tap -steps) to TapCount() - 1 (tap +steps).
    int TapAt(std::size_t index) const { return static_cast<int>(index) - m_steps; }
    const TapRow &Row(std::size_t level, std::size_t tapIndex) const
    {
        return m_rows[level * m_tapCount + tapIndex];
    }
    const std::vector<RelayCurrent> &Currents() const { return m_currents; }
    // Whether every tap of the level shares one current: then, the outputs
    // rising with the tap, so does output - Re drop for any settings.
    bool SharesOneCurrent(std::size_t level) const { return m_sharesOneCurrent[level]; }

    // The row's voltages, solved the first time they are asked for (or
    // with the table).
    const TapVoltages &Voltages(std::size_t level, std::size_t tapIndex);
    double Margin(std::size_t level, std::size_t tapIndex)
    {
        const std::size_t index = level * m_tapCount + tapIndex;
        return m_solved[index] ? m_voltages[index].margin_V : Voltages(level, tapIndex).margin_V;
    }
    // Its profile for drawing (ProfileOf).
    std::vector<ProfilePoint> Profile(std::size_t level, std::size_t tapIndex) const;

    // How many rows have been solved so far.
    std::size_t SolvedRows() const { return m_solvedRows; }

private:
    void Keep(std::size_t index, std::size_t level, const CaseResult &extremes);

    const LineSolver &SolverOf(std::size_t level) const { return m_models.Of(level).Solver(); }

    const FeederInput &m_input;
    const FeederModels &m_models;
    int m_steps = 0;
    std::size_t m_tapCount = 0;
    std::vector<LevelPair> m_pairs;
    std::vector<RelayCurrent> m_currents;
    std::vector<TapRow> m_rows;
    std::vector<char> m_sharesOneCurrent;
    std::vector<TapVoltages> m_voltages;
    std::vector<char> m_solved;
    std::size_t m_solvedRows = 0;
    LineSolution m_scratch;
};

}  // namespace vantrel::feeder
