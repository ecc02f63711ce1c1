#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "network_result.h"

namespace vantrel::feeder_window {

// What the network's map says about one bus at one load level: its name and
// each of its nodes' voltages at the set state on the 120 V base, with 2
// decimals as in the report, the phases first and in node order:
//   bus 671 at level 1 with 116.03, 117.50 and 114.99 V on nodes 1, 2, 3
//     -> {"Bus 671", "phase 1: 116.03 V", "phase 2: 117.50 V", "phase 3: 114.99 V"}
//   a neutral node 4 -> "node 4: 0.41 V"; a voltage not solved -> "phase 2: no voltage"
//   a result without profiles (no node voltages) -> each node "no voltage"
// `level` indexes the result's levels; `bus` its buses.
std::vector<std::string> BusReadoutLines(const feeder::NetworkResult &result, std::size_t level,
                                         std::size_t bus);

// The order the keyboard walks the buses in: the tree from the source
// (TreePlaces), its trunk from the source outwards first, then each lateral
// in the rows the tree gives them, each from where it leaves:
//   a - b - c - d, and e - f off b, from a   -> a, b, c, d, e, f
std::vector<std::size_t> BusWalk(const feeder::NetworkResult &result, std::size_t source);

}  // namespace vantrel::feeder_window
