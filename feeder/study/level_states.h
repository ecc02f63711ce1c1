#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

#include "complex_matrix.h"
#include "network.h"
#include "nodal_solver.h"
#include "set_state.h"

namespace vantrel::feeder {

// How the voltages move per tap of each control, measured at one load
// level and carried to the next, whose first solutions it starts nearer.
struct TapSlopes {
    // Per control, per unknown (empty where none is known): the voltages'
    // change per tap between two states, the tap halfway between them, and
    // how the change itself changes (the second divided difference of three
    // states, per tap squared).
    std::vector<std::vector<Complex>> perTap;
    std::vector<double> between;
    std::vector<std::vector<Complex>> bend;
};

// One state of a level: every control at its tap number, solved.
struct LevelState {
    std::vector<int> taps;
    std::vector<double> relays;  // |V_relay| of every control
    std::vector<Complex> voltages;
};

// The solutions of one load level, by the controls' tap numbers: each
// state solved once, in full, to the solver's stopping rule. The first
// starts from OpenDSS's own start; each other from the states already
// solved (Start), which changes the iterations it takes, not its answer.
// Raises FeederError placed at the level (load_levels[i]) when a state's
// voltages do not settle.
class LevelStates : public TapReadings {
public:
    // `fixed`: every transformer at the tap the script gives it, whatever
    // the tap numbers asked for.
    LevelStates(const Network &network, NodalSolver &solver, std::size_t level, TapSlopes &slopes,
                bool fixed);

    const std::vector<double> &Relays(const std::vector<int> &taps) override { return Solved(taps).relays; }
    // The state, solved now or before; it stays where it is while others
    // are solved.
    const LevelState &Solved(const std::vector<int> &taps);

    // Leaves each control's slope and bend as this level measured them to
    // the next level (its own states go when it does).
    void CarrySlopes();

    std::size_t solutions = 0;
    std::size_t iterations = 0;

private:
    // Where a control's slope and bend at this level come from: two and
    // three states that differ in its tap alone (none yet: carried ones).
    struct Measured {
        const LevelState *pair[2] = {nullptr, nullptr};
        const LevelState *triple[3] = {nullptr, nullptr, nullptr};
    };
    // slope * weight, bend * weight added into `into`, from this level's
    // states or as carried; false where neither is known.
    bool AddSlope(std::size_t c, double weight, std::vector<Complex> &into) const;
    bool AddBend(std::size_t c, double weight, std::vector<Complex> &into) const;
    double Between(std::size_t c) const;
    void Start(const std::vector<int> &taps, std::vector<Complex> &start) const;
    void MeasureSlopes(const LevelState &state);

    const Network &m_network;
    NodalSolver &m_solver;
    std::size_t m_level;
    TapSlopes &m_slopes;
    bool m_fixed;
    std::vector<Measured> m_measured;  // per control
    std::vector<int> m_slopeSpan;  // per control: the taps between the states its slope at this level comes
                                   // from; 0 for none yet
    // Scratch for Start and MeasureSlopes, kept between states.
    struct Line {
        static constexpr std::size_t Most = 3;
        std::size_t states = 0;
        std::size_t nearest[Most] = {};
        int distance[Most] = {};
    };
    mutable std::vector<Line> m_lines;
    std::vector<const LevelState *> m_partner;
    std::vector<const LevelState *> m_second;
    std::vector<int> m_span;
    std::vector<int> m_secondSpan;
    std::deque<LevelState> m_states;
    std::map<std::vector<int>, std::size_t> m_index;
};

}  // namespace vantrel::feeder
