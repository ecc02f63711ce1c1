#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network.h"
#include "network_layout.h"
#include "network_settings.h"
#include "regulator_banks.h"
#include "study_draft.h"

namespace vantrel::feeder_window {

// What a network's script gives, the same for every study of it: the
// network as the script builds it (the script's settings on its
// controls), where each bus stands, and its regulator banks from the
// source outwards (without any study's options). Read once, when the
// network is opened; the window never reads the script again.
struct NetworkBasis {
    feeder::Network network;
    feeder::NetworkLayout layout;
    std::vector<feeder::BankPlan> banks;
    // Where each bus sits on the window's map: the script's coordinates,
    // or, without any, a tidy tree from the source (TreePlaces).
    bool coordinates = false;
};

// The check of one study of the network, as vantrel-feeder checks its
// study file: the study's options and each bank's plan, the network with
// the study's overrides in its controls, the check with its profiles
// (so that the pictures can be drawn) and the study of every bank's
// settings.
struct NetworkCheck {
    feeder::StudyDraft draft;  // the study as it was checked
    feeder::NetworkStudyOptions options;
    std::vector<feeder::BankPlan> plans;
    feeder::Network network;
    feeder::NetworkResult result;
    feeder::NetworkSettings settings;
};

// Checks `draft` of the network as vantrel-feeder checks the same study
// file (StudyDraftJson -> ReadStudyFile -> PlanBanks, ApplyBankOverrides
// -> StudyNetwork with profiles -> StudySettings). Raises the engine's
// FeederError, placed at the study's field, for a study it refuses.
std::shared_ptr<const NetworkCheck> CheckStudy(const NetworkBasis &basis, const feeder::StudyDraft &draft);

// The recommendation `request` asks for, on a check's network with its
// study's overrides, as vantrel-feeder --recommend[=BANK] makes it.
// Raises the engine's FeederError ("controls: must be \"free\" to recommend settings ...").
feeder::NetworkSettings RecommendOn(const NetworkCheck &check, const feeder::SettingsRequest &request);

}  // namespace vantrel::feeder_window
