#include "settings_assessment.h"

#include <cmath>
#include <limits>

#include "recommendation_rules.h"

namespace vantrel::feeder {

namespace {

// The taps (as indices) the control may rest on at one level.
std::vector<std::size_t> RestingTaps(const TapTable &table, std::size_t level, Phasor settings,
                                     double setVoltage_V, double tolerance_V, bool &inBand)
{
    std::vector<std::size_t> taps;
    std::size_t nearest = 0;
    double nearestMiss = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < table.TapCount(); ++j) {
        const TapRow &row = table.Row(level, j);
        const double relay =
            RelayVoltage(row.output_V, CompensatorDrop(settings, table.Currents()[row.current]));
        if (Rests(relay, setVoltage_V, tolerance_V))
            taps.push_back(j);
        // From the lowest tap up, a tie keeps the lower one.
        const double miss = std::fabs(relay - setVoltage_V);
        if (j == 0 || miss < nearestMiss) {
            nearest = j;
            nearestMiss = miss;
        }
    }
    inBand = !taps.empty();
    if (!inBand)
        taps.push_back(nearest);
    return taps;
}

}  // namespace

SettingsMargin AssessSettings(TapTable &table, double lowLimit_V, double highLimit_V,
                              std::int32_t resistance_V, std::int32_t reactance_V, double setVoltage_V,
                              double tolerance_V, bool profiles)
{
    SettingsMargin result;
    result.resistance_V = resistance_V;
    result.reactance_V = reactance_V;
    result.setVoltage_V = setVoltage_V;
    result.everyLevelInBand = true;
    const Phasor settings(resistance_V, reactance_V);

    std::vector<std::vector<std::size_t>> restingOf;
    for (std::size_t i = 0; i < table.LevelCount(); ++i) {
        RestingLevel level;
        level.multiplier = table.Multiplier(i);
        const std::vector<std::size_t> taps =
            RestingTaps(table, i, settings, setVoltage_V, tolerance_V, level.inBand);
        result.everyLevelInBand = result.everyLevelInBand && level.inBand;
        for (std::size_t k = 0; k < taps.size(); ++k) {
            const TapVoltages &voltages = table.Voltages(i, taps[k]);
            level.taps.push_back(table.TapAt(taps[k]));
            // Strict comparisons from the lowest tap up keep the lower tap's
            // place among equal voltages.
            if (k == 0 || voltages.lowest_V < level.lowest_V) {
                level.lowest_V = voltages.lowest_V;
                level.lowestAt_mi = voltages.lowestAt_mi;
            }
            if (k == 0 || voltages.highest_V > level.highest_V) {
                level.highest_V = voltages.highest_V;
                level.highestAt_mi = voltages.highestAt_mi;
            }
            level.margin_V = k == 0 ? voltages.margin_V : std::min(level.margin_V, voltages.margin_V);
        }
        level.tapLow = level.taps.front();
        level.tapHigh = level.taps.back();
        if (profiles) {
            level.lowTapProfile = table.Profile(i, taps.front());
            level.highTapProfile = table.Profile(i, taps.back());
        }
        result.margin_V = i == 0 ? level.margin_V : std::min(result.margin_V, level.margin_V);
        result.levels.push_back(std::move(level));
        restingOf.push_back(taps);
    }

    // Where it binds: the first level and its lowest tap with the margin
    // itself, exactly.
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
        if (result.levels[i].margin_V != result.margin_V)
            continue;
        for (const std::size_t tap : restingOf[i]) {
            const TapVoltages &voltages = table.Voltages(i, tap);
            if (voltages.margin_V != result.margin_V)
                continue;
            result.marginLevel = i;
            result.marginTap = table.TapAt(tap);
            result.marginAtLowest = voltages.lowest_V - lowLimit_V <= highLimit_V - voltages.highest_V;
            result.marginAt_mi = result.marginAtLowest ? voltages.lowestAt_mi : voltages.highestAt_mi;
            result.marginVoltage_V = result.marginAtLowest ? voltages.lowest_V : voltages.highest_V;
            return result;
        }
    }
    return result;
}

}  // namespace vantrel::feeder
