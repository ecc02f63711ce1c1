/*
 * Searches by brute force for the R, X and set voltage of a regulator bank that give the best
 * voltage margin over the load levels, or assesses the settings the network already has. Plain
 * holds a working copy of the network whose control settings are overwritten for one candidate
 * after another. Look then runs the load levels through Plain::Level, which finds the taps the
 * controls settle at and the worst margin around them. KeyOf turns that result into a Key and
 * Before ranks two of them. Solved tap states are kept across candidates, so a new candidate needs
 * NextCandidate to have its relays read afresh.
 */
#include "plain_bank_enumeration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "exact_math.h"
#include "load_law.h"
#include "network_layout.h"
#include "relay_voltage.h"
#include "set_state.h"
#include "tap_states.h"

namespace vantrel::feeder::testing {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Thrown by At for a tap state without a settled solution. It passes up through FindSetState or
// FindRestingRange, which call back into Plain, and ends in Level, which reports the level as
// unsettled.
struct Unsettled {};

// The rules written out: (1) every level in band, (2) a margin of zero or
// more, (3) the worst level's margin in tenths, (4) nearer the load
// centre's settings, (5) the other levels' margins in tenths, worst first,
// (6) the set voltages nearer the middle of the limits, (7) the searched
// unit's smaller set voltage, R, X.
struct Key {
    bool inBand = false;
    bool holds = false;
    std::vector<double> tenths;  // ascending
    int distance = 0;
    double fromMiddle = 0;
    double setVoltage = 0;
    double resistance = 0;
    double reactance = 0;
};

// A strict order: two equal keys give false both ways, so the search keeps the candidate it met
// first. Needs at least one load level, since front() is read from both lists.
bool Before(const Key &a, const Key &b)
{
    if (a.inBand != b.inBand)
        return a.inBand;
    if (a.holds != b.holds)
        return a.holds;
    if (a.tenths.front() != b.tenths.front())
        return a.tenths.front() > b.tenths.front();
    if (a.distance != b.distance)
        return a.distance < b.distance;
    // The arguments are swapped because larger margins win: {3, 9} goes before {3, 7}, as 7 < 9 at
    // the first difference.
    if (a.tenths != b.tenths)
        return std::lexicographical_compare(b.tenths.begin(), b.tenths.end(), a.tenths.begin(),
                                            a.tenths.end());
    return std::tie(a.fromMiddle, a.setVoltage, a.resistance, a.reactance) <
           std::tie(b.fromMiddle, b.setVoltage, b.resistance, b.reactance);
}

class Plain : public TapReadings {
public:
    Plain(const Network &network, const NetworkStudyOptions &options, const RegulatorBank &bank)
        : m_candidate(network),
          m_layout(LayOut(network)),
          m_options(options),
          m_bank(bank),
          m_solutions(m_candidate, options.loadLevels, ScriptTaps(network),
                      std::vector<bool>(network.controls.size(), false))
    {
        for (const NetworkControl &control : network.controls)
            if (network.input.regControls[control.input].locked)
                throw std::logic_error("the plain enumeration takes no locked controls");
    }

    // The candidate's settings, written into its controls; NextCandidate
    // after each change, so that a state's relays are read again.
    Network &Candidate() { return m_candidate; }
    void NextCandidate() { ++m_candidateNumber; }

    // Each state's relays read by ReadRelay once per candidate.
    const std::vector<double> &Relays(const std::vector<int> &taps) override
    {
        // The reference stays good while further states are added, because std::map does not move
        // its elements. The readings behind it are replaced once the candidate number has moved
        // on.
        Solved &state = At(taps);
        if (state.readFor != m_candidateNumber) {
            state.relays.clear();
            for (std::size_t c = 0; c < m_candidate.controls.size(); ++c)
                state.relays.push_back(ReadRelay(m_candidate, m_candidate.controls[c],
                                                 state.solution.voltages, state.solution.currents[c])
                                           .relaySize_V);
            state.readFor = m_candidateNumber;
        }
        return state.relays;
    }

