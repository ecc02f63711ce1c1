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

// Elementary functions built from +, -, x, / and sqrt alone (range
// reduction by exact steps, then a fixed polynomial), for every number the
// network engine prints: the same bits on every platform, within an ulp or
// two of the true value. Angles are in degrees, as a network's data and
// results give them.

// sin and cos of an angle in degrees, exact where the true value is a
// double or the nearest one to a root: multiples of 30 and 45 degrees.
//   SinDeg(30) -> 0.5    CosDeg(120) -> -0.5    SinDeg(120) -> sqrt(3) / 2
//   SinDeg(180) -> 0     CosDeg(-90) -> 0       SinDeg(45) -> sqrt(0.5)
//   SinDeg(inf) -> nan
double SinDeg(double degrees);
double CosDeg(double degrees);

// The angle of (x, y) in degrees, from -180 to 180, as atan2 gives it:
//   (1, 0) -> 0   (0, 1) -> 90   (-1, 0) -> 180   (1, 1) -> 45   (1, -1) -> -45
//   (0, 0) -> 0   (nan, 1) -> nan
double AngleDeg(double x, double y);

// e^x and the natural logarithm:
//   Exp(0) -> 1   Exp(1) -> 2.718281828459045   Exp(710) -> inf   Exp(-746) -> 0
//   Log(1) -> 0   Log(0) -> -inf   Log(-1) -> nan
double Exp(double x);
double Log(double x);

// x^y: exact products for whole y up to 64 in size, else e^(y ln x):
//   (2, 10) -> 1024   (9, 0.5) -> 3   (-8, 3) -> -512   (-8, 0.5) -> nan   (0, 0) -> 1
double Pow(double x, double y);

// tanh, which is +-1 beyond 20 in size as a double's digits hold it:
//   Tanh(0) -> 0   Tanh(25) -> 1
double Tanh(double x);

}  // namespace vantrel
