/*
 * Recommends settings for a feeder by searching R, X and the set voltage over one tap table, then
 * assesses the winner and the settings in use with the same function, limits and tolerance, so
 * that their margins can be compared. The search space must be complete before the search starts,
 * and its load-centre R and X come from the first of the feeder's models.
 */
#include "recommendation.h"

#include "feeder_model.h"
#include "recommendation_rules.h"
#include "regulator_cases.h"
#include "set_voltages.h"
#include "settings_assessment.h"
#include "settings_in_use.h"
#include "settings_search.h"
#include "tap_table.h"

namespace vantrel::feeder {

Recommendation RecommendSettings(const FeederInput &input, const RecommendOptions &options)
{
    const RegulatorInput &regulator = input.regulator;
    SearchSpace space;
    // A list of one when the voltage is kept, so the lowest and highest reported below are both
    // the regulator's own.
    space.setVoltages = options.keepSetVoltage ? std::vector<double>{regulator.setVoltage_V}
                                               : SetVoltagesBetween(input.lowLimit_V, input.highLimit_V);
    space.tolerance_V = RestingTolerance(regulator.bandwidth_V);
    space.middle_V = (input.lowLimit_V + input.highLimit_V) / 2;

    const FeederModels models(input);
    const CompSettings &loadCentre = models.First().LoadCentreSettings();
    space.loadCentreResistance_V = loadCentre.ResistanceSetting;
    space.loadCentreReactance_V = loadCentre.ReactanceSetting;
    TapTable table(input, models);

    Recommendation recommendation;
    recommendation.keptSetVoltage = options.keepSetVoltage;
    recommendation.lowestSetVoltage_V = space.setVoltages.front();
    recommendation.highestSetVoltage_V = space.setVoltages.back();
    const SearchedSettings best = SearchSettings(table, space, recommendation.counts);
    recommendation.recommended =
        AssessSettings(table, input.lowLimit_V, input.highLimit_V, best.resistance_V, best.reactance_V,
                       best.setVoltage_V, space.tolerance_V, options.profiles);
    // Assessed at the regulator's own set voltage, not the best one, and without profiles whatever
    // the options ask.
    const SettingsInUse checked = SettingsInUseOf(input, loadCentre);
    recommendation.checked =
        AssessSettings(table, input.lowLimit_V, input.highLimit_V, checked.resistance_V, checked.reactance_V,
                       regulator.setVoltage_V, space.tolerance_V, false);
    return recommendation;
}

}  // namespace vantrel::feeder
