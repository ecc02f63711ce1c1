#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "bank_settings.h"
#include "network.h"
#include "network_study_options.h"
#include "regulator_banks.h"

namespace vantrel::feeder {

// The study of every regulator bank's settings on a network
// (docs/network-check.md, "A bank's settings"): its load-centre settings
// where the study names a load centre, the settings on its controls and
// their margin, and, when asked, the best whole-volt settings, searched
// exactly on the network's own power flow. Records for the writers and the
// window; the faults are FeederErrors placed at the study's fields.

// What to recommend.
struct SettingsRequest {
    bool recommend = false;
    // One bank (an index into the plans), the others as their controls
    // have them; none: every bank in turn from the source outwards, each
    // with the banks upstream at their recommended settings.
    std::optional<std::size_t> bank;
    bool keepSetVoltage = false;  // each unit keeps its own vreg; R and X alone are searched
};

struct BankRecommendation {
    bool keptSetVoltage = false;
    double lowestSetVoltage_V = 0;  // the set voltages tried (each unit's own when kept)
    double highestSetVoltage_V = 0;
    bool unitByUnit = false;  // searched unit by unit in turn, not every combination of the units' settings
    int rounds = 1;           // rounds of the units until none changed
    std::uint64_t candidates = 0;
    std::size_t solutions = 0;  // power flows the search solved
    std::size_t iterations = 0;
    BankAssessment recommended;
    // The settings on the control under the search's conditions: with the
    // banks upstream at their recommended settings (the same as the bank's
    // checked settings when none upstream changed).
    BankAssessment onControl;
    bool upstreamChanged = false;
};

struct BankStudy {
    BankPlan plan;
    std::optional<BankLoadCentre> loadCentre;
    BankAssessment checked;  // the settings on the controls, the study's overrides in them
    std::optional<BankRecommendation> recommendation;
};

struct NetworkSettings {
    std::vector<BankStudy> banks;  // from the source outwards
    bool recommended = false;
    bool keptSetVoltage = false;
    std::size_t solutions = 0;  // power flows solved in all
    std::size_t iterations = 0;
};

// The study of `network`'s banks (PlanBanks' plans, their overrides
// already in the network: ApplyBankOverrides) at the study's levels and
// limits. Raises FeederError:
//   a load centre the method cannot use (bank_load_centre.h)
//   a recommendation with fixed controls -> "controls: must be \"free\" to recommend settings: with fixed
//     controls no setting moves a tap"
//   limits without a set voltage to try (set_voltages.h), unless the set voltage is kept
NetworkSettings StudySettings(const Network &network, const NetworkStudyOptions &options,
                              const std::vector<BankPlan> &plans, const SettingsRequest &request);

// The network with every recommended bank's settings in its controls, for
// the check of them (the profile of --svg with --recommend).
Network WithRecommendedSettings(const Network &network, const NetworkSettings &settings);

}  // namespace vantrel::feeder
