#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace vantrel::feeder {

using Complex = std::complex<double>;

// A small dense square matrix of complex numbers, row by row: a primitive
// admittance, a line's impedance per unit length.
//   ComplexMatrix m(2); m(0, 1) = {1, 2};   -> row 0, column 1
class ComplexMatrix {
public:
    ComplexMatrix() = default;
    explicit ComplexMatrix(std::size_t order) : m_order(order), m_values(order * order) {}

    std::size_t Order() const { return m_order; }
    Complex &operator()(std::size_t row, std::size_t column) { return m_values[row * m_order + column]; }
    const Complex &operator()(std::size_t row, std::size_t column) const
    {
        return m_values[row * m_order + column];
    }
    const std::vector<Complex> &Values() const { return m_values; }

    friend bool operator==(const ComplexMatrix &, const ComplexMatrix &) = default;

private:
    std::size_t m_order = 0;
    std::vector<Complex> m_values;
};

// The inverse by Gauss-Jordan elimination, the pivot in each column the
// entry largest in |re| + |im| (a choice every platform makes alike); none
// when the matrix is singular (a zero pivot):
//   [[2, 0], [0, 4]] -> [[0.5, 0], [0, 0.25]]    [[1, 1], [1, 1]] -> none
bool InvertInPlace(ComplexMatrix &matrix);

}  // namespace vantrel::feeder
