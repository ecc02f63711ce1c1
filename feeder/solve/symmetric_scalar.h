#pragma once

#include <complex>

#include <Eigen/Core>

namespace vantrel::feeder {

// A complex number that Eigen takes for a real one, so that its symmetric
// factorizations (SimplicialLDLT) factor a complex *symmetric* matrix as
// L D L^T: for a real scalar Eigen's conjugate is the number itself, where
// for std::complex it would factor a Hermitian L D L^H. A network's nodal
// admittance matrix is complex symmetric (every element's primitive
// admittance is), and L D L^T with the diagonal as every pivot chooses
// nothing by size, so every platform factors it alike.
struct SymmetricScalar {
    std::complex<double> z;

    SymmetricScalar() = default;
    SymmetricScalar(double real) : z(real, 0) {}  // NOLINT: Eigen builds scalars from 0 and 1
    SymmetricScalar(std::complex<double> value) : z(value) {}  // NOLINT

    SymmetricScalar &operator+=(const SymmetricScalar &other)
    {
        z += other.z;
        return *this;
    }
    SymmetricScalar &operator-=(const SymmetricScalar &other)
    {
        z -= other.z;
        return *this;
    }
    SymmetricScalar &operator*=(const SymmetricScalar &other)
    {
        z *= other.z;
        return *this;
    }
    // a conj(b) / |b|^2: each operation rounded once, as on every platform
    // (the library's complex division scales against overflow, which no
    // admittance comes near, at several times the cost).
    SymmetricScalar &operator/=(const SymmetricScalar &other)
    {
        const double re = other.z.real();
        const double im = other.z.imag();
        const double norm = re * re + im * im;
        z = std::complex<double>((z.real() * re + z.imag() * im) / norm, (z.imag() * re - z.real() * im) / norm);
        return *this;
    }
    friend SymmetricScalar operator+(SymmetricScalar a, const SymmetricScalar &b) { return a += b; }
    friend SymmetricScalar operator-(SymmetricScalar a, const SymmetricScalar &b) { return a -= b; }
    friend SymmetricScalar operator*(SymmetricScalar a, const SymmetricScalar &b) { return a *= b; }
    friend SymmetricScalar operator/(SymmetricScalar a, const SymmetricScalar &b) { return a /= b; }
    friend SymmetricScalar operator-(const SymmetricScalar &a) { return SymmetricScalar(-a.z); }
    friend bool operator==(const SymmetricScalar &a, const SymmetricScalar &b) { return a.z == b.z; }
    friend bool operator!=(const SymmetricScalar &a, const SymmetricScalar &b) { return a.z != b.z; }
    // Only for code Eigen compiles but the LDL^T never runs (its Cholesky branch).
    friend bool operator<=(const SymmetricScalar &a, const SymmetricScalar &b) { return a.z.real() <= b.z.real(); }
    friend bool operator<(const SymmetricScalar &a, const SymmetricScalar &b) { return a.z.real() < b.z.real(); }
    friend SymmetricScalar sqrt(const SymmetricScalar &a) { return SymmetricScalar(std::sqrt(a.z)); }
};

}  // namespace vantrel::feeder

namespace Eigen {

template <>
struct NumTraits<vantrel::feeder::SymmetricScalar> : GenericNumTraits<vantrel::feeder::SymmetricScalar> {
    using Real = vantrel::feeder::SymmetricScalar;
    using NonInteger = vantrel::feeder::SymmetricScalar;
    using Nested = vantrel::feeder::SymmetricScalar;
    enum {
        IsComplex = 0,
        IsInteger = 0,
        IsSigned = 1,
        RequireInitialization = 1,
        ReadCost = 2,
        AddCost = 2,
        MulCost = 6,
    };
    static inline Real epsilon() { return Real(std::numeric_limits<double>::epsilon()); }
    static inline Real dummy_precision() { return Real(1e-12); }
    static inline int digits10() { return std::numeric_limits<double>::digits10; }
};

}  // namespace Eigen
