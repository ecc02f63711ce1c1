/*
 * Runs the whole check of a draft and makes recommendations on a finished one, as free functions
 * that keep no state between calls.
 */
#include "network_basis.h"

#include "json_document.h"
#include "network_study.h"
#include "study_draft_json.h"
#include "study_reader.h"

namespace vantrel::feeder_window {

std::shared_ptr<const NetworkCheck> CheckStudy(const NetworkBasis &basis, const feeder::StudyDraft &draft)
{
    const feeder::StudyFile study =
        feeder::ReadStudyFile(feeder::ParseJsonDocument(feeder::StudyDraftJson(draft)));
    auto check = std::make_shared<NetworkCheck>();
    check->draft = draft;
    check->options = study.options;
    check->options.profiles = true;
    // A copy, because the basis is shared by all checks and must keep the script's settings.
    check->network = basis.network;
    check->plans = feeder::PlanBanks(check->network, basis.layout, study.banks);
    // Must come before the two studies below, which read the overrides from the network's
    // controls.
    feeder::ApplyBankOverrides(check->network, check->plans);
    check->result = feeder::StudyNetwork(check->network, check->options);
    check->settings = feeder::StudySettings(check->network, check->options, check->plans, {});
    return check;
}

feeder::NetworkSettings RecommendOn(const NetworkCheck &check, const feeder::SettingsRequest &request)
{
    return feeder::StudySettings(check.network, check.options, check.plans, request);
}

}  // namespace vantrel::feeder_window
