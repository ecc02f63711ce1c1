/*
 * Groups the network's regulator controls into banks, joins the study's options to them and writes
 * the chosen settings back into the script's control records. PlanBanks runs the path: it builds
 * the banks with BanksOf, matches each set of options through FindBank, and has CheckLoadCentre
 * resolve a load centre to a bus. Units, zones and buses are kept as indices, so a plan holds only
 * for the network and layout it was made from. ApplyBankOverrides comes last, as it takes finished
 * plans and changes the network itself.
 */
#include "regulator_banks.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "input_fields.h"
#include "number_text.h"
#include "quoted_text.h"

namespace vantrel::feeder {

namespace {

// Folds only A to Z and leaves other bytes as they are, so name matching does not depend on the
// locale.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

const RegControlInput &InputOf(const Network &network, std::size_t control)
{
    return network.input.regControls[network.controls[control].input];
}

// The bank's name as its transformer gives it: its `bank`, or its own name.
const std::string &BankNameOf(const Network &network, std::size_t control)
{
    const TransformerInput &transformer =
        network.input.transformers[network.transformers[network.controls[control].transformer].input];
    return transformer.bank.empty() ? transformer.name : transformer.bank;
}

// Ground is a marker and not an index into nodes, so it must be tested before the lookup.
int NodeOf(const Network &network, std::size_t unknown)
{
    return unknown == Ground ? 0 : network.nodes[unknown].node;
}

bool IsPhase(int node)
{
    return node >= 1 && node <= 3;
}

// A base in kV to its volt: 2.40177 -> "2.402".
std::string KiloVolts(double kV)
{
    return FormatFixed(static_cast<Extended>(kV), 18, 3, ".");
}

// Needs a plan whose options hold a load centre and whose bank has its zones filled in. The checks
// run from the bus's existence to its zone, voltage and nodes, and the first that fails is the one
// reported.
void CheckLoadCentre(const Network &network, const NetworkLayout &layout, BankPlan &plan)
{
    const FieldPlace place = plan.options.place.Key(fields::BankLoadCentre.key);
    const std::string &name = *plan.options.loadCentre;
    const auto found = network.busIndex.find(Lower(name));
    if (found == network.busIndex.end())
        Reject(place, "the network has no bus named " + QuotedText(name));
    const std::size_t bus = found->second;
    const NetworkBus &centre = network.buses[bus];
    const std::vector<std::size_t> &zones = plan.bank.zones;
    // One matching zone is enough: a bank whose units feed different zones accepts a bus in any of
    // them.
    if (std::find(zones.begin(), zones.end(), layout.zone[bus]) == zones.end())
        Reject(place,
               "bus " + QuotedText(centre.name) +
                   " is not in the bank's zone (the buses it feeds before the next regulator): it is in the "
                   "zone " +
                   layout.zoneNames[layout.zone[bus]]);
    // Voltage and nodes are checked for each unit, since the units of a bank may regulate
    // different buses or measure different nodes.
    for (const std::size_t unit : plan.bank.units) {
        const NetworkBus &regulated = network.buses[RegulatedBus(network, network.controls[unit])];
        // The tolerance is relative, so rounding in a base does not count as another voltage: at
        // 2.4 kV it allows 0.0024 V.
        if (std::fabs(centre.baseLn_kV - regulated.baseLn_kV) > 1e-6 * regulated.baseLn_kV)
            Reject(place, "bus " + QuotedText(centre.name) + " is on another voltage (" +
                              KiloVolts(centre.baseLn_kV) + " kV to neutral, the bank's " +
                              KiloVolts(regulated.baseLn_kV) +
                              " kV): the load centre must be on the regulator's own voltage");
        const MeasuredNodes measured = MeasuredNodesOf(network, network.controls[unit]);
        // Node 0 is ground, which the bus need not list. A unit measuring (1, 0) needs node 1
        // only, one measuring (1, 2) needs both.
        for (const int node : {measured.from, measured.to})
            if (node != 0 && std::find(centre.nodes.begin(), centre.nodes.end(), node) == centre.nodes.end())
                Reject(place, "bus " + QuotedText(centre.name) + " has no node " + std::to_string(node) +
                                  ", which " + InputOf(network, unit).name + " measures");
    }
    // Set only once every check has passed.
    plan.loadCentre = bus;
}

}  // namespace

std::size_t RegulatedBus(const Network &network, const NetworkControl &control)
{
    const NetworkTransformer &unit = network.transformers[control.transformer];
    return control.winding == 0 ? unit.bus1 : unit.bus2;
}

MeasuredNodes MeasuredNodesOf(const Network &network, const NetworkControl &control)
{
    // Two lookups: ptFrom and ptTo pick a conductor of the transformer, and its unknown then gives
    // the node.
    const std::vector<std::size_t> &unknowns = network.transformers[control.transformer].unknowns;
    return {NodeOf(network, unknowns[control.ptFrom]), NodeOf(network, unknowns[control.ptTo])};
}

// Works in two passes: the first gathers units under their bank names, the second derives what
// depends on the whole bank.
std::vector<RegulatorBank> BanksOf(const Network &network, const NetworkLayout &layout)
{
    std::vector<RegulatorBank> banks;
    // Maps the lowered name to an index and not a pointer, because banks may move its elements as
    // it grows.
    std::map<std::string, std::size_t> byName;
    for (const std::size_t c : layout.controlOrder) {
        const std::string &name = BankNameOf(network, c);
        auto found = byName.find(Lower(name));
        if (found == byName.end()) {
            found = byName.emplace(Lower(name), banks.size()).first;
            // phasePairs starts true so that the second pass can clear it at the first unit that
            // does not measure a phase pair.
            banks.push_back({name, {}, {}, true, false, false});
        }
        banks[found->second].units.push_back(c);
    }
    for (RegulatorBank &bank : banks) {
        // The units arrived in the layout's order; sorting the indices puts them back in the
        // script's order, while the banks keep the layout's.
        std::sort(bank.units.begin(), bank.units.end());
        for (const std::size_t unit : bank.units) {
            const MeasuredNodes measured = MeasuredNodesOf(network, network.controls[unit]);
            bank.phasePairs = bank.phasePairs && IsPhase(measured.from) && IsPhase(measured.to);
            bank.zones.push_back(layout.controlZone[unit]);
        }
        // Units feeding one zone each add it, and unique drops only neighbouring repeats, so the
        // sort must come first: 2, 1, 2 becomes 1, 2.
        std::sort(bank.zones.begin(), bank.zones.end());
        bank.zones.erase(std::unique(bank.zones.begin(), bank.zones.end()), bank.zones.end());
        bank.perUnitSettings = bank.phasePairs && bank.units.size() > 1;
    }
    return banks;
}

std::optional<std::size_t> FindBank(const Network &network, const std::vector<BankPlan> &plans,
                                    std::string_view name)
{
    // Bank names are tried across all plans before any control name, so a bank called "b" wins
    // over another bank whose lone control is called "b".
    const std::string wanted = Lower(name);
    for (std::size_t b = 0; b < plans.size(); ++b)
        if (Lower(plans[b].bank.name) == wanted)
            return b;
    for (std::size_t b = 0; b < plans.size(); ++b)
        if (plans[b].bank.units.size() == 1 &&
            Lower(InputOf(network, plans[b].bank.units.front()).name) == wanted)
            return b;
    return std::nullopt;
}

std::vector<BankPlan> PlanBanks(const Network &network, const NetworkLayout &layout,
                                const std::vector<BankOptions> &options)
{
    // Every bank gets a plan, with default options until the study names it, so a caller can walk
    // the plans without looking for gaps.
    std::vector<BankPlan> plans;
    for (RegulatorBank &bank : BanksOf(network, layout))
        plans.push_back({std::move(bank), std::nullopt, {}, false});
    for (const BankOptions &given : options) {
        const std::optional<std::size_t> found = FindBank(network, plans, given.name);
        if (!found) {
            // A lone unit's control name would have been found by FindBank, so a match here is a
            // unit of a bank of several and gets the more helpful message.
            for (const BankPlan &plan : plans)
                for (const std::size_t unit : plan.bank.units)
                    if (Lower(InputOf(network, unit).name) == Lower(given.name))
                        Reject(given.place, QuotedText(given.name) + " is a unit of the bank " +
                                                QuotedText(plan.bank.name) +
                                                ": a bank's options go under the bank's name");
            std::string names;
            for (const BankPlan &plan : plans) names += (names.empty() ? "" : ", ") + plan.bank.name;
            Reject(given.place,
                   "the network has no regulator bank named " + QuotedText(given.name) + " (" +
                       (plans.empty() ? std::string("it has no regulators") : "its banks: " + names) + ")");
        }
        BankPlan &plan = plans[*found];
        // Catches a repeat under another spelling too, as both names lead to the same plan.
        if (plan.given)
            Reject(given.place,
                   "gives the options of the bank " + QuotedText(plan.bank.name) + " a second time");
        plan.given = true;
        plan.options = given;
        plan.bank.perUnitAsked = given.perUnitSettings;
        // Phase pairs force settings per unit even when the study does not ask. A bank of one unit
        // that asks keeps perUnitAsked true but perUnitSettings false.
        plan.bank.perUnitSettings =
            (plan.bank.phasePairs || given.perUnitSettings) && plan.bank.units.size() > 1;
        // Must follow the copy of the options, which CheckLoadCentre reads from the plan.
        if (given.loadCentre)
            CheckLoadCentre(network, layout, plan);
    }
    return plans;
}

// An option left out keeps the script's own value. One that is given goes to every unit of the
// bank alike, also where the bank's settings are per unit.
void ApplyBankOverrides(Network &network, const std::vector<BankPlan> &plans)
{
    for (const BankPlan &plan : plans)
        for (const std::size_t unit : plan.bank.units) {
            RegControlInput &control = network.input.regControls[network.controls[unit].input];
            if (plan.options.resistance_V)
                control.r_V = *plan.options.resistance_V;
            if (plan.options.reactance_V)
                control.x_V = *plan.options.reactance_V;
            if (plan.options.setVoltage_V)
                control.vreg_V = *plan.options.setVoltage_V;
            if (plan.options.bandwidth_V)
                control.band_V = *plan.options.bandwidth_V;
        }
}

}  // namespace vantrel::feeder
