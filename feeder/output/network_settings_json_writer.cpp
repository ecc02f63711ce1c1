/*
 * Turns the study of each regulator bank into one element of a JSON array, appending straight to
 * the caller's string. AppendBanksJson walks the banks and hands each piece to a helper that
 * writes a bare value, a key with its value, or a run of fields without braces. The helpers add no
 * comma before or after what they write, so the calling code places separators and braces. The
 * study refers to units, buses and load levels by index, so the NetworkResult passed in must be
 * the one the study was made from.
 */
#include "network_settings_json_writer.h"

#include <algorithm>
#include <cmath>

#include "json_members.h"
#include "network_json_writer.h"
#include "setting_mark.h"
#include "text_escaping.h"

namespace vantrel::feeder {

namespace {

using json::Boolean;
using json::Key;
using json::OptionalWhole;
using json::Text;
using json::Whole;

void Value(std::string &out, double value)
{
    // JSON has no token for infinity or NaN, and one written out would make the whole document
    // unreadable to a parser.
    if (std::isfinite(value))
        AppendJsonNumber(out, value);
    else
        out += "null";
}

void Number(std::string &out, std::string_view key, double value)
{
    Key(out, key);
    Value(out, value);
}

// The index goes unchecked into result.controls, and the reference returned lives only as long as
// the result does.
const std::string &UnitName(const NetworkResult &result, std::size_t unit)
{
    return result.controls[unit].name;
}

// The optional is handed on as it is, so the form of an absent voltage is decided in
// AppendCheckedJson alone.
void Checked(std::string &out, const NetworkResult &result, std::string_view key,
             const std::optional<CheckedVoltage> &voltage)
{
    Key(out, key);
    AppendCheckedJson(out, result, voltage);
}

// The keys of a feeder's "settings" (feeder_json_writer.h).
void LoadCentreSettings(std::string &out, const CompSettings &settings)
{
    Number(out, "resistance_volts", static_cast<double>(settings.Resistance));
    out += ',';
    Number(out, "reactance_volts", static_cast<double>(settings.Reactance));
    out += ',';
    Whole(out, "resistance_setting", settings.ResistanceSetting);
    out += ',';
    Whole(out, "reactance_setting", settings.ReactanceSetting);
    out += ',';
    // The marks have keys of their own so that the settings above stay plain JSON numbers; the
    // text report joins number and mark in one cell.
    Text(out, "resistance_mark", SettingMark(settings.ResistanceAbove, settings.ResistanceBelow));
    out += ',';
    Text(out, "reactance_mark", SettingMark(settings.ReactanceAbove, settings.ReactanceBelow));
}

// Entry k of the settings belongs to unit k of the bank, so the list must not be longer than
// bank.units. An empty list gives [].
void Settings(std::string &out, const NetworkResult &result, const RegulatorBank &bank,
              const std::vector<UnitSettings> &settings)
{
    out += '[';
    for (std::size_t k = 0; k < settings.size(); ++k) {
        // The comma goes in front of every element but the first, so two units give [{..},{..}]
        // with none trailing.
        out += k ? ",{" : "{";
        Text(out, "unit", UnitName(result, bank.units[k]));
        out += ',';
        Number(out, "resistance", settings[k].resistance_V);
        out += ',';
        Number(out, "reactance", settings[k].reactance_V);
        out += ',';
        Number(out, "set_voltage", settings[k].setVoltage_V);
        out += ',';
        Number(out, "bandwidth", settings[k].bandwidth_V);
        out += '}';
    }
    out += ']';
}

// The fields of one assessment, without braces.
void Assessment(std::string &out, const NetworkResult &result, const RegulatorBank &bank,
                const BankAssessment &assessment)
{
    Key(out, "settings");
    Settings(out, result, bank, assessment.settings);
    out += ',';
    Number(out, "margin", assessment.margin_V);
    out += ',';
    Boolean(out, "every_level_in_band", assessment.everyLevelInBand);
    out += ',';
    Key(out, "margin_level");
    // marginLevel is an index, but the load level itself is written: with levels 0.25, 0.5 and 1,
    // index 2 comes out as 1.
    if (assessment.marginLevel)
        AppendJsonNumber(out, result.levels[*assessment.marginLevel].level);
    else
        out += "null";
    out += ',';
    Checked(out, result, "margin_at", assessment.marginAt);
    out += ",\"levels\":[";
    // assessment.levels runs parallel to result.levels: the same i must mean the same load level
    // in both, as the value of the level is read from the result.
    for (std::size_t i = 0; i < assessment.levels.size(); ++i) {
        const BankLevel &level = assessment.levels[i];
        out += i ? ",{" : "{";
        Number(out, "level", result.levels[i].level);
        out += ',';
        Boolean(out, "settled", level.settled);
        out += ',';
        Boolean(out, "in_band", level.inBand);
        out += ',';
        Number(out, "margin", level.margin_V);
        out += ',';
        Checked(out, result, "lowest", level.lowest);
        out += ',';
        Checked(out, result, "highest", level.highest);
        out += ",\"units\":[";
        for (std::size_t k = 0; k < level.units.size(); ++k) {
            const UnitRest &unit = level.units[k];
            out += k ? ",{" : "{";
            Text(out, "unit", UnitName(result, bank.units[k]));
            out += ',';
            Whole(out, "set_tap", unit.setTap);
            out += ',';
            Number(out, "relay", unit.relay_V);
            out += ',';
            Boolean(out, "in_band", unit.inBand);
            out += ',';
            // The two ends of the resting range are set or absent together.
            OptionalWhole(out, "resting_low", unit.restingLow);
            out += ',';
            OptionalWhole(out, "resting_high", unit.restingHigh);
            out += ',';
            Checked(out, result, "lowest", unit.lowest);
            out += ',';
            Checked(out, result, "highest", unit.highest);
            out += '}';
        }
        out += "]}";
    }
    out += ']';
}

void Recommendation(std::string &out, const NetworkResult &result, const RegulatorBank &bank,
                    const BankRecommendation &recommendation)
{
    // The list must hold at least one unit, as front() is read below for the settings that are
    // shared.
    const std::vector<UnitSettings> &best = recommendation.recommended.settings;
    out += '{';
    const bool shared = !bank.perUnitSettings;
    Key(out, "resistance_setting");
    // The cast drops any fraction, which loses nothing as the search tries whole volts only; 3.0
    // is written as 3.
    out += shared ? std::to_string(static_cast<long long>(best.front().resistance_V)) : "null";
    out += ',';
    Key(out, "reactance_setting");
    out += shared ? std::to_string(static_cast<long long>(best.front().reactance_V)) : "null";
    out += ',';
    Key(out, "set_voltage");
    // The comparison is exact. Units at 121.5, 121.5 and 122 have no single set voltage, so the
    // key gets null and the reader must take the values from "settings".
    const bool oneSetVoltage = std::all_of(best.begin(), best.end(), [&](const UnitSettings &unit) {
        return unit.setVoltage_V == best.front().setVoltage_V;
    });
    if (shared && oneSetVoltage)
        AppendJsonNumber(out, best.front().setVoltage_V);
    else
        out += "null";
    out += ',';
    Boolean(out, "unit_by_unit", recommendation.unitByUnit);
    out += ',';
    Whole(out, "rounds", recommendation.rounds);
    out += ',';
    Boolean(out, "kept_set_voltage", recommendation.keptSetVoltage);
    // This pair is the lowest and highest set voltage of the search, not a list of those tried.
    out += ",\"set_voltages\":[";
    AppendJsonNumber(out, recommendation.lowestSetVoltage_V);
    out += ',';
    AppendJsonNumber(out, recommendation.highestSetVoltage_V);
    out += "],";
    Whole(out, "candidates", static_cast<long long>(recommendation.candidates));
    out += ',';
    Whole(out, "solutions", static_cast<long long>(recommendation.solutions));
    out += ',';
    Whole(out, "iterations", static_cast<long long>(recommendation.iterations));
    out += ',';
    Boolean(out, "upstream_changed", recommendation.upstreamChanged);
    out += ',';
    // This can differ from the bank's own "checked_margin" when the banks searched earlier carry
    // their recommended settings.
    Number(out, "checked_margin", recommendation.onControl.margin_V);
    out += ',';
    // The assessment's fields go into this same object, so a key added to either must not repeat
    // one of the other.
    Assessment(out, result, bank, recommendation.recommended);
    out += '}';
}

}  // namespace

// Writes the member without enclosing braces or a comma in front, so the caller must be inside an
// object and have placed the comma. With no banks the array is empty but the key is still there.
void AppendBanksJson(std::string &out, const NetworkResult &result, const NetworkSettings &settings)
{
    out += "\"banks\":[";
    for (std::size_t b = 0; b < settings.banks.size(); ++b) {
        const BankStudy &study = settings.banks[b];
        const RegulatorBank &bank = study.plan.bank;
        out += b ? ",{" : "{";
        Text(out, "name", bank.name);
        out += ",\"units\":[";
        for (std::size_t k = 0; k < bank.units.size(); ++k) {
            if (k)
                out += ',';
            AppendJsonString(out, UnitName(result, bank.units[k]));
        }
        out += "],";
        Boolean(out, "per_unit_settings", bank.perUnitSettings);
        out += ',';
        Boolean(out, "phase_pairs", bank.phasePairs);
        out += ',';
        Key(out, "load_centre");
        if (study.loadCentre)
            AppendJsonString(out, result.buses[study.loadCentre->bus].name);
        else
            out += "null";
        out += ',';
        Key(out, "load_centre_level");
        if (study.loadCentre)
            AppendJsonNumber(out, result.levels[study.loadCentre->level].level);
        else
            out += "null";
        out += ',';
        Key(out, "load_centre_settings");
        // A load centre can exist without shared settings, when each unit has its own, so both
        // must be tested before the dereference.
        if (study.loadCentre && study.loadCentre->shared) {
            out += '{';
            LoadCentreSettings(out, *study.loadCentre->shared);
            out += '}';
        } else {
            out += "null";
        }
        out += ",\"unit_settings\":[";
        // Without a load centre this stays an empty array, unlike the three keys before it, which
        // become null.
        if (study.loadCentre)
            for (std::size_t k = 0; k < study.loadCentre->units.size(); ++k) {
                // These entries carry their own unit index, so the name is looked up by unit.unit
                // and not by the position k in the bank.
                const UnitLoadCentre &unit = study.loadCentre->units[k];
                out += k ? ",{" : "{";
                Text(out, "unit", UnitName(result, unit.unit));
                out += ",\"impedance_ohm\":[";
                // The complex impedance becomes a pair, real part first: 0.25 + j0.77 is
                // [0.25,0.77].
                AppendJsonNumber(out, unit.impedance_ohm.real());
                out += ',';
                AppendJsonNumber(out, unit.impedance_ohm.imag());
                out += "],";
                LoadCentreSettings(out, unit.settings);
                out += '}';
            }
        out += "],";
        Key(out, "checked_settings");
        Settings(out, result, bank, study.checked.settings);
        out += ',';
        Number(out, "checked_margin", study.checked.margin_V);
        out += ",\"checked\":{";
        // Assessment writes fields only; the braces around them are placed here, while a
        // recommendation merges them with its own.
        Assessment(out, result, bank, study.checked);
        out += "},";
        Key(out, "recommendation");
        if (study.recommendation)
            Recommendation(out, result, bank, *study.recommendation);
        else
            out += "null";
        out += '}';
    }
    out += ']';
}

}  // namespace vantrel::feeder
