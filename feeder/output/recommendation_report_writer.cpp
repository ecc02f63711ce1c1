#include "recommendation_report_writer.h"

#include <algorithm>
#include <cstddef>

#include "feeder_number_text.h"
#include "number_text.h"
#include "recommendation_rules.h"
#include "text_table.h"

namespace vantrel::feeder {

namespace {

std::string Volts(double value)
{
    return FixedText(value, 2);
}

std::string LimitsText(const FeederInput &input)
{
    return InputText(input.lowLimit_V) + " V to " + InputText(input.highLimit_V) + " V";
}

void AppendSettings(std::string &out, const FeederInput &input, const Recommendation &recommendation)
{
    const SettingsMargin &best = recommendation.recommended;
    out += "\nRecommended settings\n";
    TextTable table({{"", TextTable::Align::Left}, {"", TextTable::Align::Left}});
    table.AddRow({"R", std::to_string(best.resistance_V) + " V"});
    table.AddRow({"X", std::to_string(best.reactance_V) + " V"});
    table.AddRow({"Set voltage", InputText(best.setVoltage_V) + " V (" +
                                     (recommendation.keptSetVoltage ? "kept; " : "") + "bandwidth " +
                                     InputText(input.regulator.bandwidth_V) + " V as given)"});
    table.AppendTo(out, "  ");
    out += "Searched every whole-volt R and X from -" + std::to_string(DialLimit_V) + " V to +" +
           std::to_string(DialLimit_V) + " V";
    if (recommendation.keptSetVoltage)
        out += " at the regulator's set voltage, " + InputText(recommendation.lowestSetVoltage_V) + " V";
    else
        out += " and every set voltage from " + InputText(recommendation.lowestSetVoltage_V) + " V to " +
               InputText(recommendation.highestSetVoltage_V) + " V in steps of 0.5 V";
    out += ": " + GroupedCount(recommendation.counts.candidates) + " settings, each decided.\n\n";
}

void AppendLevels(std::string &out, const SettingsMargin &best)
{
    using Align = TextTable::Align;
    TextTable table({{"Load level", Align::Left},
                     {"Resting taps", Align::Left},
                     {"Lowest @ mi", Align::Right},
                     {"Highest @ mi", Align::Right},
                     {"In band", Align::Left}});
    for (const RestingLevel &level : best.levels)
        table.AddRow({InputText(level.multiplier), TapsText(level.taps),
                      Volts(level.lowest_V) + " @ " + FixedText(level.lowestAt_mi, 3),
                      Volts(level.highest_V) + " @ " + FixedText(level.highestAt_mi, 3),
                      level.inBand ? "yes" : "no (nearest tap)"});
    table.AppendTo(out, "  ");
    for (const RestingLevel &level : best.levels)
        if (!level.inBand)
            out += "At load level " + InputText(level.multiplier) +
                   " no tap brings the relay voltage into the band; the control stops on the nearest, tap " +
                   TapsText(level.taps) + ".\n";
    out += '\n';
}

// Where the margin binds: "load level 1.25 on tap +12: 126.11 V at 0.000
// mi, above 126 V".
std::string PlaceText(const FeederInput &input, const SettingsMargin &settings)
{
    const bool holds = HoldsEveryVoltage(settings.margin_V);
    const double limit = settings.marginAtLowest ? input.lowLimit_V : input.highLimit_V;
    // Within the limits the lowest point lies above the low limit; beyond
    // them below it, and the other way round for the highest.
    const bool above = settings.marginAtLowest == holds;
    return "load level " + InputText(settings.levels.at(settings.marginLevel).multiplier) + " on tap " +
           TapText(settings.marginTap) + ": " + Volts(settings.marginVoltage_V) + " V at " +
           FixedText(settings.marginAt_mi, 3) + " mi, " + (above ? "above " : "below ") + InputText(limit) +
           " V";
}

// The margin in plain words.
std::string MarginText(const FeederInput &input, const SettingsMargin &settings, bool recommended)
{
    if (HoldsEveryVoltage(settings.margin_V))
        return "every voltage stays at least " + FixedTextAtMost(std::max(settings.margin_V, 0.0), 2) +
               " V inside " + LimitsText(input) +
               " at every load level, wherever the control rests in its band. The voltages come closest to "
               "the "
               "limits at " +
               PlaceText(input, settings) + ".";
    return std::string(recommended ? "no whole-volt settings hold every voltage within "
                                   : "these settings do not hold every voltage within ") +
           LimitsText(input) + " at every load level wherever the control rests in its band. " +
           (recommended ? "The best settings miss" : "They miss") + " by " + Volts(-settings.margin_V) +
           " V, at " + PlaceText(input, settings) + ".";
}

}  // namespace

void AppendRecommendationReport(std::string &out, const FeederInput &input,
                                const Recommendation &recommendation)
{
    const SettingsMargin &best = recommendation.recommended;
    AppendSettings(out, input, recommendation);
    AppendLevels(out, best);
    out += "Margin: " + MarginText(input, best, true) + "\n";
    const SettingsMargin &checked = recommendation.checked;
    out += "Settings the check used (R " + std::to_string(checked.resistance_V) + " V, X " +
           std::to_string(checked.reactance_V) + " V at set voltage " + InputText(checked.setVoltage_V) +
           " V): " + MarginText(input, checked, false) + "\n";
    out +=
        "The search keeps every voltage as far inside the limits as it can, worst load level first; to hold "
        "the voltages higher or lower, give narrower limits.\n";
}

}  // namespace vantrel::feeder
