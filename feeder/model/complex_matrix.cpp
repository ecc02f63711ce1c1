#include "complex_matrix.h"

#include <cmath>
#include <utility>

namespace vantrel::feeder {

namespace {

double Size(Complex z)
{
    return std::fabs(z.real()) + std::fabs(z.imag());
}

}  // namespace

bool InvertInPlace(ComplexMatrix &matrix)
{
    const std::size_t n = matrix.Order();
    ComplexMatrix inverse(n);
    for (std::size_t i = 0; i < n; ++i) inverse(i, i) = 1.0;
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < n; ++row)
            if (Size(matrix(row, column)) > Size(matrix(pivot, column)))
                pivot = row;
        if (Size(matrix(pivot, column)) == 0 || !std::isfinite(Size(matrix(pivot, column))))
            return false;
        if (pivot != column)
            for (std::size_t k = 0; k < n; ++k) {
                std::swap(matrix(pivot, k), matrix(column, k));
                std::swap(inverse(pivot, k), inverse(column, k));
            }
        const Complex scale = 1.0 / matrix(column, column);
        for (std::size_t k = 0; k < n; ++k) {
            matrix(column, k) *= scale;
            inverse(column, k) *= scale;
        }
        for (std::size_t row = 0; row < n; ++row) {
            if (row == column || matrix(row, column) == 0.0)
                continue;
            const Complex factor = matrix(row, column);
            for (std::size_t k = 0; k < n; ++k) {
                matrix(row, k) -= factor * matrix(column, k);
                inverse(row, k) -= factor * inverse(column, k);
            }
        }
    }
    matrix = std::move(inverse);
    return true;
}

}  // namespace vantrel::feeder
