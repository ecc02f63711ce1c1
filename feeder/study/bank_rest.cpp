/*
 * Judges a bank's present settings by finding, at each load level, where the controls rest and how
 * far the voltages in the bank's zones stay from the limits. RestAtLevel handles one level,
 * MarginStates lists the tap states its margin covers, and AssessBank runs through the levels and
 * walks those states again to record the extremes and the voltage that binds. Solving goes through
 * BankStates, whose current level RestAtLevel sets and leaves set. After SetSettings has changed
 * the controls of a BankStates, SettingsChanged must be called before relay voltages are read.
 */
#include "bank_rest.h"

#include <algorithm>
#include <limits>

#include "relay_voltage.h"

namespace vantrel::feeder {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The strict comparison, here and in TakeHighest, keeps the first of equal voltages, so the order
// in which states and zones are visited decides which place is reported.
void TakeLowest(std::optional<CheckedVoltage> &into, const CheckedVoltage &voltage)
{
    if (!into || voltage.v120 < into->v120)
        into = voltage;
}

void TakeHighest(std::optional<CheckedVoltage> &into, const CheckedVoltage &voltage)
{
    if (!into || voltage.v120 > into->v120)
        into = voltage;
}

}  // namespace

std::vector<UnitSettings> SettingsOf(const Network &network, const RegulatorBank &bank)
{
    std::vector<UnitSettings> settings;
    for (const std::size_t unit : bank.units) {
        const RegControlInput &input = network.input.regControls[network.controls[unit].input];
        settings.push_back({input.r_V, input.x_V, input.vreg_V, input.band_V});
    }
    return settings;
}

// The settings must have an entry for each unit, in the order of bank.units. A unit indexes the
// network's controls, and the control's input field leads on to the record written.
void SetSettings(Network &network, const RegulatorBank &bank, const std::vector<UnitSettings> &settings)
{
    for (std::size_t k = 0; k < bank.units.size(); ++k) {
        RegControlInput &input = network.input.regControls[network.controls[bank.units[k]].input];
        input.r_V = settings[k].resistance_V;
        input.x_V = settings[k].reactance_V;
        input.vreg_V = settings[k].setVoltage_V;
        input.band_V = settings[k].bandwidth_V;
    }
}

// Zone margins of 1.5 and 0.4 give 0.4. A bank with no zones gives +infinity.
double StateMargin(const StateSummary &summary, const RegulatorBank &bank)
{
    double margin = Infinity;
    for (const std::size_t zone : bank.zones) margin = std::min(margin, summary.zoneMargins_V[zone]);
    return margin;
}

LevelRest RestAtLevel(BankStates &states, const RegulatorBank &bank, std::size_t level)
{
    LevelRest rest;
    // The failing value is set first, so the early returns below already carry the right margin.
    rest.margin_V = -Infinity;
    states.SetLevel(level);
    const Network &network = states.Controls();
    try {
        if (states.Options().fixedControls) {
            rest.setTaps = states.Start();
            const std::vector<double> &relays = states.Relays(rest.setTaps);
            for (const std::size_t unit : bank.units)
                rest.unitInBand.push_back(
                    InBand(network.input.regControls[network.controls[unit].input], relays[unit]));
            // Empty ranges, one per unit, let MarginStates and AssessBank index by unit; with none
            // filled, the script's taps are the only state looked at.
            rest.ranges.resize(bank.units.size());
        } else {
            SetState set = FindSetState(network, states, states.Start(), states.Layout().controlOrder);
            // Returns with the tap and range lists still empty. Such a result must not reach
            // MarginStates, which reads ranges[k] for each unit.
            if (!set.settled)
                return rest;
            rest.setTaps = std::move(set.taps);
            for (const std::size_t unit : bank.units) {
                rest.ranges.push_back(FindRestingRange(network, states, rest.setTaps, unit));
                // Here a unit is in band when it has a resting range at all; with fixed controls
                // its relay voltage is tested instead.
                rest.unitInBand.push_back(rest.ranges.back().has_value());
            }
        }
        // Gathered in a local, so that if Summary raises part way, rest.margin_V is still
        // -infinity.
        double margin = Infinity;
        for (const MarginState &state : MarginStates(rest, bank))
            margin = std::min(margin, StateMargin(states.Summary(state.taps), bank));
        rest.margin_V = margin;
    } catch (const UnsettledState &) {
        // Drops what was filled before the failure, so an unsettled level never shows partial taps
        // or ranges.
        rest.setTaps.clear();
        rest.unitInBand.clear();
        rest.ranges.clear();
        return rest;
    }
    rest.settled = true;
    rest.inBand = std::all_of(rest.unitInBand.begin(), rest.unitInBand.end(), [](bool in) { return in; });
    return rest;
}

