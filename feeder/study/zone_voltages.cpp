/*
 * Reduces one solution's checked voltages to each zone's lowest and highest, and later spells a
 * chosen one out for the results. ZoneMarksOf keeps only numbers and indices in its marks;
 * CheckedVoltageOf looks bus, phase and base up from them, so it needs the same network the marks
 * were taken from.
 */
#include "zone_voltages.h"

#include <string>

#include "exact_math.h"
#include "load_law.h"

namespace vantrel::feeder {

namespace {

void Take(ZoneMarks &zone, const VoltageMark &mark)
{
    // A zone's first mark sets both ends, so lowest and highest are present or absent together.
    if (!zone.lowest || mark.v120 < zone.lowest->v120)
        zone.lowest = mark;
    if (!zone.highest || mark.v120 > zone.highest->v120)
        zone.highest = mark;
}

int NodeOf(const Network &network, const NetworkLoad &load, std::size_t conductor)
{
    // Ground is a marker, not an index, so it is tested before nodes is read; the 0 returned for
    // it is what BranchText tests.
    const std::size_t unknown = load.unknowns[conductor];
    return unknown == Ground ? 0 : network.nodes[unknown].node;
}

}  // namespace

Complex BranchVoltage(const std::vector<Complex> &voltages, const NetworkLoad &load,
                      const NetworkLoad::Branch &branch)
{
    const auto voltageOf = [&](std::size_t conductor) {
        const std::size_t unknown = load.unknowns[conductor];
        return unknown == Ground ? Complex(0, 0) : voltages[unknown];
    };
    return voltageOf(branch.from) - voltageOf(branch.to);
}

std::string BranchText(const Network &network, const NetworkLoad &load, const NetworkLoad::Branch &branch)
{
    const int from = NodeOf(network, load, branch.from);
    const int to = NodeOf(network, load, branch.to);
    return to == 0 ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}

std::vector<ZoneMarks> ZoneMarksOf(const Network &network, const NetworkLayout &layout, bool nodeVoltages,
                                   const std::vector<Complex> &voltages)
{
    std::vector<ZoneMarks> zones(layout.zoneNames.size());
    ForEachCheckedPhasor(network, nodeVoltages, voltages, [&](const CheckedPhasor &phasor) {
        // The zone is looked up by bus, so the layout must belong to this network.
        Take(zones[layout.zone[phasor.bus]], MarkOf(phasor, Magnitude(phasor.voltage)));
    });
    return zones;
}

CheckedVoltage CheckedVoltageOf(const Network &network, const VoltageMark &mark, ControlSetting setting)
{
    CheckedVoltage voltage;
    voltage.volts = mark.volts;
    voltage.v120 = mark.v120;
    voltage.setting = setting;
    if (!mark.isLoad) {
        // Without isLoad, item indexes the unknowns, and voltage.load keeps its default.
        const NetworkNode &node = network.nodes[mark.item];
        voltage.bus = node.bus;
        voltage.phase = std::to_string(node.node);
        voltage.base_kV = network.buses[node.bus].baseLn_kV;
        return voltage;
    }
    const NetworkLoad &load = network.loads[mark.item];
    voltage.bus = load.bus;
    voltage.load = mark.item;
    voltage.phase = BranchText(network, load, load.branches[mark.branch]);
    // load.input indexes the input's records, which mark.item does not; volts become kV, 7200
    // giving 7.2.
    voltage.base_kV = LoadBase_V(network.input.loads[load.input]) / 1000.0;
    return voltage;
}

}  // namespace vantrel::feeder