    // Finds the resting taps from the script taps, then takes the lowest margin over that state
    // and the states with one bank unit moved to either end of its resting range. The other units
    // stay at the set taps meanwhile. A level that does not settle gets a margin of minus
    // infinity, which puts it below any settled one.
    PlainLevel Level(std::size_t level)
    {
        // Must come before any state is looked up, since At picks its cache and its load level by
        // m_level.
        m_level = level;
        PlainLevel result;
        result.margin_V = -Infinity;
        try {
            const SetState set =
                FindSetState(m_candidate, *this, ScriptTaps(m_candidate), m_layout.controlOrder);
            if (!set.settled)
                return result;
            double margin = StateMargin(set.taps);
            result.inBand = true;
            for (const std::size_t unit : m_bank.units) {
                const std::optional<RestingRange> range =
                    FindRestingRange(m_candidate, *this, set.taps, unit);
                if (!range) {
                    // A unit without a resting range puts the level out of band, but the remaining
                    // units are still checked and can lower the margin further.
                    result.inBand = false;
                    continue;
                }
                for (const int end : {range->low, range->high}) {
                    std::vector<int> taps = set.taps;
                    taps[unit] = end;
                    margin = std::min(margin, StateMargin(taps));
                }
            }
            result.settled = true;
            result.margin_V = margin;
        } catch (const Unsettled &) {
            // The throw may come after inBand was set, so the partial result is discarded as a
            // whole.
            result = PlainLevel{};
            result.margin_V = -Infinity;
        }
        return result;
    }

private:
    struct Solved {
        TapStates::Solution solution;
        double margin = 0;
        std::vector<double> relays;
        std::uint64_t readFor = 0;
    };

    static std::vector<int> ScriptTaps(const Network &network)
    {
        std::vector<int> taps;
        for (const NetworkControl &control : network.controls) taps.push_back(control.scriptTap);
        return taps;
    }

    // Solves a state at the current level once and keeps it for all later candidates. This holds
    // as long as a solution depends on level and taps alone; a candidate that changed anything
    // else the solution uses would get stale voltages. Unsettled solutions are kept too, so they
    // throw again without being solved again.
    Solved &At(const std::vector<int> &taps)
    {
        auto &states = m_states[m_level];
        auto found = states.find(taps);
        if (found == states.end()) {
            Solved state;
            state.solution = m_solutions.Solve(m_level, taps);
            if (state.solution.settled)
                state.margin = MarginOf(state.solution.voltages);
            found = states.emplace(taps, std::move(state)).first;
        }
        if (!found->second.solution.settled)
            throw Unsettled{};
        return found->second;
    }

    double StateMargin(const std::vector<int> &taps) { return At(taps).margin; }

    bool InZone(std::size_t bus) const
    {
        return std::find(m_bank.zones.begin(), m_bank.zones.end(), m_layout.zone[bus]) != m_bank.zones.end();
    }

    // The voltages the check looks at, in the bank's zones: each load's
    // branches on its own base, or each node on its bus's.
    double MarginOf(const std::vector<Complex> &v) const
    {
        double lowest = Infinity;
        double highest = -Infinity;
        const auto take = [&](double v120) {
            lowest = std::min(lowest, v120);
            highest = std::max(highest, v120);
        };
        // Ground is not an index into the solved voltages, so a branch end tied to it counts as
        // zero volts.
        const auto at = [&](std::size_t unknown) { return unknown == Ground ? Complex(0, 0) : v[unknown]; };
        if (m_options.nodeVoltages) {
            for (std::size_t u = 0; u < m_candidate.Unknowns(); ++u)
                if (InZone(m_candidate.nodes[u].bus))
                    take(Magnitude(v[u]) / (m_candidate.buses[m_candidate.nodes[u].bus].baseLn_kV * 1000.0) *
                         120.0);
        } else {
            for (const NetworkLoad &load : m_candidate.loads) {
                if (!InZone(load.bus))
                    continue;
                const double base = LoadBase_V(m_candidate.input.loads[load.input]);
                for (const NetworkLoad::Branch &branch : load.branches)
                    take(Magnitude(at(load.unknowns[branch.from]) - at(load.unknowns[branch.to])) / base *
                         120.0);
            }
        }
        // Nothing was measured in the bank's zones, so this state puts no limit on the margin.
        if (lowest == Infinity)
            return Infinity;
        // With limits of 114 and 126 and readings from 117 to 124.5, the margin is min(3, 1.5) =
        // 1.5. It is negative as soon as one reading lies outside the limits.
        return std::min(lowest - m_options.low_V, m_options.high_V - highest);
    }

