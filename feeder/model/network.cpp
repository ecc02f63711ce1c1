/*
 * Builds the electrical network from the parsed script records and forms the admittance blocks and
 * source currents of its equations. BuildNetwork connects the elements in script order, which
 * numbers the buses and unknowns, then resolves the tap controls, then checks for islands and for
 * floating nodes. A stage that finds a fault throws a FeederError at a place in the script, so
 * later stages can rely on earlier ones. Elements hold indices into the stored records and a list
 * of unknowns, with the first terminal's conductors ahead of the second's.
 */
#include "network.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "element_admittance.h"
#include "quoted_text.h"
#include "load_law.h"

namespace vantrel::feeder {

namespace {

[[noreturn]] void Fail(const ScriptPlace &place, std::string what)
{
    throw FeederError(place, std::move(what));
}

// Folds the letters A to Z and leaves other bytes as they are, so the result does not depend on
// the locale. Names are compared in this form.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Bus "b1" with nodes 1 and 2 gives "b1.1.2"; a terminal without listed nodes gives the bus name
// alone.
std::string TerminalText(const TerminalInput &terminal)
{
    std::string text = terminal.bus;
    for (const int node : terminal.nodes) text += "." + std::to_string(node);
    return text;
}

// The place to name a terminal's fault: the property that gave it, with
// the element's name.
ScriptPlace TerminalPlace(const TerminalInput &terminal, const ScriptPlace &element)
{
    // A terminal that was not given has no property to point at, so the fault is placed at the
    // element.
    if (!terminal.given)
        return element;
    ScriptPlace place = terminal.place;
    place.element = element.element;
    return place;
}

// Numbers buses and unknowns as they are first met, writing straight into the network it refers
// to. The network must outlive it, and the order of the Connect calls fixes the numbering.
class Builder {
public:
    explicit Builder(Network &network) : m_network(network) {}

    // The nodes of a terminal's conductors: the phases 1 ... phases, then
    // ground, the listed nodes in place of the first; registered as unknowns.
    std::vector<std::size_t> Connect(const TerminalInput &terminal, std::size_t conductors, std::size_t phases,
                                     const ScriptPlace &element, std::string_view property, std::size_t &bus)
    {
        const ScriptPlace place = TerminalPlace(terminal, element);
        if (!terminal.given)
            Fail(element, std::string(property) + ": not given, so the element is connected to nothing");
        const std::size_t listed = terminal.nodes.size();
        // A list may be absent, or name at least the phases and at most the conductors. With three
        // phases and four conductors, 0, 3 or 4 nodes pass, while 2 or 5 are faults.
        if (listed > conductors)
            Fail(place, std::string(property) + ": " + QuotedText(TerminalText(terminal)) + " names " +
                            std::to_string(listed) + " nodes for an element of " + std::to_string(conductors) +
                            (conductors == 1 ? " conductor" : " conductors"));
        if (listed > 0 && listed < phases)
            Fail(place, std::string(property) + ": " + QuotedText(TerminalText(terminal)) + " names " +
                            std::to_string(listed) + (listed == 1 ? " node" : " nodes") + " for " +
                            std::to_string(phases) + " phases");
        std::vector<int> nodes(conductors, 0);
        // Three phases on four conductors start as 1, 2, 3, 0. A list of 2.3.1 then makes them 2,
        // 3, 1, 0, so the neutral stays on ground unless a fourth node is named.
        for (std::size_t k = 0; k < conductors; ++k)
            nodes[k] = k < phases ? static_cast<int>(k + 1) : 0;
        for (std::size_t k = 0; k < listed; ++k) nodes[k] = terminal.nodes[k];
        // Several conductors may share node 0, which is ground, but another node may appear once
        // in a terminal.
        for (std::size_t k = 0; k < conductors; ++k)
            for (std::size_t j = 0; j < k; ++j)
                if (nodes[k] != 0 && nodes[k] == nodes[j])
                    Fail(place, std::string(property) + ": " + QuotedText(TerminalText(terminal)) + " puts node " +
                                    std::to_string(nodes[k]) + " on two conductors");
        // The bus is registered even if all its conductors turn out to be grounded, so
        // CheckIslands still sees it.
        bus = BusOf(terminal.bus, element);
        std::vector<std::size_t> unknowns(conductors, Ground);
        // A grounded conductor keeps the Ground marker and adds no unknown, so users of these
        // lists must test for Ground before using an entry as an index.
        for (std::size_t k = 0; k < conductors; ++k)
            if (nodes[k] != 0)
                unknowns[k] = UnknownOf(bus, nodes[k]);
        return unknowns;
    }

