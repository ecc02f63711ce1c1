/*
 * Checks a network's voltages against the limits at each load level. StudyNetwork lays the network
 * out and describes it once, then for each level finds the tap numbers where the controls settle,
 * checks that state, and checks again with one control at a time moved to an end of its resting
 * range. Checker takes each state's voltages and updates the level's extremes and the study's
 * verdict. The checker, the solver and the tap slopes live across all levels, while the solved
 * states last for one level only. Lists in the result follow the network's own order, so one index
 * serves both.
 */
#include "network_study.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "element_admittance.h"
#include "exact_math.h"
#include "level_states.h"
#include "load_law.h"
#include "network_layout.h"
#include "nodal_solver.h"
#include "relay_voltage.h"
#include "set_state.h"
#include "voltage_bases.h"
#include "zone_voltages.h"

namespace vantrel::feeder {

namespace {

// Changes ASCII letters only and leaves other bytes alone, whatever the locale. Bus names go
// through it before they are looked up among the coordinates.
std::string LowerName(std::string name)
{
    for (char &c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

FieldPlace LevelPlace(std::size_t level)
{
    return FieldPlace{}.Key("load_levels").Index(level);
}

// The checked voltages of one state, into a level's extremes and the verdict.
class Checker {
public:
    // Keeps references, so all four must outlive the checker; the verdict it updates is the one
    // inside the result.
    Checker(const Network &network, const NetworkLayout &layout, const NetworkStudyOptions &options,
            NetworkResult &result)
        : m_network(network), m_layout(layout), m_options(options), m_result(result)
    {
    }

    // Expects `level.zones` to have an entry for every zone of the layout already. Each voltage is
    // first estimated cheaply, and only one that could change an extreme or the verdict goes on to
    // `take`; either way it is counted once.
    void Check(const std::vector<Complex> &voltages, const ControlSetting &setting, std::size_t levelIndex,
               LevelCheck &level)
    {
        ++level.states;
        // A voltage becomes a record (with its place's names) only where it
        // is an extreme or the verdict's so far.
        const auto take = [&](std::size_t bus, double v120, const auto &record) {
            ++level.checked;
            // Strict comparisons here and in `higher` let the first of equal voltages stay. As the
            // set state is checked before the resting ends, a tie remains with the set state.
            const auto lower = [v120](const std::optional<CheckedVoltage> &current) {
                return !current || v120 < current->v120;
            };
            const auto higher = [v120](const std::optional<CheckedVoltage> &current) {
                return !current || v120 > current->v120;
            };
            ZoneExtremes &zone = level.zones[m_layout.zone[bus]];
            const bool levelLowest = lower(level.lowest);
            const bool levelHighest = higher(level.highest);
            const bool zoneLowest = lower(zone.lowest);
            const bool zoneHighest = higher(zone.highest);
            const double belowHigh = m_options.high_V - v120;
            const double aboveLow = v120 - m_options.low_V;
            // The distance to the nearer limit, negative outside them. With limits 114 and 126,
            // 113.5 gives min(12.5, -0.5) = -0.5 and fails, while exactly 114 gives 0 and holds.
            const double margin = std::min(belowHigh, aboveLow);
            if (margin < 0)
                level.withinLimits = false;
            NetworkVerdict &verdict = m_result.verdict;
            // The smallest margin wins, so a violation displaces a voltage that holds, and a worse
            // violation displaces a lesser one. The test on `verdict.at` comes first because the
            // stored margin means nothing before then.
            const bool nearest = !verdict.at || margin < m_margin;
            if (levelLowest || levelHighest || zoneLowest || zoneHighest || nearest) {
                // Built once and copied to each place that wants it; the very first voltage of a
                // study fills all five.
                CheckedVoltage voltage = record();
                voltage.setting = setting;
                if (levelLowest)
                    level.lowest = voltage;
                if (levelHighest)
                    level.highest = voltage;
                if (zoneLowest)
                    zone.lowest = voltage;
                if (zoneHighest)
                    zone.highest = voltage;
                if (nearest) {
                    m_margin = margin;
                    verdict.at = voltage;
                    verdict.level = levelIndex;
                    // A voltage midway between the limits counts against the low one: 120 between
                    // 114 and 126 is 6 from both.
                    verdict.lowLimit = aboveLow <= belowHigh;
                    verdict.limit_V = verdict.lowLimit ? m_options.low_V : m_options.high_V;
                }
            }
            if (margin < 0)
                verdict.holds = false;
        };
        // Whether a voltage of about `v120` (within a hair of the exact one)
        // could change anything above; most cannot, and need no exact
        // magnitude.
        const auto matters = [&](std::size_t bus, double v120) {
            // Widens each comparison below so that an estimate this close to a deciding value is
            // sent on to the exact magnitude instead of being judged by itself.
            constexpr double Hair = 1e-9;  // volts on the 120 V base, far above the estimate's error
            const ZoneExtremes &zone = level.zones[m_layout.zone[bus]];
            const auto clearlyAbove = [v120](const std::optional<CheckedVoltage> &current) {
                return current && v120 > current->v120 + Hair;
            };
            const auto clearlyBelow = [v120](const std::optional<CheckedVoltage> &current) {
                return current && v120 < current->v120 - Hair;
            };
            const double margin = std::min(m_options.high_V - v120, v120 - m_options.low_V);
            // Skipped only if strictly inside the level's and the zone's extremes and further from
            // the limits than the verdict's voltage. A missing extreme counts as not clear, so a
            // zone's first voltage always goes on. The last test sends on whatever is at or beyond
            // a limit, so failures are judged on the exact value. With extremes 117 and 123 in
            // both and a verdict margin of 3, 120 has margin 6 and is skipped.
            return !(clearlyAbove(level.lowest) && clearlyBelow(level.highest) && clearlyAbove(zone.lowest) &&
                     clearlyBelow(zone.highest) && m_result.verdict.at && margin > m_margin + Hair &&
                     margin > Hair);
        };
        ForEachCheckedPhasor(m_network, m_options.nodeVoltages, voltages, [&](const CheckedPhasor &phasor) {
            if (!matters(phasor.bus, std::sqrt(std::norm(phasor.voltage)) / phasor.base_V * 120.0)) {
                // Counted here because `take`, which counts the others, is not called.
                ++level.checked;
                return;
            }
            const VoltageMark mark = MarkOf(phasor, Magnitude(phasor.voltage));
            // The record, with its names, is passed as a function so that it is made only when
            // `take` finds a place for it.
            take(phasor.bus, mark.v120, [&] { return CheckedVoltageOf(m_network, mark, setting); });
        });
    }

private:
    const Network &m_network;
    const NetworkLayout &m_layout;
    const NetworkStudyOptions &m_options;
    NetworkResult &m_result;
    // The margin of the verdict's voltage so far. It is not reset between levels, so the verdict
    // is over the whole study.
    double m_margin = 0;
};

// A single-phase unit is named by the two conductors its control measures between: nodes 1 and 2
// give "1-2", node 1 and ground give "1". Other units list the phase nodes of the regulated
// winding, as in "1.2.3".
std::string RegulatedPhases(const Network &network, const NetworkControl &control)
{
    const NetworkTransformer &unit = network.transformers[control.transformer];
    const TransformerInput &input = network.input.transformers[unit.input];
    const auto nodeOf = [&](std::size_t conductor) {
        const std::size_t u = unit.unknowns[conductor];
        // Ground has no entry among the nodes and would index past their end, so it becomes node
        // 0, which the single-phase case tests for.
        return u == Ground ? 0 : network.nodes[u].node;
    };
    if (input.phases == 1) {
        const int a = nodeOf(control.ptFrom);
        const int b = nodeOf(control.ptTo);
        return b == 0 ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b);
    }
    // Each winding has one conductor more than its phases. For three phases, winding 1 starts at
    // conductor 4 and the loop reads 4, 5 and 6, leaving out the extra one.
    const std::size_t conductors = static_cast<std::size_t>(input.phases) + 1;
    std::string text;
    for (std::size_t k = 0; k < static_cast<std::size_t>(input.phases); ++k) {
        if (k > 0)
            text += '.';
        text += std::to_string(nodeOf(control.winding * conductors + k));
    }
    return text;
}

// Fills in what does not depend on the load level. It appends in the network's order to lists that
// must start empty, because the checked voltages refer to buses and loads by the network's
// indices.
void Describe(const Network &network, const NetworkLayout &layout, NetworkResult &result)
{
    result.circuit = network.input.circuitName;
    result.frequency_Hz = network.input.frequency_Hz;
    result.notes = network.input.notes;
    result.unknownLengths = layout.unknownLengths;
    result.basesCalculated = network.input.basesCalculated;
    NetworkCounts &counts = result.counts;
    counts.buses = network.buses.size();
    counts.nodes = network.Unknowns();
    // Switches are included here and counted again on their own; in the same way the transformers
    // include those with a control.
    counts.lines = network.lines.size();
    for (const NetworkLine &line : network.lines)
        if (network.input.lines[line.input].isSwitch)
            ++counts.switches;
    counts.transformers = network.transformers.size();
    counts.regulators = network.controls.size();
    counts.loads = network.loads.size();
    counts.capacitors = network.capacitors.size();
    for (std::size_t b = 0; b < network.buses.size(); ++b)
        result.buses.push_back({network.buses[b].name, network.buses[b].baseLn_kV, layout.distance_mi[b], layout.zone[b]});
    for (const std::string &name : layout.zoneNames) result.zones.push_back({name});
    for (std::size_t c = 0; c < network.controls.size(); ++c) {
        const NetworkControl &control = network.controls[c];
        const RegControlInput &input = network.input.regControls[control.input];
        const NetworkTransformer &unit = network.transformers[control.transformer];
        ResultControl described;
        described.name = input.name;
        described.transformer = network.input.transformers[unit.input].name;
        described.phases = RegulatedPhases(network, control);
        described.bus = control.winding == 0 ? unit.bus1 : unit.bus2;
        described.zone = layout.controlZone[c];
        described.vreg_V = input.vreg_V;
        described.band_V = input.band_V;
        described.lowestTap = control.lowestTap;
        described.highestTap = control.highestTap;
        described.locked = input.locked;
        result.controls.push_back(std::move(described));
    }
    for (const NetworkLoad &load : network.loads) {
        const LoadInput &input = network.input.loads[load.input];
        result.loads.push_back({input.name, load.bus, input.kv_kV});
    }
    for (const NetworkNode &node : network.nodes) result.nodes.push_back({node.bus, node.node});
    // Pairs the two ends conductor by conductor. A conductor with either end at ground is left
    // out, since ground is no node and the pictures could not place it.
    const auto pairs = [](const std::vector<std::size_t> &from, const std::vector<std::size_t> &to, std::size_t count) {
        std::vector<std::pair<std::size_t, std::size_t>> joined;
        for (std::size_t k = 0; k < count; ++k)
            if (from[k] != Ground && to[k] != Ground)
                joined.emplace_back(from[k], to[k]);
        return joined;
    };
    for (const NetworkLine &line : network.lines) {
        // A line's unknowns hold all conductors of its from end, then all of its to end: with six
        // entries, 0 to 2 pair with 3 to 5.
        const std::size_t n = line.unknowns.size() / 2;
        const std::vector<std::size_t> from(line.unknowns.begin(), line.unknowns.begin() + static_cast<std::ptrdiff_t>(n));
        const std::vector<std::size_t> to(line.unknowns.begin() + static_cast<std::ptrdiff_t>(n), line.unknowns.end());
        result.branches.push_back({network.input.lines[line.input].isSwitch ? ResultBranch::Kind::Switch
                                                                              : ResultBranch::Kind::Line,
                                   line.fromBus, line.toBus, pairs(from, to, n)});
    }
    for (const NetworkTransformer &unit : network.transformers) {
        const TransformerInput &input = network.input.transformers[unit.input];
        const std::size_t c = static_cast<std::size_t>(input.phases) + 1;
        std::vector<std::size_t> first;
        std::vector<std::size_t> second;
        const std::vector<Coil> coils1 = WindingCoils(input, 0);
        const std::vector<Coil> coils2 = WindingCoils(input, 1);
        // One pair for each coil. The second winding's unknowns follow the first's phases + 1, so
        // for three phases its conductor 0 is entry 4. Both coil lists are read with the same
        // index, so the second must be at least as long as the first.
        for (std::size_t p = 0; p < coils1.size(); ++p) {
            first.push_back(unit.unknowns[coils1[p].a]);
            second.push_back(unit.unknowns[c + coils2[p].a]);
        }
        result.branches.push_back({unit.control ? ResultBranch::Kind::Regulator : ResultBranch::Kind::Transformer,
                                   unit.bus1, unit.bus2, pairs(first, second, first.size())});
    }
    for (const NetworkCapacitor &capacitor : network.capacitors) result.capacitorBuses.push_back(capacitor.bus);
    for (const NetworkBus &bus : network.buses) {
        const auto found = network.input.busCoordinates.find(LowerName(bus.name));
        // A bus without coordinates still gets an empty entry, which keeps this list in step with
        // the buses.
        result.coordinates.push_back(found == network.input.busCoordinates.end()
                                         ? std::nullopt
                                         : std::optional<BusCoordinate>(found->second));
    }
}

// Records the set state in full, by node or by load as the options ask, never both; the other list
// stays empty.
void SetStateVoltages(const Network &network, const NetworkStudyOptions &options,
                      const std::vector<Complex> &voltages, LevelCheck &level)
{
    if (options.nodeVoltages) {
        for (std::size_t u = 0; u < network.Unknowns(); ++u) {
            const NetworkNode &node = network.nodes[u];
            NodeVoltage voltage;
            voltage.bus = node.bus;
            voltage.node = node.node;
            voltage.baseLn_kV = network.buses[node.bus].baseLn_kV;
            voltage.volts = Magnitude(voltages[u]);
            voltage.angle_deg = AngleDeg(voltages[u].real(), voltages[u].imag());
            // The base is in kV and the voltage in volts, hence the 1000. On a 7.2 kV base, 7380 V
            // gives 1.025 per unit and 123 V on the 120 V base.
            voltage.perUnit = voltage.volts / (voltage.baseLn_kV * 1000.0);
            voltage.v120 = voltage.perUnit * 120.0;
            level.nodes.push_back(voltage);
        }
        return;
    }
    for (std::size_t l = 0; l < network.loads.size(); ++l) {
        const NetworkLoad &load = network.loads[l];
        const double base_V = LoadBase_V(network.input.loads[load.input]);
        LoadVoltages entry;
        entry.load = l;
        // Phase text and voltage are added together, so the same index in both lists means the
        // same branch. All branches of a load share one base.
        for (const NetworkLoad::Branch &branch : load.branches) {
            entry.phases.push_back(BranchText(network, load, branch));
            entry.v120.push_back(Magnitude(BranchVoltage(voltages, load, branch)) / base_V * 120.0);
        }
        level.loads.push_back(std::move(entry));
    }
}

// Each node's lowest and highest voltage over the states checked, widened by one more.
void WidenProfile(const Network &network, const std::vector<Complex> &voltages, LevelCheck &level)
{
    // Both lists must hold a value for every node before the first call; StudyNetwork starts them
    // as copies of the set state's voltages.
    for (std::size_t u = 0; u < network.Unknowns(); ++u) {
        const double v120 =
            Magnitude(voltages[u]) / (network.buses[network.nodes[u].bus].baseLn_kV * 1000.0) * 120.0;
        level.nodeLowV120[u] = std::min(level.nodeLowV120[u], v120);
        level.nodeHighV120[u] = std::max(level.nodeHighV120[u], v120);
    }
}

}  // namespace

// The bases are calculated on the finished network, so building comes first. Results for
// StudyNetwork are meant to start from a network made here.
Network PrepareNetwork(NetworkInput input)
{
    Network network = BuildNetwork(std::move(input));
    CalculateVoltageBases(network);
    return network;
}

// Leaves the network unchanged. A level whose controls do not settle ends the whole study with a
// FeederError, so no partial result is returned.
NetworkResult StudyNetwork(const Network &network, const NetworkStudyOptions &options)
{
    NetworkResult result;
    result.low_V = options.low_V;
    result.high_V = options.high_V;
    result.nodeVoltages = options.nodeVoltages;
    result.fixedControls = options.fixedControls;
    // The layout comes first: Describe turns its zone names into the result's zones, and the
    // checker indexes by its zone numbers.
    const NetworkLayout layout = LayOut(network);
    Describe(network, layout, result);
    Checker checker(network, layout, options, result);
    NodalSolver solver(network);
    const std::size_t controls = network.controls.size();
    std::vector<int> start(controls);
    // Each level starts its search from the script's taps rather than the previous level's set
    // state, so the order of the levels does not move the starting point.
    for (std::size_t c = 0; c < controls; ++c) start[c] = network.controls[c].scriptTap;
    TapSlopes slopes;

    for (std::size_t i = 0; i < options.loadLevels.size(); ++i) {
        LevelCheck level;
        level.level = options.loadLevels[i];
        // One entry for each zone, empty until a voltage is checked in it; the checker indexes
        // this without growing it.
        level.zones.resize(result.zones.size());
        // LevelStates is given the level's index, not its load, so the solver must be set to the
        // load before a state is solved.
        solver.SetLevel(level.level);
        LevelStates states(network, solver, i, slopes, options.fixedControls);
        // With fixed controls this stays as it is, and the script's taps are reported as the set
        // state.
        std::vector<int> setTaps = start;
        if (!options.fixedControls) {
            const SetState set = FindSetState(network, states, start, layout.controlOrder);
            level.setRounds = set.rounds;
            if (!set.settled) {
                // `moving` holds control indices; each is traced through its control to the name
                // in the script, giving text such as "a, b".
                std::string names;
                for (std::size_t k = 0; k < set.moving.size(); ++k)
                    names += (k ? ", " : "") + network.input.regControls[network.controls[set.moving[k]].input].name;
                throw FeederError(LevelPlace(i), "the controls " + names + " keep moving: no set state after " +
                                                     std::to_string(MostSetRounds) + " rounds");
            }
            setTaps = set.taps;
        }
        // Returns the stored state if the search has solved it already, and solves it now if not,
        // as with fixed controls.
        const LevelState &set = states.Solved(setTaps);
        level.controls.resize(controls);
        for (std::size_t c = 0; c < controls; ++c) {
            ControlLevel &control = level.controls[c];
            control.setTap = setTaps[c];
            control.relay_V = set.relays[c];
            control.inBand = InBand(network.input.regControls[network.controls[c].input], set.relays[c]);
        }
        // The set state goes first, with no control marked as moved.
        checker.Check(set.voltages, ControlSetting{}, i, level);
        SetStateVoltages(network, options, set.voltages, level);
        if (options.profiles)
            for (std::size_t u = 0; u < network.Unknowns(); ++u)
                level.nodeV120.push_back(Magnitude(set.voltages[u]) /
                                         (network.buses[network.nodes[u].bus].baseLn_kV * 1000.0) * 120.0);
        // Needs the node voltages filled in just above, and must come before the resting ends
        // widen the two lists.
        if (options.profiles && options.restingProfiles) {
            level.nodeLowV120 = level.nodeV120;
            level.nodeHighV120 = level.nodeV120;
        }
        if (!options.fixedControls) {
            for (std::size_t c = 0; c < controls; ++c) {
                // A control without a resting range keeps both ends empty and adds no states.
                const std::optional<RestingRange> range = FindRestingRange(network, states, setTaps, c);
                if (!range)
                    continue;
                level.controls[c].restingLow = range->low;
                level.controls[c].restingHigh = range->high;
                for (const int end : {range->low, range->high}) {
                    // An end at the set tap is the set state over again, already checked. Around
                    // set tap 5, a range of 4 to 6 adds two states and one of 5 to 6 adds only tap
                    // 6.
                    if (end == setTaps[c] || (end == range->high && range->high == range->low))
                        continue;
                    // A fresh copy for each end, so only this control is moved and the others stay
                    // at their set taps.
                    std::vector<int> taps = setTaps;
                    taps[c] = end;
                    // Asking for the same taps again for the profile brings back the stored state
                    // and costs no further solution.
                    checker.Check(states.Solved(taps).voltages, ControlSetting{c, end}, i, level);
                    if (options.profiles && options.restingProfiles)
                        WidenProfile(network, states.Solved(taps).voltages, level);
                }
            }
        }
        // After the level's last solution, so that the slopes draw on all its states, and before
        // `states` goes out of scope with them.
        states.CarrySlopes();
        // Read only now, because the resting ranges and their ends may have added solutions since
        // the set state.
        level.solutions = states.solutions;
        level.iterations = states.iterations;
        result.solutions += states.solutions;
        result.iterations += states.iterations;
        result.levels.push_back(std::move(level));
    }
    return result;
}

}  // namespace vantrel::feeder
