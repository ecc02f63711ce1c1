#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/SparseCore>

#include "symmetric_scalar.h"

namespace vantrel::feeder {

// The order in which the network's unknowns are eliminated, as each
// unknown's place in the factor. Outwards-in: the unknowns farthest from
// the source (in steps along the matrix's pattern) first, the source's
// last, so that a radial network's factor has no fill (every unknown
// eliminated after all of those beyond it) and its elimination tree is the
// network itself rooted at the source: the rows a tap's change reaches are
// those between its regulator and the source. Where that order fills the
// factor by more than a tenth over approximate minimum degree's (a meshed
// network), minimum degree's instead.
//   a chain source - a - b - c -> c, b, a, source
// `pattern`: both triangles, numbered as the network's unknowns; `source`:
// the source's unknowns.
std::vector<int> EliminationOrder(const Eigen::SparseMatrix<SymmetricScalar, Eigen::ColMajor, int> &pattern,
                                  const std::vector<int> &source);

// The nonzeros of L below its diagonal when the unknowns of `pattern` are
// eliminated at their places in `order`.
std::size_t FactorNonZeros(const Eigen::SparseMatrix<SymmetricScalar, Eigen::ColMajor, int> &pattern,
                           const std::vector<int> &order);

}  // namespace vantrel::feeder
