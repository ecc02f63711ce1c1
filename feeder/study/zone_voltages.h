#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <string>

#include "complex_matrix.h"
#include "load_law.h"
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

// One checked voltage before its magnitude: its place, the phasor across
// it and the base it is checked on, in volts (a node's bus base x 1000, a
// load's LoadBase_V).
struct CheckedPhasor {
    std::size_t bus = 0;
    std::uint32_t item = 0;  // as VoltageMark
    std::uint32_t branch = 0;
    bool isLoad = false;
    double base_V = 0;
    Complex voltage;
};

// The voltage across a load's branch: its first conductor's less its
// second's, ground's zero.
Complex BranchVoltage(const std::vector<Complex> &voltages, const NetworkLoad &load,
                      const NetworkLoad::Branch &branch);

// Every voltage the check looks at in one solution, in the check's order
// (the nodes in the unknowns' order, or the loads in order and each one's
// branches in order), handed to `visit` as a CheckedPhasor. The check and
// the zones' marks both walk them so; each takes the magnitude it needs.
template <typename Visit>
void ForEachCheckedPhasor(const Network &network, bool nodeVoltages, const std::vector<Complex> &voltages,
                          Visit &&visit)
{
    CheckedPhasor phasor;
    if (nodeVoltages) {
        for (std::size_t u = 0; u < network.Unknowns(); ++u) {
            phasor.bus = network.nodes[u].bus;
            phasor.item = static_cast<std::uint32_t>(u);
            phasor.base_V = network.buses[phasor.bus].baseLn_kV * 1000.0;
            phasor.voltage = voltages[u];
            visit(static_cast<const CheckedPhasor &>(phasor));
        }
        return;
    }
    phasor.isLoad = true;
    for (std::size_t l = 0; l < network.loads.size(); ++l) {
        const NetworkLoad &load = network.loads[l];
        phasor.bus = load.bus;
        phasor.item = static_cast<std::uint32_t>(l);
        phasor.base_V = LoadBase_V(network.input.loads[load.input]);
        for (std::size_t b = 0; b < load.branches.size(); ++b) {
            phasor.branch = static_cast<std::uint32_t>(b);
            phasor.voltage = BranchVoltage(voltages, load, load.branches[b]);
            visit(static_cast<const CheckedPhasor &>(phasor));
        }
    }
}

// The mark of a checked phasor whose magnitude is `volts`: v120 is
// volts / base x 120.
inline VoltageMark MarkOf(const CheckedPhasor &phasor, double volts)
{
    VoltageMark mark;
    mark.volts = volts;
    mark.v120 = volts / phasor.base_V * 120.0;
    mark.item = phasor.item;
    mark.branch = phasor.branch;
    mark.isLoad = phasor.isLoad;
    return mark;
}

// A load branch's phase as the results name it: "1" for a branch to
// ground, "1-2" between two nodes.
std::string BranchText(const Network &network, const NetworkLoad &load, const NetworkLoad::Branch &branch);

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
