/*
 * Builds JSON by appending to the caller's string, either the results of a checked feeder or an
 * error message. AppendFeederJson opens the object, fixes the key order and calls one helper for
 * each nested part; the commas between those parts are written by the caller, except for the one
 * AppendLoadModel begins with. Keys that depend on the feeder carry their own comma, so leaving
 * one out never leaves a stray separator. Nothing is rolled back: if a helper throws, the text
 * appended so far stays in `out`.
 */
#include "feeder_json_writer.h"

#include "json_members.h"
#include "setting_mark.h"
#include "text_escaping.h"
#include "verdict_text.h"

namespace vantrel::feeder {

namespace {

using json::Boolean;
using json::Key;
using json::Number;

// The model in the input's own form, and the lump count: absent with the
// linear model, whose lines stay as they always were.
void AppendLoadModel(std::string &out, const FeederResult &result)
{
    // The comma comes first because the whole call is optional: without it, "load_centre_miles" is
    // followed directly by the comma that opens "levels".
    out += ',';
    Key(out, "load_model");
    const LoadModel &model = result.loadModel;
    if (model.kind == LoadModelKind::Zip) {
        out += "{\"zip\":[";
        for (std::size_t i = 0; i < model.shares.size(); ++i) {
            // This comma rule serves the lists here: one before each item but the first, so shares
            // 0.2, 0.3 and 0.5 give [0.2,0.3,0.5].
            if (i > 0)
                out += ',';
            AppendJsonNumber(out, model.shares[i]);
        }
        out += "]}";
    } else {
        // The kind is used as an index, so LoadModelNames must keep the order of the LoadModelKind
        // values.
        AppendJsonString(out, LoadModelNames[static_cast<std::size_t>(model.kind)]);
    }
    out += ',';
    Key(out, "spread_lumps");
    out += std::to_string(result.spreadLumps);
}

// Serves both the ideal and the set case. What differs is decided by the data: `tap` and `in_band`
// are written only when their optionals hold a value, and `beyond_taps` only when `reach` is
// given.
void AppendCase(std::string &out, const CaseResult &result, const IdealReach *reach = nullptr)
{
    out += '{';
    // An optional key at the front writes its comma after itself, since "regulator_output" follows
    // in every case.
    if (result.tap) {
        Key(out, "tap");
        out += std::to_string(*result.tap);
        out += ',';
    }
    if (result.inBand) {
        Boolean(out, "in_band", *result.inBand);
        out += ',';
    }
    Number(out, "regulator_output", result.regulatorOutput_V);
    out += ',';
    Number(out, "relay", result.relay_V);
    out += ',';
    Number(out, "load_centre", result.loadCentre_V);
    out += ',';
    Number(out, "end", result.end_V);
    out += ',';
    Number(out, "lowest", result.lowest_V);
    out += ',';
    Number(out, "lowest_at", result.lowestAt_mi);
    out += ',';
    Number(out, "highest", result.highest_V);
    out += ',';
    Number(out, "highest_at", result.highestAt_mi);
    out += ',';
    Boolean(out, "within_limits", result.withinLimits);
    if (reach != nullptr) {
        out += ',';
        // Above the highest tap and below the lowest both give true; the side is not told here.
        Boolean(out, "beyond_taps", *reach != IdealReach::WithinTaps);
    }
    out += '}';
}

// An empty list gives [], which is still valid JSON.
void AppendTaps(std::string &out, const std::vector<int> &taps)
{
    out += '[';
    for (std::size_t k = 0; k < taps.size(); ++k) {
        if (k > 0)
            out += ',';
        out += std::to_string(taps[k]);
    }
    out += ']';
}

// Writes the value only; the caller has already written the "resting" key and its colon.
void AppendResting(std::string &out, const RestingLevel &resting)
{
    out += "{\"taps\":";
    AppendTaps(out, resting.taps);
    out += ',';
    Boolean(out, "in_band", resting.inBand);
    out += ',';
    Number(out, "lowest", resting.lowest_V);
    out += ',';
    Number(out, "lowest_at", resting.lowestAt_mi);
    out += ',';
    Number(out, "highest", resting.highest_V);
    out += ',';
    Number(out, "highest_at", resting.highestAt_mi);
    out += ',';
    Number(out, "margin", resting.margin_V);
    out += '}';
}

// The key is written even without warnings, as "warnings":[], so a reader need not test for it.
void AppendWarnings(std::string &out, const std::vector<std::string> &warnings)
{
    Key(out, "warnings");
    out += '[';
    for (std::size_t k = 0; k < warnings.size(); ++k) {
        if (k > 0)
            out += ',';
        AppendJsonString(out, warnings[k]);
    }
    out += ']';
}

using json::Whole;

// `namesPowerFactors` is the feeder result's own flag, passed in so that these levels name their
// power factor exactly when the main "levels" list does.
void AppendRecommendation(std::string &out, const Recommendation &recommendation, bool namesPowerFactors)
{
    const SettingsMargin &best = recommendation.recommended;
    out += "\"recommendation\":{";
    Whole(out, "resistance_setting", best.resistance_V);
    out += ',';
    Whole(out, "reactance_setting", best.reactance_V);
    out += ',';
    Number(out, "set_voltage", best.setVoltage_V);
    out += ',';
    Number(out, "margin", best.margin_V);
    out += ',';
    // `marginLevel` is an index into best.levels, not a multiplier: with levels 0.3, 1 and 1.25,
    // index 2 writes 1.25. An index past the end makes at() throw std::out_of_range.
    Number(out, "margin_level", best.levels.at(best.marginLevel).multiplier);
    out += ',';
    if (namesPowerFactors) {
        Number(out, "margin_power_factor", best.levels.at(best.marginLevel).powerFactor);
        out += ',';
    }
    Whole(out, "margin_tap", best.marginTap);
    out += ',';
    Number(out, "margin_at", best.marginAt_mi);
    out += ',';
    Boolean(out, "every_level_in_band", best.everyLevelInBand);
    out += ",\"levels\":[";
    for (std::size_t i = 0; i < best.levels.size(); ++i) {
        const RestingLevel &level = best.levels[i];
        if (i > 0)
            out += ',';
        out += '{';
        Number(out, "level", level.multiplier);
        out += ',';
        if (namesPowerFactors) {
            Number(out, "power_factor", level.powerFactor);
            out += ',';
        }
        Whole(out, "tap_low", level.tapLow);
        out += ',';
        Whole(out, "tap_high", level.tapHigh);
        out += ',';
        Number(out, "lowest", level.lowest_V);
        out += ',';
        Number(out, "highest", level.highest_V);
        out += ',';
        Boolean(out, "in_band", level.inBand);
        out += '}';
    }
    out += "],";
    // Taken from `checked`, not `recommended`, so the two margins can be compared: 0.62 against
    // -0.85 is a gain of 1.47 V.
    Number(out, "checked_margin", recommendation.checked.margin_V);
    out += '}';
}

// Writes the key in both cases, with null as the value when no verdict was reached.
void AppendVerdict(std::string &out, const FeederResult &result)
{
    const Verdict &verdict = result.verdict;
    Key(out, "verdict");
    // Returning here also keeps verdict.level from being used as an index when there is no verdict
    // behind it.
    if (!verdict.checked) {
        out += "null";
        return;
    }
    out += '{';
    Boolean(out, "holds", verdict.holds);
    out += ',';
    Number(out, "margin", verdict.margin_V);
    out += ',';
    // The index is not checked by operator[], so a checked verdict must hold a level below
    // result.levels.size().
    Number(out, "level", result.levels[verdict.level].multiplier);
    out += ',';
    // Written whether or not the feeder has several power factors, unlike the key in the "levels"
    // entries.
    Number(out, "power_factor", result.levels[verdict.level].powerFactor);
    out += ',';
    Whole(out, "tap", verdict.tap);
    out += ',';
    Number(out, "at_mi", verdict.at_mi);
    out += ',';
    Number(out, "voltage", verdict.voltage_V);
    out += ',';
    Key(out, "limit");
    AppendJsonString(out, verdict.limit == LimitSide::Low ? "low" : "high");
    out += '}';
}

}  // namespace

// A null `recommendation` leaves its key out altogether, rather than writing null as an unchecked
// verdict does.
void AppendFeederJson(std::string &out, const FeederInput &input, const FeederResult &result,
                      const Recommendation *recommendation)
{
    const CompSettings &settings = result.settings;
    out += "{\"settings\":{";
    Number(out, "resistance_volts", static_cast<double>(settings.Resistance));
    out += ',';
    Number(out, "reactance_volts", static_cast<double>(settings.Reactance));
    out += ',';
    Key(out, "resistance_setting");
    out += std::to_string(settings.ResistanceSetting);
    out += ',';
    Key(out, "reactance_setting");
    out += std::to_string(settings.ReactanceSetting);
    out += ',';
    Key(out, "resistance_mark");
    // The mark has a key of its own so that the setting stays a plain number; the text report puts
    // it in front of the number instead.
    AppendJsonString(out, SettingMark(settings.ResistanceAbove, settings.ResistanceBelow));
    out += ',';
    Key(out, "reactance_mark");
    AppendJsonString(out, SettingMark(settings.ReactanceAbove, settings.ReactanceBelow));
    out += "},\"checked_settings\":{";
    Key(out, "resistance");
    out += std::to_string(result.settingsInUse.resistance_V);
    out += ',';
    Key(out, "reactance");
    out += std::to_string(result.settingsInUse.reactance_V);
    out += ',';
    Boolean(out, "given", result.settingsInUse.given);
    out += "},";
    Number(out, "load_centre_miles", result.loadCentre_mi);
    if (result.loadModel.FollowsVoltage())
        AppendLoadModel(out, result);
    out += ",\"levels\":[";
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
        const LevelResult &level = result.levels[i];
        if (i > 0)
            out += ',';
        out += '{';
        Number(out, "level", level.multiplier);
        if (result.namesPowerFactors) {
            out += ',';
            Number(out, "power_factor", level.powerFactor);
        }
        out += ",\"ideal\":";
        AppendCase(out, level.ideal, &level.idealReach);
        out += ",\"set\":";
        // No reach is passed, so the set case has no "beyond_taps".
        AppendCase(out, level.set);
        out += ',';
        Number(out, "regulator_current", level.regulatorCurrent_A);
        out += ',';
        Number(out, "ct_share", level.ctShare);
        out += ",\"resting\":";
        AppendResting(out, level.resting);
        out += '}';
    }
    out += "],";
    AppendVerdict(out, result);
    out += ',';
    AppendWarnings(out, WarningTexts(input, result));
    if (recommendation != nullptr) {
        out += ',';
        AppendRecommendation(out, *recommendation, result.namesPowerFactors);
    }
    // The newline ends the record, so several feeders appended to one string stay one to a line.
    out += "}\n";
}

// "error" is not a top-level key of AppendFeederJson, so a reader can tell the two kinds of line
// by it. Both texts go through AppendJsonString, since a file name or message may hold quotes or
// backslashes.
void AppendFeederJsonError(std::string &out, std::string_view file, std::string_view message)
{
    out += "{\"file\":";
    AppendJsonString(out, file);
    out += ",\"error\":";
    AppendJsonString(out, message);
    out += "}\n";
}

}  // namespace vantrel::feeder
