#include "symmetric_factor.h"

#include <algorithm>

#include "hot_code.h"

namespace vantrel::feeder {

SymmetricFactor::SymmetricFactor(const Matrix &pattern, const std::vector<std::vector<int>> &groups)
{
    const auto n = static_cast<int>(pattern.cols());
    const auto size = static_cast<std::size_t>(n);
    const int *outer = pattern.outerIndexPtr();
    const int *inner = pattern.innerIndexPtr();
    // The elimination tree and L's column counts, as Eigen's analysis
    // forms them.
    std::vector<int> parent(size, -1);
    std::vector<int> counts(size, 0);
    std::vector<int> tags(size, 0);
    for (int k = 0; k < n; ++k) {
        tags[static_cast<std::size_t>(k)] = k;
        for (int p = outer[k]; p < outer[k + 1]; ++p)
            for (int i = inner[p]; i < k && tags[static_cast<std::size_t>(i)] != k;
                 i = parent[static_cast<std::size_t>(i)]) {
                const auto at = static_cast<std::size_t>(i);
                if (parent[at] == -1)
                    parent[at] = k;
                ++counts[at];
                tags[at] = k;
            }
    }
    m_lp.assign(size + 1, 0);
    for (std::size_t k = 0; k < size; ++k) m_lp[k + 1] = m_lp[k] + counts[k];
    m_li.assign(static_cast<std::size_t>(m_lp[size]), 0);

    // Each group's unknowns and their ancestors: the rows its entries reach.
    std::vector<char> reached(size, 0);
    std::vector<int> seen(size, -1);
    m_reach.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const int unknown : groups[g])
            for (int i = unknown; i != -1 && seen[static_cast<std::size_t>(i)] != static_cast<int>(g);
                 i = parent[static_cast<std::size_t>(i)]) {
                seen[static_cast<std::size_t>(i)] = static_cast<int>(g);
                reached[static_cast<std::size_t>(i)] = 1;
                m_reach[g].push_back(i);
            }
        std::sort(m_reach[g].begin(), m_reach[g].end());
    }

    // Each row's nonzeros in the order Eigen's factorization visits them
    // (each entry of the matrix's column, then its path up the tree, in
    // topological order), which places L's row indices column by column.
    std::fill(tags.begin(), tags.end(), -1);
    std::vector<int> filled(size, 0);
    std::vector<int> path(size);
    std::vector<int> visit(size);
    m_rowFirst.assign(size + 1, 0);
    m_rowColumns.reserve(m_li.size());
    m_rowPlaces.reserve(m_li.size());
    for (int k = 0; k < n; ++k) {
        tags[static_cast<std::size_t>(k)] = k;
        std::size_t top = size;
        for (int p = outer[k]; p < outer[k + 1]; ++p) {
            int i = inner[p];
            if (i > k)
                continue;
            std::size_t length = 0;
            for (; tags[static_cast<std::size_t>(i)] != k; i = parent[static_cast<std::size_t>(i)]) {
                path[length++] = i;
                tags[static_cast<std::size_t>(i)] = k;
            }
            while (length > 0) visit[--top] = path[--length];
        }
        m_rowFirst[static_cast<std::size_t>(k)] = static_cast<int>(m_rowColumns.size());
        for (; top < size; ++top) {
            const auto i = static_cast<std::size_t>(visit[top]);
            const int place = m_lp[i] + filled[i]++;
            m_li[static_cast<std::size_t>(place)] = k;
            m_rowColumns.push_back(static_cast<int>(i));
            m_rowPlaces.push_back(place);
        }
        if (reached[static_cast<std::size_t>(k)])
            m_reachedRows.push_back(k);
    }
    m_rowFirst[size] = static_cast<int>(m_rowColumns.size());
    m_lx.assign(m_li.size(), SymmetricScalar(0.0));
    m_d.assign(size, SymmetricScalar(0.0));
    m_inverseD.assign(size, Complex(0, 0));
    m_normD.assign(size, 0.0);
    m_solveL.assign(m_li.size(), Multiplier{});
    m_solveD.assign(size, Multiplier{});
    KeepRows();
    m_y.assign(size, SymmetricScalar(0.0));
    m_mark.assign(size, 0);
}

bool SymmetricFactor::Factor(const Matrix &matrix)
{
    // Every row in turn, as Eigen's factorization takes them: its factor.
    m_valid = false;
    const auto n = static_cast<int>(m_d.size());
    for (int k = 0; k < n; ++k)
        if (!RefactorRow(matrix, k))
            return false;
    m_valid = true;
    return true;
}

bool SymmetricFactor::Refactor(const Matrix &matrix, const std::vector<bool> &changed)
{
    if (!m_valid)
        return Factor(matrix);
    ++m_stamp;
    for (std::size_t g = 0; g < changed.size() && g < m_reach.size(); ++g)
        if (changed[g])
            for (const int k : m_reach[g]) m_mark[static_cast<std::size_t>(k)] = m_stamp;
    for (const int k : m_reachedRows)
        if (m_mark[static_cast<std::size_t>(k)] == m_stamp && !RefactorRow(matrix, k)) {
            m_valid = false;
            return false;
        }
    return true;
}

