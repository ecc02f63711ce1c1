#include "feeder_json_writer.h"

#include "setting_mark.h"
#include "text_escaping.h"

namespace vantrel::feeder {

namespace {

// Each appends `"key":value` after the opening brace or a comma the caller wrote.
void Key(std::string &out, std::string_view key)
{
    out += '"';
    out += key;
    out += "\":";
}

void Number(std::string &out, std::string_view key, double value)
{
    Key(out, key);
    AppendJsonNumber(out, value);
}

void Boolean(std::string &out, std::string_view key, bool value)
{
    Key(out, key);
    out += value ? "true" : "false";
}

void AppendCase(std::string &out, const CaseResult &result)
{
    out += '{';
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
    out += '}';
}

}  // namespace

void AppendFeederJson(std::string &out, const FeederResult &result)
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
    AppendJsonString(out, SettingMark(settings.ResistanceAbove, settings.ResistanceBelow));
    out += ',';
    Key(out, "reactance_mark");
    AppendJsonString(out, SettingMark(settings.ReactanceAbove, settings.ReactanceBelow));
    out += "},";
    Number(out, "load_centre_miles", result.loadCentre_mi);
    out += ",\"levels\":[";
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
        const LevelResult &level = result.levels[i];
        if (i > 0)
            out += ',';
        out += '{';
        Number(out, "level", level.level);
        out += ",\"ideal\":";
        AppendCase(out, level.ideal);
        out += ",\"set\":";
        AppendCase(out, level.set);
        out += '}';
    }
    out += "]}\n";
}

void AppendFeederJsonError(std::string &out, std::string_view file, std::string_view message)
{
    out += "{\"file\":";
    AppendJsonString(out, file);
    out += ",\"error\":";
    AppendJsonString(out, message);
    out += "}\n";
}

}  // namespace vantrel::feeder
