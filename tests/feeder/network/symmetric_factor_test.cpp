// The factor that refactors only the rows a change reaches, against
// Eigen's own factor of the whole changed matrix, bit for bit; and the
// nodal solver, whose taps refactor so, against a solver that factors
// afresh at the same taps.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <Eigen/SparseCholesky>

#include "elimination_order.h"
#include "network_fixture.h"
#include "nodal_solver.h"
#include "symmetric_factor.h"

namespace vantrel::feeder {
namespace {

using Matrix = SymmetricFactor::Matrix;

// A symmetric matrix of the given entries (each (i, j) also placed at
// (j, i)) and a diagonal.
Matrix MatrixOf(int n, const std::vector<Eigen::Triplet<SymmetricScalar, int>> &entries)
{
    std::vector<Eigen::Triplet<SymmetricScalar, int>> both;
    for (const auto &e : entries) {
        both.push_back(e);
        if (e.row() != e.col())
            both.emplace_back(e.col(), e.row(), e.value());
    }
    Matrix matrix(n, n);
    matrix.setFromTriplets(both.begin(), both.end());
    matrix.makeCompressed();
    return matrix;
}

bool SameBits(const SymmetricScalar &a, const SymmetricScalar &b)
{
    return std::memcmp(&a.z, &b.z, sizeof(a.z)) == 0;
}

// Eigen's factor of the whole matrix, compared bit for bit.
void ExpectEigensFactor(const SymmetricFactor &factor, const Matrix &matrix, const std::string &what)
{
    Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<int>> eigen;
    eigen.compute(matrix);
    ASSERT_EQ(eigen.info(), Eigen::Success) << what;
    const Matrix &l = eigen.matrixL().nestedExpression();
    ASSERT_EQ(static_cast<std::size_t>(l.nonZeros()), factor.LowerValues().size()) << what;
    std::size_t differ = 0;
    for (std::size_t p = 0; p < factor.LowerValues().size(); ++p)
        if (!SameBits(factor.LowerValues()[p], l.valuePtr()[p]))
            ++differ;
    const auto d = eigen.vectorD();
    for (std::size_t k = 0; k < factor.Diagonal().size(); ++k)
        if (!SameBits(factor.Diagonal()[k], d[static_cast<Eigen::Index>(k)]))
            ++differ;
    EXPECT_EQ(differ, 0u) << what;
}

// A network-like matrix: a tree of 60 nodes (each node's parent an
// earlier one, numbered in a shuffled order so that the elimination tree
// is not the identity's), branches of admittance y, every node a shunt.
struct TreeMatrix {
    int n = 60;
    std::vector<int> parent;
    std::vector<int> place;
    std::vector<Eigen::Triplet<SymmetricScalar, int>> entries;
};

TreeMatrix Tree()
{
    TreeMatrix tree;
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    tree.place.resize(static_cast<std::size_t>(tree.n));
    for (int k = 0; k < tree.n; ++k) tree.place[static_cast<std::size_t>(k)] = (k * 37) % tree.n;
    tree.parent.assign(static_cast<std::size_t>(tree.n), -1);
    std::vector<Complex> diagonal(static_cast<std::size_t>(tree.n), Complex(0.001, 0.01));
    for (int k = 1; k < tree.n; ++k) {
        const int p = static_cast<int>(next() % static_cast<unsigned>(k));
        tree.parent[static_cast<std::size_t>(k)] = p;
        const Complex y(1.0 + next() % 7 / 10.0, -2.0 - next() % 5 / 10.0);
        diagonal[static_cast<std::size_t>(k)] += y;
        diagonal[static_cast<std::size_t>(p)] += y;
        tree.entries.emplace_back(tree.place[static_cast<std::size_t>(k)],
                                  tree.place[static_cast<std::size_t>(p)], SymmetricScalar(-y));
    }
    diagonal[0] += Complex(5, -50);  // the source
    for (int k = 0; k < tree.n; ++k)
        tree.entries.emplace_back(tree.place[static_cast<std::size_t>(k)],
                                  tree.place[static_cast<std::size_t>(k)],
                                  SymmetricScalar(diagonal[static_cast<std::size_t>(k)]));
    return tree;
}

TEST(SymmetricFactor, RowsRefactoredAfterAGroupChangesAreEigensFactorOfTheWholeMatrix)
{
    TreeMatrix tree = Tree();
    // Each group a branch, as a one-phase regulator joins two nodes.
    const std::vector<int> branchNodes = {5, 17, 33, 48};
    std::vector<std::vector<int>> groups;
    for (const int k : branchNodes)
        groups.push_back({tree.place[static_cast<std::size_t>(k)],
                          tree.place[static_cast<std::size_t>(tree.parent[static_cast<std::size_t>(k)])]});
    Matrix matrix = MatrixOf(tree.n, tree.entries);
    SymmetricFactor factor(matrix, groups);
    ASSERT_TRUE(factor.Factor(matrix));
    ExpectEigensFactor(factor, matrix, "whole");

    // One group after another, two at once, one again: each time the
    // group's block moves as a tap moves it.
    const std::vector<std::vector<bool>> changes = {{true, false, false, false},
                                                    {false, false, true, false},
                                                    {false, true, false, true},
                                                    {true, false, false, false}};
    double tap = 1.0;
    for (std::size_t c = 0; c < changes.size(); ++c) {
        tap += 0.00625;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (!changes[c][g])
                continue;
            const int a = groups[g][0];
            const int b = groups[g][1];
            const Complex y(0.3, -1.1);
            matrix.coeffRef(a, a).z += y;
            matrix.coeffRef(b, b).z += y / (tap * tap);
            matrix.coeffRef(a, b).z -= y / tap;
            matrix.coeffRef(b, a).z -= y / tap;
        }
        ASSERT_TRUE(factor.Refactor(matrix, changes[c]));
        ExpectEigensFactor(factor, matrix, "change " + std::to_string(c));
    }
    // Not every row: the point of it.
    for (std::size_t g = 0; g < groups.size(); ++g) EXPECT_LT(factor.Reach(g).size(), 30u) << g;
}

TEST(SymmetricFactor, AChangeReachesItsRowsAndTheirAncestors)
{
    // Tridiagonal: the elimination tree is the chain 0 -> 1 -> 2.
    const Matrix matrix = MatrixOf(3, {{0, 0, SymmetricScalar(Complex(4, -1))},
                                       {1, 1, SymmetricScalar(Complex(4, -1))},
                                       {2, 2, SymmetricScalar(Complex(4, -1))},
                                       {0, 1, SymmetricScalar(Complex(-1, 0.5))},
                                       {1, 2, SymmetricScalar(Complex(-1, 0.5))}});
    const SymmetricFactor factor(matrix, {{2}, {0}, {1, 2}});
    EXPECT_EQ(factor.Reach(0), (std::vector<int>{2}));
    EXPECT_EQ(factor.Reach(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(factor.Reach(2), (std::vector<int>{1, 2}));
}

TEST(SymmetricFactor, AZeroPivotIsReportedAndTheWholeFactorMendsIt)
{
    // [[1, 1], [1, c]]: D(1) = c - 1, zero at c = 1.
    Matrix matrix = MatrixOf(
        2, {{0, 0, SymmetricScalar(1.0)}, {1, 1, SymmetricScalar(2.0)}, {0, 1, SymmetricScalar(1.0)}});
    SymmetricFactor factor(matrix, {{1}});
    ASSERT_TRUE(factor.Factor(matrix));
    matrix.coeffRef(1, 1) = SymmetricScalar(1.0);
    EXPECT_FALSE(factor.Refactor(matrix, {true}));
    EXPECT_FALSE(factor.Valid());
    matrix.coeffRef(1, 1) = SymmetricScalar(3.0);
    ASSERT_TRUE(factor.Refactor(matrix, {true}));  // whole, as the last one failed
    ExpectEigensFactor(factor, matrix, "mended");
}

// The IEEE 123-node feeder's seven controls: solutions after taps move
// one or several at a time, each from the same start, are the same bits
// as a solver's that factors the matrix at those taps afresh.
TEST(SymmetricFactor, TheSolverAfterATapsRefactorSolvesAsAFreshFactor)
{
    testing::DiskScripts files;
    const Network network =
        PrepareNetwork(ReadNetworkScript(testing::RepositoryPath("docs/examples/ieee/ieee123.dss"), files));
    ASSERT_EQ(network.controls.size(), 7u);
    const auto taps = [&network](const std::vector<int> &numbers) {
        std::vector<double> pu;
        for (std::size_t c = 0; c < numbers.size(); ++c)
            pu.push_back(network.TapOf(network.controls[c], numbers[c]));
        return pu;
    };
    NodalSolver moved(network);
    moved.SetLevel(1.0);
    moved.SetTaps(taps({7, -1, 0, -1, 8, 1, 5}));
    std::vector<Complex> start;
    ASSERT_TRUE(moved.Solve(start).settled);
    for (const std::vector<int> &numbers : {std::vector<int>{8, -1, 0, -1, 8, 1, 5},
                                            {8, -1, 0, -1, 9, 1, 5},
                                            {8, 0, 1, -1, 9, 1, 4},
                                            {6, 0, 1, -1, 9, 1, 4}}) {
        moved.SetTaps(taps(numbers));
        std::vector<Complex> ours = start;
        ASSERT_TRUE(moved.Solve(ours).settled);
        NodalSolver fresh(network);
        fresh.SetLevel(1.0);
        fresh.SetTaps(taps(numbers));
        std::vector<Complex> theirs = start;
        ASSERT_TRUE(fresh.Solve(theirs).settled);
        ASSERT_EQ(ours.size(), theirs.size());
        EXPECT_EQ(std::memcmp(ours.data(), theirs.data(), ours.size() * sizeof(Complex)), 0) << numbers[0];
        start = ours;
    }
    EXPECT_EQ(moved.Factorizations(), 1u);
    EXPECT_EQ(moved.Refactorizations(), 4u);
}

// The pattern of a graph: each edge both ways, and every diagonal.
Matrix PatternOf(int n, const std::vector<std::pair<int, int>> &edges)
{
    std::vector<Eigen::Triplet<SymmetricScalar, int>> entries;
    for (const auto &[a, b] : edges) entries.emplace_back(a, b, SymmetricScalar(1.0));
    for (int k = 0; k < n; ++k) entries.emplace_back(k, k, SymmetricScalar(1.0));
    return MatrixOf(n, entries);
}

// L's nonzeros below the diagonal as Eigen's own analysis counts them.
std::size_t EigensNonZeros(const Matrix &pattern, const std::vector<int> &order)
{
    std::vector<Eigen::Triplet<SymmetricScalar, int>> entries;
    for (int j = 0; j < pattern.outerSize(); ++j)
        for (Matrix::InnerIterator it(pattern, j); it; ++it)
            entries.emplace_back(order[static_cast<std::size_t>(it.row())],
                                 order[static_cast<std::size_t>(j)], it.value());
    Matrix permuted(pattern.rows(), pattern.cols());
    permuted.setFromTriplets(entries.begin(), entries.end());
    Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<int>> eigen;
    eigen.analyzePattern(permuted);
    eigen.factorize(permuted);
    return static_cast<std::size_t>(eigen.matrixL().nestedExpression().nonZeros());
}

TEST(EliminationOrder, AChainIsEliminatedFromItsFarEndToTheSource)
{
    // source 0 - 1 - 2 - 3
    const Matrix chain = PatternOf(4, {{0, 1}, {1, 2}, {2, 3}});
    EXPECT_EQ(EliminationOrder(chain, {0}), (std::vector<int>{3, 2, 1, 0}));
}

TEST(EliminationOrder, ARadialNetworkFillsNothingAndItsReachEndsAtTheSource)
{
    // A three-phase trunk of 20 buses (each bus's three nodes coupled to
    // one another and to the last bus's), a one-phase lateral of 5 buses off
    // every fourth bus, numbered in no helpful order.
    std::vector<std::pair<int, int>> edges;
    int next = 3;
    std::vector<int> last = {0, 1, 2};
    for (int bus = 1; bus <= 20; ++bus) {
        const std::vector<int> here = {next, next + 1, next + 2};
        next += 3;
        for (const int a : here)
            for (const int b : here)
                if (a < b)
                    edges.emplace_back(a, b);
        for (const int a : here)
            for (const int b : last) edges.emplace_back(a, b);
        if (bus % 4 == 0) {
            int from = here[bus % 3];
            for (int k = 0; k < 5; ++k, ++next) {
                edges.emplace_back(from, next);
                from = next;
            }
        }
        last = here;
    }
    for (const int a : {0, 1, 2})
        for (const int b : {0, 1, 2})
            if (a < b)
                edges.emplace_back(a, b);
    const int n = next;
    const Matrix pattern = PatternOf(n, edges);
    const std::vector<int> order = EliminationOrder(pattern, {0, 1, 2});
    // As many nonzeros below L's diagonal as the matrix has below its own.
    const std::size_t below =
        (static_cast<std::size_t>(pattern.nonZeros()) - static_cast<std::size_t>(n)) / 2;
    EXPECT_EQ(FactorNonZeros(pattern, order), below);
    EXPECT_EQ(EigensNonZeros(pattern, order), below);
    // The source last.
    for (const int u : {0, 1, 2}) EXPECT_GE(order[static_cast<std::size_t>(u)], n - 3);
}

TEST(EliminationOrder, AMeshTakesMinimumDegreeWhereItFillsLess)
{
    // A grid of 12 x 12 fed at a corner: eliminated by distance from the
    // corner its fronts fill the factor far more than minimum degree does.
    constexpr int Side = 12;
    std::vector<std::pair<int, int>> edges;
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c) {
            if (c + 1 < Side)
                edges.emplace_back(r * Side + c, r * Side + c + 1);
            if (r + 1 < Side)
                edges.emplace_back(r * Side + c, (r + 1) * Side + c);
        }
    const Matrix pattern = PatternOf(Side * Side, edges);
    // Farthest from the corner first, as the order for a radial network.
    std::vector<int> byDistance(Side * Side);
    std::vector<int> unknowns(Side * Side);
    for (int u = 0; u < Side * Side; ++u) unknowns[static_cast<std::size_t>(u)] = u;
    std::stable_sort(unknowns.begin(), unknowns.end(),
                     [](int a, int b) { return a / Side + a % Side > b / Side + b % Side; });
    for (int k = 0; k < Side * Side; ++k)
        byDistance[static_cast<std::size_t>(unknowns[static_cast<std::size_t>(k)])] = k;
    const std::vector<int> order = EliminationOrder(pattern, {0});
    EXPECT_EQ(FactorNonZeros(pattern, order), EigensNonZeros(pattern, order));
    EXPECT_LT(FactorNonZeros(pattern, order) * 11, FactorNonZeros(pattern, byDistance) * 10);
}

}  // namespace
}  // namespace vantrel::feeder
