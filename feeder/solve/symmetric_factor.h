#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/SparseCore>

#include "complex_matrix.h"
#include "symmetric_scalar.h"

namespace vantrel::feeder {

// The L D L^T factor of a complex-symmetric matrix whose entries change in
// groups: the network's matrix, where a tap moves only its transformer's
// block. Factor forms every row of the factor by the row-by-row
// arithmetic of Eigen's SimplicialLDLT (natural ordering, upper triangle),
// in its order, and so is Eigen's factor bit for bit, without Eigen's
// analysis and copies. When only some groups' entries have changed since,
// Refactor recomputes just the rows of the factor those entries reach,
// their unknowns and every ancestor of them in the elimination tree, in
// the same way; every other row depends on none of the changed entries.
// The factor is then the same, bit for bit, as Eigen's factor of the whole
// changed matrix:
//   a tridiagonal 3 x 3 whose entry (2, 2) changed -> row 2 alone refactored
//   whose entry (0, 0) changed                     -> rows 0, 1 and 2
// Numbering a group's unknowns last keeps its rows few.
class SymmetricFactor {
public:
    using Matrix = Eigen::SparseMatrix<SymmetricScalar, Eigen::ColMajor, int>;

    // `pattern`: every entry that can ever be nonzero, both triangles
    // stored and compressed, in the numbering to be factored (the upper
    // triangle is factored); `groups`: for each group, the unknowns whose
    // entries among themselves it may change.
    SymmetricFactor(const Matrix &pattern, const std::vector<std::vector<int>> &groups);

    // The whole factor of `matrix` (of the pattern's shape); false when a
    // pivot is zero.
    bool Factor(const Matrix &matrix);
    // The rows reached by the groups flagged in `changed` (one flag a
    // group), when nothing else has changed since the last Factor or
    // Refactor that succeeded; false when a pivot is zero, after which only
    // Factor may follow.
    bool Refactor(const Matrix &matrix, const std::vector<bool> &changed);
    // Whether Refactor may follow: the last factoring succeeded.
    bool Valid() const { return m_valid; }

    // x <- (L D L^T)^-1 x, in the factor's numbering: L's columns in turn
    // (its unit diagonal not stored), 1/D, then L^T's rows in turn; each
    // product formed as (ac - bd, ad + bc), rounded alike everywhere.
    void SolveInPlace(Complex *x) const;

    // The factor as Eigen would store it (L below its unit diagonal by columns,
    // and D), and the rows each group reaches: for tests and benchmarks.
    const std::vector<SymmetricScalar> &LowerValues() const { return m_lx; }
    const std::vector<SymmetricScalar> &Diagonal() const { return m_d; }
    const std::vector<int> &Reach(std::size_t group) const { return m_reach[group]; }
    std::size_t Unknowns() const { return m_lp.empty() ? 0 : m_lp.size() - 1; }

private:
    bool RefactorRow(const Matrix &matrix, int k);
    void KeepInverse(std::size_t k);
    void KeepForSolves(std::size_t place);
    void KeepRows();

    // A complex number's two halves as one vector of the machine's, for the
    // solves (GCC's and Clang's vector extension: each lane's arithmetic is
    // the scalar's, rounded alike).
    using Pair = double __attribute__((vector_size(16)));
    // L's values and 1/D as the solves multiply by them: (a, a) and
    // (-b, b) for a + jb, so that (a, a) x + (-b, b) swap(x) is the
    // product's (ac - bd, ad + bc).
    struct Multiplier {
        Pair same;
        Pair crossed;
    };

    // L's pattern by columns, as Eigen's analysis and factorization would place it.
    std::vector<int> m_lp;
    std::vector<int> m_li;
    std::vector<SymmetricScalar> m_lx;
    std::vector<SymmetricScalar> m_d;
    std::vector<Complex> m_inverseD;
    std::vector<double> m_normD;  // |D|^2, the divisor of every quotient by D
    std::vector<Multiplier> m_solveL;
    // The same by rows, for the forward sweep: each row's columns in order,
    // its multipliers, and each of L's places (by columns) among them.
    std::vector<int> m_rowStart;
    std::vector<int> m_rowColumn;
    std::vector<Multiplier> m_rowL;
    std::vector<int> m_rowOf;
    std::vector<Multiplier> m_solveD;
    // For each row: its nonzeros' columns in the order Eigen's
    // factorization visits them, each with the place of L(k, i) among L's
    // values.
    std::vector<int> m_rowFirst;  // per unknown, then the end: into m_rowColumns
    std::vector<int> m_rowColumns;
    std::vector<int> m_rowPlaces;
    std::vector<int> m_reachedRows;         // every row some group reaches, in increasing order
    std::vector<std::vector<int>> m_reach;  // per group, in increasing order
    std::vector<int> m_mark;
    int m_stamp = 0;
    std::vector<SymmetricScalar> m_y;  // the row being formed, zero between rows
    bool m_valid = false;
};

}  // namespace vantrel::feeder
