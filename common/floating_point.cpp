#include "floating_point.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "vantrel_error.h"

namespace vantrel {

namespace {
constexpr int WatchedFlags = FE_OVERFLOW | FE_INVALID;
}

FloatingPointScope::FloatingPointScope()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

FloatingPointScope::~FloatingPointScope()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void FloatingPointScope::Check() const
{
    const int raised = std::fetestexcept(WatchedFlags);
    // A NaN never overflows afterwards, while an overflow's infinity easily
    // turns into a NaN (inf - inf): when both are set the overflow came first.
    if (raised & FE_OVERFLOW)
        throw VantrelError(std::string(messages::Overflow));
    if (raised & FE_INVALID)
        throw VantrelError(std::string(messages::InvalidOperation));
}

Extended CheckedResult(Extended value)
{
    if (std::isinf(value))
        throw VantrelError(std::string(messages::Overflow));
    if (std::isnan(value))
        throw VantrelError(std::string(messages::InvalidOperation));
    return value;
}

}  // namespace vantrel
