#pragma once

#include <complex>

namespace vantrel {

// Magnitudes and powers of ten whose every bit the C standard fixes, so that
// a result printed on one platform is the result printed on every other:
// the math libraries' hypot (and so std::abs of a complex number) and pow
// are not correctly rounded, and differ between platforms in the last bit.
// These use only operations IEEE 754 rounds exactly once: fma, sqrt,
// multiplication by powers of two.

// sqrt(x^2 + y^2) on |x| and |y| scaled near 1 by a power of two, so that
// no square overflows or underflows, with the squares' sum held to twice a
// double's digits (fma) and one correction of the square root: within half
// a unit in the last place but in the rarest cases, as the Linux library's
// hypot is:
//   (3, 4) -> 5    (0, -2) -> 2    (1e300, 1e300) -> 1.4142135623730951e300
//   (inf, nan) -> inf    (nan, 1) -> nan
double Hypot(double x, double y);

// |z| by Hypot:   3 + 4j -> 5
inline double Magnitude(std::complex<double> z)
{
    return Hypot(z.real(), z.imag());
}

}  // namespace vantrel
