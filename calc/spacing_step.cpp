#include <cstdint>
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
// below a whole number. The product of three 31-bit spacings is exact in
// 128-bit integers.
__extension__ typedef unsigned __int128 Product;
constexpr Product Cube(std::uint32_t inches) { return Product{inches} * inches * inches; }
constexpr Product BoundaryCubes[SpacingColumns - 1] = {Cube(22), Cube(28), Cube(34), Cube(40),
                                                        Cube(46), Cube(52), Cube(58)};

}  // namespace

SpacingStepChoice SelectSpacingStep(std::int32_t spacingAB, std::int32_t spacingBC, std::int32_t spacingAC)
{
    // A zero or negative spacing describes no real line; taken through the
    // cube root it would give a plausible-looking step.
    if (spacingAB <= 0 || spacingBC <= 0 || spacingAC <= 0)
        throw VantrelError(std::string(messages::SpacingNotPositive));

    const Product product = Product{static_cast<std::uint32_t>(spacingAB)} *
                            static_cast<std::uint32_t>(spacingBC) * static_cast<std::uint32_t>(spacingAC);

    // The boundaries are in rising order: the column is the count of those
    // reached, counted without a branch on where the product falls.
    int column = 0;
    for (const Product cube : BoundaryCubes) column += product >= cube ? 1 : 0;
    return {SpacingSteps[static_cast<std::size_t>(column)], column};
}

}  // namespace vantrel
