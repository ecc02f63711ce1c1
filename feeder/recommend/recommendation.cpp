#include "recommendation.h"

#include <algorithm>
#include <cmath>

#include "feeder_model.h"
#include "input_places.h"
#include "number_text.h"
#include "recommendation_rules.h"
#include "regulator_cases.h"
#include "settings_in_use.h"
#include "settings_assessment.h"
#include "settings_search.h"
#include "tap_table.h"

namespace vantrel::feeder {

namespace {

// Every half volt from 0.5 V to 5,000 V, far beyond any feeder's limits:
// the cap keeps absurd limits from searching for minutes.
constexpr double MostSetVoltages = 10'001;
// Half-volts up to here are whole numbers a double holds exactly.
constexpr double LargestHalfVolts = 4503599627370496.0;  // 2^52

// Every multiple of 0.5 V above zero from the low limit to the high limit.
std::vector<double> SetVoltagesBetween(double low_V, double high_V)
{
    const double firstHalf = std::ceil(2 * low_V);
    const double lastHalf = std::floor(2 * high_V);
    if (!(firstHalf <= lastHalf))
        Reject(LimitsPlace(), "no set voltage (a multiple of 0.5 V) lies between the limits");
    const double first = std::max(firstHalf, 1.0);
    if (!(first <= lastHalf))
        Reject(LimitsPlace(), "no set voltage above zero (a multiple of 0.5 V) lies between the limits");
    if (!(lastHalf <= LargestHalfVolts))
        Reject(LimitsPlace(), "too large for the search to try every multiple of 0.5 V between them");
    if (!(lastHalf - first + 1 <= MostSetVoltages))
        Reject(LimitsPlace(), "the search tries at most " +
                                  GroupedCount(static_cast<unsigned long long>(MostSetVoltages)) +
                                  " set voltages (multiples of 0.5 V), and these limits hold "
                                  "more");
    std::vector<double> values;
    for (double half = first; half <= lastHalf; ++half) values.push_back(half * 0.5);
    return values;
}

}  // namespace

Recommendation RecommendSettings(const FeederInput &input, const RecommendOptions &options)
{
    const RegulatorInput &regulator = input.regulator;
    SearchSpace space;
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
    const SettingsInUse checked = SettingsInUseOf(input, loadCentre);
    recommendation.checked =
        AssessSettings(table, input.lowLimit_V, input.highLimit_V, checked.resistance_V, checked.reactance_V,
                       regulator.setVoltage_V, space.tolerance_V, false);
    return recommendation;
}

}  // namespace vantrel::feeder
