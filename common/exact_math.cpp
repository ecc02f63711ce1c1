#include "exact_math.h"

#include <cmath>
#include <utility>

namespace vantrel {

double Hypot(double x, double y)
{
    x = std::fabs(x);
    y = std::fabs(y);
    if (std::isinf(x) || std::isinf(y))
        return INFINITY;
    if (std::isnan(x) || std::isnan(y))
        return NAN;
    if (x < y)
        std::swap(x, y);
    if (x == 0)
        return 0;
    // Scaling by a power of two is exact (but where y underflows below the
    // subnormals, and then it is far below x's last bit).
    const int exponent = std::ilogb(x);
    const double a = std::scalbn(x, -exponent);
    const double b = std::scalbn(y, -exponent);
    // a^2 + b^2 held as hi + lo with the squares' rounding errors (each
    // exact by fma), then one Newton step from sqrt(hi) on the residual:
    // the result is the correctly rounded magnitude but in cases far
    // rarer than a feeder ever meets, as a correctly rounded hypot gives.
    const double aa = a * a;
    const double bb = b * b;
    const double hi = aa + bb;
    const double lo = (bb - (hi - aa)) + (std::fma(a, a, -aa) + std::fma(b, b, -bb));
    const double root = std::sqrt(hi);
    const double residual = std::fma(-root, root, hi) + lo;
    return std::scalbn(root + residual / (2 * root), exponent);
}

}  // namespace vantrel
