#include "network_tree_places.h"

#include <algorithm>
#include <limits>

namespace vantrel::feeder {

namespace {

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

}  // namespace

std::vector<PagePoint> TreePlaces(const NetworkResult &result, std::size_t root)
{
    const std::size_t count = result.buses.size();
    std::vector<PagePoint> places(count);
    if (count == 0)
        return places;
    std::vector<std::vector<std::size_t>> neighbours(count);
    for (const ResultBranch &branch : result.branches)
        if (branch.fromBus < count && branch.toBus < count && branch.fromBus != branch.toBus) {
            neighbours[branch.fromBus].push_back(branch.toBus);
            neighbours[branch.toBus].push_back(branch.fromBus);
        }

    // The tree, from the source outwards (breadth first: each bus fed by
    // the way with the fewest branches).
    std::vector<std::size_t> parent(count, None);
    std::vector<std::vector<std::size_t>> children(count);
    std::vector<std::size_t> order;
    std::vector<bool> reached(count, false);
    const auto grow = [&](std::size_t start) {
        reached[start] = true;
        order.push_back(start);
        for (std::size_t k = order.size() - 1; k < order.size(); ++k) {
            const std::size_t bus = order[k];
            for (const std::size_t next : neighbours[bus])
                if (!reached[next]) {
                    reached[next] = true;
                    parent[next] = bus;
                    children[bus].push_back(next);
                    order.push_back(next);
                }
        }
    };
    std::vector<std::size_t> starts{std::min(root, count - 1)};
    grow(starts.front());
    for (std::size_t bus = 0; bus < count; ++bus)
        if (!reached[bus]) {
            starts.push_back(bus);
            grow(bus);
        }

    // The buses each one leads to, itself counted; the trunk first.
    std::vector<std::size_t> size(count, 1);
    for (std::size_t k = order.size(); k-- > 0;)
        if (parent[order[k]] != None)
            size[parent[order[k]]] += size[order[k]];
    for (std::vector<std::size_t> &next : children)
        std::stable_sort(next.begin(), next.end(),
                         [&size](std::size_t a, std::size_t b) { return size[a] > size[b]; });

    // Depth first, each bus in the row it is given, its trunk in the same
    // row and every other branch below all the rows used so far.
    std::size_t lastRow = 0;
    std::vector<std::pair<std::size_t, std::size_t>> stack;  // (bus, row)
    bool first = true;
    for (const std::size_t start : starts) {
        const std::size_t row = first ? 0 : lastRow + 1;
        first = false;
        stack.push_back({start, row});
        std::vector<std::size_t> column(count, 0);
        while (!stack.empty()) {
            const auto [bus, busRow] = stack.back();
            stack.pop_back();
            lastRow = std::max(lastRow, busRow);
            const std::size_t x = parent[bus] == None ? 0 : column[parent[bus]] + 1;
            column[bus] = x;
            places[bus] = PagePoint{double(x), double(busRow)};
            // The trunk last onto the stack, so that it is placed first; the
            // others are given their rows as they come off it.
            const std::vector<std::size_t> &next = children[bus];
            for (std::size_t k = next.size(); k-- > 1;) stack.push_back({next[k], None});
            if (!next.empty())
                stack.push_back({next[0], busRow});
            // A lateral's row is decided when its turn comes: below every
            // row used until then.
            if (!stack.empty() && stack.back().second == None)
                stack.back().second = ++lastRow;
        }
    }
    return places;
}

}  // namespace vantrel::feeder
