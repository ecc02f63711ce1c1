/*
 * Solves one network state at the heaviest load level with the bank's units on tap 0, and turns
 * each unit's voltage drop to the load centre, divided by its current, into R and X volts.
 * LoadCentreOf drives this: it lets FindSetState move the controls outside the bank through
 * CentreReadings, then takes unit and centre voltages from the one solution found. CentreReadings
 * keeps its states by tap vector and raises UnsettledState, which LoadCentreOf turns into a
 * rejection at the load centre's field. The controls' settings are read here and not written.
 */
#include "bank_load_centre.h"

#include <algorithm>
#include <map>

#include "input_fields.h"
#include "number_text.h"
#include "relay_voltage.h"
#include "vantrel_error.h"

namespace vantrel::feeder {

namespace {

// The states with the bank's units held on tap 0 and the other controls
// where the rules take them, each solved from its level's home state.
class CentreReadings : public TapReadings {
public:
    CentreReadings(const Network &network, TapStates &solutions, std::size_t level, const RegulatorBank &bank)
        : m_network(network), m_solutions(solutions), m_level(level), m_bank(bank)
    {
    }

    const std::vector<double> &Relays(const std::vector<int> &taps) override { return Solved(taps).relays; }

    struct State {
        TapStates::Solution solution;
        std::vector<double> relays;
    };

    // The key is the tap vector as asked, though a unit of the bank is solved on tap 0 whatever
    // its entry says. The reference returned points into a std::map, whose elements do not move,
    // so it stays valid while further states are added.
    const State &Solved(const std::vector<int> &taps)
    {
        const auto found = m_states.find(taps);
        if (found != m_states.end()) {
            // Failed states are kept too, so asking for them again raises at once without another
            // solve.
            if (!found->second.solution.settled)
                throw UnsettledState();
            return found->second;
        }
        std::vector<double> pu(taps.size());
        for (std::size_t c = 0; c < taps.size(); ++c) {
            const NetworkControl &control = m_network.controls[c];
            const bool inBank = std::find(m_bank.units.begin(), m_bank.units.end(), c) != m_bank.units.end();
            // Bank membership is tested first, so even a locked unit of the bank goes to tap 0. A
            // held control outside the bank keeps the script's per-unit tap and ignores its entry
            // in taps.
            pu[c] = inBank                ? m_network.TapOf(control, 0)
                    : m_solutions.Held(c) ? control.scriptTap_pu
                                          : m_network.TapOf(control, taps[c]);
        }
        State state;
        state.solution = m_solutions.SolveAt(m_level, pu);
        if (state.solution.settled)
            for (std::size_t c = 0; c < taps.size(); ++c)
                state.relays.push_back(ReadRelay(m_network, m_network.controls[c], state.solution.voltages,
                                                 state.solution.currents[c])
                                           .relaySize_V);
        // Stored before the check below, so that a failure is remembered as well.
        const State &kept = m_states.emplace(taps, std::move(state)).first->second;
        if (!kept.solution.settled)
            throw UnsettledState();
        return kept;
    }

private:
    // Network, solutions and bank are held by reference and must outlive this object.
    const Network &m_network;
    TapStates &m_solutions;
    std::size_t m_level;
    const RegulatorBank &m_bank;
    std::map<std::vector<int>, State> m_states;
};

// The strict comparison keeps the first of equals: {0.5, 1.2, 1.2} gives 1. The caller indexes the
// list with the result, so it must hold at least one level.
std::size_t Heaviest(const std::vector<double> &levels)
{
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < levels.size(); ++i)
        if (levels[i] > levels[heaviest])
            heaviest = i;
    return heaviest;
}

// Node 0 counts as zero volts, so a pair that ends there yields the other node's voltage
// unchanged. The bus's nodes and unknowns run in parallel: the position of a node gives the index
// of its voltage in the solution.
Complex CentreNodeVoltage(const Network &network, const TapStates::Solution &solution, std::size_t bus,
                          int node)
{
    if (node == 0)
        return 0;
    const NetworkBus &at = network.buses[bus];
    for (std::size_t k = 0; k < at.nodes.size(); ++k)
        if (at.nodes[k] == node)
            return solution.voltages[at.unknowns[k]];
    return 0;  // PlanBanks has made sure the node is there
}

CompSettings Settled(Extended r, Extended x, const FieldPlace &place)
{
    CompSettings settings;
    try {
        SettleSettings(settings, SystemConnection::Wye, r, x);
    } catch (const VantrelError &) {
        Reject(
            place,
            "the load centre's settings are beyond the range of numbers (a unit carries almost no current)");
    }
    return settings;
}

}  // namespace