    Network m_candidate;
    NetworkLayout m_layout;
    NetworkStudyOptions m_options;
    RegulatorBank m_bank;
    // Built from m_candidate, so it has to stay declared after it; members are initialised in this
    // order.
    TapStates m_solutions;
    std::size_t m_level = 0;
    std::map<std::size_t, std::map<std::vector<int>, Solved>> m_states;
    // Starts above the zero in Solved::readFor, so a newly solved state counts as not yet read.
    std::uint64_t m_candidateNumber = 1;
};

// Here unit is an index into network.controls, as stored in bank.units, and not a position within
// the bank.
RegControlInput &ControlOf(Network &network, std::size_t unit)
{
    return network.input.regControls[network.controls[unit].input];
}

// Combines the levels by their worst: one unsettled level brings the whole margin to minus
// infinity. The settings are copied out of the candidate, so the result still describes them after
// the next candidate has overwritten them.
PlainBank Look(Plain &plain, const RegulatorBank &bank, const NetworkStudyOptions &options)
{
    PlainBank result;
    result.everyLevelInBand = true;
    result.margin_V = Infinity;
    for (std::size_t i = 0; i < options.loadLevels.size(); ++i) {
        result.levels.push_back(plain.Level(i));
        result.everyLevelInBand = result.everyLevelInBand && result.levels.back().inBand;
        result.margin_V = std::min(result.margin_V, result.levels.back().margin_V);
    }
    for (const std::size_t unit : bank.units) {
        const RegControlInput &control = ControlOf(plain.Candidate(), unit);
        result.settings.push_back({control.r_V, control.x_V, control.vreg_V, control.band_V});
    }
    return result;
}

// Here unit is a position within the bank, matching looked.settings and the centre, and not an
// index into the network's controls.
Key KeyOf(const PlainBank &looked, const NetworkStudyOptions &options, const PlainCentre &centre,
          std::size_t unit)
{
    Key key;
    key.inBand = looked.everyLevelInBand;
    // The small tolerance lets a margin that is zero but for rounding error still count as
    // holding.
    key.holds = looked.margin_V > -1e-9;
    for (const PlainLevel &level : looked.levels)
        key.tenths.push_back(std::floor(10 * level.margin_V + 0.5 + 1e-8));
    std::sort(key.tenths.begin(), key.tenths.end());
    const double middle = (options.low_V + options.high_V) / 2;
    for (std::size_t k = 0; k < looked.settings.size(); ++k) {
        // Without a centre the distance stays 0 for all candidates and decides nothing. Settings
        // of R 3 and X -2 against a centre of 1 and 1 add 2 + 3 = 5.
        if (centre)
            key.distance += static_cast<int>(std::fabs(looked.settings[k].resistance_V - (*centre)[k].first) +
                                             std::fabs(looked.settings[k].reactance_V - (*centre)[k].second));
        key.fromMiddle += std::fabs(looked.settings[k].setVoltage_V - middle);
    }
    key.setVoltage = looked.settings[unit].setVoltage_V;
    key.resistance = looked.settings[unit].resistance_V;
    key.reactance = looked.settings[unit].reactance_V;
    return key;
}

}  // namespace

PlainBank PlainBankAssessment(const Network &network, const NetworkStudyOptions &options,
                              const RegulatorBank &bank)
{
    Plain plain(network, options, bank);
    plain.NextCandidate();
    return Look(plain, bank, options);
}

