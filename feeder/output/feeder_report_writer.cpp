/*
 * Composes the readable report of a checked feeder as a list of blocks: lines, gaps, headings and
 * tables. FeederReportBlocks sets the order, from the feeder's facts through its sections, the
 * compensator settings and each load level to the verdict, and AppendFeederReport turns those same
 * blocks into text. Each part before the verdict ends with its own gap, so parts can be moved
 * without minding the spacing. The heading lines, level notes, case cells and settings sentence
 * can also be called on their own, which keeps their wording in one place.
 */
#include "feeder_report_writer.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "choice_names.h"
#include "deciding_text.h"
#include "feeder_number_text.h"
#include "input_fields.h"
#include "level_pairs.h"
#include "regulator_cases.h"
#include "report_blocks.h"
#include "setting_mark.h"
#include "text_table.h"
#include "verdict_text.h"

namespace vantrel::feeder {

namespace {

// Two decimals for voltages, rounded for display only; the limits are not judged on this text, so
// a value just below a limit may show as equal to it.
std::string Volts(double value)
{
    return FixedText(value, 2);
}
// Three decimals, so 3.5 shows as "3.500" and distances line up in a right-aligned column.
std::string Miles(double value)
{
    return FixedText(value, 3);
}
std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

}  // namespace

// The text form of ReportHeadingLines; a heading with no field filled in appends nothing.
void AppendReportHeading(std::string &out, const ReportHeading &heading)
{
    for (const auto &[label, text] : ReportHeadingLines(heading)) out += label + ": " + text + "\n";
}

// Pairs of label and text in a fixed order. An empty field is skipped, so no label stands without
// its text.
std::vector<std::pair<std::string, std::string>> ReportHeadingLines(const ReportHeading &heading)
{
    std::vector<std::pair<std::string, std::string>> lines;
    if (!heading.title.empty())
        lines.emplace_back("Title", heading.title);
    if (!heading.regulator.empty())
        lines.emplace_back("Regulator", heading.regulator);
    if (!heading.preparedBy.empty())
        lines.emplace_back("Prepared by", heading.preparedBy);
    return lines;
}

namespace {

// Opens the report with what the feeder was checked against. Most of it is the input repeated
// through InputText, so a reader can compare it with what was typed; the load centre's distance
// comes from the result.
void AddFeeder(ReportBlocks &blocks, std::string_view name, const FeederInput &input,
               const FeederResult &result)
{
    const RegulatorInput &regulator = input.regulator;
    blocks.push_back(ReportBlock::LineOf("Feeder: " + std::string(name)));
    for (const auto &[label, text] : ReportHeadingLines(input.report))
        blocks.push_back(ReportBlock::LineOf(label + ": " + text));
    blocks.push_back(ReportBlock::GapOf());

    // A level with a power factor of its own shows it beside the level, as in "0.3, 1 (power
    // factor 0.85)"; the others show the bare multiplier.
    std::string levels;
    for (std::size_t i = 0; i < input.loadLevels.size(); ++i) {
        levels += (i > 0 ? ", " : "") + InputText(input.loadLevels[i]);
        if (const std::optional<double> &own = OwnPowerFactor(input, i))
            levels += " (power factor " + InputText(*own) + ")";
    }
    std::string powerFactors;
    for (const double powerFactor : input.powerFactors)
        powerFactors += (powerFactors.empty() ? "" : ", ") + InputText(powerFactor);

    TextTable facts({{"", TextTable::Align::Left}, {"", TextTable::Align::Left}});
    facts.AddRow(
        {"Regulator", std::string(ConnectionName(regulator.connection)) + ", " +
                          std::string(FrequencyNames[static_cast<std::size_t>(regulator.frequency)]) +
                          " Hz; CT primary " + InputText(regulator.ctPrimary_A) + " A; voltage ratio " +
                          InputText(regulator.voltPrimary_V) +
                          " V : " + InputText(regulator.voltSecondary_V) + " V"});
    facts.AddRow({"Control", "set voltage " + InputText(regulator.setVoltage_V) + " V, bandwidth " +
                                 InputText(regulator.bandwidth_V) + " V"});
    // The range is symmetrical about zero: 16 steps read "taps -16 to +16". Only Type B is named,
    // with its formula, because its output is not linear in the tap.
    facts.AddRow(
        {"Tap-changer",
         InputText(regulator.sourceVoltage_V) + " V in; taps " + TapText(-regulator.steps) + " to " +
             TapText(regulator.steps) + " of " + InputText(regulator.stepPercent) + " % each" +
             (regulator.tapLaw == TapLawKind::TypeB ? ", Type B (output = source / (1 - step x tap))" : "")});
    const bool someLoadSpread = SomeLoadSpread(input);
    const std::string model = LoadModelCaption(input.loadModel, input.spreadLumps, someLoadSpread);
    // The plural follows the feeder's list of power factors, not any factor that belongs to a
    // single level. An empty model caption also drops the semicolon before it.
    facts.AddRow({"Loads", (input.powerFactors.size() > 1 ? "power factors " : "power factor ") +
                               powerFactors + " lagging; load levels " + levels +
                               (model.empty() ? "" : "; " + model)});
    facts.AddRow({"Limits", InputText(input.lowLimit_V) + " V to " + InputText(input.highLimit_V) + " V"});
    // The distance is the one the calculation used. The remark depends on the input: with no load
    // centre given, the far end stands in for it.
    facts.AddRow({"Load centre", Miles(result.loadCentre_mi) + " mi from the regulator" +
                                     (input.loadCentre_mi ? "" : " (the far end)")});
    blocks.push_back(ReportBlock::TableOf(std::move(facts)));
    // With a ratio of 7620 V : 120 V, for example, 7620 primary volts read as 120 V throughout the
    // report.
    blocks.push_back(ReportBlock::LineOf(
        "Voltages are on the secondary base (primary volts x " + InputText(regulator.voltSecondary_V) +
        " / " + InputText(regulator.voltPrimary_V) + "); distances are miles from the regulator."));
    blocks.push_back(ReportBlock::GapOf());
}

// A section without a conductor had its r and x typed in directly, so there is no type, size or
// spacing to name. The optional must be tested before it is dereferenced below.
std::string LineText(const SectionInput &section)
{
    if (!section.conductor)
        return "r and x as given";
    const ConductorChoice &conductor = *section.conductor;
    return std::string(ConductorName(conductor.type)) + " " +
           std::string(SizeName(conductor.type, conductor.sizeIndex)) + ", spacings " +
           std::to_string(conductor.spacings_in[0]) + "/" + std::to_string(conductor.spacings_in[1]) + "/" +
           std::to_string(conductor.spacings_in[2]) + " in (step " +
           std::to_string(conductor.spacingStep_in) + " in)";
}

// A load of exactly zero reads "none" whatever its spread says. Any spread other than Uniform is
// described as lying at the far end.
std::string LoadText(const SectionInput &section)
{
    if (section.load_kva == 0)
        return "none";
    return InputText(section.load_kva) +
           (section.load == LoadSpread::Uniform ? " kVA spread evenly" : " kVA at the far end");
}

// One row for each section, numbered from 1 in input order. Lengths are shown as typed, while the
// from and to distances are the ends stored in the result.
void AddSections(ReportBlocks &blocks, const FeederInput &input, const FeederResult &result)
{
    using Align = TextTable::Align;
    TextTable table({{"Section", Align::Right},
                     {"From mi", Align::Right},
                     {"To mi", Align::Right},
                     {"Length mi", Align::Right},
                     {"Line", Align::Left},
                     {"r ohm/mi", Align::Right},
                     {"x ohm/mi", Align::Right},
                     {"Load", Align::Left}});
    for (std::size_t i = 0; i < input.sections.size(); ++i) {
        const SectionInput &section = input.sections[i];
        // Gives an empty cell when the result holds fewer ends than the input has sections,
        // instead of reading past the vector.
        const auto endAt = [&](std::size_t k) {
            return k < result.sectionEnds_mi.size() ? Miles(result.sectionEnds_mi[k]) : std::string();
        };
        // A section begins where the one before it ends: ends at 1.5 and 3.5 mi give rows from
        // 0.000 to 1.500 and from 1.500 to 3.500. The first row has no predecessor, and i - 1
        // would wrap round there.
        table.AddRow({std::to_string(i + 1), i == 0 ? Miles(0) : endAt(i - 1), endAt(i),
                      InputText(section.length_mi), LineText(section),
                      FixedText(static_cast<double>(section.r_ohm_per_mi), 4),
                      FixedText(static_cast<double>(section.x_ohm_per_mi), 4), LoadText(section)});
    }
    blocks.push_back(ReportBlock::TableOf(std::move(table)));
    // Reactance goes with frequency, so 0.6 ohm/mi at 60 Hz becomes 0.5 at 50 Hz. The line depends
    // on the frequency alone; its wording limits it to conductors from the tables.
    if (input.regulator.frequency == LineFrequency::Hz50)
        blocks.push_back(ReportBlock::LineOf(
            "x is at 50 Hz: 5/6 of the table's 60 Hz value for conductors from the tables."));
    blocks.push_back(ReportBlock::GapOf());
}

// Shows the settings calculated for the load centre, then, if the input gave its own, the ones the
// cases really use. The two may differ, which is why both parameters are needed.
void AddSettings(ReportBlocks &blocks, const CompSettings &settings, const SettingsInUse &checked)
{
    const std::string_view resistanceMark = SettingMark(settings.ResistanceAbove, settings.ResistanceBelow);
    const std::string_view reactanceMark = SettingMark(settings.ReactanceAbove, settings.ReactanceBelow);
    blocks.push_back(ReportBlock::HeadingOf("Compensator settings for the load centre"));
    TextTable table(
        {{"", TextTable::Align::Left}, {"", TextTable::Align::Right}, {"", TextTable::Align::Left}});
    // The mark goes straight before the whole number, so a setting held at the top of the dial
    // reads ">24 V", with the unrounded value beside it showing how far beyond it lies.
    table.AddRow({"R", std::string(resistanceMark) + std::to_string(settings.ResistanceSetting) + " V",
                  "(" + Volts(static_cast<double>(settings.Resistance)) + " V before rounding)"});
    table.AddRow({"X", std::string(reactanceMark) + std::to_string(settings.ReactanceSetting) + " V",
                  "(" + Volts(static_cast<double>(settings.Reactance)) + " V before rounding)"});
    blocks.push_back(ReportBlock::TableOf(std::move(table), "  "));
    // The note explains the marks, so it appears only when R or X carries one.
    if (!resistanceMark.empty() || !reactanceMark.empty())
        blocks.push_back(ReportBlock::LineOf(DialLimitNote(), "  "));
    std::string onControl;
    AppendSettingsOnControl(onControl, checked);
    // The sentence ends with a newline for callers that append plain text, but a line block holds
    // none, so the last character is taken off. The test for empty matters: pop_back on an empty
    // string is undefined.
    if (!onControl.empty()) {
        onControl.pop_back();
        blocks.push_back(ReportBlock::LineOf(std::move(onControl)));
    }
    blocks.push_back(ReportBlock::GapOf());
}

}  // namespace

// Appends nothing when the settings were not given, which callers may rely on. The key names come
// from the field table, so the text follows the input format if a key is renamed there.
void AppendSettingsOnControl(std::string &out, const SettingsInUse &checked)
{
    if (checked.given)
        out += "Settings on the control (" + std::string(fields::Regulator.key) + "." +
               std::string(fields::Compensator.key) + "): R " + std::to_string(checked.resistance_V) +
               " V, X " + std::to_string(checked.reactance_V) + " V. Both cases below use these.\n";
}

namespace {

// A voltage with its place in one cell, such as "113.20 @ 3.500".
std::string AtText(double volts, double miles)
{
    return Volts(volts) + " @ " + Miles(miles);
}

// One table with the ideal and the set case as its rows, so they can be compared column by column,
// followed by the notes in sentences.
void AddLevel(ReportBlocks &blocks, const FeederInput &input, const FeederResult &result,
              const LevelResult &level)
{
    blocks.push_back(ReportBlock::HeadingOf("Load level " + PairLabel(result, level)));
    std::vector<TextTable::Column> columns;
    // The headings come from CaseColumns and the cells from CaseCells, joined by position alone,
    // so both must keep the same order.
    for (const CaseColumn &column : CaseColumns)
        columns.push_back({std::string(column.heading),
                           column.alignRight ? TextTable::Align::Right : TextTable::Align::Left});
    TextTable table(std::move(columns));
    for (const auto &cells : {CaseCells("ideal", level.ideal), CaseCells("set", level.set)})
        table.AddRow(std::vector<std::string>(cells.begin(), cells.end()));
    blocks.push_back(ReportBlock::TableOf(std::move(table), "  "));
    // LevelNotes returns a vector by value, which lives until the loop ends, so its strings can be
    // moved out rather than copied.
    for (std::string &note : LevelNotes(input, level))
        blocks.push_back(ReportBlock::LineOf(std::move(note), "  "));
    blocks.push_back(ReportBlock::GapOf());
}

}  // namespace

// Gives the sentences below a level's table: the current and the resting taps for every level,
// preceded by one on the ideal output when it lies outside the taps' range.
std::vector<std::string> LevelNotes(const FeederInput &input, const LevelResult &level)
{
    std::vector<std::string> notes;
    const RegulatorInput &regulator = input.regulator;
    if (level.idealReach != IdealReach::WithinTaps) {
        const bool above = level.idealReach == IdealReach::AboveHighestTap;
        // The end tap on the side the ideal output overshoots: with 16 steps, +16 when it is above
        // and -16 when it is below.
        const int end = above ? regulator.steps : -regulator.steps;
        const double endOutput = TapOutput(regulator, end);
        notes.push_back("The ideal output, " + DecidingText(level.ideal.regulatorOutput_V, endOutput, 2) +
                        " V, lies " + (above ? "above the highest" : "below the lowest") + " tap's, " +
                        Volts(endOutput) + " V (" + TapText(end) + "): no tap reaches it.");
    }
    // `ctShare` is a fraction, so 0.041 shows as 4.1 %; more than 100 % means a current above the
    // CT's primary rating.
    notes.push_back("The regulator carries " + FixedText(level.regulatorCurrent_A, 1) +
                    " A in the set case, " + FixedText(100 * level.ctShare, 1) + " % of its " +
                    InputText(regulator.ctPrimary_A) + " A CT.");
    const RestingLevel &resting = level.resting;
    // Built once because both sentences below end with it. It covers the lowest and highest
    // voltage over all the resting taps, not those of a single tap.
    const std::string voltages = "every voltage from " + Volts(resting.lowest_V) + " V (" +
                                 Miles(resting.lowestAt_mi) + " mi) to " + Volts(resting.highest_V) + " V (" +
                                 Miles(resting.highestAt_mi) + " mi)";
    // Taps 2, 3 and 4 read "taps +2 to +4", a single one "tap +2".
    if (resting.inBand)
        notes.push_back("The control may rest on " + std::string(resting.taps.size() > 1 ? "taps " : "tap ") +
                        TapsText(resting.taps) + ": " + voltages + ".");
    else
        notes.push_back(
            "No tap brings the relay voltage into the band; the control stops on the nearest, tap " +
            TapsText(resting.taps) + ": " + voltages + ".");
    return notes;
}

// The cells must stand in the order of CaseColumns. The array's size catches an extra cell when
// compiling, but a forgotten one would only leave an empty string at the end. A case without a tap
// or an in-band answer shows "-" there.
std::array<std::string, CaseColumnCount> CaseCells(std::string_view caseName, const CaseResult &result)
{
    return {std::string(caseName),
            result.tap ? TapText(*result.tap) : "-",
            Volts(result.regulatorOutput_V),
            Volts(result.relay_V),
            Volts(result.loadCentre_V),
            Volts(result.end_V),
            AtText(result.lowest_V, result.lowestAt_mi),
            AtText(result.highest_V, result.highestAt_mi),
            YesNo(result.withinLimits),
            result.inBand ? YesNo(*result.inBand) : "-"};
}

// Uses the same VerdictLines as the full report, so the verdict printed alone cannot differ from
// the one at the report's end.
void AppendFeederVerdict(std::string &out, const FeederInput &input, const FeederResult &result)
{
    for (const std::string &line : VerdictLines(input, result)) out += line + '\n';
}

// The order of these calls is the order on the page. Blocks keep tables as tables, so the caller
// can lay them out in a form other than plain text.
ReportBlocks FeederReportBlocks(std::string_view name, const FeederInput &input, const FeederResult &result)
{
    ReportBlocks blocks;
    AddFeeder(blocks, name, input, result);
    AddSections(blocks, input, result);
    AddSettings(blocks, result.settings, result.settingsInUse);
    // Levels appear in the result's order; a result without any goes straight from the settings to
    // the verdict.
    for (const LevelResult &level : result.levels) AddLevel(blocks, input, result, level);
    for (std::string &line : VerdictLines(input, result))
        blocks.push_back(ReportBlock::LineOf(std::move(line)));
    return blocks;
}

// Adds no wording of its own, so a change to the report belongs in the functions that build the
// blocks.
void AppendFeederReport(std::string &out, std::string_view name, const FeederInput &input,
                        const FeederResult &result)
{
    AppendBlocks(out, FeederReportBlocks(name, input, result));
}

}  // namespace vantrel::feeder
