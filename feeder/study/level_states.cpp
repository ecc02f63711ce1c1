#include "level_states.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "feeder_error.h"
#include "relay_voltage.h"

namespace vantrel::feeder {

namespace {

// The one control whose tap two states differ in, or none when they
// differ in none or in more.
std::optional<std::size_t> DiffersInOne(const std::vector<int> &a, const std::vector<int> &b)
{
    std::optional<std::size_t> control;
    for (std::size_t c = 0; c < a.size(); ++c)
        if (a[c] != b[c]) {
            if (control)
                return std::nullopt;
            control = c;
        }
    return control;
}

}  // namespace

LevelStates::LevelStates(const Network &network, NodalSolver &solver, std::size_t level, TapSlopes &slopes,
                         bool fixed)
    : m_network(network), m_solver(solver), m_level(level), m_slopes(slopes), m_fixed(fixed)
{
    m_slopes.perTap.resize(network.controls.size());
    m_slopes.between.resize(network.controls.size(), 0.0);
    m_slopes.bend.resize(network.controls.size());
    m_slopeSpan.assign(network.controls.size(), 0);
    m_measured.resize(network.controls.size());
}

const LevelState &LevelStates::Solved(const std::vector<int> &taps)
{
    const auto found = m_index.find(taps);
    if (found != m_index.end())
        return m_states[found->second];
    std::vector<double> pu(taps.size());
    for (std::size_t c = 0; c < taps.size(); ++c) {
        const NetworkControl &control = m_network.controls[c];
        pu[c] = m_fixed || m_network.input.regControls[control.input].locked
                    ? control.scriptTap_pu
                    : m_network.TapOf(control, taps[c]);
    }
    m_solver.SetTaps(pu);
    LevelState state;
    state.taps = taps;
    Start(taps, state.voltages);
    const NodalSolver::Outcome outcome = m_solver.Solve(state.voltages);
    ++solutions;
    iterations += static_cast<std::size_t>(outcome.iterations);
    if (!outcome.settled)
        throw FeederError(FieldPlace{}.Key("load_levels").Index(m_level),
                          "the voltages at this level do not settle (the network cannot carry this load at "
                          "this voltage)");
    state.relays.resize(taps.size());
    for (std::size_t c = 0; c < taps.size(); ++c) {
        const NetworkControl &control = m_network.controls[c];
        state.relays[c] =
            ReadRelay(m_network, control, state.voltages,
                      m_solver.TransformerCurrent(control.transformer, control.ct, state.voltages))
                .relaySize_V;
    }
    m_states.push_back(std::move(state));
    m_index.emplace(taps, m_states.size() - 1);
    MeasureSlopes(m_states.back());
    return m_states.back();
}

// The voltages move smoothly with each tap, nearly in proportion to it, so
// a state is started where the states solved already say it lies: along
// the line of states that differ from it in one control's tap alone,
// through the (up to three) nearest of them, when there are two or more;
// else from the nearest state, moved by each control's tap difference
// times its slope (the last measured at this level, or at the last level).
// The first state of a level starts from OpenDSS's own start (`start`
// left empty).
void LevelStates::Start(const std::vector<int> &taps, std::vector<Complex> &start) const
{
    start.clear();
    if (m_states.empty())
        return;
    // For each control, the states that differ from `taps` in its tap alone:
    // how many, and the (up to three) nearest, the later first on a tie;
    // and the nearest state of all, the latest on a tie.
    std::vector<Line> &lines = m_lines;
    lines.assign(taps.size(), Line{});
    std::size_t from = m_states.size() - 1;
    int closest = -1;
    for (std::size_t s = m_states.size(); s-- > 0;) {
        const std::vector<int> &solved = m_states[s].taps;
        int distance = 0;
        std::size_t differing = 0;
        std::size_t control = 0;
        for (std::size_t c = 0; c < taps.size(); ++c)
            if (solved[c] != taps[c]) {
                distance += std::abs(solved[c] - taps[c]);
                ++differing;
                control = c;
            }
        if (closest < 0 || distance < closest) {
            from = s;
            closest = distance;
        }
        if (differing != 1)
            continue;
        Line &line = lines[control];
        ++line.states;
        std::size_t k = std::min<std::size_t>(line.states - 1, Line::Most);
        while (k > 0 && line.distance[k - 1] > distance) {
            if (k < Line::Most) {
                line.nearest[k] = line.nearest[k - 1];
                line.distance[k] = line.distance[k - 1];
            }
            --k;
        }
        if (k < Line::Most) {
            line.nearest[k] = s;
            line.distance[k] = distance;
        }
    }
    std::optional<std::size_t> along;
    for (std::size_t c = 0; c < lines.size(); ++c) {
        if (lines[c].states < 2)
            continue;
        if (!along || lines[c].distance[0] < lines[*along].distance[0] ||
            (lines[c].distance[0] == lines[*along].distance[0] && lines[c].states > lines[*along].states))
            along = c;
    }
    if (along) {
        const Line &line = lines[*along];
        const std::size_t count = std::min<std::size_t>(line.states, Line::Most);
        const auto at = [&](std::size_t k) {
            return static_cast<double>(m_states[line.nearest[k]].taps[*along]);
        };
        const auto x = static_cast<double>(taps[*along]);
        start.assign(m_states.front().voltages.size(), Complex(0, 0));
        for (std::size_t k = 0; k < count; ++k) {
            double weight = 1;
            for (std::size_t j = 0; j < count; ++j)
                if (j != k)
                    weight *= (x - at(j)) / (at(k) - at(j));
            const std::vector<Complex> &voltages = m_states[line.nearest[k]].voltages;
            for (std::size_t u = 0; u < start.size(); ++u) start[u] += weight * voltages[u];
        }
        // Two states alone: their line bent as the control's last three bent.
        if (count == 2)
            AddBend(*along, (x - at(0)) * (x - at(1)), start);
        return;
    }
    const LevelState &base = m_states[from];
    start = base.voltages;
    // V(t + d) - V(t) = d S + B (d^2 + 2 d (t - m)) for a quadratic with
    // second divided difference B whose secant over a pair centred on m is S.
    for (std::size_t c = 0; c < taps.size(); ++c) {
        const int apart = taps[c] - base.taps[c];
        if (apart == 0)
            continue;
        const auto d = static_cast<double>(apart);
        if (AddSlope(c, d, start))
            AddBend(c, d * d + 2 * d * (static_cast<double>(base.taps[c]) - Between(c)), start);
    }
}

bool LevelStates::AddSlope(std::size_t c, double weight, std::vector<Complex> &into) const
{
    const Measured &measured = m_measured[c];
    if (measured.pair[0] != nullptr) {
        const LevelState &a = *measured.pair[0];
        const LevelState &b = *measured.pair[1];
        const double per = weight / static_cast<double>(a.taps[c] - b.taps[c]);
        for (std::size_t u = 0; u < into.size(); ++u) into[u] += (a.voltages[u] - b.voltages[u]) * per;
        return true;
    }
    const std::vector<Complex> &slope = m_slopes.perTap[c];
    if (slope.size() != into.size())
        return false;
    for (std::size_t u = 0; u < into.size(); ++u) into[u] += weight * slope[u];
    return true;
}

// f[x0, x1, x2] = (f[x0, x1] - f[x1, x2]) / (x0 - x2)
bool LevelStates::AddBend(std::size_t c, double weight, std::vector<Complex> &into) const
{
    const Measured &measured = m_measured[c];
    if (measured.triple[0] != nullptr) {
        const LevelState &a = *measured.triple[0];
        const LevelState &b = *measured.triple[1];
        const LevelState &e = *measured.triple[2];
        const auto x0 = static_cast<double>(a.taps[c]);
        const auto x1 = static_cast<double>(b.taps[c]);
        const auto x2 = static_cast<double>(e.taps[c]);
        const double near = weight / ((x0 - x1) * (x0 - x2));
        const double far = weight / ((x1 - x2) * (x0 - x2));
        for (std::size_t u = 0; u < into.size(); ++u)
            into[u] += (a.voltages[u] - b.voltages[u]) * near - (b.voltages[u] - e.voltages[u]) * far;
        return true;
    }
    const std::vector<Complex> &bend = m_slopes.bend[c];
    if (bend.size() != into.size())
        return false;
    for (std::size_t u = 0; u < into.size(); ++u) into[u] += weight * bend[u];
    return true;
}

double LevelStates::Between(std::size_t c) const
{
    const Measured &measured = m_measured[c];
    if (measured.pair[0] != nullptr)
        return (static_cast<double>(measured.pair[0]->taps[c]) +
                static_cast<double>(measured.pair[1]->taps[c])) /
               2;
    return m_slopes.between[c];
}

void LevelStates::CarrySlopes()
{
    for (std::size_t c = 0; c < m_measured.size(); ++c) {
        if (m_measured[c].pair[0] == nullptr)
            continue;
        const std::size_t n = m_measured[c].pair[0]->voltages.size();
        const double between = Between(c);
        std::vector<Complex> slope(n, Complex(0, 0));
        AddSlope(c, 1, slope);
        std::vector<Complex> bend(n, Complex(0, 0));
        if (!AddBend(c, 1, bend))
            bend.clear();
        m_slopes.perTap[c] = std::move(slope);
        m_slopes.bend[c] = std::move(bend);
        m_slopes.between[c] = between;
    }
}

// Each control's slope from the nearest pair of states that differ in its
// tap alone, the latest of the nearest, and its bend from the nearest three.
void LevelStates::MeasureSlopes(const LevelState &state)
{
    std::vector<const LevelState *> &partner = m_partner;
    std::vector<const LevelState *> &second = m_second;
    std::vector<int> &span = m_span;
    std::vector<int> &secondSpan = m_secondSpan;
    partner.assign(state.taps.size(), nullptr);
    second.assign(state.taps.size(), nullptr);
    span.assign(state.taps.size(), 0);
    secondSpan.assign(state.taps.size(), 0);
    for (std::size_t s = 0; s + 1 < m_states.size(); ++s) {
        const std::optional<std::size_t> c = DiffersInOne(m_states[s].taps, state.taps);
        if (!c)
            continue;
        const int apart = std::abs(m_states[s].taps[*c] - state.taps[*c]);
        if (partner[*c] == nullptr || apart <= span[*c]) {
            second[*c] = partner[*c];
            secondSpan[*c] = span[*c];
            partner[*c] = &m_states[s];
            span[*c] = apart;
        } else if (second[*c] == nullptr || apart <= secondSpan[*c]) {
            second[*c] = &m_states[s];
            secondSpan[*c] = apart;
        }
    }
    for (std::size_t c = 0; c < state.taps.size(); ++c) {
        if (partner[c] == nullptr)
            continue;
        if (second[c] != nullptr) {
            m_measured[c].triple[0] = &state;
            m_measured[c].triple[1] = partner[c];
            m_measured[c].triple[2] = second[c];
        }
        if (m_slopeSpan[c] != 0 && span[c] > m_slopeSpan[c])
            continue;
        m_measured[c].pair[0] = &state;
        m_measured[c].pair[1] = partner[c];
        m_slopeSpan[c] = span[c];
    }
}

}  // namespace vantrel::feeder
