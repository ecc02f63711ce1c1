#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "bank_rest.h"
#include "bank_settings.h"
#include "bank_states.h"
#include "regulator_banks.h"
#include "settings_ranking.h"

namespace vantrel::feeder {

// What the search of one bank tries: every whole-volt R and X from -24 to
// +24 and every set voltage of `setVoltages` (none: each unit keeps its own
// vreg), the band as given; and what it ranks them by.
struct BankSearchSpace {
    std::vector<double> setVoltages;  // ascending
    double middle_V = 120;            // (low + high) / 2
    // Each unit's load-centre settings in whole volts (the shared ones for
    // each unit of a bank that shares them); none without a load centre.
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> loadCentre;
};

struct BankSearchResult {
    std::vector<UnitSettings> settings;  // as RegulatorBank::units
    bool unitByUnit = false;             // each unit searched in turn (per-unit settings)
    int rounds = 1;                      // rounds of the units until none changed
    std::uint64_t candidates = 0;        // every candidate decided, every round counted
};

// The key of the settings `states` holds for the bank, by the ranking's
// rules (settings_ranking.h) as a bank's candidates are ranked: every unit
// in band at every level; the margin of zero or more; the worst level's
// margin and then the others', worst first, in tenths; the sum over the
// units of |R - R_c| + |X - X_c| (0 without a load centre); the sum of the
// units' |V_s - middle|; then the smaller set voltage, R and X of unit
// `unit` (the unit searched, or the first of a bank that shares them).
CandidateKey BankKey(const std::vector<LevelRest> &levels, const std::vector<UnitSettings> &settings,
                     const BankSearchSpace &space, std::size_t unit);

// The best whole-volt settings for the bank with every other control as
// `states` holds it. A bank that shares its settings is searched over
// every (R, X, V_s) its units carry alike; one whose units carry their own
// is searched unit by unit in turn, each over its own (R, X, V_s) with the
// others at their best so far (at first their settings on the control),
// repeated until a round changes none. Every candidate is decided by the
// check's own rules (RestAtLevel), none sampled: a candidate loses without
// its other levels being looked at only when one level already settles it
// (out of band, or its margin in tenths below the worst of the best's,
// while the best has every level in band). `states` is left holding the
// bank's settings as they were.
BankSearchResult SearchBank(BankStates &states, const RegulatorBank &bank, const BankSearchSpace &space);

}  // namespace vantrel::feeder