    // Every conductor of a terminal on ground at `bus`.
    std::vector<std::size_t> Grounded(std::size_t conductors) { return std::vector<std::size_t>(conductors, Ground); }

    std::size_t BusOf(const std::string &name, const ScriptPlace &element)
    {
        // Names differing just in case share one bus; the bus keeps the spelling and place of its
        // first use for messages.
        const std::string key = Lower(name);
        const auto found = m_network.busIndex.find(key);
        if (found != m_network.busIndex.end())
            return found->second;
        NetworkBus bus;
        bus.name = name;
        bus.firstPlace = element;
        // The size before the push is the index the new bus gets, so these two steps must keep
        // this order.
        m_network.busIndex.emplace(key, m_network.buses.size());
        m_network.buses.push_back(std::move(bus));
        return m_network.buses.size() - 1;
    }

    std::size_t UnknownOf(std::size_t busIndex, int node)
    {
        NetworkBus &bus = m_network.buses[busIndex];
        for (std::size_t k = 0; k < bus.nodes.size(); ++k)
            if (bus.nodes[k] == node)
                return bus.unknowns[k];
        // The bus's nodes and unknowns are parallel lists and must grow together; the unknown's
        // number is its position in the network's node list.
        bus.nodes.push_back(node);
        bus.unknowns.push_back(m_network.nodes.size());
        m_network.nodes.push_back({busIndex, node});
        return m_network.nodes.size() - 1;
    }

private:
    Network &m_network;
};

// A line's length in miles: in its own unit, else (a length without a
// unit is in the code's) in its code's; as given where neither names one.
double MilesOf(const LineInput &line, bool &known)
{
    // A length of 2000 in feet becomes 2000 x 0.3048 / 1609.344, about 0.379 miles. Where `known`
    // comes back false the result is not in miles and must not be shown as such.
    const LengthUnit unit = line.lengthUnit != LengthUnit::None ? line.lengthUnit : line.dataUnit;
    known = unit != LengthUnit::None;
    if (!known)
        return line.length;
    return line.length * MetresPer(unit) / MetresPer(LengthUnit::Mile);
}

// Ties each control to its transformer in both directions and derives its tap range and the
// conductors it measures at. It needs the full list of transformers, since a control may be
// written ahead of the one it names.
void ResolveControls(Network &network)
{
    const NetworkInput &input = network.input;
    for (std::size_t c = 0; c < input.regControls.size(); ++c) {
        const RegControlInput &control = input.regControls[c];
        const ScriptPlace &place = control.transformerPlace.file.empty() ? control.place : control.transformerPlace;
        ScriptPlace named = place;
        named.element = control.place.element;
        if (control.transformer.empty())
            Fail(control.place, "transformer: not given, so the control regulates nothing");
        std::optional<std::size_t> found;
        // The search runs to the end of the list, so the last transformer of that name is the one
        // taken.
        for (std::size_t t = 0; t < network.transformers.size(); ++t)
            if (Lower(input.transformers[network.transformers[t].input].name) == Lower(control.transformer))
                found = t;
        if (!found)
            Fail(named, "transformer: there is no Transformer named " + QuotedText(control.transformer) +
                            " in the network");
        NetworkTransformer &transformer = network.transformers[*found];
        // A transformer stores a single control index, so a second control would overwrite the
        // first; the message names the one already there.
        if (transformer.control)
            Fail(named, "transformer: Transformer." + input.transformers[transformer.input].name +
                            " has a control already (RegControl." +
                            input.regControls[network.controls[*transformer.control].input].name +
                            "); one control moves one transformer's taps");
        const TransformerInput &unit = input.transformers[transformer.input];
        if (control.ptPhase > unit.phases)
            Fail(control.place, "PTphase: " + std::to_string(control.ptPhase) + " is beyond the " +
                                    std::to_string(unit.phases) + " phases of its transformer");
        NetworkControl resolved;
        resolved.input = c;
        resolved.transformer = *found;
        // The script counts windings and phases from 1, the lists here from 0.
        resolved.winding = static_cast<std::size_t>(control.winding - 1);
        const std::size_t conductors = static_cast<std::size_t>(unit.phases) + 1;
        // Each winding takes phases + 1 places in the transformer's list of unknowns. For three
        // phases, winding 2 starts at place 4, so its phase 1 current is read at conductor 4.
        // ptFrom, ptTo and ct are such places, not numbers of unknowns in the network.
        const std::size_t offset = resolved.winding * conductors;
        const std::vector<Coil> coils = WindingCoils(unit, resolved.winding);
        const std::size_t phase = static_cast<std::size_t>(control.ptPhase - 1);
        resolved.ptFrom = offset + coils[phase].a;
        resolved.ptTo = offset + coils[phase].b;
        resolved.ct = offset + phase;
        const WindingInput &winding = unit.windings[resolved.winding];
        // Taps are counted from the middle, so an even number is what makes the highest and lowest
        // whole and equal in size.
        if (winding.numTaps % 2 != 0)
            Fail(control.place, "the controlled winding has " + std::to_string(winding.numTaps) +
                                    " taps (NumTaps); a regulator's winding needs an even number, with a tap at its "
                                    "middle");
        if (!(winding.maxTap_pu > winding.minTap_pu))
            Fail(control.place, "the controlled winding's MaxTap must be above its MinTap");
        // A winding from 0.9 to 1.1 with 32 taps has its middle at 1.0, a step of 0.00625 and taps
        // from -16 to 16; a script tap of 1.05 is then tap 8.
        resolved.middleTap_pu = (winding.maxTap_pu + winding.minTap_pu) / 2;
        resolved.tapStep_pu = (winding.maxTap_pu - winding.minTap_pu) / winding.numTaps;
        resolved.highestTap = winding.numTaps / 2;
        resolved.lowestTap = -resolved.highestTap;
        resolved.scriptTap_pu = winding.tap_pu;
        // The script's ratio may lie between two taps. It is rounded to the nearest here, while
        // scriptTap_pu keeps the ratio as written.
        resolved.scriptTap = static_cast<int>(std::nearbyint((winding.tap_pu - resolved.middleTap_pu) / resolved.tapStep_pu));
        resolved.windingBase_V = WindingBase_V(unit, resolved.winding);
        // The index is taken before the push, so it is the place of the control about to be added.
        transformer.control = network.controls.size();
        network.controls.push_back(resolved);
    }
}

// Buses joined by a branch: the source must reach every one.
void CheckIslands(const Network &network)
{
    // A breadth-first search over the buses, starting from all the sources at once.
    const std::size_t count = network.buses.size();
    std::vector<std::vector<std::size_t>> neighbours(count);
    const auto join = [&neighbours](std::size_t a, std::size_t b) {
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    };
    // Just lines and transformers join buses. A bus named by a load or capacitor alone has no
    // neighbours and is reported, unless a source sits on it.
    for (const NetworkLine &line : network.lines) join(line.fromBus, line.toBus);
    for (const NetworkTransformer &transformer : network.transformers) join(transformer.bus1, transformer.bus2);
    std::vector<bool> reached(count, false);
    std::vector<std::size_t> queue;
    for (const NetworkSource &source : network.sources)
        if (!reached[source.bus]) {
            reached[source.bus] = true;
            queue.push_back(source.bus);
        }
    // The queue grows while it is being read, so it is walked by index; a push may move its
    // storage and would break iterators.
    for (std::size_t k = 0; k < queue.size(); ++k)
        for (const std::size_t next : neighbours[queue[k]])
            if (!reached[next]) {
                reached[next] = true;
                queue.push_back(next);
            }
    // Buses are numbered in the order they were first named, so the fault reported is the earliest
    // such bus in the script.
    for (std::size_t b = 0; b < count; ++b)
        if (!reached[b])
            Fail(network.buses[b].firstPlace, "bus " + QuotedText(network.buses[b].name) +
                                                  " is not connected to the source (an island): no line or "
                                                  "transformer leads to it");
}

// Unknowns joined by an admittance, and whether each group has a way to
// ground or the source: a group without one leaves the equations singular.
void CheckFloating(const Network &network, const std::vector<ElementBlock> &blocks,
                   const std::vector<ScriptPlace> &places)
{
    // Groups the unknowns with a union-find structure, then asks of each group whether at least
    // one member is tied to ground. A source counts through its own admittance block.
    const std::size_t count = network.Unknowns();
    std::vector<std::size_t> parent(count);
    std::iota(parent.begin(), parent.end(), 0);
    // Each step also points a node at its grandparent, which keeps the chains short for later
    // lookups.
    const auto root = [&parent](std::size_t k) {
        while (parent[k] != k) k = parent[k] = parent[parent[k]];
        return k;
    };
    std::vector<bool> held(count, false);
    // Ground stands here for "no block yet", as it cannot be a block's index.
    std::vector<std::size_t> firstBlock(count, Ground);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const ElementBlock &block = blocks[b];
        const std::size_t n = block.unknowns.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t u = block.unknowns[i];
            if (u == Ground)
                continue;
            if (firstBlock[u] == Ground)
                firstBlock[u] = b;
            Complex sum = 0;
            double largest = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const Complex entry = block.y_S(i, j);
                largest = std::max(largest, std::fabs(entry.real()) + std::fabs(entry.imag()));
                // A nonzero entry towards a grounded conductor is a direct tie to ground. It is
                // left out of the sum, which covers the ungrounded conductors.
                if (block.unknowns[j] == Ground) {
                    if (entry != 0.0)
                        held[u] = true;
                    continue;
                }
                sum += entry;
                // Any nonzero coupling puts both unknowns in one group, so a tie at one of them
                // holds the other.
                if (j != i && entry != 0.0)
                    parent[root(block.unknowns[j])] = root(u);
            }
            // Branches between unknowns cancel along a row, and what remains is a path to ground.
            // A row of 5 and -5 leaves 0 and ties nothing; 5.001 and -5 leave 0.001, far above the
            // limit of about 5e-12. The limit follows the row's largest entry so that rounding is
            // not taken for a tie.
            if (std::fabs(sum.real()) + std::fabs(sum.imag()) > 1e-12 * largest)
                held[u] = true;
        }
    }
    // The marks are gathered once all the blocks are joined, because a group's root can change
    // until then.
    std::vector<bool> groupHeld(count, false);
    for (std::size_t u = 0; u < count; ++u)
        if (held[u])
            groupHeld[root(u)] = true;
    for (std::size_t u = 0; u < count; ++u)
        if (!groupHeld[root(u)]) {
            const NetworkNode &node = network.nodes[u];
            // The fault is placed at the first element touching the node, or where the bus was
            // first named if no block touches it.
            const ScriptPlace place = firstBlock[u] == Ground ? network.buses[node.bus].firstPlace : places[firstBlock[u]];
            Fail(place, "node " + network.buses[node.bus].name + "." + std::to_string(node.node) +
                            " floats: nothing connects it, or the piece of the network it is in, to ground or the "
                            "source");
        }
}

}  // namespace

