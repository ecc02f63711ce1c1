#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "complex_matrix.h"
#include "network.h"
#include "network_layout.h"
#include "network_result.h"

namespace vantrel::feeder {

// The voltages the check looks at in one solution, as docs/network-check.md
// ("The check") names them: with "loads", each load's branches (phase to
// neutral for wye, each phase pair for delta) on the load's own base; with
// "nodes", every node to ground on its bus's base; each on the 120 V base,
// |V| / base x 120. Reduced to each zone's lowest and highest, the first
// met in the network's order keeping a tie, as the check keeps it.

// One checked voltage, by where it is: a load's branch (load, branch), or a
// node's unknown (load none).
struct VoltageMark {
    double volts = 0;
    double v120 = 0;
    std::uint32_t item = 0;    // the load (in Network::loads), or the unknown
    std::uint32_t branch = 0;  // the load's branch
    bool isLoad = false;
};

struct ZoneMarks {
    std::optional<VoltageMark> lowest;  // none: nothing is checked in the zone
    std::optional<VoltageMark> highest;
};

// Every zone's lowest and highest (as NetworkLayout numbers the zones).
std::vector<ZoneMarks> ZoneMarksOf(const Network &network, const NetworkLayout &layout, bool nodeVoltages,
                                   const std::vector<Complex> &voltages);

// The voltage as the check's results name it (bus, phase "1" or "1-2",
// load, base), with the controls' setting it was found at.
CheckedVoltage CheckedVoltageOf(const Network &network, const VoltageMark &mark, ControlSetting setting);

}  // namespace vantrel::feeder
