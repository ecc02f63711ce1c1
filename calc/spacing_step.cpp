#include <string>

#include "comp_settings.h"
#include "vantrel_error.h"

namespace vantrel {

namespace {

// The step changes four inches above each standard spacing, not halfway
// between them: a GMD from 22 up to (not including) 28 selects 24, and so
// on. The GMD is the cube root of the product of the three spacings, so
// comparing the product with the cubes of the boundaries selects exactly
// the step of the true GMD, with no rounded root that could land a hair
// below a whole number.
constexpr Extended Cube(Extended inches) { return inches * inches * inches; }
constexpr Extended BoundaryCubes[SpacingColumns - 1] = {Cube(22), Cube(28), Cube(34), Cube(40),
                                                         Cube(46), Cube(52), Cube(58)};

}  // namespace

SpacingStepChoice SelectSpacingStep(std::int32_t spacingAB, std::int32_t spacingBC, std::int32_t spacingAC)
{
    // A zero or negative spacing describes no real line; taken through the
    // cube root it would give a plausible-looking step.
    if (spacingAB <= 0 || spacingBC <= 0 || spacingAC <= 0)
        throw VantrelError(std::string(messages::SpacingNotPositive));

    // Each factor is below 2^31, so the product is exact up to 2^64 and far
    // above every boundary beyond it; it cannot overflow.
    const Extended product =
        static_cast<Extended>(spacingAB) * static_cast<Extended>(spacingBC) * static_cast<Extended>(spacingAC);

    int column = 0;
    while (column < SpacingColumns - 1 && product >= BoundaryCubes[column])
        ++column;
    return {SpacingSteps[column], column};
}

}  // namespace vantrel