// Gathers the blocks that stay the same while taps move and the load level changes: sources,
// lines, transformers without a control, and capacitors. Loads are left out, as they depend on the
// level. seriesOnly is passed on to each kind of element but the sources.
std::vector<ElementBlock> FixedBlocks(const Network &network, bool seriesOnly)
{
    const NetworkInput &input = network.input;
    std::vector<ElementBlock> blocks;
    for (const NetworkSource &source : network.sources)
        blocks.push_back({source.unknowns, SourceAdmittance(input.sources[source.input]).y_S});
    for (const NetworkLine &line : network.lines)
        blocks.push_back({line.unknowns, LineAdmittance(input.lines[line.input], seriesOnly)});
    for (std::size_t t = 0; t < network.transformers.size(); ++t) {
        const NetworkTransformer &transformer = network.transformers[t];
        // A controlled transformer's block depends on its present tap, so it is left to
        // TransformerBlock with the taps given. This test relies on ResolveControls having run.
        if (transformer.control)
            continue;
        const TransformerInput &unit = input.transformers[transformer.input];
        blocks.push_back(TransformerBlock(network, t, unit.windings[0].tap_pu, unit.windings[1].tap_pu, seriesOnly));
    }
    for (const NetworkCapacitor &capacitor : network.capacitors)
        blocks.push_back({capacitor.unknowns, CapacitorAdmittance(input.capacitors[capacitor.input], seriesOnly)});
    return blocks;
}