Complex CompensatorVolts(Complex impedance_ohm, double ctPrimary_A, double ptRatio)
{
    return impedance_ohm * ctPrimary_A / ptRatio;
}

BankLoadCentre LoadCentreOf(BankStates &states, const BankPlan &plan)
{
    const Network &network = states.Controls();
    const RegulatorBank &bank = plan.bank;
    const FieldPlace place = plan.options.place.Key(fields::BankLoadCentre.key);
    BankLoadCentre centre;
    // The optional is read without a test, so the plan must name a load centre.
    centre.bus = *plan.loadCentre;
    centre.level = Heaviest(states.Options().loadLevels);
    const std::string level =
        "at load level " +
        FormatGeneral(static_cast<Extended>(states.Options().loadLevels[centre.level]), ".");

    CentreReadings readings(network, states.Solutions(), centre.level, bank);
    std::vector<int> taps = states.Start();
    // Keeps the tap vector in step with the state CentreReadings really solves.
    for (const std::size_t unit : bank.units) taps[unit] = 0;
    const CentreReadings::State *state = nullptr;
    try {
        if (!states.Options().fixedControls) {
            std::vector<std::size_t> order;
            // The other controls keep their sequence from controlOrder; the bank's units are left
            // out so that the search does not step them off tap 0.
            for (const std::size_t c : states.Layout().controlOrder)
                if (std::find(bank.units.begin(), bank.units.end(), c) == bank.units.end())
                    order.push_back(c);
            const SetState set = FindSetState(network, readings, taps, order);
            if (!set.settled)
                Reject(place, "with the bank's units on tap 0 " + level +
                                  ", the other controls find no set state in " +
                                  std::to_string(MostSetRounds) + " rounds");
            taps = set.taps;
        }
        // The pointer leads into readings, which outlives the loop below. With fixed controls this
        // is the first solve, at the script's taps for all but the bank.
        state = &readings.Solved(taps);
    } catch (const UnsettledState &) {
        Reject(place, "with the bank's units on tap 0 " + level + ", the voltages do not settle");
    }

    Extended sumR = 0;
    Extended sumX = 0;
    for (const std::size_t unit : bank.units) {
        const NetworkControl &control = network.controls[unit];
        const RegControlInput &input = network.input.regControls[control.input];
        const RelayReading reading =
            ReadRelay(network, control, state->solution.voltages, state->solution.currents[unit]);
        UnitLoadCentre unitCentre;
        unitCentre.unit = unit;
        unitCentre.unit_V = reading.winding_V;
        const MeasuredNodes measured = MeasuredNodesOf(network, control);
        unitCentre.centre_V = CentreNodeVoltage(network, state->solution, centre.bus, measured.from) -
                              CentreNodeVoltage(network, state->solution, centre.bus, measured.to);
        // The reading counts current into the winding, so it is negated to give current out of the
        // regulator. Without this, R and X would both change sign.
        unitCentre.current_A = -reading.current_A;
        // Only an exact zero stops here. A tiny current passes, and if its settings leave the
        // range of numbers, Settled rejects them.
        if (unitCentre.current_A == Complex(0, 0))
            Reject(place, input.name + " carries no current " + level +
                              ", so its load centre's impedance is not "
                              "defined");
        unitCentre.impedance_ohm = (unitCentre.unit_V - unitCentre.centre_V) / unitCentre.current_A;
        const Complex volts = CompensatorVolts(unitCentre.impedance_ohm, input.ctPrimary_A, input.ptRatio);
        unitCentre.settings = Settled(volts.real(), volts.imag(), place);
        // The sums take the volts before rounding and limiting. Two units at 20 V and 30 V average
        // 25 V, which is beyond 24, whereas limited values would average 22 V.
        sumR += static_cast<Extended>(volts.real());
        sumX += static_cast<Extended>(volts.imag());
        centre.units.push_back(unitCentre);
    }
    if (!bank.perUnitSettings) {
        const Extended count = static_cast<Extended>(bank.units.size());
        centre.shared = Settled(sumR / count, sumX / count, place);
    }
    return centre;
}

}  // namespace vantrel::feeder
