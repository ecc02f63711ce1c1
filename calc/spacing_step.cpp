#include <cmath>
#include <string>

#include "comp_settings.h"
#include "floating_point.h"
#include "vantrel_error.h"

namespace vantrel {

namespace {

// The step changes four inches above each standard spacing, not halfway
// between them: a GMD from 22 up to (not including) 28 selects 24, and so on.
constexpr Extended StepBoundaries[SpacingColumns - 1] = {22, 28, 34, 40, 46, 52, 58};

}  // namespace

SpacingStepChoice SelectSpacingStep(std::int32_t spacingAB, std::int32_t spacingBC, std::int32_t spacingAC)
{
    // A zero or negative spacing describes no real line; taken through the
    // cube root it would give a plausible-looking step.
    if (spacingAB <= 0 || spacingBC <= 0 || spacingAC <= 0)
        throw VantrelError(std::string(messages::SpacingNotPositive));

    FloatingPointScope fp;
    // Each factor is below 2^31, so the product of the first two is exact;
    // the third multiplication rounds only above 2^64.
    const Extended product =
        static_cast<Extended>(spacingAB) * static_cast<Extended>(spacingBC) * static_cast<Extended>(spacingAC);
    const Extended gmd = CheckedResult(std::cbrt(product));
    fp.Check();

    // Comparing the GMD with the boundaries is the same as comparing its
    // whole part, and cannot overflow an integer for huge spacings.
    int column = 0;
    while (column < SpacingColumns - 1 && gmd >= StepBoundaries[column])
        ++column;
    return {SpacingSteps[column], column};
}

}  // namespace vantrel
