/*
 * Checks that a study file opened as a draft and saved again keeps its meaning, that a fault leads
 * to the right field or bank, and that network input is told from a feeder. Round trips go through
 * StudyDraftFromJson and StudyDraftJson; the original and the saved text are then both read by the
 * engine and compared as one line of text. Values the engine refuses must survive the trip and
 * draw the same message, while shapes the draft cannot hold throw a FeederError at opening. The
 * cases stand in tables, and each runs as a test of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fault_message.h"
#include "json_document.h"
#include "study_draft_json.h"
#include "study_place.h"
#include "study_reader.h"

namespace vantrel::feeder {
namespace {

// What the engine reads from a study file's text: its fields as one line of
// text to compare, or its message.
std::string EngineReading(const std::string &json)
{
    try {
        const StudyFile study = ReadStudyFile(ParseJsonDocument(json));
        std::ostringstream out;
        // 17 significant digits tell any two different doubles apart; the default of 6 would let a
        // small change in a level or limit pass unseen.
        out.precision(17);
        out << study.network << " levels";
        for (const double level : study.options.loadLevels) out << ' ' << level;
        out << " limits " << study.options.low_V << ' ' << study.options.high_V << " nodes "
            << study.options.nodeVoltages << " fixed " << study.options.fixedControls;
        // An absent option leaves a dash, so that a resistance alone ("3 -") cannot read the same
        // as a reactance alone ("- 3").
        const auto optional = [&out](const auto &value) {
            if (value)
                out << ' ' << *value;
            else
                out << " -";
        };
        for (const BankOptions &bank : study.banks) {
            out << " | " << bank.name << ' ' << bank.perUnitSettings;
            optional(bank.loadCentre);
            optional(bank.resistance_V);
            optional(bank.reactance_V);
            optional(bank.setVoltage_V);
            optional(bank.bandwidth_V);
        }
        return out.str();
    } catch (const FeederError &error) {
        return "fault " + FaultMessage(error);
    }
}

std::string ReadRepositoryFile(const std::string &path)
{
    // Binary mode keeps the line ends as they are stored. A file that cannot be opened gives an
    // empty string here, not an error.
    std::ifstream file(std::string(VANTREL_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct RoundTripCase {
    const char *name;
    std::string json;
};

class StudyDraftRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Opened and saved again, a study means to the engine what it meant, its
// faults included: the same fields, or the same message at the same place.
TEST_P(StudyDraftRoundTrip, MeansWhatTheFileMeant)
{
    const std::string &original = GetParam().json;
    // The engine's reading is compared and not the text itself, since saving may lay the file out
    // anew.
    const std::string saved = StudyDraftJson(StudyDraftFromJson(original));
    EXPECT_EQ(EngineReading(saved), EngineReading(original)) << saved;
    // And saving what was saved changes nothing.
    EXPECT_EQ(StudyDraftJson(StudyDraftFromJson(saved)), saved);
}

// The draft must keep a value's JSON type as well as its text: if the string "9" were saved as the
// number 9, the engine would be given a different study. In the same way an empty list or an empty
// string must not turn into a field left out. The example file is read when the cases are
// registered, before the first test runs.
INSTANTIATE_TEST_SUITE_P(
    Studies, StudyDraftRoundTrip,
    ::testing::Values(
        RoundTripCase{"Ieee13Study", ReadRepositoryFile("docs/examples/ieee/ieee13-study.json")},
        RoundTripCase{"NetworkAlone", R"({"network": "feeder.dss"})"},
        RoundTripCase{"EveryField",
                      R"({"network": "a/b.dss", "load_levels": [0.3, 1.0, 1.25e0], "limits": [113.5, 126],
                          "voltages": "nodes", "controls": "fixed",
                          "regulators": {"reg1": {"load_centre": "671", "per_unit_settings": true,
                                                  "resistance": -3, "reactance": 9.0, "set_voltage": 121.5,
                                                  "bandwidth": 2}, "reg2": {}}})"},
        RoundTripCase{"PerUnitFalse",
                      R"({"network": "x.dss", "regulators": {"b": {"per_unit_settings": false}}})"},
        RoundTripCase{"SettingNotWhole",
                      R"({"network": "x.dss", "regulators": {"reg1": {"resistance": 3.5}}})"},
        RoundTripCase{"SettingAsText", R"({"network": "x.dss", "regulators": {"reg1": {"reactance": "9"}}})"},
        RoundTripCase{"SettingNotANumber",
                      R"({"network": "x.dss", "regulators": {"reg1": {"set_voltage": "high"}}})"},
        RoundTripCase{"SettingNull", R"({"network": "x.dss", "regulators": {"reg1": {"bandwidth": null}}})"},
        RoundTripCase{"FlagNotABoolean",
                      R"({"network": "x.dss", "regulators": {"reg1": {"per_unit_settings": "yes"}}})"},
        RoundTripCase{"FlagANumber",
                      R"({"network": "x.dss", "regulators": {"reg1": {"per_unit_settings": 1}}})"},
        RoundTripCase{"LoadCentreEmpty",
                      R"({"network": "x.dss", "regulators": {"reg1": {"load_centre": ""}}})"},
        RoundTripCase{"LoadCentreANumber",
                      R"({"network": "x.dss", "regulators": {"reg1": {"load_centre": 671}}})"},
        RoundTripCase{"UnknownBankField",
                      R"({"network": "x.dss", "regulators": {"reg1": {"colour": "red"}}})"},
        RoundTripCase{"UnknownField", R"({"network": "x.dss", "colour": [1, 2]})"},
        RoundTripCase{"LevelNotANumber", R"({"network": "x.dss", "load_levels": [0.5, "half", null]})"},
        RoundTripCase{"LevelsEmpty", R"({"network": "x.dss", "load_levels": []})"},
        RoundTripCase{"LevelNegative", R"({"network": "x.dss", "load_levels": [-1]})"},
        RoundTripCase{"LimitNull", R"({"network": "x.dss", "limits": [114, null]})"},
        RoundTripCase{"LimitsCrossed", R"({"network": "x.dss", "limits": [126, 114]})"},
        RoundTripCase{"VoltagesUnknown", R"({"network": "x.dss", "voltages": "everything"})"},
        RoundTripCase{"VoltagesANumber", R"({"network": "x.dss", "voltages": 7})"},
        RoundTripCase{"ControlsEmpty", R"({"network": "x.dss", "controls": ""})"},
        RoundTripCase{"NetworkEmpty", R"({"network": ""})"},
        RoundTripCase{"QuotedKeys",
                      R"({"network": "x\"y.dss", "regulators": {"bank \"1\"": {"resistance": 1}}})"}),
    [](const ::testing::TestParamInfo<RoundTripCase> &row) { return std::string(row.param.name); });

TEST(StudyDraftJson, WritesTheStudyFileLaidOutOneBankALine)
{
    StudyDraft draft;
    draft.network = "ieee13.dss";
    // The items show how number fields are written: text that reads as a number goes in bare,
    // other text is quoted, and an empty item becomes null so that the items after it would keep
    // their index.
    draft.loadLevels = std::vector<DraftField>{"0.25", "1", "abc", ""};
    draft.limits = {"114", ""};
    draft.controls = "fixed";
    BankDraft reg1;
    reg1.name = "reg1";
    // A load centre is a name, so 671 is quoted even though it is all digits, unlike the
    // resistance 3 below.
    reg1.loadCentre = "671";
    reg1.resistance_V = "3";
    reg1.reactance_V = "9 V";
    reg1.perUnitSettings = "true";
    BankDraft reg2;
    reg2.name = "reg2";
    reg2.perUnitSettings = "perhaps";
    // A kept field pairs a key with raw JSON, written as it is after the known fields: [1] stays a
    // list and is not quoted.
    reg2.kept = {{"colour", "[1]"}};
    draft.banks = {reg1, reg2};
    draft.kept = {{"extra", "null"}};
    EXPECT_EQ(StudyDraftJson(draft),
              "{\n"
              "  \"network\": \"ieee13.dss\",\n"
              "  \"load_levels\": [0.25, 1, \"abc\", null],\n"
              "  \"limits\": [114, null],\n"
              "  \"controls\": \"fixed\",\n"
              "  \"regulators\": {\n"
              "    \"reg1\": {\"load_centre\": \"671\", \"per_unit_settings\": true, \"resistance\": 3, "
              "\"reactance\": \"9 V\"},\n"
              "    \"reg2\": {\"per_unit_settings\": \"perhaps\", \"colour\": [1]}\n"
              "  },\n"
              "  \"extra\": null\n"
              "}\n");
    // Without the extra field the engine's message is about "abc", item 2 counted from 0. The
    // empty limit, "9 V" and "colour" are still in the text, but one fault is reported at a time.
    draft.kept.clear();
    EXPECT_EQ(EngineReading(StudyDraftJson(draft)), "fault load_levels[2]: must be a number");
}

// Empty fields are left out whole, key included, unlike an empty item inside a list, which has to
// hold its place with null.
TEST(StudyDraftJson, LeavesOutWhatIsEmpty)
{
    StudyDraft draft;
    draft.network = "x.dss";
    EXPECT_EQ(StudyDraftJson(draft), "{\n  \"network\": \"x.dss\"\n}\n");
}

struct ShapeCase {
    const char *name;
    const char *json;
    const char *message;
};

class StudyDraftShape : public ::testing::TestWithParam<ShapeCase> {};

// A shape the draft cannot hold stops the opening with the engine's words.
TEST_P(StudyDraftShape, IsRefusedInTheEnginesWords)
{
    // ADD_FAILURE is reached only if the opening returns, so a shape that is wrongly accepted
    // cannot pass in silence.
    try {
        StudyDraftFromJson(GetParam().json);
        ADD_FAILURE() << "read";
    } catch (const FeederError &error) {
        EXPECT_EQ(FaultMessage(error), GetParam().message);
    }
}

// The opening itself refuses these, whereas voltages 7 or resistance 3.5 is kept in the draft for
// the engine to judge. In NotJson the text is 12 characters long, so the fault is at column 13,
// just past its end. The whole message is compared, the JSON parser's words included, so a change
// in that wording fails here.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StudyDraftShape,
    ::testing::Values(ShapeCase{"NotAnObject", "[1]", "top level: must be an object"},
                      ShapeCase{"NotJson", "{\"network\": ",
                                "line 1, column 13: syntax error while parsing value - unexpected "
                                "end of input; expected '[', '{', or a literal"},
                      ShapeCase{"NetworkANumber", R"({"network": 7})", "network: must be a string"},
                      ShapeCase{"LevelsNotAList", R"({"network": "x.dss", "load_levels": 1})",
                                "load_levels: must be a list"},
                      ShapeCase{"LimitsOfThree", R"({"network": "x.dss", "limits": [1, 2, 3]})",
                                "limits: must be [low, high], two numbers on the 120 V base"},
                      ShapeCase{"RegulatorsAList", R"({"network": "x.dss", "regulators": []})",
                                "regulators: must be an object, each regulator bank's options by its name"},
                      ShapeCase{"BankNotAnObject", R"({"network": "x.dss", "regulators": {"reg1": 3}})",
                                "regulators.reg1: must be an object"}),
    [](const ::testing::TestParamInfo<ShapeCase> &row) { return std::string(row.param.name); });

struct PlaceCase {
    const char *name;
    FaultPlace fault;
    StudyPlace place;
};

// Lets a case give only the parts that matter to it; the rest become index 0, no bank name and
// LoadCentre. A bank's place has no index but must still pass 0 to reach the later arguments.
StudyPlace At(StudyField field, std::size_t index = 0, std::string bank = {},
              BankOption option = BankOption::LoadCentre)
{
    return StudyPlace{field, index, std::move(bank), option};
}

class StudyPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StudyPlaceTest, PointsAtTheFieldOrTheBanksRow)
{
    EXPECT_EQ(StudyPlaceOf(GetParam().fault), GetParam().place);
}

// Shared by the cases below: Key gives back a longer place and leaves this const one as it is, so
// each case starts from plain "regulators".
const FieldPlace Regulators = FieldPlace::Of("regulators");

// A fault points at the closest thing the study has for it. load_levels[1] gives that level and
// load_levels alone the list; an unknown bank field falls back to the bank's row, and an unknown
// top field to the whole study. Script and text places name no study field, so they go to the
// study as well.
INSTANTIATE_TEST_SUITE_P(
    Places, StudyPlaceTest,
    ::testing::Values(
        PlaceCase{"Level", FieldPlace::Of("load_levels").Index(1), At(StudyField::LoadLevel, 1)},
        PlaceCase{"Levels", FieldPlace::Of("load_levels"), At(StudyField::LoadLevels)},
        PlaceCase{"LowLimit", FieldPlace::Of("limits").Index(0), At(StudyField::Limit, 0)},
        PlaceCase{"Limits", FieldPlace::Of("limits"), At(StudyField::Limits)},
        PlaceCase{"Voltages", FieldPlace::Of("voltages"), At(StudyField::Voltages)},
        PlaceCase{"Controls", FieldPlace::Of("controls"), At(StudyField::Controls)},
        PlaceCase{"Network", FieldPlace::Of("network"), At(StudyField::Network)},
        PlaceCase{"Resistance", Regulators.Key("reg1").Key("resistance"),
                  At(StudyField::BankOption, 0, "reg1", BankOption::Resistance)},
        PlaceCase{"Bandwidth", Regulators.Key("b 2").Key("bandwidth"),
                  At(StudyField::BankOption, 0, "b 2", BankOption::Bandwidth)},
        PlaceCase{"LoadCentre", Regulators.Key("reg1").Key("load_centre"),
                  At(StudyField::BankOption, 0, "reg1", BankOption::LoadCentre)},
        PlaceCase{"PerUnit", Regulators.Key("reg1").Key("per_unit_settings"),
                  At(StudyField::BankOption, 0, "reg1", BankOption::PerUnitSettings)},
        PlaceCase{"BankUnknownField", Regulators.Key("reg1").Key("colour"), At(StudyField::Bank, 0, "reg1")},
        PlaceCase{"Bank", Regulators.Key("reg9"), At(StudyField::Bank, 0, "reg9")},
        PlaceCase{"RegulatorsWhole", Regulators, At(StudyField::Regulators)},
        PlaceCase{"UnknownTop", FieldPlace::Of("colour"), At(StudyField::Study)},
        PlaceCase{"Top", FieldPlace::Top(), At(StudyField::Study)},
        PlaceCase{"Script", ScriptPlace{"ieee13.dss", 12, "Line.650632"}, At(StudyField::Study)},
        PlaceCase{"Text", TextPlace{3, 14}, At(StudyField::Study)}),
    [](const ::testing::TestParamInfo<PlaceCase> &row) { return std::string(row.param.name); });

struct InputCase {
    const char *name;
    const char *file;
    const char *text;
    bool network;
};

class NetworkInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(NetworkInputTest, TellsANetworkFromAFeeder)
{
    EXPECT_EQ(IsNetworkInput(GetParam().file, GetParam().text), GetParam().network);
}

// A .dss ending decides by itself, in capitals too, whatever the text. Otherwise the content
// decides and the name does not: a network field without sections means a network, and with
// sections a feeder. Text that does not parse counts as no network. "dss" is shorter than the
// ending with its dot, so a comparison of endings must not reach before the start of the name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NetworkInputTest,
    ::testing::Values(InputCase{"Script", "ieee13.dss", "", true},
                      InputCase{"ScriptInCapitals", "IEEE13.DSS", "not read", true},
                      InputCase{"StudyFile", "s.json", R"({"network": "x.dss"})", true},
                      InputCase{"StudyFileNamedAsAFeeder", "s.feeder.json", R"({"network": "x.dss"})", true},
                      InputCase{"Feeder", "f.json", R"({"sections": []})", false},
                      InputCase{"FeederWithANetworkField", "f.json", R"({"network": "x", "sections": []})",
                                false},
                      InputCase{"BrokenJson", "f.json", R"({"network": )", false},
                      InputCase{"ShortName", "dss", "", false}),
    [](const ::testing::TestParamInfo<InputCase> &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
