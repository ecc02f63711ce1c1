#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "bank_settings.h"
#include "network.h"
#include "network_study_options.h"
#include "regulator_banks.h"

namespace vantrel::feeder::testing {

// The yardstick of the search of a bank's settings: every candidate run
// through the check's own code, nothing pruned, the ranking written out
// here once more. Each candidate's settings are written into a copy of the
// network's controls; every relay voltage is ReadRelay's on that copy from
// a state's whole solution (TapStates: the one answer of a state); the set
// state is FindSetState's from the script's taps and each unit's range
// FindRestingRange's; the voltages are formed here from the solution's
// node voltages (every load branch, or every node, in the bank's zones),
// and the margin is taken over the set state and both ends of every unit's
// range, the set tap among them.
struct PlainLevel {
    bool settled = false;
    bool inBand = false;
    double margin_V = 0;
};

struct PlainBank {
    std::vector<UnitSettings> settings;  // as the bank's units
    std::vector<PlainLevel> levels;
    bool everyLevelInBand = false;
    double margin_V = 0;
    int rounds = 1;
    std::uint64_t candidates = 0;
};

// Each unit's load-centre settings in whole volts, or none.
using PlainCentre = std::optional<std::vector<std::pair<int, int>>>;

// The best settings of `bank` with every other control as `network` has
// it: over every whole-volt R, X and every set voltage of the 0.5 V grid
// within the limits (or each unit's own vreg, `keepSetVoltage`); a bank
// whose units carry their own settings unit by unit from the settings on
// its controls, until a round changes none.
PlainBank PlainBankRecommendation(const Network &network, const NetworkStudyOptions &options,
                                  const RegulatorBank &bank, const PlainCentre &centre, bool keepSetVoltage);

// The settings as `network`'s controls have them, looked at the same way.
PlainBank PlainBankAssessment(const Network &network, const NetworkStudyOptions &options,
                              const RegulatorBank &bank);

}  // namespace vantrel::feeder::testing
