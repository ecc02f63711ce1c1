/*
 * Writes the regulator banks' part of the plain-text report: for each bank its load-centre
 * settings, the settings on the control with their margin and, where a search was made, the
 * recommended settings with a table over the load levels. AppendBanksReport loops over the banks
 * and AppendBankReport fixes the order of the parts. The Append helpers add whole lines to the
 * caller's string, while the helpers that return text give fragments to be set in a sentence or a
 * table cell. MarginText words the verdict for both the settings on the control and the
 * recommended ones. Units, buses and levels are indices into the NetworkResult, which must be the
 * one the study was made from.
 */
#include "network_settings_report_writer.h"

#include <algorithm>
#include <cmath>

#include "deciding_text.h"
#include "feeder_number_text.h"
#include "input_fields.h"
#include "network_report_writer.h"
#include "number_text.h"
#include "resting_rules.h"
#include "setting_mark.h"
#include "text_table.h"

namespace vantrel::feeder {

namespace {

std::string Volts(double value)
{
    return FixedText(value, 2);
}

std::string LimitsText(const NetworkResult &result)
{
    return InputText(result.low_V) + " V to " + InputText(result.high_V) + " V";
}

std::string LevelText(const NetworkResult &result, std::size_t level)
{
    return "load level " + InputText(result.levels[level].level);
}

const std::string &UnitName(const NetworkResult &result, std::size_t unit)
{
    return result.controls[unit].name;
}

std::string UnitList(const NetworkResult &result, const RegulatorBank &bank)
{
    std::string text;
    for (std::size_t k = 0; k < bank.units.size(); ++k)
        text += (k ? ", " : "") + UnitName(result, bank.units[k]);
    return text;
}

// The flag picks the dial: true gives the R setting, false the X setting, each with its own pair
// of limit flags.
std::string SettingCell(const CompSettings &settings, bool resistance)
{
    return resistance
               ? SettingText(settings.ResistanceSetting, settings.ResistanceAbove, settings.ResistanceBelow)
               : SettingText(settings.ReactanceSetting, settings.ReactanceAbove, settings.ReactanceBelow);
}

// True when either dial carries a mark, which is what calls for the explaining note under the
// settings.
bool Marked(const CompSettings &settings)
{
    return settings.ResistanceAbove || settings.ResistanceBelow || settings.ReactanceAbove ||
           settings.ReactanceBelow;
}

std::string ImpedanceText(Complex z)
{
    const double imaginary = z.imag();
    // The sign is written apart from the number, so the magnitude is used: -0.77 gives "-
    // j0.7700", where the signed value would give "- j-0.7700".
    return FixedText(z.real(), 4) + (imaginary < 0 ? " - j" : " + j") + FixedText(std::fabs(imaginary), 4);
}

void AppendLoadCentre(std::string &out, const NetworkResult &result, const BankStudy &study)
{
    const RegulatorBank &bank = study.plan.bank;
    // Without a load centre there is nothing to tabulate, so one line shows the entry that would
    // name one, built from the input's own key constants and the bank's name, and the function
    // ends before the dereference below.
    if (!study.loadCentre) {
        out += "  Load-centre settings: none, as the study names no load centre for the bank (\"" +
               std::string(fields::Regulators.key) + "\": {\"" + bank.name + "\": {\"" +
               std::string(fields::BankLoadCentre.key) + "\": BUS}})\n";
        return;
    }
    const BankLoadCentre &centre = *study.loadCentre;
    out += "  Load centre " + result.buses[centre.bus].name + ", at " + LevelText(result, centre.level) +
           " with the bank's units on tap 0 and every other control at its set state\n";
    TextTable table({{"Unit", TextTable::Align::Left},
                     {"Phases", TextTable::Align::Left},
                     {"Z_eq ohm", TextTable::Align::Left},
                     {"R V", TextTable::Align::Right},
                     {"X V", TextTable::Align::Right},
                     {"R", TextTable::Align::Right},
                     {"X", TextTable::Align::Right}});
    // Collected over all the units and the shared mean, so that the note on the marks is printed
    // once at the end however many settings carry one.
    bool marked = false;
    for (const UnitLoadCentre &unit : centre.units) {
        table.AddRow({UnitName(result, unit.unit), result.controls[unit.unit].phases,
                      ImpedanceText(unit.impedance_ohm), Volts(static_cast<double>(unit.settings.Resistance)),
                      Volts(static_cast<double>(unit.settings.Reactance)), SettingCell(unit.settings, true),
                      SettingCell(unit.settings, false)});
        marked = marked || Marked(unit.settings);
    }
    table.AppendTo(out, "    ");
    // The mean exists only for units that share their settings; otherwise the table above is
    // already the answer.
    if (centre.shared) {
        const CompSettings &shared = *centre.shared;
        // Both the dial setting and the volts before rounding are shown, so the reader can see how
        // far rounding, or the end of the dial, moved it.
        out += "  Load-centre settings (the units' mean): R " + SettingCell(shared, true) + " (" +
               Volts(static_cast<double>(shared.Resistance)) + " V before rounding), X " +
               SettingCell(shared, false) + " (" + Volts(static_cast<double>(shared.Reactance)) +
               " V before rounding)\n";
        marked = marked || Marked(shared);
    } else {
        out += "  Load-centre settings: each unit its own, as above\n";
    }
    if (marked)
        out += "  " + DialLimitNote() + "\n";
}

// Compares whole UnitSettings, so a difference in the bandwidth alone is enough to make the
// settings count as different. An empty list counts as the same.
bool SameForEvery(const std::vector<UnitSettings> &settings)
{
    return std::all_of(settings.begin(), settings.end(),
                       [&](const UnitSettings &unit) { return unit == settings.front(); });
}

// Writes one line when all units have equal settings and a table with a row per unit otherwise.
// The list must hold at least one unit, as an empty one takes the one-line branch and front() is
// read there.
void AppendSettings(std::string &out, const NetworkResult &result, const RegulatorBank &bank,
                    const std::vector<UnitSettings> &settings, std::string_view title, bool wholeVolts)
{
    // With wholeVolts the R and X lose any fraction, 2.5 becoming 2, so it may be set only for
    // settings from the whole-volt search. Settings on the control can have fractions and go
    // through InputText.
    const auto number = [wholeVolts](double value) {
        return wholeVolts ? FormatInteger(static_cast<std::int64_t>(value)) : InputText(value);
    };
    if (SameForEvery(settings)) {
        const UnitSettings &unit = settings.front();
        out += "  " + std::string(title) + ": R " + number(unit.resistance_V) + " V, X " +
               number(unit.reactance_V) + " V, set voltage " + InputText(unit.setVoltage_V) +
               " V, bandwidth " + InputText(unit.bandwidth_V) + " V" +
               (settings.size() > 1 ? ", on every unit" : "") + "\n";
        return;
    }
    out += "  " + std::string(title) + "\n";
    TextTable table({{"Unit", TextTable::Align::Left},
                     {"R V", TextTable::Align::Right},
                     {"X V", TextTable::Align::Right},
                     {"Set V", TextTable::Align::Right},
                     {"Band V", TextTable::Align::Right}});
    // Row k takes its name from bank.units[k], so the settings must be in the order of the bank's
    // units.
    for (std::size_t k = 0; k < settings.size(); ++k)
        table.AddRow({UnitName(result, bank.units[k]), number(settings[k].resistance_V),
                      number(settings[k].reactance_V), InputText(settings[k].setVoltage_V),
                      InputText(settings[k].bandwidth_V)});
    table.AppendTo(out, "    ");
}

// Where the margin binds: "at load level 1, 115.39 V at 611 at 611.3 (reg3 at +9)", or
// "... at 611.3 (the set state)".
std::string BindingText(const NetworkResult &result, const BankAssessment &assessment, bool deciding)
{
    // marginAt and marginLevel must both be set; MarginText has tested both before it comes here.
    const CheckedVoltage &at = *assessment.marginAt;
    // The margin binds at one end only: marginAtLowest means the lowest voltage against the low
    // limit, otherwise it is the highest against the high one.
    const double limit = assessment.marginAtLowest ? result.low_V : result.high_V;
    return "at " + LevelText(result, *assessment.marginLevel) + ", " +
           (deciding ? DecidingText(at.v120, limit, 2) : Volts(at.v120)) + " V at " +
           CheckedPlaceText(result, at) + (at.setting.moved ? "" : " (the set state)");
}

// The levels that leave a unit out of band or do not settle, in a sentence each.
void AppendLevelNotes(std::string &out, const NetworkResult &result, const RegulatorBank &bank,
                      const BankAssessment &assessment)
{
    for (std::size_t i = 0; i < assessment.levels.size(); ++i) {
        const BankLevel &level = assessment.levels[i];
        // A level that did not settle gets its own sentence, and its units are skipped, as being
        // in or out of band means nothing there.
        if (!level.settled) {
            out += "  At " + LevelText(result, i) +
                   " the controls find no set state, or reach taps whose voltages do not settle.\n";
            continue;
        }
        std::string outOfBand;
        for (std::size_t k = 0; k < level.units.size(); ++k)
            if (!level.units[k].inBand)
                outOfBand += (outOfBand.empty() ? "" : ", ") + UnitName(result, bank.units[k]);
        if (!outOfBand.empty())
            out += "  At " + LevelText(result, i) + " " + outOfBand +
                   (outOfBand.find(',') == std::string::npos
                        ? " rests nowhere in its band (it stays on its set tap, "
                          "the nearest).\n"
                        : " rest nowhere in their bands (each stays on its set "
                          "tap, the nearest).\n");
    }
}

// `recommended`: the search's best, searched every combination (`whole`)
// or unit by unit; else settings looked at as they are.
std::string MarginText(const NetworkResult &result, const RegulatorBank &bank,
                       const BankAssessment &assessment, bool recommended, bool whole = true)
{
    const std::string resting = bank.units.size() == 1 ? "wherever its control rests in its band"
                                                       : "wherever the bank's units rest in their bands";
    // The order of the tests matters. No marginLevel means nothing was checked in the zone; a
    // marginLevel without marginAt means that level found no set state; only past both can
    // BindingText read the two.
    if (!assessment.marginLevel)
        return "nothing is checked in the bank's zone (it feeds no " +
               std::string(result.nodeVoltages ? "nodes" : "loads") + ").";
    if (!assessment.marginAt)
        return std::string(recommended ? "no whole-volt settings find a set state at every load level"
                                       : "these settings find no set state") +
               " (at " + LevelText(result, *assessment.marginLevel) + ").";
    if (HoldsEveryVoltage(assessment.margin_V))
        return "every voltage checked in the bank's zone stays at least " +
               FixedTextAtMost(std::max(assessment.margin_V, 0.0), 2) + " V inside " + LimitsText(result) +
               " at every load level, " + resting + "; nearest a limit " +
               BindingText(result, assessment, false) + ".";
    const double limit = assessment.marginAtLowest ? result.low_V : result.high_V;
    // Only a search of every combination can say that no whole-volt settings hold. A search unit
    // by unit may have passed over better ones, so it speaks only of the best it found.
    const std::string opening = !recommended ? "these settings do not hold"
                                : whole      ? "no whole-volt settings hold"
                                             : "the best settings found unit by unit do not hold";
    return opening + " every voltage in the bank's zone within " + LimitsText(result) + " " + resting + ". " +
           (recommended && whole ? "The best settings miss" : "They miss") + " by " +
           DecidingText(-assessment.margin_V, 0, 2) + " V, " + BindingText(result, assessment, true) + ", " +
           (assessment.marginAtLowest ? "below " : "above ") + InputText(limit) + " V.";
}

// Gives one row per unit and load level, or a single row for a level that did not settle.
void AppendLevels(std::string &out, const NetworkResult &result, const RegulatorBank &bank,
                  const BankAssessment &assessment)
{
    TextTable table({{"Level", TextTable::Align::Left},
                     {"Unit", TextTable::Align::Left},
                     {"Set tap", TextTable::Align::Right},
                     {"Relay V", TextTable::Align::Right},
                     {"In band", TextTable::Align::Left},
                     {"Resting taps", TextTable::Align::Left},
                     {"Lowest V", TextTable::Align::Right},
                     {"at", TextTable::Align::Left},
                     {"Highest V", TextTable::Align::Right},
                     {"at", TextTable::Align::Left}});
    for (std::size_t i = 0; i < assessment.levels.size(); ++i) {
        const BankLevel &level = assessment.levels[i];
        if (!level.settled) {
            // The row stops at its fifth cell, so the message stands in the "In band" column and
            // the columns after it are left out.
            table.AddRow({InputText(result.levels[i].level), "", "", "", "no set state"});
            continue;
        }
        for (std::size_t k = 0; k < level.units.size(); ++k) {
            const UnitRest &unit = level.units[k];
            std::string resting = "none (out of band)";
            // Only the low end is tested, so the high end must be set whenever the low one is.
            // Equal ends are shown as one tap, ends 2 and 4 as a range.
            if (unit.restingLow)
                resting = *unit.restingLow == *unit.restingHigh
                              ? TapText(*unit.restingLow)
                              : TapText(*unit.restingLow) + " to " + TapText(*unit.restingHigh);
            else if (result.fixedControls)
                resting = "-";
            // The level stands on its first unit's row only, which makes the units of one level
            // read as a group.
            table.AddRow({k == 0 ? InputText(result.levels[i].level) : "", UnitName(result, bank.units[k]),
                          TapText(unit.setTap), Volts(unit.relay_V), unit.inBand ? "yes" : "no", resting,
                          unit.lowest ? Volts(unit.lowest->v120) : "-",
                          unit.lowest ? CheckedPlaceText(result, *unit.lowest) : "",
                          unit.highest ? Volts(unit.highest->v120) : "-",
                          unit.highest ? CheckedPlaceText(result, *unit.highest) : ""});
        }
    }
    table.AppendTo(out, "    ");
}

// study.recommendation must be set, which AppendBankReport tests before calling.
void AppendRecommendation(std::string &out, const NetworkResult &result, const BankStudy &study)
{
    const RegulatorBank &bank = study.plan.bank;
    const BankRecommendation &recommendation = *study.recommendation;
    const BankAssessment &best = recommendation.recommended;
    out += "\n";
    AppendSettings(out, result, bank, best.settings, "Recommended settings", true);
    // The phrase is built first because both kinds of search put it in the middle of their
    // sentence.
    std::string searched = "every whole-volt R and X from -" + std::to_string(DialLimit_V) + " V to +" +
                           std::to_string(DialLimit_V) + " V";
    if (recommendation.keptSetVoltage)
        searched += " at the units' own set voltages";
    else
        searched += " and every set voltage from " + InputText(recommendation.lowestSetVoltage_V) + " V to " +
                    InputText(recommendation.highestSetVoltage_V) + " V in steps of 0.5 V";
    const std::string counted = GroupedCount(recommendation.candidates) + " settings, each decided, with " +
                                GroupedCount(recommendation.solutions) + " power-flow solutions";
    if (recommendation.unitByUnit)
        out += "  Searched unit by unit: each unit over " + searched +
               ", the others at their best so far, in turn until a round changed none (" +
               std::to_string(recommendation.rounds) + (recommendation.rounds == 1 ? " round" : " rounds") +
               "): " + counted +
               ". That is not a search of every combination of the units' settings, which each unit's own "
               "would make too many.\n";
    else
        out += "  Searched " + searched + ", the units alike: " + counted + ".\n";
    if (recommendation.upstreamChanged)
        out += "  The banks searched before this one carry their recommended settings here.\n";
    AppendLevels(out, result, bank, best);
    AppendLevelNotes(out, result, bank, best);
    // Passing !unitByUnit as `whole` keeps the verdict from claiming more than the search covered.
    out += "  Margin: " + MarginText(result, bank, best, true, !recommendation.unitByUnit) + "\n";
    // The settings on the control are judged again under the conditions of the search, so this
    // margin compares directly with the one above. It can differ from the bank's first margin when
    // earlier banks have changed.
    const BankAssessment &onControl = recommendation.onControl;
    out += "  Settings on the control" +
           std::string(recommendation.upstreamChanged
                           ? ", with the banks before it at their recommended settings"
                           : "") +
           ": " + MarginText(result, bank, onControl, false) + "\n";
}

}  // namespace

void AppendBankReport(std::string &out, const NetworkResult &result, const BankStudy &study)
{
    const RegulatorBank &bank = study.plan.bank;
    std::string how;
    // A single unit is tested first, as sharing has no meaning for it. Phase pairs come before the
    // last case because they are a reason of their own for separate settings, whatever the study
    // asks.
    if (bank.units.size() == 1)
        how = "one unit";
    else if (!bank.perUnitSettings)
        how = "the units share their settings";
    else if (bank.phasePairs)
        how = "each unit its own settings, as each measures its own phase pair";
    else
        how = "each unit its own settings, as the study asks";
    out += "Bank " + bank.name + " (" + UnitList(result, bank) + "): " + how + "\n";
    AppendLoadCentre(out, result, study);
    AppendSettings(out, result, bank, study.checked.settings, "Settings on the control", false);
    const BankOptions &options = study.plan.options;
    // Lists the keys the study set itself, in the order R, X, set voltage, bandwidth, so the
    // reader knows which of the settings just printed did not come from the script.
    std::vector<std::string_view> overridden;
    if (options.resistance_V)
        overridden.push_back(fields::Resistance.key);
    if (options.reactance_V)
        overridden.push_back(fields::Reactance.key);
    if (options.setVoltage_V)
        overridden.push_back(fields::SetVoltage.key);
    if (options.bandwidth_V)
        overridden.push_back(fields::Bandwidth.key);
    if (!overridden.empty()) {
        std::string names;
        for (std::size_t k = 0; k < overridden.size(); ++k)
            names += std::string(k == 0                       ? ""
                                 : k + 1 == overridden.size() ? " and "
                                                              : ", ") +
                     std::string(overridden[k]);
        out += "  (" + names + " as the study gives " + (overridden.size() == 1 ? "it" : "them") +
               ", in place of the script's; the check above used them too)\n";
    }
    // The settings on the control get the notes but not the table over the levels, which is
    // written for recommended settings only.
    AppendLevelNotes(out, result, bank, study.checked);
    out += "  Margin: " + MarginText(result, bank, study.checked, false) + "\n";
    if (study.recommendation)
        AppendRecommendation(out, result, study);
}

void AppendBanksReport(std::string &out, const NetworkResult &result, const NetworkSettings &settings)
{
    // Without banks not even the heading is written, so the rest of the report is left as it was.
    if (settings.banks.empty())
        return;
    out += "\nRegulator banks\n";
    for (const BankStudy &study : settings.banks) {
        out += "\n";
        AppendBankReport(out, result, study);
    }
}

}  // namespace vantrel::feeder
