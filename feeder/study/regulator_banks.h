#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank_options.h"
#include "network.h"
#include "network_layout.h"

namespace vantrel::feeder {

// A regulator bank: the controls whose transformers share a `bank` name
// (without regard to case), or one control alone, its transformer's name
// then naming the bank. By default its units share R, X and the set
// voltage, as engineers set a bank of three single-phase units; each unit
// carries its own when the study asks (per_unit_settings) or when the
// units measure phase pairs (delta or open delta: each unit's voltage and
// current stand 30 degrees apart, so their settings differ).
//   ieee13.dss: reg1 (reg1, reg2, reg3), shared
//   ieee37.dss: reg1 (creg1a, creg1c), units measuring phase pairs 1-2 and 3-2, per unit
//   ieee123.dss: reg1a (creg1a, a three-phase transformer moved as one), reg2 ... reg4
struct RegulatorBank {
    std::string name;                // the bank as the script first spells it
    std::vector<std::size_t> units;  // into Network::controls, in the script's order
    std::vector<std::size_t> zones;  // the zones its units feed (NetworkLayout::zone), ascending
    bool phasePairs = false;         // every unit measures a phase pair
    bool perUnitSettings = false;    // the study asks, or phasePairs (never for a bank of one unit)
    bool perUnitAsked = false;       // the study asks
};

// The network's banks from the source outwards (by the first of their
// units in the layout's order of controls).
std::vector<RegulatorBank> BanksOf(const Network &network, const NetworkLayout &layout);

// A bank with the study's options resolved against the network.
struct BankPlan {
    RegulatorBank bank;
    std::optional<std::size_t> loadCentre;  // the bus, in Network::buses
    BankOptions options;                    // as the study gives them (the name empty when it gives none)
    bool given = false;                     // the study names the bank
};

// Every bank of the network with the study's options for it. Raises
// FeederError at the field at fault:
//   a bank the network lacks -> "regulators.reg9: the network has no regulator bank named \"reg9\" (its
//   banks:
//                                reg1)"
//   a unit of a bank of several -> "regulators.reg2: \"reg2\" is a unit of the bank \"reg1\": a bank's
//   options go
//                                   under the bank's name"
//   one bank twice (a lone unit's control and its transformer) -> "regulators.creg1a: gives the options of
//   the
//                                   bank \"reg1a\" a second time"
//   a load centre that is no bus -> "regulators.reg1.load_centre: the network has no bus named \"x\""
//   one outside the bank's zone -> "regulators.reg1.load_centre: bus \"650\" is not in the bank's zone (the
//   buses
//                                   it feeds before the next regulator): it is in the zone source"
//   one on another voltage -> "regulators.reg1.load_centre: bus \"634\" is on another voltage (0.277 kV to
//   neutral,
//                              the bank's 2.402 kV): the load centre must be on the regulator's own voltage"
//   one without a node a unit measures -> "regulators.reg1.load_centre: bus \"611\" has no node 1, which reg1
//                                          measures"
// A lone unit's bank may be named by its control's name too.
std::vector<BankPlan> PlanBanks(const Network &network, const NetworkLayout &layout,
                                const std::vector<BankOptions> &options);

// The bank named `name` (its name, or a lone unit's control's name),
// without regard to case; none when there is no such bank.
std::optional<std::size_t> FindBank(const Network &network, const std::vector<BankPlan> &plans,
                                    std::string_view name);

// Writes each bank's overrides (resistance, reactance, set_voltage,
// bandwidth) into its units' controls, so that the check and the study of
// the settings both see them.
void ApplyBankOverrides(Network &network, const std::vector<BankPlan> &plans);

// The nodes a control's PT measures at its regulated bus: (phase, 0) for a
// unit to ground, (phase, neutral node) to a neutral, (phase, phase) for a
// phase pair.   IEEE 13's reg1 -> (1, 0)   IEEE 37's creg1a -> (1, 2)
struct MeasuredNodes {
    int from = 0;
    int to = 0;
};
MeasuredNodes MeasuredNodesOf(const Network &network, const NetworkControl &control);

// The bus a control regulates (the bus of its controlled winding).
std::size_t RegulatedBus(const Network &network, const NetworkControl &control);

}  // namespace vantrel::feeder
