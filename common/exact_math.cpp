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
    return std::scalbn(std::sqrt(std::fma(a, a, b * b)), exponent);
}

}  // namespace vantrel
