/*
 * Maps a built network: the regulator zone of each bus, its miles along the lines, its hops from a
 * source, and the controls ordered outwards. LayOut first groups the controls into banks, one zone
 * to a bank, then lists each line and transformer under both of its end buses. Two searches walk
 * those lists, a shortest-path one for miles and a breadth-first one for hops and zones. The zones
 * need the banks and the control order needs the hops, so the steps depend on their sequence. The
 * network must have at least one source, as the miles start from the first.
 */
#include "network_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <utility>

namespace vantrel::feeder {

namespace {

// Stands both for a bus no search has come to and for no zone of its own; as a hop count it is
// larger than a real one, so what it marks sorts last.
constexpr std::size_t Unreached = std::numeric_limits<std::size_t>::max();

struct Branch {
    std::size_t to = 0;
    double length_mi = 0;
    // For a regulator: the zone the branch leads into, when it leads from
    // the input winding to the regulated one.
    std::size_t intoZone = Unreached;
};

}  // namespace

NetworkLayout LayOut(const Network &network)
{
    const std::size_t buses = network.buses.size();
    NetworkLayout layout;
    layout.zoneNames.push_back("source");

    // A zone for each bank of regulators: the controlled transformers that
    // join the same two buses.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> banks;
    std::vector<std::vector<std::string>> labels(1);
    layout.controlZone.resize(network.controls.size());
    for (std::size_t c = 0; c < network.controls.size(); ++c) {
        const NetworkControl &control = network.controls[c];
        const NetworkTransformer &unit = network.transformers[control.transformer];
        const std::size_t regulated = control.winding == 0 ? unit.bus1 : unit.bus2;
        const std::size_t input = control.winding == 0 ? unit.bus2 : unit.bus1;
        // The key is ordered, input first, so units between the same two buses that regulate
        // opposite sides fall into different zones.
        auto found = banks.find({input, regulated});
        if (found == banks.end()) {
            // The next zone number is the size of `labels`, which starts with one entry for the
            // source zone: the first bank gets 1, the second 2. `labels` and the zone names must
            // grow together.
            found = banks.emplace(std::make_pair(input, regulated), labels.size()).first;
            labels.emplace_back();
            layout.zoneNames.emplace_back();
        }
        // Named by its bank, or by its transformers where they name none.
        const TransformerInput &transformer = network.input.transformers[unit.input];
        const std::string label = transformer.bank.empty() ? transformer.name : transformer.bank;
        std::vector<std::string> &names = labels[found->second];
        // Units that share a bank name add it once, so three units of bank "r" give "r"; without
        // bank names, units "a" and "b" give "a, b".
        if (std::find(names.begin(), names.end(), label) == names.end()) {
            names.push_back(label);
            std::string &zoneName = layout.zoneNames[found->second];
            zoneName += (zoneName.empty() ? "" : ", ") + label;
        }
        layout.controlZone[c] = found->second;
    }

    std::vector<std::vector<Branch>> branches(buses);
    for (const NetworkLine &line : network.lines) {
        branches[line.fromBus].push_back({line.toBus, line.length_mi});
        branches[line.toBus].push_back({line.fromBus, line.length_mi});
        if (!line.lengthKnown && line.length_mi > 0 && !network.input.lines[line.input].isSwitch)
            layout.unknownLengths = true;
    }
    for (const NetworkTransformer &unit : network.transformers) {
        std::size_t zone12 = Unreached;
        std::size_t zone21 = Unreached;
        // Only the direction towards the regulated winding carries the zone; the way back keeps
        // Unreached.
        if (unit.control) {
            const NetworkControl &control = network.controls[*unit.control];
            (control.winding == 1 ? zone12 : zone21) = layout.controlZone[*unit.control];
        }
        branches[unit.bus1].push_back({unit.bus2, 0, zone12});
        branches[unit.bus2].push_back({unit.bus1, 0, zone21});
    }

    // Distances: the shortest way along the lines from the circuit's source.
    layout.distance_mi.assign(buses, std::numeric_limits<double>::infinity());
    layout.hops.assign(buses, Unreached);
    layout.zone.assign(buses, 0);
    // Miles count from the first source alone, while the hops below start from every source.
    const std::size_t source = network.sources.front().bus;
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    layout.distance_mi[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
        const auto [distance, bus] = queue.top();
        queue.pop();
        // A bus is queued again whenever a shorter way is found, so an older, longer entry is
        // dropped here. This relies on lengths that are not negative.
        if (distance > layout.distance_mi[bus])
            continue;
        for (const Branch &branch : branches[bus]) {
            const double through = distance + branch.length_mi;
            if (through < layout.distance_mi[branch.to]) {
                layout.distance_mi[branch.to] = through;
                queue.push({through, branch.to});
            }
        }
    }
    // Hops and zones: breadth first from every source, a regulator's
    // regulated side starting its zone, however the search reaches it (an
    // open-delta bank's jumper joins its common phase by a line).
    std::vector<std::size_t> regulatedZone(buses, Unreached);
    for (std::size_t c = 0; c < network.controls.size(); ++c) {
        const NetworkControl &control = network.controls[c];
        const NetworkTransformer &unit = network.transformers[control.transformer];
        regulatedZone[control.winding == 0 ? unit.bus1 : unit.bus2] = layout.controlZone[c];
    }
    std::vector<std::size_t> order;
    for (const NetworkSource &each : network.sources)
        if (layout.hops[each.bus] == Unreached) {
            layout.hops[each.bus] = 0;
            order.push_back(each.bus);
        }
    // `order` is the search's queue and grows inside the loop, so it is walked by index; an
    // iterator would be invalidated by push_back.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t bus = order[k];
        for (const Branch &branch : branches[bus]) {
            if (layout.hops[branch.to] != Unreached)
                continue;
            layout.hops[branch.to] = layout.hops[bus] + 1;
            // The bus's own regulated zone wins, then the branch's, then the zone it was reached
            // from. A source bus never comes here and stays in zone 0.
            layout.zone[branch.to] = regulatedZone[branch.to] != Unreached ? regulatedZone[branch.to]
                                     : branch.intoZone != Unreached        ? branch.intoZone
                                                                           : layout.zone[bus];
            order.push_back(branch.to);
        }
    }
    // Only after the search, which needs infinity as its "not yet reached": a bus without a way
    // from the first source is given 0 miles.
    for (double &distance : layout.distance_mi)
        if (!std::isfinite(distance))
            distance = 0;

    layout.controlOrder.resize(network.controls.size());
    for (std::size_t c = 0; c < network.controls.size(); ++c) layout.controlOrder[c] = c;
    const auto hopsOf = [&](std::size_t c) {
        const NetworkTransformer &unit = network.transformers[network.controls[c].transformer];
        return std::min(layout.hops[unit.bus1], layout.hops[unit.bus2]);
    };
    // Stable, so controls equally far out, such as those of one bank, keep the network's order.
    std::stable_sort(layout.controlOrder.begin(), layout.controlOrder.end(),
                     [&](std::size_t a, std::size_t b) { return hopsOf(a) < hopsOf(b); });
    return layout;
}

}  // namespace vantrel::feeder