PlainBank PlainBankRecommendation(const Network &network, const NetworkStudyOptions &options,
                                  const RegulatorBank &bank, const PlainCentre &centre, bool keepSetVoltage)
{
    Plain plain(network, options, bank);
    std::vector<double> voltages;
    // Starts at the first half volt not below the low limit: 114.2 gives ceil(228.4) / 2 = 114.5.
    // Steps of 0.5 are exact in binary, so the loop gathers no rounding error on its way to the
    // high limit.
    for (double v = std::ceil(2 * options.low_V) / 2; v <= options.high_V; v += 0.5)
        if (v > 0)
            voltages.push_back(v);
    // Each entry lists the bank positions that are moved together. Units with settings of their
    // own get one search apiece while the others are held; otherwise a single search gives all
    // units the same R and X.
    std::vector<std::vector<std::size_t>> searches;
    if (bank.perUnitSettings && bank.units.size() > 1)
        for (std::size_t k = 0; k < bank.units.size(); ++k) searches.push_back({k});
    else {
        searches.emplace_back();
        for (std::size_t k = 0; k < bank.units.size(); ++k) searches.back().push_back(k);
    }
    // Taken before the search writes to the candidate, so that keepSetVoltage can put back each
    // unit's original set voltage.
    std::vector<double> own;
    for (const std::size_t unit : bank.units) own.push_back(ControlOf(plain.Candidate(), unit).vreg_V);

    std::vector<UnitSettings> current;
    for (const std::size_t unit : bank.units) {
        const RegControlInput &control = ControlOf(plain.Candidate(), unit);
        current.push_back({control.r_V, control.x_V, control.vreg_V, control.band_V});
    }
    PlainBank best;
    std::uint64_t candidates = 0;
    int rounds = 0;
    bool changed = true;
    while (changed) {
        ++rounds;
        changed = false;
        for (const std::vector<std::size_t> &searched : searches) {
            std::optional<Key> bestKey;
            PlainBank bestHere;
            // R and X take 49 whole values each, so a search tries 2401 pairs, times the number of
            // set voltages. Limits of 114 and 126 give 25 voltages and 60025 candidates.
            for (int r = -24; r <= 24; ++r)
                for (int x = -24; x <= 24; ++x)
                    for (std::size_t k = 0; k < (keepSetVoltage ? 1 : voltages.size()); ++k) {
                        for (const std::size_t u : searched) {
                            RegControlInput &control = ControlOf(plain.Candidate(), bank.units[u]);
                            control.r_V = r;
                            control.x_V = x;
                            control.vreg_V = keepSetVoltage ? own[u] : voltages[k];
                        }
                        ++candidates;
                        plain.NextCandidate();
                        PlainBank looked = Look(plain, bank, options);
                        // Units searched together share R and X, so the first one stands for them
                        // all in the last tie-breaks.
                        const Key key = KeyOf(looked, options, centre, searched.front());
                        if (!bestKey || Before(key, *bestKey)) {
                            bestKey = key;
                            bestHere = std::move(looked);
                        }
                    }
            if (bestHere.settings != current)
                changed = true;
            current = bestHere.settings;
            // The candidate still holds the last combination tried, so the winner is written back
            // before the next unit is searched against it. The relays need no refresh here, as
            // NextCandidate runs before the next Look.
            for (std::size_t u = 0; u < bank.units.size(); ++u) {
                RegControlInput &control = ControlOf(plain.Candidate(), bank.units[u]);
                control.r_V = current[u].resistance_V;
                control.x_V = current[u].reactance_V;
                control.vreg_V = current[u].setVoltage_V;
            }
            best = std::move(bestHere);
        }
        // A single search overwrites R, X and set voltage of all units, so its outcome does not
        // depend on where it started and a second round would repeat it. With several searches,
        // rounds go on until one leaves all settings unchanged.
        if (searches.size() == 1)
            break;
    }
    best.rounds = rounds;
    best.candidates = candidates;
    return best;
}

}  // namespace vantrel::feeder::testing
