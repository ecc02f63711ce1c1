#include "zone_voltages.h"

#include <string>

#include "exact_math.h"
#include "load_law.h"

namespace vantrel::feeder {

namespace {

Complex VoltageOf(const std::vector<Complex> &voltages, std::size_t unknown)
{
    return unknown == Ground ? Complex(0, 0) : voltages[unknown];
}

void Take(ZoneMarks &zone, const VoltageMark &mark)
{
    if (!zone.lowest || mark.v120 < zone.lowest->v120)
        zone.lowest = mark;
    if (!zone.highest || mark.v120 > zone.highest->v120)
        zone.highest = mark;
}

int NodeOf(const Network &network, const NetworkLoad &load, std::size_t conductor)
{
    const std::size_t unknown = load.unknowns[conductor];
    return unknown == Ground ? 0 : network.nodes[unknown].node;
}

}  // namespace

std::vector<ZoneMarks> ZoneMarksOf(const Network &network, const NetworkLayout &layout, bool nodeVoltages,
                                   const std::vector<Complex> &voltages)
{
    std::vector<ZoneMarks> zones(layout.zoneNames.size());
    if (nodeVoltages) {
        for (std::size_t u = 0; u < network.Unknowns(); ++u) {
            const NetworkNode &node = network.nodes[u];
            VoltageMark mark;
            mark.volts = Magnitude(voltages[u]);
            mark.v120 = mark.volts / (network.buses[node.bus].baseLn_kV * 1000.0) * 120.0;
            mark.item = static_cast<std::uint32_t>(u);
            Take(zones[layout.zone[node.bus]], mark);
        }
        return zones;
    }
    for (std::size_t l = 0; l < network.loads.size(); ++l) {
        const NetworkLoad &load = network.loads[l];
        const double base_V = LoadBase_V(network.input.loads[load.input]);
        ZoneMarks &zone = zones[layout.zone[load.bus]];
        for (std::size_t b = 0; b < load.branches.size(); ++b) {
            const NetworkLoad::Branch &branch = load.branches[b];
            VoltageMark mark;
            mark.volts = Magnitude(VoltageOf(voltages, load.unknowns[branch.from]) -
                                   VoltageOf(voltages, load.unknowns[branch.to]));
            mark.v120 = mark.volts / base_V * 120.0;
            mark.item = static_cast<std::uint32_t>(l);
            mark.branch = static_cast<std::uint32_t>(b);
            mark.isLoad = true;
            Take(zone, mark);
        }
    }
    return zones;
}

CheckedVoltage CheckedVoltageOf(const Network &network, const VoltageMark &mark, ControlSetting setting)
{
    CheckedVoltage voltage;
    voltage.volts = mark.volts;
    voltage.v120 = mark.v120;
    voltage.setting = setting;
    if (!mark.isLoad) {
        const NetworkNode &node = network.nodes[mark.item];
        voltage.bus = node.bus;
        voltage.phase = std::to_string(node.node);
        voltage.base_kV = network.buses[node.bus].baseLn_kV;
        return voltage;
    }
    const NetworkLoad &load = network.loads[mark.item];
    const NetworkLoad::Branch &branch = load.branches[mark.branch];
    voltage.bus = load.bus;
    voltage.load = mark.item;
    const int from = NodeOf(network, load, branch.from);
    const int to = NodeOf(network, load, branch.to);
    voltage.phase = to == 0 ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
    voltage.base_kV = LoadBase_V(network.input.loads[load.input]) / 1000.0;
    return voltage;
}

}  // namespace vantrel::feeder
