#pragma once

#include <complex>

namespace vantrel {

// Magnitudes and powers of ten whose every bit the C standard fixes, so that
// a result printed on one platform is the result printed on every other:
// the math libraries' hypot (and so std::abs of a complex number), pow and
// log10 are not correctly rounded, and differ between platforms in the last
// bit; MinGW-w64's fma is not even fused. These use only operations IEEE 754
// rounds exactly once: addition, multiplication, division, sqrt, and
// scaling by powers of two. (The file is built with -ffp-contract=off: a
// compiler that fused a * b + c into an fma itself would undo the exact
// products.)

// The double nearest sqrt(x^2 + y^2) (ties to even), for every result in
// the normal range (a subnormal one, from two subnormal operands, is rounded
// twice): |x| and |y| scaled near 1 by a power of two, so that no square
// overflows or underflows, the squares' sum held to twice a double's digits,
// one correction of the square root, and where that lands within a hair of
// halfway between two doubles, the exact sum deciding.
//   (3, 4) -> 5    (0, -2) -> 2    (1e300, 1e300) -> 1.4142135623730951e300
//   (inf, nan) -> inf    (nan, 1) -> nan
double Hypot(double x, double y);

// The double nearest 10^n: 0 below n = -323, infinity above 308.
//   2 -> 100    -1 -> 0.1 (0x1.999999999999ap-4)    -5 -> 1e-05
double PowerOfTen(int n);

// The n with PowerOfTen(n) <= value < PowerOfTen(n + 1), for a finite value
// above 0: log10 rounded down, exactly at the powers themselves.
//   0.1 -> -1    0.099 -> -2    1 -> 0    999.9 -> 2    1000 -> 3
int DecimalExponent(double value);

// |z| by Hypot:   3 + 4j -> 5
inline double Magnitude(std::complex<double> z)
{
    return Hypot(z.real(), z.imag());
}

}  // namespace vantrel