// Row k of L and D(k) as Eigen's SimplicialLDLT forms them (its
// factorize_preordered), operation for operation: A's column k scattered,
// then each nonzero L(k, i) in the same order, from the rows of L above.
bool SymmetricFactor::RefactorRow(const Matrix &matrix, int k)
{
    const int *outer = matrix.outerIndexPtr();
    const int *inner = matrix.innerIndexPtr();
    const SymmetricScalar *values = matrix.valuePtr();
    SymmetricScalar *y = m_y.data();
    for (int p = outer[k]; p < outer[k + 1]; ++p)
        if (inner[p] <= k)
            y[inner[p]] += values[p];
    const auto row = static_cast<std::size_t>(k);
    SymmetricScalar d = y[row] * SymmetricScalar(1.0) + SymmetricScalar(0.0);
    y[row] = SymmetricScalar(0.0);
    // The products below are std::complex's (ac - bd, ad + bc), and the
    // quotient SymmetricScalar's, written out: the same operations.
    for (auto q = static_cast<std::size_t>(m_rowFirst[row]);
         q < static_cast<std::size_t>(m_rowFirst[row + 1]); ++q) {
        const auto i = static_cast<std::size_t>(m_rowColumns[q]);
        const int place = m_rowPlaces[q];
        const double yr = y[i].z.real();
        const double yj = y[i].z.imag();
        y[i] = SymmetricScalar(0.0);
        const double dr = m_d[i].z.real();
        const double di = m_d[i].z.imag();
        const double norm = m_normD[i];
        const double lr = (yr * dr + yj * di) / norm;
        const double lj = (yj * dr - yr * di) / norm;
        for (int p = m_lp[i]; p < place; ++p) {
            const Complex &entry = m_lx[static_cast<std::size_t>(p)].z;
            Complex &into = y[m_li[static_cast<std::size_t>(p)]].z;
            into = Complex(into.real() - (entry.real() * yr - entry.imag() * yj),
                           into.imag() - (entry.real() * yj + entry.imag() * yr));
        }
        d.z = Complex(d.z.real() - (lr * yr - lj * yj), d.z.imag() - (lr * yj + lj * yr));
        m_lx[static_cast<std::size_t>(place)] = SymmetricScalar(Complex(lr, lj));
        KeepForSolves(static_cast<std::size_t>(place));
    }
    m_d[row] = d;
    KeepInverse(row);
    return d != SymmetricScalar(0.0);
}

void SymmetricFactor::KeepInverse(std::size_t k)
{
    const double re = m_d[k].z.real();
    const double im = m_d[k].z.imag();
    const double norm = re * re + im * im;
    m_normD[k] = norm;
    m_inverseD[k] = Complex(re / norm, -im / norm);
    const double dr = m_inverseD[k].real();
    const double di = m_inverseD[k].imag();
    m_solveD[k] = {Pair{dr, dr}, Pair{-di, di}};
}

void SymmetricFactor::KeepRows()
{
    const std::size_t n = m_lp.size() - 1;
    m_rowStart.assign(n + 1, 0);
    for (const int row : m_li) ++m_rowStart[static_cast<std::size_t>(row) + 1];
    for (std::size_t i = 0; i < n; ++i) m_rowStart[i + 1] += m_rowStart[i];
    std::vector<int> filled(m_rowStart.begin(), m_rowStart.end() - 1);
    m_rowColumn.resize(m_li.size());
    m_rowOf.resize(m_li.size());
    m_rowL.resize(m_li.size());
    // Column by column, so each row's entries come in the order of their columns.
    for (std::size_t j = 0; j < n; ++j)
        for (int p = m_lp[j]; p < m_lp[j + 1]; ++p) {
            const int q = filled[static_cast<std::size_t>(m_li[static_cast<std::size_t>(p)])]++;
            m_rowColumn[static_cast<std::size_t>(q)] = static_cast<int>(j);
            m_rowOf[static_cast<std::size_t>(p)] = q;
        }
}

void SymmetricFactor::KeepForSolves(std::size_t place)
{
    const double lr = m_lx[place].z.real();
    const double li = m_lx[place].z.imag();
    m_solveL[place] = {Pair{lr, lr}, Pair{-li, li}};
    m_rowL[static_cast<std::size_t>(m_rowOf[place])] = m_solveL[place];
}

VANTREL_HOT_CODE void SymmetricFactor::SolveInPlace(Complex *x) const
{
    const int *outer = m_lp.data();
    const int *inner = m_li.data();
    const int *rowStart = m_rowStart.data();
    const int *rowColumn = m_rowColumn.data();
    const Multiplier *rows = m_rowL.data();
    const Multiplier *l = m_solveL.data();
    const Multiplier *d = m_solveD.data();
    const std::size_t n = m_d.size();
    // Complex holds its real part first, then its imaginary: one Pair.
    auto *v = reinterpret_cast<Pair *>(x);
    const auto swapped = [](Pair p) { return Pair{p[1], p[0]}; };
    // L's rows in turn (each x_i less L(i, j) x_j in the order of the
    // columns j, as a column-by-column sweep would subtract them), then
    // 1/D and L^T's rows in turn.
    for (std::size_t i = 0; i < n; ++i) {
        Pair sum = v[i];
        for (int q = rowStart[i]; q < rowStart[i + 1]; ++q) {
            const Pair xj = v[rowColumn[q]];
            sum -= rows[q].same * xj + rows[q].crossed * swapped(xj);
        }
        v[i] = sum;
    }
    for (std::size_t j = n; j-- > 0;) {
        Pair sum = d[j].same * v[j] + d[j].crossed * swapped(v[j]);
        for (int p = outer[j]; p < outer[j + 1]; ++p) {
            const Pair xi = v[inner[p]];
            sum -= l[p].same * xi + l[p].crossed * swapped(xi);
        }
        v[j] = sum;
    }
}

}  // namespace vantrel::feeder
