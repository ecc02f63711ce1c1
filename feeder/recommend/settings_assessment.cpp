/*
 * Works out one choice of settings level by level. A callback turns a tap into its relay voltage,
 * RestOnTaps finds the taps the control may rest on and fills in the level's margin, and the
 * smallest margin over the levels becomes that of the settings. The table is reached through
 * callbacks, so RestOnTaps decides which taps are looked up.
 */
#include "settings_assessment.h"

#include "recommendation_rules.h"

namespace vantrel::feeder {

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
    // Taps run from -steps to +steps but table rows from 0, which needs an odd tap count: with 33
    // taps steps is 16, so tap -16 is row 0 and tap +5 is row 21.
    const int steps = static_cast<int>(table.TapCount() / 2);

    for (std::size_t i = 0; i < table.LevelCount(); ++i) {
        RestingLevel level;
        level.level = table.Pair(i).level;
        level.multiplier = table.Pair(i).multiplier;
        level.powerFactor = table.Pair(i).powerFactor;
        const auto index = [steps](int tap) { return static_cast<std::size_t>(tap + steps); };
        RestOnTaps(
            level, -steps, steps, setVoltage_V, tolerance_V, lowLimit_V, highLimit_V,
            [&](int tap) {
                const TapRow &row = table.Row(i, index(tap));
                return RelayVoltage(row.output_V, CompensatorDrop(settings, table.Currents()[row.current]));
            },
            [&](int tap) -> const TapVoltages & { return table.Voltages(i, index(tap)); });
        result.everyLevelInBand = result.everyLevelInBand && level.inBand;
        if (profiles) {
            level.lowTapProfile = table.Profile(i, index(level.tapLow));
            level.highTapProfile = table.Profile(i, index(level.tapHigh));
        }
        // Strictly less: the first pair in input order keeps a tie, and
        // within it the lowest tap whose margin it is (RestOnTaps).
        if (i == 0 || level.margin_V < result.margin_V) {
            result.margin_V = level.margin_V;
            result.marginLevel = i;
            result.marginTap = level.marginTap;
            result.marginAtLowest = level.marginAtLowest;
            result.marginAt_mi = level.marginAt_mi;
            result.marginVoltage_V = level.marginVoltage_V;
        }
        // Moved only now, because the margin fields above are still read from it.
        result.levels.push_back(std::move(level));
    }
    return result;
}

}  // namespace vantrel::feeder
