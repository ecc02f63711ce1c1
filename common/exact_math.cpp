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
