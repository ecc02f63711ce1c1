#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "network.h"

namespace vantrel::feeder {

// Where each bus stands in the network: its distance from the source along
// the lines (the shortest way, in miles; a transformer adds none), the
// regulator zone it is in (the buses a regulator bank feeds before the
// next one; zone 0 is the source's), and how many branches it is from the
// source, which orders the controls from the source outwards.
struct NetworkLayout {
    std::vector<double> distance_mi;   // per bus
    std::vector<std::size_t> hops;     // per bus
    std::vector<std::size_t> zone;     // per bus
    std::vector<std::string> zoneNames;  // "source", then each bank's
    std::vector<std::size_t> controlZone;  // per control
    std::vector<std::size_t> controlOrder; // the controls from the source outwards
    bool unknownLengths = false;       // some line's length has no unit (taken as miles)
};

NetworkLayout LayOut(const Network &network);

}  // namespace vantrel::feeder