std::vector<MarginState> MarginStates(const LevelRest &rest, const RegulatorBank &bank)
{
    std::vector<MarginState> states;
    states.push_back({std::nullopt, rest.setTaps});
    for (std::size_t k = 0; k < bank.units.size(); ++k) {
        const std::optional<RestingRange> &range = rest.ranges[k];
        if (!range)
            continue;
        const std::size_t unit = bank.units[k];
        // With the set tap at 5, a range of 4 to 6 adds states at 4 and 6, and a range of 5 to 6
        // adds only 6, since the set state already covers 5.
        for (const int end : {range->low, range->high}) {
            if (end == rest.setTaps[unit] || (end == range->high && range->high == range->low))
                continue;
            std::vector<int> taps = rest.setTaps;
            taps[unit] = end;
            states.push_back({k, std::move(taps)});
        }
    }
    return states;
}

BankAssessment AssessBank(BankStates &states, const RegulatorBank &bank)
{
    BankAssessment assessment;
    const Network &network = states.Controls();
    const double low = states.Options().low_V;
    const double high = states.Options().high_V;
    assessment.settings = SettingsOf(network, bank);
    assessment.everyLevelInBand = true;
    assessment.margin_V = Infinity;
    for (std::size_t i = 0; i < states.Options().loadLevels.size(); ++i) {
        const LevelRest rest = RestAtLevel(states, bank, i);
        BankLevel level;
        level.settled = rest.settled;
        level.inBand = rest.inBand;
        level.margin_V = rest.margin_V;
        assessment.everyLevelInBand = assessment.everyLevelInBand && rest.inBand;
        if (rest.settled) {
            states.SetLevel(i);
            // RestAtLevel has already summarised these taps at this level, so this needs no new
            // solve.
            const std::vector<double> relays = states.Relays(rest.setTaps);
            for (std::size_t k = 0; k < bank.units.size(); ++k) {
                const std::size_t unit = bank.units[k];
                UnitRest unitRest;
                unitRest.setTap = rest.setTaps[unit];
                unitRest.relay_V = relays[unit];
                unitRest.inBand = rest.unitInBand[k];
                if (rest.ranges[k]) {
                    unitRest.restingLow = rest.ranges[k]->low;
                    unitRest.restingHigh = rest.ranges[k]->high;
                }
                level.units.push_back(unitRest);
            }
            // Each state's voltages in the bank's zones, into its unit's
            // extremes and the level's; the first state and zone whose
            // margin is the level's binds there.
            bool bound = false;
            for (const MarginState &state : MarginStates(rest, bank)) {
                // The margin was formed over these same states, so each is already kept and known
                // to settle.
                const StateSummary &summary = states.Summary(state.taps);
                ControlSetting setting;
                if (state.unit) {
                    setting.moved = bank.units[*state.unit];
                    setting.tap = state.taps[bank.units[*state.unit]];
                }
                for (const std::size_t zone : bank.zones) {
                    const ZoneMarks &marks = summary.zones[zone];
                    // A zone with nothing checked has margin +infinity and can neither give an
                    // extreme nor bind.
                    if (!marks.lowest)
                        continue;
                    const CheckedVoltage lowest = CheckedVoltageOf(network, *marks.lowest, setting);
                    const CheckedVoltage highest = CheckedVoltageOf(network, *marks.highest, setting);
                    TakeLowest(level.lowest, lowest);
                    TakeHighest(level.highest, highest);
                    // The set state counts towards every unit's extremes, a moved state only
                    // towards those of the unit moved.
                    for (std::size_t k = 0; k < bank.units.size(); ++k)
                        if (!state.unit || *state.unit == k) {
                            TakeLowest(level.units[k].lowest, lowest);
                            TakeHighest(level.units[k].highest, highest);
                        }
                    // Exact equality works because rest.margin_V is the minimum of these same
                    // stored values. The strict test against earlier levels leaves ties with the
                    // first: margins 0.8, 0.3, 0.3 bind at index 1.
                    if (!bound && summary.zoneMargins_V[zone] == rest.margin_V &&
                        rest.margin_V < assessment.margin_V) {
                        bound = true;
                        assessment.marginLevel = i;
                        // With limits 114 and 126, a lowest of 115 and a highest of 124.5 leave 1
                        // and 1.5, so the lowest binds.
                        assessment.marginAtLowest = lowest.v120 - low <= high - highest.v120;
                        assessment.marginAt = assessment.marginAtLowest ? lowest : highest;
                    }
                }
            }
        } else if (!assessment.marginLevel || rest.margin_V < assessment.margin_V) {
            assessment.marginLevel = i;
            assessment.marginAt.reset();
        }
        // Updated only after the tests above, which need the smallest margin of the earlier
        // levels.
        assessment.margin_V = std::min(assessment.margin_V, rest.margin_V);
        assessment.levels.push_back(std::move(level));
    }
    return assessment;
}

}  // namespace vantrel::feeder
