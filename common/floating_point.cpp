#include "floating_point.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "vantrel_error.h"

namespace vantrel {

namespace {

constexpr int WatchedFlags = FE_OVERFLOW | FE_INVALID;

// Clearing the x87 flags costs a store and reload of the whole FPU
// environment, several times the price of the calculation; testing them is
// cheap. So they are only cleared when one is actually set.
void ClearWatchedFlags()
{
    if (std::fetestexcept(WatchedFlags))
        std::feclearexcept(WatchedFlags);
}

}  // namespace

FloatingPointScope::FloatingPointScope()
{
    ClearWatchedFlags();
}

FloatingPointScope::~FloatingPointScope()
{
    // After a successful Check() the flags are known to be clear.
    if (!m_checked)
        ClearWatchedFlags();
}

void FloatingPointScope::Check()
{
    const int raised = std::fetestexcept(WatchedFlags);
    if (raised)
        std::feclearexcept(WatchedFlags);
    // A NaN never overflows afterwards, while an overflow's infinity easily
    // turns into a NaN (inf - inf): when both are set the overflow came first.
    if (raised & FE_OVERFLOW)
        throw VantrelError(std::string(messages::Overflow));
    if (raised & FE_INVALID)
        throw VantrelError(std::string(messages::InvalidOperation));
    m_checked = true;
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
