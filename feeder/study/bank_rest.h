#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "bank_settings.h"
#include "bank_states.h"
#include "regulator_banks.h"

namespace vantrel::feeder {

// One level of a bank under the settings `states` holds, by the check's
// own rules: the set state (every control from the script's taps, from the
// source outwards, FindSetState), each unit's resting range with every
// other control at its set tap (FindRestingRange), and the margin over the
// voltages checked in the bank's zones at the set state and at each end of
// each unit's range, one unit moved at a time. With fixed controls, the
// script's taps alone. A level whose controls find no set state, or that
// reaches taps whose voltages do not settle, is not settled: out of band,
// its margin -infinity.
struct LevelRest {
    bool settled = false;
    std::vector<int> setTaps;                         // every control's
    std::vector<bool> unitInBand;                     // as RegulatorBank::units
    std::vector<std::optional<RestingRange>> ranges;  // as RegulatorBank::units
    bool inBand = false;                              // every unit
    double margin_V = 0;
};
LevelRest RestAtLevel(BankStates &states, const RegulatorBank &bank, std::size_t level);

// The margin of one state in the bank's zones: the smallest zone margin.
double StateMargin(const StateSummary &summary, const RegulatorBank &bank);

// The states a level's margin is taken over, in order: the set state, then
// each unit's low end and high end (those apart from the set tap, the high
// end when apart from the low), with the unit moved (none for the set state).
struct MarginState {
    std::optional<std::size_t> unit;  // into RegulatorBank::units
    std::vector<int> taps;
};
std::vector<MarginState> MarginStates(const LevelRest &rest, const RegulatorBank &bank);

// The whole account of the settings `states` holds for the bank's units:
// every level, the smallest margin and where it binds (BankAssessment).
BankAssessment AssessBank(BankStates &states, const RegulatorBank &bank);

// Each unit's settings as `network`'s controls hold them.
std::vector<UnitSettings> SettingsOf(const Network &network, const RegulatorBank &bank);
// Writes them into the controls.
void SetSettings(Network &network, const RegulatorBank &bank, const std::vector<UnitSettings> &settings);

}  // namespace vantrel::feeder