ElementBlock TransformerBlock(const Network &network, std::size_t transformer, double tap1_pu, double tap2_pu,
                              bool seriesOnly)
{
    const NetworkTransformer &unit = network.transformers[transformer];
    return {unit.unknowns,
            TransformerAdmittance(network.input.transformers[unit.input], tap1_pu, tap2_pu, seriesOnly)};
}

// Builds the load's matrix from the yEq of its branch law, as if it were a constant impedance at
// the base voltage. Rows and columns follow the load's conductors, the same order as NetworkLoad's
// unknowns.
ComplexMatrix LoadAdmittance(const LoadInput &load, double level, bool seriesOnly)
{
    const LoadBranchLaw law = LoadLawAt(load, level);
    const std::size_t conductors = LoadConductors(load);
    const auto n = static_cast<std::size_t>(load.phases);
    ComplexMatrix y(conductors);
    const Complex yEq = law.yEq_S;
    if (load.connection == Connection::Wye) {
        // The neutral is the conductor after the phases. For three phases its diagonal gathers 3
        // yEq, before anything that ties it to ground.
        const std::size_t neutral = n;
        for (std::size_t i = 0; i < n; ++i) {
            y(i, i) = yEq;
            y(neutral, neutral) += yEq;
            y(i, neutral) = -yEq;
            y(neutral, i) = -yEq;
        }
        // A negative resistance means the neutral has no impedance to ground. A neutral impedance
        // of exactly zero has no finite admittance, so 1e6 S stands in for it. Without an
        // impedance the diagonal is raised by one part in a million, so the neutral's row no
        // longer cancels; CheckFloating, with its limit of 1e-12, then counts that remainder as a
        // tie.
        if (load.rNeutral_ohm >= 0)
            y(neutral, neutral) += load.rNeutral_ohm == 0 && load.xNeutral_ohm == 0
                                       ? Complex(1e6, 0)
                                       : 1.0 / Complex(load.rNeutral_ohm, load.xNeutral_ohm);
        else
            y(neutral, neutral) *= 1.000001;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            // The branches run in a ring. Three phases on three conductors give 0-1, 1-2 and 2-0,
            // and one phase on two conductors gives 0-1. Conductors can belong to two branches,
            // hence the sums in place of plain assignments.
            const std::size_t j = (i + 1) % conductors;
            y(i, i) += yEq;
            y(j, j) += yEq;
            y(i, j) -= yEq;
            y(j, i) -= yEq;
        }
    }
    // The load is cut to a ten-billionth of its diagonal with no coupling between conductors:
    // nearly no current, yet a nonzero diagonal does not vanish.
    if (seriesOnly) {
        ComplexMatrix diagonal(conductors);
        for (std::size_t i = 0; i < conductors; ++i) diagonal(i, i) = y(i, i) * 1e-10;
        return diagonal;
    }
    return y;
}

