/*
 * Turns a finished recommendation into report blocks: the settings and what was searched, a table
 * of resting taps, the margin of the recommended settings, then the margin of the settings the
 * check used. RecommendationReportBlocks fixes that order, and the appended text is those same
 * blocks written out. Both margins run through MarginText, which picks the holding or the missing
 * wording and leaves the place to PlaceText. Whether load levels also name a power factor is
 * derived from the input alone, so the table and the sentences agree.
 */
#include "recommendation_report_writer.h"

#include <algorithm>
#include <cstddef>

#include "deciding_text.h"
#include "feeder_number_text.h"
#include "level_pairs.h"
#include "number_text.h"
#include "recommendation_rules.h"
#include "text_table.h"

namespace vantrel::feeder {

namespace {

// For table cells, where two decimals are enough. The margin sentences use DecidingText instead,
// because 125.996 shown with two decimals could read as the limit itself.
std::string Volts(double value)
{
    return FixedText(value, 2);
}

std::string LimitsText(const FeederInput &input)
{
    return InputText(input.lowLimit_V) + " V to " + InputText(input.highLimit_V) + " V";
}

void AddSettings(ReportBlocks &blocks, const FeederInput &input, const Recommendation &recommendation)
{
    blocks.push_back(ReportBlock::GapOf());
    blocks.push_back(ReportBlock::HeadingOf("Recommended settings"));
    blocks.push_back(ReportBlock::TableOf(RecommendedSettingsTable(input, recommendation), "  "));
    // R and X share one bound, printed with both signs, so the sentence follows DialLimit_V when
    // it changes.
    std::string searched = "Searched every whole-volt R and X from -" + std::to_string(DialLimit_V) +
                           " V to +" + std::to_string(DialLimit_V) + " V";
    // With a kept set voltage the lowest one searched is the regulator's own, so it alone is
    // printed. The 0.5 V step below is plain text and has to be kept equal to the step of the
    // search.
    if (recommendation.keptSetVoltage)
        searched += " at the regulator's set voltage, " + InputText(recommendation.lowestSetVoltage_V) + " V";
    else
        searched += " and every set voltage from " + InputText(recommendation.lowestSetVoltage_V) + " V to " +
                    InputText(recommendation.highestSetVoltage_V) + " V in steps of 0.5 V";
    blocks.push_back(ReportBlock::LineOf(searched + ": " + GroupedCount(recommendation.counts.candidates) +
                                         " settings, each decided."));
    blocks.push_back(ReportBlock::GapOf());
}

// A pair as the texts name it, as PairName does for the check.
std::string PairName(const RestingLevel &level, bool namesPowerFactors)
{
    return "load level " + InputText(level.multiplier) +
           (namesPowerFactors ? ", power factor " + InputText(level.powerFactor) : "");
}

// Headings and cells are built separately and must stay in the same order. The power factor goes
// second in both or in neither; AddRow fits a row to the column count without complaint, so a cell
// added on one side only would shift the rest under the wrong headings.
void AddLevels(ReportBlocks &blocks, const SettingsMargin &best, bool namesPowerFactors)
{
    using Align = TextTable::Align;
    std::vector<TextTable::Column> columns = {{"Load level", Align::Left}};
    if (namesPowerFactors)
        columns.push_back({"Power factor", Align::Left});
    // Each column is taken by value so that it can be moved into the list; the cells below are
    // copied for the same reason, as the elements of a braced list are const.
    for (TextTable::Column column : std::vector<TextTable::Column>{{"Resting taps", Align::Left},
                                                                   {"Lowest @ mi", Align::Right},
                                                                   {"Highest @ mi", Align::Right},
                                                                   {"In band", Align::Left}})
        columns.push_back(std::move(column));
    TextTable table(std::move(columns));
    for (const RestingLevel &level : best.levels) {
        std::vector<std::string> row = {InputText(level.multiplier)};
        if (namesPowerFactors)
            row.push_back(InputText(level.powerFactor));
        for (std::string cell : {TapsText(level.taps), Volts(level.lowest_V) + " @ " + FixedText(level.lowestAt_mi, 3),
                                 Volts(level.highest_V) + " @ " + FixedText(level.highestAt_mi, 3),
                                 std::string(level.inBand ? "yes" : "no (nearest tap)")})
            row.push_back(std::move(cell));
        table.AddRow(std::move(row));
    }
    blocks.push_back(ReportBlock::TableOf(std::move(table), "  "));
    // The table only marks such a level "no (nearest tap)"; the sentences below it say what that
    // means. With a power factor the name is closed by a comma: "At load level 1, power factor
    // 0.8, no tap brings ...".
    for (const RestingLevel &level : best.levels)
        if (!level.inBand) {
            std::string name = PairName(level, namesPowerFactors);
            blocks.push_back(ReportBlock::LineOf(
                "At " + name + (namesPowerFactors ? "," : "") +
                " no tap brings the relay voltage into the band; the control stops on the nearest, tap " +
                TapsText(level.taps) + "."));
        }
    blocks.push_back(ReportBlock::GapOf());
}

// Where the margin binds: "load level 1.25 on tap +12: 126.11 V at 0.000
// mi, above 126 V", the voltage in the digits that put it on its side of
// the limit ("125.996 V ..., below 126 V"; "126.00 V ..., on 126 V" when it
// is the limit itself).
std::string PlaceText(const FeederInput &input, const SettingsMargin &settings, bool namesPowerFactors)
{
    // The margin binds at one limit only, and both the comparison and the printed limit use that
    // one.
    const double limit = settings.marginAtLowest ? input.lowLimit_V : input.highLimit_V;
    const double voltage = settings.marginVoltage_V;
    // Compares the unrounded values, so "on" appears only when the two are exactly equal.
    // DecidingText gets the same pair, which keeps the digits and the word in step: 113.998
    // against 114 is "below".
    const std::string side = voltage == limit ? "on " : voltage > limit ? "above " : "below ";
    // The at() throws std::out_of_range when marginLevel is no index into levels, so settings
    // without levels must not get here.
    return PairName(settings.levels.at(settings.marginLevel), namesPowerFactors) +
           (namesPowerFactors ? "," : "") + " on tap " + TapText(settings.marginTap) + ": " +
           DecidingText(voltage, limit, 2) + " V at " + FixedText(settings.marginAt_mi, 3) + " mi, " + side +
           InputText(limit) + " V";
}

// The margin in plain words.
std::string MarginText(const FeederInput &input, const SettingsMargin &settings, bool recommended,
                       bool namesPowerFactors)
{
    const std::string every = namesPowerFactors ? "every load level and power factor" : "every load level";
    // The margin is rounded down, 0.628 to "0.62", because "at least" must stay true. The clamp at
    // 0 keeps a minus sign out of the sentence should HoldsEveryVoltage accept a margin slightly
    // below zero.
    if (HoldsEveryVoltage(settings.margin_V))
        return "every voltage stays at least " + FixedTextAtMost(std::max(settings.margin_V, 0.0), 2) +
               " V inside " + LimitsText(input) + " at " + every +
               ", wherever the control rests in its band. The voltages come closest to the limits at " +
               PlaceText(input, settings, namesPowerFactors) + ".";
    // A missed margin is negative and is turned round to read as a distance: -0.11 gives "miss by
    // 0.11 V". Comparing it with 0 keeps a tiny miss from being printed as none.
    return std::string(recommended ? "no whole-volt settings hold every voltage within "
                                   : "these settings do not hold every voltage within ") +
           LimitsText(input) + " at " + every + " wherever the control rests in its band. " +
           (recommended ? "The best settings miss" : "They miss") + " by " +
           DecidingText(-settings.margin_V, 0, 2) + " V, at " + PlaceText(input, settings, namesPowerFactors) +
           ".";
}

}  // namespace

// Both headings are empty, so the table is written without a heading line. The bandwidth comes
// from the input and not from the recommendation, hence "as given".
TextTable RecommendedSettingsTable(const FeederInput &input, const Recommendation &recommendation)
{
    const SettingsMargin &best = recommendation.recommended;
    TextTable table({{"", TextTable::Align::Left}, {"", TextTable::Align::Left}});
    table.AddRow({"R", std::to_string(best.resistance_V) + " V"});
    table.AddRow({"X", std::to_string(best.reactance_V) + " V"});
    table.AddRow({"Set voltage", InputText(best.setVoltage_V) + " V (" +
                                     (recommendation.keptSetVoltage ? "kept; " : "") + "bandwidth " +
                                     InputText(input.regulator.bandwidth_V) + " V as given)"});
    return table;
}

std::string RecommendedMarginText(const FeederInput &input, const Recommendation &recommendation)
{
    return "Margin: " + MarginText(input, recommendation.recommended, true, PairsNamePowerFactors(input));
}

ReportBlocks RecommendationReportBlocks(const FeederInput &input, const Recommendation &recommendation)
{
    ReportBlocks blocks;
    const SettingsMargin &best = recommendation.recommended;
    const bool namesPowerFactors = PairsNamePowerFactors(input);
    AddSettings(blocks, input, recommendation);
    AddLevels(blocks, best, namesPowerFactors);
    blocks.push_back(ReportBlock::LineOf(RecommendedMarginText(input, recommendation)));
    // The checked settings get a sentence but no table. Passing false selects "these settings do
    // not hold", since the claim that no whole-volt settings do belongs to the search's best
    // alone.
    const SettingsMargin &checked = recommendation.checked;
    blocks.push_back(ReportBlock::LineOf(
        "Settings the check used (R " + std::to_string(checked.resistance_V) + " V, X " +
        std::to_string(checked.reactance_V) + " V at set voltage " + InputText(checked.setVoltage_V) +
        " V): " + MarginText(input, checked, false, namesPowerFactors)));
    // Fixed wording for the order in which the search ranks settings; it has to change along with
    // that ranking.
    blocks.push_back(ReportBlock::LineOf(
        "The search keeps the worst load level's voltages as far inside the limits as it can (to a tenth of "
        "a "
        "volt), then the settings nearest the load centre's; to hold the voltages higher or lower, give "
        "narrower limits."));
    return blocks;
}

void AppendRecommendationReport(std::string &out, const FeederInput &input,
                                const Recommendation &recommendation)
{
    AppendBlocks(out, RecommendationReportBlocks(input, recommendation));
}

}  // namespace vantrel::feeder
