#pragma once

#include <cstddef>
#include <vector>

#include "network_result.h"
#include "profile_drawing.h"

namespace vantrel::feeder {

// Where each bus stands on a map of a network whose script gives no bus
// coordinates: a tidy tree from the source, in units of one branch across
// and one row down. Each bus is one column right of the bus it is fed
// from (the branches taken from the source outwards, the first way found;
// a loop's closing branch is drawn, but shapes nothing); of the branches
// leaving a bus, the one leading to the most buses goes on in the bus's
// row (the trunk), the others take the rows below, each lateral's buses
// in rows of their own, in the order the branches are listed:
//   a - b - c - d, and e - f off b   -> a (0, 0), b (1, 0), c (2, 0), d (3, 0), e (2, 1), f (3, 1)
// A bus no branch reaches from `root` goes in a row of its own below.
std::vector<PagePoint> TreePlaces(const NetworkResult &result, std::size_t root);

}  // namespace vantrel::feeder
