/*
 * Picks the numbering in which a sparse symmetric factor eliminates its unknowns, by counting the
 * factor's nonzeros from the pattern alone. Both candidate orders are vectors indexed by unknown
 * and holding its place, so one counter can compare them. The breadth-first order comes first;
 * minimum degree is worked out only when that order's count is not already close to the least
 * possible. The pattern must hold both triangles, as a column is read as its unknown's full list
 * of neighbours.
 */
#include "elimination_order.h"

#include <algorithm>

#include <Eigen/OrderingMethods>

namespace vantrel::feeder {

namespace {

using Matrix = Eigen::SparseMatrix<SymmetricScalar, Eigen::ColMajor, int>;

std::vector<int> MinimumDegreeOrder(const Matrix &pattern)
{
    Eigen::AMDOrdering<int>::PermutationType inverse;
    Eigen::AMDOrdering<int>()(pattern, inverse);
    const auto n = static_cast<std::size_t>(pattern.cols());
    std::vector<int> order(n);
    // Eigen's result gives the unknown eliminated at each place k; this turns it round into the
    // place of each unknown.
    for (std::size_t k = 0; k < n; ++k)
        order[static_cast<std::size_t>(inverse.indices()[static_cast<int>(k)])] = static_cast<int>(k);
    return order;
}

std::vector<int> OutwardsInOrder(const Matrix &pattern, const std::vector<int> &source)
{
    const auto n = static_cast<std::size_t>(pattern.cols());
    const int *outer = pattern.outerIndexPtr();
    const int *inner = pattern.innerIndexPtr();
    // Steps from the source, breadth first; anything it does not reach
    // (nothing in a network that was built) beyond everything else.
    std::vector<int> steps(n, -1);
    std::vector<int> queue;
    queue.reserve(n);
    // The test on steps also keeps a source unknown listed twice from being queued twice.
    for (const int u : source)
        if (steps[static_cast<std::size_t>(u)] < 0) {
            steps[static_cast<std::size_t>(u)] = 0;
            queue.push_back(u);
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int u = queue[q];
        for (int p = outer[u]; p < outer[u + 1]; ++p) {
            const auto w = static_cast<std::size_t>(inner[p]);
            if (steps[w] < 0) {
                steps[w] = steps[static_cast<std::size_t>(u)] + 1;
                queue.push_back(inner[p]);
            }
        }
    }
    // Breadth first queues unknowns by rising steps, so the last one queued is the farthest.
    const int farthest = queue.empty() ? 0 : steps[static_cast<std::size_t>(queue.back())];
    for (int &s : steps)
        if (s < 0)
            s = farthest + 1;
    std::vector<int> eliminated(n);
    for (std::size_t u = 0; u < n; ++u) eliminated[u] = static_cast<int>(u);
    // Stable, so unknowns equally far out keep their own numbering. Steps 0, 1, 2, 3 along a chain
    // give places 3, 2, 1, 0.
    std::stable_sort(eliminated.begin(), eliminated.end(), [&steps](int a, int b) {
        return steps[static_cast<std::size_t>(a)] > steps[static_cast<std::size_t>(b)];
    });
    std::vector<int> order(n);
    for (std::size_t k = 0; k < n; ++k) order[static_cast<std::size_t>(eliminated[k])] = static_cast<int>(k);
    return order;
}

}  // namespace

std::size_t FactorNonZeros(const Matrix &pattern, const std::vector<int> &order)
{
    const auto n = static_cast<std::size_t>(pattern.cols());
    const int *outer = pattern.outerIndexPtr();
    const int *inner = pattern.innerIndexPtr();
    std::vector<int> unknownAt(n);
    for (std::size_t u = 0; u < n; ++u) unknownAt[static_cast<std::size_t>(order[u])] = static_cast<int>(u);
    // The elimination tree's paths, as Eigen's analysis walks them.
    std::vector<int> parent(n, -1);
    std::vector<int> tags(n, -1);
    std::size_t nonzeros = 0;
    // Row k of L: from each neighbour eliminated earlier, climb the tree until a node already
    // tagged k, counting each node passed. For a chain s - a - b eliminated as a, s, b, the rows
    // count 0, 1 and 2: one more than the matrix's two entries, the fill between s and b.
    for (std::size_t k = 0; k < n; ++k) {
        tags[k] = static_cast<int>(k);
        const int u = unknownAt[k];
        for (int p = outer[u]; p < outer[u + 1]; ++p)
            for (auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(inner[p])]);
                 i < k && tags[i] != static_cast<int>(k); i = static_cast<std::size_t>(parent[i])) {
                // Setting a root's parent to k also ends the climb there, so the -1 is never used
                // as an index.
                if (parent[i] == -1)
                    parent[i] = static_cast<int>(k);
                ++nonzeros;
                tags[i] = static_cast<int>(k);
            }
    }
    return nonzeros;
}

std::vector<int> EliminationOrder(const Matrix &pattern, const std::vector<int> &source)
{
    std::vector<int> outwardsIn = OutwardsInOrder(pattern, source);
    const std::size_t ours = FactorNonZeros(pattern, outwardsIn);
    // No order leaves fewer nonzeros than the matrix has below its
    // diagonal: within a tenth of that, minimum degree cannot do better.
    const auto below = static_cast<std::size_t>(pattern.nonZeros() - pattern.cols()) / 2;
    if (ours * 10 <= below * 11)
        return outwardsIn;
    std::vector<int> minimumDegree = MinimumDegreeOrder(pattern);
    const std::size_t theirs = FactorNonZeros(pattern, minimumDegree);
    // Within a tenth, outwards-in still wins: 220 nonzeros against 200 keep it, 221 do not.
    return ours * 10 <= theirs * 11 ? outwardsIn : minimumDegree;
}

}  // namespace vantrel::feeder
