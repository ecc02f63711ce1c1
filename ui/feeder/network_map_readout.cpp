/*
 * Works out, apart from any widget, what the map says of a bus and the order in which the keyboard
 * walks the buses.
 */
#include "network_map_readout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "feeder_number_text.h"
#include "network_tree_places.h"

namespace vantrel::feeder_window {

std::vector<std::string> BusReadoutLines(const feeder::NetworkResult &result, std::size_t level,
                                         std::size_t bus)
{
    std::vector<std::string> lines{"Bus " + result.buses[bus].name};
    std::vector<std::pair<int, std::size_t>> nodes;  // (node, index into the result's nodes)
    for (std::size_t i = 0; i < result.nodes.size(); ++i)
        if (result.nodes[i].bus == bus)
            nodes.push_back({result.nodes[i].node, i});
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // A level past the end leaves this null, and the nodes then read "no voltage".
    const std::vector<double> *volts =
        level < result.levels.size() ? &result.levels[level].nodeV120 : nullptr;
    for (const auto &[node, index] : nodes) {
        std::string line = (node >= 1 && node <= 3 ? "phase " : "node ") + std::to_string(node) + ": ";
        // The size is tested before indexing, as a result without profiles has no voltages to
        // index; a value that is not finite counts as not solved.
        if (volts && volts->size() == result.nodes.size() && std::isfinite((*volts)[index]))
            line += feeder::FixedText((*volts)[index], 2) + " V";
        else
            line += "no voltage";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::size_t> BusWalk(const feeder::NetworkResult &result, std::size_t source)
{
    const std::vector<feeder::PagePoint> places = feeder::TreePlaces(result, source);
    std::vector<std::size_t> walk(places.size());
    for (std::size_t bus = 0; bus < walk.size(); ++bus) walk[bus] = bus;
    // By row, then along the row. The buses start in index order and the sort is stable, so buses
    // on one spot keep that order.
    std::stable_sort(walk.begin(), walk.end(), [&places](std::size_t a, std::size_t b) {
        return places[a].y != places[b].y ? places[a].y < places[b].y : places[a].x < places[b].x;
    });
    return walk;
}

}  // namespace vantrel::feeder_window
