#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "feeder_json_writer.h"
#include "feeder_records.h"

namespace vantrel::feeder {
namespace {

using nlohmann::ordered_json;
using records::TwoSectionResult;

std::string Json(const feeder::FeederResult &result)
{
    std::string out;
    AppendFeederJson(out, records::TwoSectionInput(), result);
    return out;
}

std::vector<std::string> Keys(const ordered_json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(FeederJson, HasExactlyTheKeysInTheirOrderOnOneLine)
{
    const std::string text = Json(TwoSectionResult());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    const ordered_json json = ordered_json::parse(text);

    EXPECT_EQ(Keys(json), (std::vector<std::string>{"settings", "checked_settings", "load_centre_miles",
                                                    "levels", "verdict", "warnings"}));
    EXPECT_EQ(Keys(json["verdict"]), (std::vector<std::string>{"holds", "margin", "level", "power_factor", "tap",
                                                               "at_mi", "voltage", "limit"}));
    EXPECT_EQ(json["warnings"], ordered_json::array());
    EXPECT_EQ(Keys(json["settings"]),
              (std::vector<std::string>{"resistance_volts", "reactance_volts", "resistance_setting",
                                        "reactance_setting", "resistance_mark", "reactance_mark"}));
    EXPECT_EQ(Keys(json["checked_settings"]), (std::vector<std::string>{"resistance", "reactance", "given"}));
    const std::vector<std::string> caseKeys = {"regulator_output", "relay",     "load_centre", "end",
                                               "lowest",           "lowest_at", "highest",     "highest_at",
                                               "within_limits"};
    std::vector<std::string> setKeys = {"tap", "in_band"};
    setKeys.insert(setKeys.end(), caseKeys.begin(), caseKeys.end());
    std::vector<std::string> idealKeys = caseKeys;
    idealKeys.push_back("beyond_taps");
    ASSERT_EQ(json["levels"].size(), 2u);
    for (const ordered_json &level : json["levels"]) {
        EXPECT_EQ(Keys(level), (std::vector<std::string>{"level", "ideal", "set", "regulator_current", "ct_share",
                                                         "resting"}));
        EXPECT_EQ(Keys(level["ideal"]), idealKeys);
        EXPECT_EQ(Keys(level["set"]), setKeys);
        EXPECT_EQ(Keys(level["resting"]), (std::vector<std::string>{"taps", "in_band", "lowest", "lowest_at",
                                                                    "highest", "highest_at", "margin"}));
    }
}

TEST(FeederJson, CarriesTheRecordsValuesInInputOrder)
{
    const ordered_json json = ordered_json::parse(Json(TwoSectionResult()));
    EXPECT_EQ(json["settings"]["resistance_volts"], 5.4321);
    EXPECT_EQ(json["settings"]["reactance_volts"], 12.875);
    EXPECT_EQ(json["settings"]["resistance_setting"], 5);
    EXPECT_EQ(json["settings"]["reactance_setting"], 13);
    EXPECT_EQ(json["settings"]["resistance_mark"], "");
    EXPECT_EQ(json["checked_settings"]["resistance"], 5);
    EXPECT_EQ(json["checked_settings"]["reactance"], 13);
    EXPECT_EQ(json["checked_settings"]["given"], false);
    EXPECT_EQ(json["load_centre_miles"], 3.5);
    EXPECT_EQ(json["levels"][0]["level"], 0.25);
    EXPECT_EQ(json["levels"][1]["level"], 1.0);
    const ordered_json &peak = json["levels"][1];
    EXPECT_EQ(peak["set"]["tap"], 16);
    EXPECT_EQ(peak["set"]["in_band"], false);
    EXPECT_EQ(peak["set"]["relay"], 120.875);
    EXPECT_EQ(peak["set"]["lowest"], 113.2);
    EXPECT_EQ(peak["set"]["lowest_at"], 3.5);
    EXPECT_EQ(peak["set"]["within_limits"], false);
    EXPECT_EQ(peak["ideal"]["relay"], 122.0);
    EXPECT_EQ(peak["ideal"]["within_limits"], true);
    EXPECT_EQ(peak["ideal"]["beyond_taps"], false);
    EXPECT_EQ(peak["regulator_current"], 65.6);
    EXPECT_EQ(peak["ct_share"], 0.164);
    const ordered_json &light = json["levels"][0]["resting"];
    EXPECT_EQ(light["taps"], ordered_json::parse("[3, 4, 5]"));
    EXPECT_EQ(light["in_band"], true);
    EXPECT_EQ(light["lowest"], 120.15);
    EXPECT_EQ(light["highest"], 122.75);
    EXPECT_EQ(light["margin"], 3.25);
    EXPECT_EQ(peak["resting"]["taps"], ordered_json::parse("[16]"));
    EXPECT_EQ(peak["resting"]["in_band"], false);
    const ordered_json &verdict = json["verdict"];
    EXPECT_EQ(verdict["holds"], false);
    EXPECT_EQ(verdict["margin"], 113.2 - 114);
    EXPECT_EQ(verdict["level"], 1.0);  // the level as given, not its index
    EXPECT_EQ(verdict["power_factor"], 0.9);
    EXPECT_EQ(verdict["tap"], 16);
    EXPECT_EQ(verdict["at_mi"], 3.5);
    EXPECT_EQ(verdict["voltage"], 113.2);
    EXPECT_EQ(verdict["limit"], "low");
}

TEST(FeederJson, NamesTheHighLimitWhereTheVerdictBindsAboveIt)
{
    feeder::FeederResult result = TwoSectionResult();
    result.verdict.holds = true;
    result.verdict.margin_V = 0.25;
    result.verdict.level = 0;
    result.verdict.at_mi = 0;
    result.verdict.voltage_V = 125.75;
    result.verdict.limit = feeder::LimitSide::High;
    const ordered_json verdict = ordered_json::parse(Json(result))["verdict"];
    EXPECT_EQ(verdict["holds"], true);
    EXPECT_EQ(verdict["margin"], 0.25);
    EXPECT_EQ(verdict["level"], 0.25);
    EXPECT_EQ(verdict["limit"], "high");
}

// Numbers are written in the shortest form that reads back to the same
// double: nothing lost, nothing padded.
TEST(FeederJson, WritesNumbersInTheirShortestRoundTripForm)
{
    feeder::FeederResult result = TwoSectionResult();
    result.loadCentre_mi = 0.1 + 0.2;
    result.levels[0].set.relay_V = 122.0;
    result.levels[0].set.lowestAt_mi = 1.0 / 3.0;
    result.levels[0].set.tap = -3;
    result.settings.Resistance = 1.0L / 3.0L;  // extended, to the nearest double
    const std::string text = Json(result);
    EXPECT_NE(text.find("\"load_centre_miles\":0.30000000000000004,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"relay\":122,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"lowest_at\":0.3333333333333333,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"tap\":-3,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"resistance_volts\":0.3333333333333333,"), std::string::npos) << text;
}

TEST(FeederJson, MarksLimitedSettingsAsVantrelCalcDoes)
{
    feeder::FeederResult result = TwoSectionResult();
    result.settings.ResistanceSetting = 24;
    result.settings.ResistanceAbove = true;
    result.settings.ReactanceSetting = -24;
    result.settings.ReactanceBelow = true;
    const ordered_json json = ordered_json::parse(Json(result));
    EXPECT_EQ(json["settings"]["resistance_mark"], ">");
    EXPECT_EQ(json["settings"]["reactance_mark"], "<");
}

// Settings given for the control are the ones the cases used; the load
// centre's stay beside them for comparison.
TEST(FeederJson, SaysWhichSettingsTheCasesUsed)
{
    feeder::FeederResult result = TwoSectionResult();
    result.settingsInUse = {-2, 24, true};
    const ordered_json json = ordered_json::parse(Json(result));
    EXPECT_EQ(json["checked_settings"]["resistance"], -2);
    EXPECT_EQ(json["checked_settings"]["reactance"], 24);
    EXPECT_EQ(json["checked_settings"]["given"], true);
    EXPECT_EQ(json["settings"]["resistance_setting"], 5);
    EXPECT_EQ(json["settings"]["reactance_setting"], 13);
}

TEST(FeederJson, ClosesWithTheRecommendationWhenThereIsOne)
{
    const feeder::Recommendation recommendation = records::TwoSectionRecommendation();
    std::string text;
    AppendFeederJson(text, records::TwoSectionInput(), TwoSectionResult(), &recommendation);
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    const ordered_json json = ordered_json::parse(text);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"settings", "checked_settings", "load_centre_miles",
                                                    "levels", "verdict", "warnings", "recommendation"}));
    const ordered_json &best = json["recommendation"];
    EXPECT_EQ(Keys(best), (std::vector<std::string>{"resistance_setting", "reactance_setting", "set_voltage",
                                                    "margin", "margin_level", "margin_tap", "margin_at",
                                                    "every_level_in_band", "levels", "checked_margin"}));
    EXPECT_EQ(best["resistance_setting"], -2);
    EXPECT_EQ(best["reactance_setting"], 9);
    EXPECT_EQ(best["set_voltage"], 121.5);
    EXPECT_EQ(best["margin"], 0.375);
    EXPECT_EQ(best["margin_level"], 1.0);
    EXPECT_EQ(best["margin_tap"], 8);
    EXPECT_EQ(best["margin_at"], 0.0);
    EXPECT_EQ(best["every_level_in_band"], true);
    EXPECT_EQ(best["checked_margin"], -0.5);
    ASSERT_EQ(best["levels"].size(), 2u);
    const ordered_json &peak = best["levels"][1];
    EXPECT_EQ(Keys(peak),
              (std::vector<std::string>{"level", "tap_low", "tap_high", "lowest", "highest", "in_band"}));
    EXPECT_EQ(peak["level"], 1.0);
    EXPECT_EQ(peak["tap_low"], 6);
    EXPECT_EQ(peak["tap_high"], 8);
    EXPECT_EQ(peak["lowest"], 116.5);
    EXPECT_EQ(peak["highest"], 125.625);
    EXPECT_EQ(peak["in_band"], true);
}

