/*
 * Studies the regulator banks of a network one after another on a single BankStates, whose
 * controls carry each bank's settings on to the next. StudySettings first assesses every bank as
 * it stands, then, if asked, searches the chosen bank or each in plan order, writes what it found
 * to the controls and assesses the bank again. WithRecommendedSettings puts those results into a
 * copy of the network.
 */
#include "network_settings.h"

#include <algorithm>

#include "bank_load_centre.h"
#include "bank_rest.h"
#include "bank_search.h"
#include "bank_states.h"
#include "input_fields.h"
#include "quoted_text.h"
#include "set_voltages.h"

namespace vantrel::feeder {

NetworkSettings StudySettings(const Network &network, const NetworkStudyOptions &options,
                              const std::vector<BankPlan> &plans, const SettingsRequest &request)
{
    NetworkSettings result;
    if (request.recommend && options.fixedControls)
        Reject(FieldPlace::Of(fields::Controls.key),
               "must be " + QuotedText(FreeWord) +
                   " to recommend settings: with fixed controls no setting moves a "
                   "tap");
    std::vector<double> setVoltages;
    // Left empty when the set voltage is kept, which the search reads as each unit holding its own
    // vreg; the limits then need not contain a set voltage to try.
    if (request.recommend && !request.keepSetVoltage)
        setVoltages = SetVoltagesBetween(options.low_V, options.high_V);

    const NetworkLayout layout = LayOut(network);
    BankStates states(network, layout, options);
    // All banks are assessed before any search, so that each checked result rests on the settings
    // as given and not on another bank's recommendation.
    for (const BankPlan &plan : plans) {
        BankStudy study;
        study.plan = plan;
        if (plan.loadCentre)
            study.loadCentre = LoadCentreOf(states, plan);
        study.checked = AssessBank(states, plan.bank);
        result.banks.push_back(std::move(study));
    }
    if (request.recommend) {
        result.recommended = true;
        result.keptSetVoltage = request.keepSetVoltage;
        bool changedUpstream = false;
        for (std::size_t b = 0; b < result.banks.size(); ++b) {
            if (request.bank && *request.bank != b)
                continue;
            BankStudy &study = result.banks[b];
            const RegulatorBank &bank = study.plan.bank;
            BankSearchSpace space;
            space.setVoltages = setVoltages;
            space.middle_V = (options.low_V + options.high_V) / 2;
            if (study.loadCentre) {
                std::vector<std::pair<std::int32_t, std::int32_t>> centre;
                for (const UnitLoadCentre &unit : study.loadCentre->units) {
                    // A shared result stands in for each unit, so the list has one entry per unit
                    // either way, as BankKey indexes it by unit.
                    const CompSettings &settings =
                        study.loadCentre->shared ? *study.loadCentre->shared : unit.settings;
                    centre.emplace_back(settings.ResistanceSetting, settings.ReactanceSetting);
                }
                space.loadCentre = std::move(centre);
            }
            // The counters run on over the whole study, so the bank's share is a difference: 40
            // here and 100 afterwards gives 60. Read before the reassessment below, they bring its
            // flows into the share too.
            const std::size_t solutions = states.Solutions().Solutions();
            const std::size_t iterations = states.Solutions().Iterations();
            BankRecommendation recommendation;
            recommendation.keptSetVoltage = request.keepSetVoltage;
            recommendation.upstreamChanged = changedUpstream;
            // Once an upstream bank has moved, the earlier assessment no longer matches the
            // controls, so it is made afresh.
            recommendation.onControl = changedUpstream ? AssessBank(states, bank) : study.checked;
            const BankSearchResult found = SearchBank(states, bank, space);
            recommendation.unitByUnit = found.unitByUnit;
            recommendation.rounds = found.rounds;
            recommendation.candidates = found.candidates;
            if (request.keepSetVoltage) {
                // Units may keep different voltages, so the range is gathered over them: 121 and
                // 122.5 give lowest 121 and highest 122.5.
                recommendation.lowestSetVoltage_V = found.settings.front().setVoltage_V;
                recommendation.highestSetVoltage_V = found.settings.front().setVoltage_V;
                for (const UnitSettings &unit : found.settings) {
                    recommendation.lowestSetVoltage_V =
                        std::min(recommendation.lowestSetVoltage_V, unit.setVoltage_V);
                    recommendation.highestSetVoltage_V =
                        std::max(recommendation.highestSetVoltage_V, unit.setVoltage_V);
                }
            } else {
                recommendation.lowestSetVoltage_V = setVoltages.front();
                recommendation.highestSetVoltage_V = setVoltages.back();
            }
            // SearchBank leaves the old settings on the controls, so the found ones must be
            // written before the assessment and before the next bank's turn.
            SetSettings(states.Controls(), bank, found.settings);
            states.SettingsChanged();
            recommendation.recommended = AssessBank(states, bank);
            recommendation.solutions = states.Solutions().Solutions() - solutions;
            recommendation.iterations = states.Solutions().Iterations() - iterations;
            // The next banks out see this one at its recommended settings.
            changedUpstream =
                changedUpstream || recommendation.recommended.settings != study.checked.settings;
            study.recommendation = std::move(recommendation);
        }
    }
    result.solutions = states.Solutions().Solutions();
    result.iterations = states.Solutions().Iterations();
    return result;
}

Network WithRecommendedSettings(const Network &network, const NetworkSettings &settings)
{
    Network recommended = network;
    for (const BankStudy &study : settings.banks)
        if (study.recommendation)
            SetSettings(recommended, study.plan.bank, study.recommendation->recommended.settings);
    return recommended;
}

}  // namespace vantrel::feeder