std::vector<Complex> SourceCurrents(const Network &network)
{
    std::vector<Complex> currents(network.Unknowns(), 0.0);
    for (const NetworkSource &source : network.sources) {
        const SourceModel model = SourceAdmittance(network.input.sources[source.input]);
        // Currents are added, so sources sharing a node combine. A grounded conductor has no
        // equation to add to.
        for (std::size_t k = 0; k < source.unknowns.size(); ++k)
            if (source.unknowns[k] != Ground)
                currents[source.unknowns[k]] += model.current_A[k];
    }
    return currents;
}

Network BuildNetwork(NetworkInput input)
{
    Network network;
    // The records are moved into the network first, and `records` refers to that stored copy;
    // `input` must not be read after this.
    network.input = std::move(input);
    const NetworkInput &records = network.input;
    Builder builder(network);
    std::vector<ScriptPlace> blockPlaces;
    // Script order decides the numbering of buses and unknowns, the place remembered for each bus,
    // and which of several faults is met first.
    for (const NetworkInput::Defined &defined : records.order) {
        switch (defined.kind) {
            case NetworkInput::Kind::Source: {
                const SourceInput &source = records.sources[defined.index];
                const auto n = static_cast<std::size_t>(source.phases);
                NetworkSource placed;
                placed.input = defined.index;
                // A source has as many conductors as phases, so it has no neutral of its own.
                // Connect fills in placed.bus as well as returning the unknowns.
                placed.unknowns = builder.Connect(source.terminal, n, n, source.place, "bus1", placed.bus);
                network.sources.push_back(std::move(placed));
                break;
            }
            case NetworkInput::Kind::Line: {
                const LineInput &line = records.lines[defined.index];
                const auto n = static_cast<std::size_t>(line.phases);
                NetworkLine placed;
                placed.input = defined.index;
                std::vector<std::size_t> from = builder.Connect(line.from, n, n, line.place, "bus1", placed.fromBus);
                std::vector<std::size_t> to = builder.Connect(line.to, n, n, line.place, "bus2", placed.toBus);
                // The line's matrix is paired with this list by position: the conductors at bus1,
                // then those at bus2.
                placed.unknowns = std::move(from);
                placed.unknowns.insert(placed.unknowns.end(), to.begin(), to.end());
                placed.length_mi = MilesOf(line, placed.lengthKnown);
                network.lines.push_back(std::move(placed));
                break;
            }
            case NetworkInput::Kind::Transformer: {
                const TransformerInput &transformer = records.transformers[defined.index];
                const auto n = static_cast<std::size_t>(transformer.phases);
                NetworkTransformer placed;
                placed.input = defined.index;
                // Each winding gets a neutral conductor after its phases. ResolveControls counts
                // on this width of n + 1 when it works out where a winding starts.
                std::vector<std::size_t> first = builder.Connect(transformer.windings[0].terminal, n + 1, n,
                                                                 transformer.place, "bus of winding 1", placed.bus1);
                std::vector<std::size_t> second = builder.Connect(transformer.windings[1].terminal, n + 1, n,
                                                                  transformer.place, "bus of winding 2", placed.bus2);
                placed.unknowns = std::move(first);
                placed.unknowns.insert(placed.unknowns.end(), second.begin(), second.end());
                network.transformers.push_back(std::move(placed));
                break;
            }
            case NetworkInput::Kind::Load: {
                const LoadInput &load = records.loads[defined.index];
                const std::size_t conductors = LoadConductors(load);
                const auto n = static_cast<std::size_t>(load.phases);
                NetworkLoad placed;
                placed.input = defined.index;
                placed.unknowns = builder.Connect(load.terminal, conductors, n, load.place, "bus1", placed.bus);
                // A branch is a pair of places in placed.unknowns. Three phases in wye give (0,
                // 3), (1, 3), (2, 3); in delta with three conductors they give (0, 1), (1, 2), (2,
                // 0). LoadAdmittance pairs the conductors in the same way.
                for (std::size_t i = 0; i < n; ++i)
                    placed.branches.push_back(
                        {i, load.connection == Connection::Wye ? n : (i + 1) % conductors});
                network.loads.push_back(std::move(placed));
                break;
            }
            case NetworkInput::Kind::Capacitor: {
                const CapacitorInput &capacitor = records.capacitors[defined.index];
                const std::size_t conductors = CapacitorConductors(capacitor);
                const auto n = static_cast<std::size_t>(capacitor.phases);
                NetworkCapacitor placed;
                placed.input = defined.index;
                placed.unknowns = builder.Connect(capacitor.terminal1, conductors, n, capacitor.place, "bus1", placed.bus);
                // A wye capacitor has a second terminal with one conductor per phase, grounded
                // throughout when the script gives none. A delta one has just its first terminal.
                if (capacitor.connection == Connection::Wye) {
                    std::vector<std::size_t> second;
                    if (capacitor.terminal2.given) {
                        std::size_t bus2 = 0;
                        second = builder.Connect(capacitor.terminal2, n, n, capacitor.place, "bus2", bus2);
                    } else {
                        second = builder.Grounded(n);
                    }
                    placed.unknowns.insert(placed.unknowns.end(), second.begin(), second.end());
                }
                network.capacitors.push_back(std::move(placed));
                break;
            }
        }
    }
    if (network.sources.empty())
        Fail(ScriptPlace{}, "the network has no source");
    // Runs after the loop, when the transformers and their input indices are all in place.
    ResolveControls(network);
    // Comes before the floating check, so a piece of network cut off from the source is reported
    // as an island with its bus, which is the plainer message.
    CheckIslands(network);

    // The equations at the script's taps and full load, for the check of
    // nodes nothing holds.
    std::vector<ElementBlock> blocks;
    // blocks and blockPlaces are filled side by side, because CheckFloating uses a block's index
    // to find its place. Unlike FixedBlocks, this list takes in controlled transformers and loads
    // too, since both can tie a node down.
    for (const NetworkSource &source : network.sources) {
        blocks.push_back({source.unknowns, SourceAdmittance(records.sources[source.input]).y_S});
        blockPlaces.push_back(records.sources[source.input].place);
    }
    for (const NetworkLine &line : network.lines) {
        blocks.push_back({line.unknowns, LineAdmittance(records.lines[line.input])});
        blockPlaces.push_back(records.lines[line.input].place);
    }
    for (std::size_t t = 0; t < network.transformers.size(); ++t) {
        const TransformerInput &unit = records.transformers[network.transformers[t].input];
        blocks.push_back(TransformerBlock(network, t, unit.windings[0].tap_pu, unit.windings[1].tap_pu));
        blockPlaces.push_back(unit.place);
    }
    for (const NetworkCapacitor &capacitor : network.capacitors) {
        blocks.push_back({capacitor.unknowns, CapacitorAdmittance(records.capacitors[capacitor.input])});
        blockPlaces.push_back(records.capacitors[capacitor.input].place);
    }
    for (const NetworkLoad &load : network.loads) {
        blocks.push_back({load.unknowns, LoadAdmittance(records.loads[load.input], 1.0)});
        blockPlaces.push_back(records.loads[load.input].place);
    }
    CheckFloating(network, blocks, blockPlaces);
    return network;
}

// None gives 0, so a caller must test for it before dividing or scaling; MilesOf does so through
// `known`. The mile is 5280 feet of 0.3048 m, and the kilofoot a thousand of them.
double MetresPer(LengthUnit unit)
{
    switch (unit) {
        case LengthUnit::None:
            return 0;
        case LengthUnit::Mile:
            return 1609.344;
        case LengthUnit::Kilofoot:
            return 304.8;
        case LengthUnit::Kilometre:
            return 1000;
        case LengthUnit::Metre:
            return 1;
        case LengthUnit::Foot:
            return 0.3048;
        case LengthUnit::Inch:
            return 0.0254;
        case LengthUnit::Centimetre:
            return 0.01;
        case LengthUnit::Millimetre:
            return 0.001;
    }
    return 0;
}

}  // namespace vantrel::feeder