// With more than one power factor each level entry names its pair's, as
// do the recommendation's levels and its binding place; the warnings are
// listed as the report words them.
TEST(FeederJson, NamesThePairsPowerFactorsAndListsTheWarnings)
{
    feeder::FeederInput input = records::TwoSectionInput();
    input.regulator.voltPrimary_V = 12470;
    feeder::FeederResult result = TwoSectionResult();
    result.namesPowerFactors = true;
    result.levels[1].powerFactor = 0.8;
    result.levels[1].idealReach = IdealReach::AboveHighestTap;
    result.warnings = {{WarningKind::WyeLineToLine, 0, 0, {}, 12470, 7200}};
    feeder::Recommendation recommendation = records::TwoSectionRecommendation();
    recommendation.recommended.levels[1].powerFactor = 0.8;
    std::string text;
    AppendFeederJson(text, input, result, &recommendation);
    const ordered_json json = ordered_json::parse(text);
    EXPECT_EQ(Keys(json["levels"][0]),
              (std::vector<std::string>{"level", "power_factor", "ideal", "set", "regulator_current", "ct_share",
                                        "resting"}));
    EXPECT_EQ(json["levels"][1]["power_factor"], 0.8);
    EXPECT_EQ(json["levels"][1]["ideal"]["beyond_taps"], true);
    EXPECT_EQ(json["verdict"]["power_factor"], 0.8);
    EXPECT_EQ(json["warnings"], ordered_json::parse(R"(["for a wye regulator give the phase-to-neutral voltage: )"
                                                    R"(12470 V line to line is 7200 V."])"));
    const ordered_json &best = json["recommendation"];
    EXPECT_EQ(best["margin_power_factor"], 0.8);
    EXPECT_EQ(Keys(best["levels"][1]), (std::vector<std::string>{"level", "power_factor", "tap_low", "tap_high",
                                                                 "lowest", "highest", "in_band"}));
}

