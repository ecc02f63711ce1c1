#include "exact_math.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace vantrel {

namespace {

// A value held as the unevaluated sum hi + lo.
struct TwoDoubles {
    double hi;
    double lo;
};

// a * b as hi + lo exactly (Dekker's product on Veltkamp's halves), from
// multiplications and additions alone, each rounded once: the C library's
// fma is not fused on every platform (MinGW-w64's is off in the last bits a
// fused one gets right), so it is not used. Exact where no part underflows,
// as for the operands near 1 it is given here.
[[gnu::always_inline]] inline TwoDoubles ExactProduct(double a, double b)
{
    constexpr double Splitter = 134217729.0;  // 2^27 + 1
    const auto split = [](double v) {
        const double t = Splitter * v;
        const double high = t - (t - v);
        return TwoDoubles{high, v - high};
    };
    const TwoDoubles x = split(a);
    const TwoDoubles y = split(b);
    const double product = a * b;
    return {product, ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// a + b as hi + lo exactly (Knuth's two-sum).
TwoDoubles ExactSum(double a, double b)
{
    const double sum = a + b;
    const double bRounded = sum - a;
    return {sum, (a - (sum - bRounded)) + (b - bRounded)};
}

// The sign of the exact sum of the terms (Shewchuk's growing expansion:
// each term is added exactly, the parts kept apart, and the largest part
// that is not zero has the sum's sign).
template <std::size_t N>
int SignOfSum(const double (&terms)[N])
{
    double parts[N] = {};
    std::size_t count = 0;
    for (const double term : terms) {
        double carry = term;
        for (std::size_t i = 0; i < count; ++i) {
            const TwoDoubles step = ExactSum(carry, parts[i]);
            carry = step.hi;
            parts[i] = step.lo;
        }
        parts[count++] = carry;
    }
    for (std::size_t i = count; i-- > 0;)
        if (parts[i] != 0)
            return parts[i] > 0 ? 1 : -1;
    return 0;
}

constexpr std::uint64_t ExponentBits = 0x7ff0000000000000;
constexpr std::uint64_t FractionBits = 0x000fffffffffffff;

// `result`, or its neighbour on the side of `over` (what the Newton step
// left past it), whichever lies nearer the exact sqrt(aa + bb), the even one
// where it lies halfway: by the sign of aa + bb - (result + towards / 2)^2,
// every term exact. Out of line: it is needed about once in 2^30
// magnitudes, and kept inline it slows them all.
[[gnu::noinline]] double NearerOfTwo(TwoDoubles aa, TwoDoubles bb, double result, double over)
{
    if (over == 0)
        return result;
    const double towards = std::nextafter(result, over > 0 ? INFINITY : 0.0) - result;
    const double gap = std::fabs(towards);
    if (std::fabs(2 * std::fabs(over) - gap) > gap * 0x1p-30)
        return result;
    const TwoDoubles resultSquared = ExactProduct(result, result);
    const double terms[] = {aa.hi,
                            aa.lo,
                            bb.hi,
                            bb.lo,
                            -resultSquared.hi,
                            -resultSquared.lo,
                            -result * towards,
                            -towards * towards / 4};
    const int side = SignOfSum(terms);
    const bool evenResult = (std::bit_cast<std::uint64_t>(result) & 1) == 0;
    const bool beyondHalfway = side != 0 && (side > 0) == (towards > 0);
    return beyondHalfway || (side == 0 && !evenResult) ? result + towards : result;
}

}  // namespace

namespace {

// sqrt(a^2 + b^2), correctly rounded, for b <= a with both squares and
// their parts within the normal doubles (Hypot scales them there).
double RootOfSquares(double a, double b)
{
    // a^2 + b^2 held as hi + lo with the squares' rounding errors, then one
    // Newton step from sqrt(hi) on the residual hi + lo - root^2 (hi - root^2
    // is exact, root^2 being within a unit of hi's last place).
    const TwoDoubles aa = ExactProduct(a, a);
    const TwoDoubles bb = ExactProduct(b, b);
    const double hi = aa.hi + bb.hi;
    const double lo = (bb.hi - (hi - aa.hi)) + (aa.lo + bb.lo);
    const double root = std::sqrt(hi);
    const TwoDoubles square = ExactProduct(root, root);
    const double residual = ((hi - square.hi) - square.lo) + lo;
    const double step = residual / (2 * root);
    double result = root + step;
    // What the step leaves over past the result, exactly. The result is the
    // nearest double unless the magnitude lies within a hair (far more than
    // the step's own error of about 2^-100) of halfway to the neighbour on
    // that side: then the exact sums decide on which side of halfway it lies.
    const double over = step - (result - root);
    // The spacing of doubles above the result, from its exponent's bits
    // without a branch (which chance would mispredict half the time). Just
    // below a power of two the spacing halves: a power of two itself (rare)
    // goes the slow road too.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(result);
    const double gap = std::bit_cast<double>((bits & ExponentBits) - (std::uint64_t{52} << 52));
    const bool nearHalfway = std::fabs(2 * std::fabs(over) - gap) <= gap * 0x1p-30;
    const bool powerOfTwo = (bits & FractionBits) == 0;
    if (nearHalfway | powerOfTwo)
        result = NearerOfTwo(aa, bb, result, over);
    return result;
}

// Within these bounds every square, every part of an exact product and the
// spacing of the result are normal doubles, so no scaling is needed: the
// voltages and currents of every feeder lie here.
constexpr double LargestUnscaled = 0x1p450;
constexpr double SmallestUnscaled = 0x1p-450;

}  // namespace

double Hypot(double x, double y)
{
    x = std::fabs(x);
    y = std::fabs(y);
    if (x < y)
        std::swap(x, y);
    if (x <= LargestUnscaled && y >= SmallestUnscaled)
        return RootOfSquares(x, y);
    if (std::isinf(x) || std::isinf(y))
        return INFINITY;
    if (std::isnan(x) || std::isnan(y))
        return NAN;
    if (y == 0)
        return x;
    // Scaling by a power of two is exact (but where y underflows below the
    // subnormals, and then it is far below x's last bit).
    const int exponent = std::ilogb(x);
    return std::scalbn(RootOfSquares(std::scalbn(x, -exponent), std::scalbn(y, -exponent)), exponent);
}

double PowerOfTen(int n)
{
    // 10^0 to 10^22 are exact doubles, and one division by one of them is
    // rounded once: 10^-1 to 10^-22 are the nearest doubles too.
    constexpr int LargestExact = 22;
    if (n >= 0 && n <= LargestExact) {
        double power = 1;
        for (int i = 0; i < n; ++i) power *= 10;
        return power;
    }
    if (n < 0 && n >= -LargestExact)
        return 1 / PowerOfTen(-n);
    if (n < -323)
        return 0;
    if (n > 308)
        return INFINITY;
    // Beyond, the nearest double to the decimal "1e<n>" (std::from_chars
    // rounds to nearest).
    const std::string text = "1e" + std::to_string(n);
    double power = 0;
    std::from_chars(text.data(), text.data() + text.size(), power);
    return power;
}

int DecimalExponent(double value)
{
    // ilogb gives floor(log2 value); times log10(2) (78913 / 2^18 to within
    // 2^-20) that is floor(log10 value) or one above it.
    int n = (std::ilogb(value) * 78913) >> 18;
    while (n > -324 && PowerOfTen(n) > value) --n;
    while (n < 308 && PowerOfTen(n + 1) <= value) ++n;
    return n;
}

}  // namespace vantrel

namespace vantrel {

namespace {

constexpr double DegreesPerRadian = 57.295779513082323;  // 180 / pi
constexpr double RadiansPerDegree = 0.017453292519943295;  // pi / 180
// ln 2 as the sum of two doubles, the first with its low bits zero so that k x LogTwoHigh
// is exact for every exponent a double has (Cody and Waite's reduction).
constexpr double LogTwoHigh = 6.93147180369123816490e-01;
constexpr double LogTwoLow = 1.90821492927058770002e-10;
constexpr double InverseLogTwo = 1.4426950408889634;

// sin t and cos t for |t| up to a little over pi / 4, by their Taylor
// series to the term below a double's last digit there (t^23 / 23! and
// t^22 / 22!, under 1e-20).
double SinSeries(double t)
{
    const double t2 = t * t;
    double sum = 1.0 / 51090942171709440000.0;  // 1 / 21!
    sum = sum * -t2 + 1.0 / 121645100408832000.0;
    sum = sum * -t2 + 1.0 / 355687428096000.0;
    sum = sum * -t2 + 1.0 / 1307674368000.0;
    sum = sum * -t2 + 1.0 / 6227020800.0;
    sum = sum * -t2 + 1.0 / 39916800.0;
    sum = sum * -t2 + 1.0 / 362880.0;
    sum = sum * -t2 + 1.0 / 5040.0;
    sum = sum * -t2 + 1.0 / 120.0;
    sum = sum * -t2 + 1.0 / 6.0;
    return t - t * t2 * sum;
}

double CosSeries(double t)
{
    const double t2 = t * t;
    double sum = 1.0 / 2432902008176640000.0;  // 1 / 20!
    sum = sum * -t2 + 1.0 / 6402373705728000.0;
    sum = sum * -t2 + 1.0 / 20922789888000.0;
    sum = sum * -t2 + 1.0 / 87178291200.0;
    sum = sum * -t2 + 1.0 / 479001600.0;
    sum = sum * -t2 + 1.0 / 3628800.0;
    sum = sum * -t2 + 1.0 / 40320.0;
    sum = sum * -t2 + 1.0 / 720.0;
    sum = sum * -t2 + 1.0 / 24.0;
    sum = sum * -t2 + 0.5;
    return 1.0 - t2 * sum;
}

// sin and cos of r degrees for |r| up to a little over 45, exact at the
// angles whose values are roots.
struct SinCos {
    double sin;
    double cos;
};

SinCos SinCosReduced(double r)
{
    const double size = std::fabs(r);
    if (size == 0)
        return {r, 1.0};
    if (size == 30)
        return {std::copysign(0.5, r), std::sqrt(3.0) / 2};
    if (size == 45)
        return {std::copysign(std::sqrt(0.5), r), std::sqrt(0.5)};
    const double t = r * RadiansPerDegree;
    return {SinSeries(t), CosSeries(t)};
}

// The angle's sin and cos from a remainder of at most about 45 degrees
// and its quadrant: fmod and the subtraction of a multiple of 90 below 360
// are exact.
SinCos SinCosDeg(double degrees)
{
    if (!std::isfinite(degrees))
        return {NAN, NAN};
    const double turn = std::fmod(degrees, 360.0);
    const double quarters = std::nearbyint(turn / 90.0);
    const SinCos reduced = SinCosReduced(turn - 90.0 * quarters);
    switch (static_cast<int>(quarters) & 3) {
        case 0:
            return reduced;
        case 1:
            return {reduced.cos, -reduced.sin};
        case 2:
            return {-reduced.sin, -reduced.cos};
        default:
            return {-reduced.cos, reduced.sin};
    }
}

// atan z in radians for |z| up to tan 15 degrees, by its series to the
// term below a double's last digit (z^35 / 35 < 1e-21).
double AtanSeries(double z)
{
    const double z2 = z * z;
    double sum = 1.0 / 35;
    for (int k = 33; k >= 3; k -= 2) sum = sum * -z2 + 1.0 / k;
    return z - z * z2 * sum;
}

// atan a in degrees for a in [0, 1): from 15 degrees up, as 30 degrees
// and the atan of the rotated ratio.
double AtanDegUnit(double a)
{
    constexpr double TanFifteen = 0.2679491924311227;
    if (a <= TanFifteen)
        return AtanSeries(a) * DegreesPerRadian;
    const double root3 = std::sqrt(3.0);
    return 30.0 + AtanSeries((a * root3 - 1.0) / (root3 + a)) * DegreesPerRadian;
}

}  // namespace

double SinDeg(double degrees)
{
    return SinCosDeg(degrees).sin;
}

double CosDeg(double degrees)
{
    return SinCosDeg(degrees).cos;
}

double AngleDeg(double x, double y)
{
    if (std::isnan(x) || std::isnan(y))
        return NAN;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (ax == 0 && ay == 0)
        return 0;
    double angle = 0;
    if (std::isinf(ax) && std::isinf(ay))
        angle = 45;
    else if (ay > ax)
        angle = 90.0 - (ax == 0 ? 0.0 : AtanDegUnit(ax / ay));
    else
        angle = ax == ay ? 45.0 : AtanDegUnit(ay / ax);
    if (x < 0)
        angle = 180.0 - angle;
    return y < 0 ? -angle : angle;
}

double Exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return INFINITY;
    if (x < -745.1332191019412)
        return 0;
    const double k = std::nearbyint(x * InverseLogTwo);
    const double r = (x - k * LogTwoHigh) - k * LogTwoLow;
    // e^r for |r| up to about ln 2 / 2, as 1 + r(1 + r/2(1 + r/3(...)))
    // to r^17 / 17!, below a double's last digit.
    double sum = 1.0;
    for (int n = 17; n >= 1; --n) sum = 1.0 + r * sum / n;
    return std::scalbn(sum, static_cast<int>(k));
}

double Log(double x)
{
    if (std::isnan(x) || x < 0)
        return NAN;
    if (x == 0)
        return -INFINITY;
    if (std::isinf(x))
        return x;
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < 0.70710678118654752) {
        m *= 2;
        --exponent;
    }
    // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| under 0.172: the series
    // to s^29 / 29.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double sum = 1.0 / 29;
    for (int k = 27; k >= 3; k -= 2) sum = sum * s2 + 1.0 / k;
    const double logM = 2.0 * (s + s * s2 * sum);
    const double e = exponent;
    return e * LogTwoHigh + (e * LogTwoLow + logM);
}

double Pow(double x, double y)
{
    if (y == 0)
        return 1;
    if (std::isnan(x) || std::isnan(y))
        return NAN;
    const bool whole = std::isfinite(y) && std::nearbyint(y) == y;
    if (whole && std::fabs(y) <= 64) {
        auto n = static_cast<long long>(std::fabs(y));
        double base = x;
        double product = 1;
        while (n > 0) {
            if (n & 1)
                product *= base;
            base *= base;
            n >>= 1;
        }
        return y < 0 ? 1.0 / product : product;
    }
    if (y == 0.5)
        return std::sqrt(x);
    if (x == 0)
        return y > 0 ? 0.0 : INFINITY;
    if (x < 0) {
        if (!whole)
            return NAN;
        const bool odd = std::fmod(y, 2.0) != 0;
        const double size = Exp(y * Log(-x));
        return odd ? -size : size;
    }
    return Exp(y * Log(x));
}

double Tanh(double x)
{
    if (std::isnan(x))
        return x;
    if (std::fabs(x) >= 20)
        return std::copysign(1.0, x);
    const double e = Exp(-2.0 * std::fabs(x));
    return std::copysign((1.0 - e) / (1.0 + e), x);
}

}  // namespace vantrel