TEST(FeederJson, RefusesNumbersJsonCannotHold)
{
    feeder::FeederResult result = TwoSectionResult();
    result.levels[1].set.end_V = std::numeric_limits<double>::infinity();
    EXPECT_THROW(Json(result), std::invalid_argument);
    result.levels[1].set.end_V = std::nan("");
    EXPECT_THROW(Json(result), std::invalid_argument);
}

TEST(FeederJson, StandsAnErrorObjectInPlaceOfAFeeder)
{
    std::string out;
    AppendFeederJsonError(out, "dir/bad \"one\".json", "sections[1].size: \"4/0\" is not a size of acsr");
    EXPECT_EQ(
        out,
        "{\"file\":\"dir/bad \\\"one\\\".json\",\"error\":\"sections[1].size: \\\"4/0\\\" is not a size "
        "of acsr\"}\n");
    const ordered_json json = ordered_json::parse(out);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"file", "error"}));

    out.clear();
    AppendFeederJsonError(out, "caf\xE9.json", "line 1, column 2: syntax error");
    EXPECT_EQ(ordered_json::parse(out)["file"], "caf\xEF\xBF\xBD.json");
}

}  // namespace
}  // namespace vantrel::feeder

namespace vantrel::feeder {
namespace {

// A model but linear is echoed after the load centre, in the input's own
// form, with the lump count; the linear model's line has neither.
TEST(FeederJson, EchoesTheLoadModelAndLumps)
{
    feeder::FeederResult result = TwoSectionResult();
    EXPECT_EQ(Json(result).find("load_model"), std::string::npos);
    result.loadModel = {LoadModelKind::ConstantPower, {0, 0, 1}};
    result.spreadLumps = 20;
    const ordered_json power = ordered_json::parse(Json(result));
    EXPECT_EQ(Keys(power), (std::vector<std::string>{"settings", "checked_settings", "load_centre_miles",
                                                     "load_model", "spread_lumps", "levels", "verdict",
                                                     "warnings"}));
    EXPECT_EQ(power["load_model"], "constant-power");
    EXPECT_EQ(power["spread_lumps"], 20);
    result.loadModel = {LoadModelKind::Zip, {0.2, 0.3, 0.5}};
    result.spreadLumps = 1;
    EXPECT_NE(Json(result).find(R"("load_model":{"zip":[0.2,0.3,0.5]},"spread_lumps":1,)"),
              std::string::npos);
    result.loadModel = {LoadModelKind::ConstantImpedance, {1, 0, 0}};
    EXPECT_EQ(ordered_json::parse(Json(result))["load_model"], "constant-impedance");
    result.loadModel = {LoadModelKind::ConstantCurrent, {0, 1, 0}};
    EXPECT_EQ(ordered_json::parse(Json(result))["load_model"], "constant-current");
}

}  // namespace
}  // namespace vantrel::feeder
