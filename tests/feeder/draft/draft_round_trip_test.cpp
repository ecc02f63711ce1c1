#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draft_fixture.h"
#include "draft_from_json.h"
#include "draft_json.h"
#include "draft_reader.h"
#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "json_document.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::DefaultRegulator;
using testing::DefaultSection;
using testing::EngineMessage;
using testing::ReadText;
using testing::TableSection;
using testing::WithRegulator;
using testing::WithSection;
using testing::WithSections;
using testing::WithTop;

// What the engine makes of a text: its message, or its results.
struct EngineOutcome {
    std::string message;
    FeederResult result;
};

EngineOutcome Check(const std::string &json)
{
    EngineOutcome outcome;
    try {
        outcome.result = CheckFeeder(ReadFeeder(json), CheckOptions{.profiles = true});
    } catch (const FeederError &error) {
        outcome.message = FaultMessage(error);
    }
    return outcome;
}

void ExpectSameCheck(const std::string &original, const std::string &saved)
{
    const EngineOutcome before = Check(original);
    const EngineOutcome after = Check(saved);
    EXPECT_EQ(after.message, before.message);
    if (before.message.empty() && after.message.empty()) {
        EXPECT_TRUE(testing::SameResult(after.result, before.result)) << saved;
    }
}

// Every example, model and golden feeder of the repository.
std::vector<std::string> FeederFiles()
{
    namespace fs = std::filesystem;
    const fs::path root = VANTREL_SOURCE_DIR;
    std::vector<std::string> files;
    auto add = [&](const fs::path &folder, bool recursive) {
        if (!fs::is_directory(root / folder))
            return;
        auto take = [&](const fs::directory_entry &entry) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(fs::relative(entry.path(), root).generic_string());
        };
        if (recursive)
            for (const auto &entry : fs::recursive_directory_iterator(root / folder)) take(entry);
        else
            for (const auto &entry : fs::directory_iterator(root / folder)) take(entry);
    };
    add("docs/examples", false);
    add("tests/cli/feeder_model", false);
    add("tests/cli/feeder_golden", true);
    std::sort(files.begin(), files.end());
    return files;
}

class FeederFilesOpenedAndSaved : public ::testing::TestWithParam<std::string> {};

TEST_P(FeederFilesOpenedAndSaved, KeepTheirCheck)
{
    const std::string original = ReadText(std::string(VANTREL_SOURCE_DIR) + "/" + GetParam());
    ASSERT_FALSE(original.empty());
    FeederDraft draft;
    try {
        draft = DraftFromJson(original);
    } catch (const FeederError &error) {
        // A file that is not JSON opens with the engine's own message.
        EXPECT_EQ(FaultMessage(error), Check(original).message);
        return;
    }
    const std::string saved = DraftJson(draft);
    ExpectSameCheck(original, saved);
    EXPECT_EQ(DraftJson(DraftFromJson(saved)), saved);

    // The window reads the draft in parts; it sees what the file says.
    DraftReader reader;
    const EngineOutcome whole = Check(saved);
    try {
        const FeederResult parts = CheckFeeder(reader.Read(draft), CheckOptions{.profiles = true});
        EXPECT_EQ(whole.message, "");
        EXPECT_TRUE(testing::SameResult(parts, whole.result));
    } catch (const FeederError &error) {
        EXPECT_EQ(FaultMessage(error), whole.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Repository, FeederFilesOpenedAndSaved, ::testing::ValuesIn(FeederFiles()),
                         [](const auto &row) {
                             std::string name = row.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(FeederFiles, AreFound)
{
    // The examples, the model feeders and the golden inputs; a moved folder
    // must not leave the round trip with nothing to check.
    const std::vector<std::string> files = FeederFiles();
    EXPECT_GE(std::count_if(files.begin(), files.end(),
                            [](const std::string &f) { return f.starts_with("docs/"); }),
              3);
    EXPECT_GE(
        std::count_if(files.begin(), files.end(),
                      [](const std::string &f) { return f.find("feeder_golden") != std::string::npos; }),
        20);
}

// The worked example typed field by field is saved as the documented
// file, byte for byte: same order, same wrapping, one section a line.
TEST(DraftJson, WritesTheWorkedExampleAsTheDocumentedFile)
{
    EXPECT_EQ(DraftJson(testing::WorkedExampleDraft()),
              ReadText(VANTREL_SOURCE_DIR "/docs/examples/two-section-wye.json"));
}

TEST(DraftJson, WritesAnEmptyDraftAsAnEmptyFeeder)
{
    EXPECT_EQ(DraftJson(FeederDraft{}), "{\n  \"regulator\": {},\n  \"sections\": []\n}\n");
    EXPECT_EQ(EngineMessage(FeederDraft{}), "regulator.connection: missing");
}

TEST(DraftJson, WritesTheComingFieldsWhenGiven)
{
    FeederDraft draft = testing::WorkedExampleDraft();
    draft.regulator.compensator = CompensatorDraft{"3", "6", {}};
    EXPECT_NE(
        DraftJson(draft).find("\"steps\": 16, \"step_percent\": 0.625,\n"
                              "                \"compensator\": {\"resistance\": 3, \"reactance\": 6}},\n"),
        std::string::npos)
        << DraftJson(draft);
    // The reader takes the settings on the control.
    EXPECT_EQ(EngineMessage(draft), "(no error)");

    draft.regulator.compensator.reset();
    draft.loadModel.zip = std::array<DraftField, 3>{"0.2", "", "0.5"};
    draft.spreadLumps = "4";
    EXPECT_NE(DraftJson(draft).find("  \"load_centre\": \"end\",\n"
                                    "  \"load_model\": {\"zip\": [0.2, null, 0.5]},\n"
                                    "  \"spread_lumps\": 4,\n"
                                    "  \"sections\": [\n"),
              std::string::npos)
        << DraftJson(draft);
    // The engine reads the model; the empty share is its fault.
    EXPECT_EQ(EngineMessage(draft), "load_model.zip[1]: must be a number");

    draft.loadModel = {"constant-power", std::nullopt};
    EXPECT_NE(DraftJson(draft).find("  \"load_model\": \"constant-power\",\n"), std::string::npos);
}

TEST(DraftFromJson, OpensNumbersAsTheirShortestText)
{
    const FeederDraft draft =
        DraftFromJson(ReadText(VANTREL_SOURCE_DIR "/docs/examples/two-section-wye.json"));
    EXPECT_EQ(draft.regulator.ctPrimary_A, DraftField("400"));
    EXPECT_EQ(draft.regulator.stepPercent, DraftField("0.625"));
    EXPECT_EQ(draft.loadLevels, (std::vector<LoadLevelDraft>{"0.25", "0.5", "1"}));
    EXPECT_EQ(draft.limits, (LimitsDraft{"114", "126"}));
    EXPECT_EQ(draft.loadCentre_mi, DraftField("end"));
    ASSERT_EQ(draft.sections.size(), 2u);
    EXPECT_EQ(draft.sections[0], testing::AcsrSection());
    SectionDraft second = testing::OwnImpedanceSection();
    second.length_mi = "1";  // 1.0 in the file
    EXPECT_EQ(draft.sections[1], second);
    EXPECT_TRUE(draft.kept.empty());
    EXPECT_TRUE(draft.regulator.kept.empty());
}

// A feeder file with one thing in it that the draft cannot show as a
// field, or shows as a field the engine refuses.
struct OddFile {
    const char *name;
    std::string json;
};

class OddFilesOpenedAndSaved : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddFilesOpenedAndSaved, LoseNothing)
{
    const std::string &original = GetParam().json;
    const std::string saved = DraftJson(DraftFromJson(original));
    EXPECT_EQ(ParseJsonDocument(saved), ParseJsonDocument(original)) << saved;
    ExpectSameCheck(original, saved);
    EXPECT_EQ(DraftJson(DraftFromJson(saved)), saved);
}

std::string WithLoadModel(const std::string &rawValue)
{
    return WithTop("load_model", rawValue);
}

const OddFile OddFiles[] = {
    {"UnknownTopField", WithTop("colour", "\"red\"")},
    {"UnknownTopFieldWithBlank", WithTop("tap changer", "{\"a\": [1, 2.5, null]}")},
    {"UnknownRegulatorFieldWithBlank", WithRegulator(DefaultRegulator().With("tap changer", "1"))},
    {"UnknownSectionField", WithSection(DefaultSection().With("colour", "[\"red\", {\"b\": false}]"))},
    {"UnknownKeyWithEscapes", WithTop("a\\\"b\\n", "\"x\\u0001y\"")},
    {"NumberAsTrue", WithRegulator(DefaultRegulator().With("ct_primary", "true"))},
    {"NumberAsList", WithSection(DefaultSection().With("length", "[1]"))},
    {"NumberAsNull", WithRegulator(DefaultRegulator().With("volt_primary", "null"))},
    {"NumberAsObject", WithRegulator(DefaultRegulator().With("bandwidth", "{}"))},
    {"NumberAsNumericString", WithRegulator(DefaultRegulator().With("ct_primary", "\"400\""))},
    {"NumberAsEmptyString", WithRegulator(DefaultRegulator().With("ct_primary", "\"\""))},
    {"NumberAsText", WithRegulator(DefaultRegulator().With("ct_primary", "\"400 A\""))},
    {"FrequencyAsNumericString", WithRegulator(DefaultRegulator().With("frequency", "\"50\""))},
    {"ConnectionAsNumber", WithRegulator(DefaultRegulator().With("connection", "7"))},
    {"ConnectionEmpty", WithRegulator(DefaultRegulator().With("connection", "\"\""))},
    {"ConnectionCapital", WithRegulator(DefaultRegulator().With("connection", "\"Wye\""))},
    {"ConductorUnknown", WithSection(TableSection().With("conductor", "\"aluminium\""))},
    {"ConductorWithBlanks", WithSection(TableSection().With("conductor", "\" acsr \""))},
    {"SizeAsNumber", WithSection(TableSection().With("size", "4"))},
    {"SizeWithTrailingBlank",
     WithSection(TableSection().With("conductor", "\"copper\"").With("size", "\"8 AWG \""))},
    {"LoadKindAsNull", WithSection(DefaultSection().With("load", "null"))},
    {"LoadKindEmpty", WithSection(DefaultSection().With("load", "\"\""))},
    {"LoadCentreAsText", WithTop("load_centre", "\"middle\"")},
    {"LoadCentreAsNumericString", WithTop("load_centre", "\"0.5\"")},
    {"LoadCentreAsTrue", WithTop("load_centre", "true")},
    {"LoadLevelAsText", WithTop("load_levels", "[\"0.5\", 1]")},
    {"LoadLevelsEmpty", WithTop("load_levels", "[]")},
    {"LimitAsNull", WithTop("limits", "[null, 126]")},
    {"LimitsReversed", WithTop("limits", "[126, 114]")},
    {"SpacingAsText", WithSection(TableSection().With("spacings", "[30, \"30\", 60]"))},
    {"SpacingNotWhole", WithSection(TableSection().With("spacings", "[30, 30.5, 60]"))},
    {"BothConductorAndImpedance", WithSection(TableSection().With("r_per_mile", "0.3"))},
    {"NeitherConductorNorImpedance", WithSection({{"length", "1"}, {"load_kva", "5"}})},
    {"SpacingsWithoutConductor", WithSection(DefaultSection().With("spacings", "[1, 2, 3]"))},
    {"EmptySection", WithTop("sections", "[{}]")},
    {"CompensatorObject", WithRegulator(DefaultRegulator().With(
                              "compensator", "{\"resistance\": 3, \"reactance\": 6, \"x\": 1}"))},
    {"CompensatorEmpty", WithRegulator(DefaultRegulator().With("compensator", "{}"))},
    {"CompensatorAsNumber", WithRegulator(DefaultRegulator().With("compensator", "7"))},
    {"LoadModelName", WithLoadModel("\"linear\"")},
    {"LoadModelEmptyName", WithLoadModel("\"\"")},
    {"LoadModelZip", WithLoadModel("{\"zip\": [0.2, 0.3, 0.5]}")},
    {"LoadModelZipOfTwo", WithLoadModel("{\"zip\": [1, 2]}")},
    {"LoadModelZipAndMore", WithLoadModel("{\"zip\": [0.2, 0.3, 0.5], \"x\": 1}")},
    {"LoadModelAsList", WithLoadModel("[1]")},
    {"SpreadLumps", WithTop("spread_lumps", "4")},
    {"SpreadLumpsAsTrue", WithTop("spread_lumps", "true")},
    {"NegativeZeroLength", WithSection(DefaultSection().With("length", "-0.0"))},
    {"NegativeZeroLoad", WithSection(DefaultSection().With("load_kva", "-0.0"))},
    {"IntegerBeyond64Bits", WithSection(DefaultSection().With("load_kva", "123456789012345678901234"))},
    {"LongestDigits", WithSection(DefaultSection().With("r_per_mile", "0.30000000000000000000000000000001"))},
    {"AbsurdRating", WithRegulator(DefaultRegulator().With("ct_primary", "1e4930"))},
    {"TinyLength", WithSection(DefaultSection().With("length", "3.6e-4951"))},
    {"TwoSections", WithSections({TableSection(), DefaultSection().With("load", "\"uniform\"")})},
    {"PowerFactors", WithTop("power_factor", "[0.8, 0.9, 1]")},
    {"PowerFactorsOfOne", WithTop("power_factor", "[0.9]")},
    {"PowerFactorsWithNullAndText", WithTop("power_factor", "[0.8, null, \"0.9\", true]")},
    {"PowerFactorsEmpty", WithTop("power_factor", "[]")},
    {"LevelsAtTheirOwnPowerFactors",
     WithTop("load_levels", R"([{"level": 0.3, "power_factor": 0.95}, 0.6, {"level": 1}])")},
    {"LevelObjectEmpty", WithTop("load_levels", "[{}]")},
    {"LevelObjectWithoutItsLevel", WithTop("load_levels", R"([{"power_factor": 0.95}])")},
    {"LevelObjectWithMore", WithTop("load_levels", R"([{"level": 1, "pf": 0.9, "power_factor": "x"}])")},
    {"LevelObjectsAndPowerFactors", testing::DefaultFeeder()
                                        .With("power_factor", "[0.8, 0.9]")
                                        .With("load_levels", R"([{"level": 0.5, "power_factor": 0.95}, 1])")
                                        .Object()},
    {"TapLawTypeB", WithRegulator(DefaultRegulator().With("tap_law", "\"type-b\""))},
    {"TapLawUnknown", WithRegulator(DefaultRegulator().With("tap_law", "\"Type B\""))},
    {"TapLawAsNumber", WithRegulator(DefaultRegulator().With("tap_law", "2"))},
    {"ReportHeading",
     WithTop("report", R"({"title": "Main St.", "regulator": "R-104", "prepared_by": "A. Lee"})")},
    {"ReportEmpty", WithTop("report", "{}")},
    {"ReportWithMore", WithTop("report", R"({"date": "2024-05-01", "title": ""})")},
    {"ReportTitleAsNumber", WithTop("report", R"({"title": 7})")},
    {"ReportAsText", WithTop("report", R"("Main St.")")},
};
INSTANTIATE_TEST_SUITE_P(Odd, OddFilesOpenedAndSaved, ::testing::ValuesIn(OddFiles),
                         [](const auto &row) { return std::string(row.param.name); });

// The report's heading opens as three text fields and what else it holds,
// and is written back after the feeder's other fields, before the sections.
TEST(DraftFromJson, OpensTheReportsHeadingAsFields)
{
    const FeederDraft draft =
        DraftFromJson(WithTop("report", R"({"prepared_by": "A. Lee", "title": "Main St.", "note": [1]})"));
    ASSERT_TRUE(draft.report.has_value());
    EXPECT_EQ(draft.report->title, DraftField("Main St."));
    EXPECT_EQ(draft.report->regulator, DraftField());
    EXPECT_EQ(draft.report->preparedBy, DraftField("A. Lee"));
    EXPECT_EQ(draft.report->kept, (KeptFields{{"note", "[1]"}}));
    const std::string saved = DraftJson(draft);
    EXPECT_NE(
        saved.find("  \"report\": {\"title\": \"Main St.\", \"prepared_by\": \"A. Lee\", \"note\": [1]},\n"
                   "  \"sections\": ["),
        std::string::npos)
        << saved;
    EXPECT_FALSE(DraftFromJson(testing::DefaultFeeder().Object()).report.has_value());
    // Not an object: kept as the file's own field, for the engine to name.
    const FeederDraft odd = DraftFromJson(WithTop("report", "7"));
    EXPECT_FALSE(odd.report.has_value());
    EXPECT_EQ(odd.kept, (KeptFields{{"report", "7"}}));
}

// A list of power factors and levels at their own are fields of their own,
// and a Type B tap law a text field; written back as the file gave them.
TEST(DraftFromJson, OpensPowerFactorsLevelsAtTheirOwnAndTheTapLawAsFields)
{
    const std::string json = testing::DefaultFeeder()
                                 .With("power_factor", "[0.8, 0.90]")
                                 .With("load_levels", R"([{"level": 0.3, "power_factor": 0.95, "note": 1}, 0.6])")
                                 .With("regulator", DefaultRegulator().With("tap_law", "\"type-b\"").Object())
                                 .Object();
    const FeederDraft draft = DraftFromJson(json);
    EXPECT_EQ(draft.powerFactors, (std::vector<DraftField>{"0.8", "0.9"}));
    ASSERT_TRUE(draft.loadLevels.has_value());
    ASSERT_EQ(draft.loadLevels->size(), 2u);
    const LoadLevelDraft &light = (*draft.loadLevels)[0];
    EXPECT_EQ(light.level, DraftField("0.3"));
    EXPECT_EQ(light.powerFactor, DraftField("0.95"));
    EXPECT_EQ(light.kept, (KeptFields{{"note", "1"}}));
    EXPECT_EQ((*draft.loadLevels)[1], LoadLevelDraft("0.6"));
    EXPECT_EQ(draft.regulator.tapLaw, DraftField("type-b"));
    const std::string saved = DraftJson(draft);
    EXPECT_NE(saved.find("\"tap_law\": \"type-b\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("  \"power_factor\": [0.8, 0.9],\n"
                         "  \"load_levels\": [{\"level\": 0.3, \"power_factor\": 0.95, \"note\": 1}, 0.6],\n"),
              std::string::npos)
        << saved;
    // The level's own power factor typed away, it is written as a number again.
    FeederDraft edited = draft;
    (*edited.loadLevels)[0].powerFactor = "";
    (*edited.loadLevels)[0].kept.clear();
    (*edited.loadLevels)[0].object = false;
    EXPECT_NE(DraftJson(edited).find("\"load_levels\": [0.3, 0.6],"), std::string::npos) << DraftJson(edited);
    // The list dropped, the single power factor is written.
    edited.powerFactors.reset();
    edited.powerFactor = "0.85";
    EXPECT_NE(DraftJson(edited).find("  \"power_factor\": 0.85,\n"), std::string::npos) << DraftJson(edited);
}

TEST(DraftFromJson, KeepsWhatNoFieldCanShow)
{
    const FeederDraft draft = DraftFromJson(WithRegulator(DefaultRegulator()
                                                              .With("ct_primary", "\"400\"")
                                                              .With("bandwidth", "true")
                                                              .With("connection", "\"\"")));
    EXPECT_EQ(draft.regulator.ctPrimary_A, DraftField::Kept("\"400\""));
    EXPECT_EQ(draft.regulator.bandwidth_V, DraftField::Kept("true"));
    EXPECT_EQ(draft.regulator.connection, DraftField::Kept("\"\""));

    const FeederDraft text = DraftFromJson(WithRegulator(DefaultRegulator().With("ct_primary", "\"400 A\"")));
    EXPECT_EQ(text.regulator.ctPrimary_A, DraftField("400 A"));

    const FeederDraft unknown = DraftFromJson(WithRegulator(DefaultRegulator().With("compensator", "7")));
    EXPECT_FALSE(unknown.regulator.compensator.has_value());
    EXPECT_EQ(unknown.regulator.kept, (KeptFields{{"compensator", "7"}}));
}

// A shape the draft cannot hold: refused on opening with the engine's own
// message for it, which the engine gives for the same file.
struct UnopenableFile {
    const char *name;
    std::string json;
    std::string message;
};

class UnopenableFiles : public ::testing::TestWithParam<UnopenableFile> {};

TEST_P(UnopenableFiles, AreRefusedWithTheEnginesMessage)
{
    std::string message = "(opened)";
    try {
        DraftFromJson(GetParam().json);
    } catch (const FeederError &error) {
        message = FaultMessage(error);
    }
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(EngineMessage(GetParam().json), GetParam().message);
}

const std::string SpacingsShape =
    "sections[0].spacings: must be a list of three spacings in inches (A to B, B to C, A to C)";
const std::string LimitsShape = "limits: must be a list of two numbers, the low and the high limit in volts";

const UnopenableFile UnopenableFileRows[] = {
    {"TopLevelList", "[1, 2]", "top level: must be an object"},
    {"TopLevelText", "\"feeder\"", "top level: must be an object"},
    {"RegulatorList", WithTop("regulator", "[]"), "regulator: must be an object"},
    {"RegulatorNull", WithTop("regulator", "null"), "regulator: must be an object"},
    {"SectionsObject", WithTop("sections", "{}"), "sections: must be a list"},
    {"SectionNumber", WithTop("sections", "[1]"), "sections[0]: must be an object"},
    {"SecondSectionList", WithTop("sections", "[" + DefaultSection().Object() + ", []]"),
     "sections[1]: must be an object"},
    {"LoadLevelsNumber", WithTop("load_levels", "1"), "load_levels: must be a list"},
    {"LimitsNumber", WithTop("limits", "114"), LimitsShape},
    {"ThreeLimits", WithTop("limits", "[114, 120, 126]"), LimitsShape},
    {"SpacingsText", WithSection(TableSection().With("spacings", "\"30\"")), SpacingsShape},
    {"TwoSpacings", WithSection(TableSection().With("spacings", "[30, 30]")), SpacingsShape},
    {"Malformed", R"({"a": tru})",
     R"(line 1, column 10: syntax error while parsing value - invalid literal; last read: '"a": tru}')"},
    {"Empty", "",
     "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
     "literal"},
    {"KeyTwice", WithRegulator(DefaultRegulator().With("ct_primary", "400, \"ct_primary\": 500")),
     "regulator.ct_primary: given more than once"},
    {"BeyondTheRange", WithSection(DefaultSection().With("length", "1e5000")),
     "sections[0].length: must be a finite number"},
};
INSTANTIATE_TEST_SUITE_P(Shapes, UnopenableFiles, ::testing::ValuesIn(UnopenableFileRows),
                         [](const auto &row) { return std::string(row.param.name); });

// A field typed with text that is not a number (or a name the engine does
// not know, or nothing) and the engine's message, naming that field.
struct TypedFault {
    const char *name;
    std::function<void(FeederDraft &)> type;
    std::string message;
};

class TypedFaults : public ::testing::TestWithParam<TypedFault> {};

TEST_P(TypedFaults, AreNamedByTheEngine)
{
    FeederDraft draft = testing::WorkedExampleDraft();
    // As in the window: the feeder was read before the field was typed.
    DraftReader reader;
    reader.Read(draft);
    GetParam().type(draft);
    EXPECT_EQ(EngineMessage(draft), GetParam().message);
    EXPECT_EQ(testing::ReaderMessage(reader, draft), GetParam().message);
}

const TypedFault TypedFaultRows[] = {
    {"CtPrimaryWithUnit", [](FeederDraft &d) { d.regulator.ctPrimary_A = "400 A"; },
     "regulator.ct_primary: must be a number"},
    {"VoltPrimaryGrouped", [](FeederDraft &d) { d.regulator.voltPrimary_V = "7,620"; },
     "regulator.volt_primary: must be a number"},
    {"VoltSecondaryWord", [](FeederDraft &d) { d.regulator.voltSecondary_V = "abc"; },
     "regulator.volt_secondary: must be a number"},
    {"FrequencyWithUnit", [](FeederDraft &d) { d.regulator.frequency_Hz = "60 Hz"; },
     "regulator.frequency: must be a number"},
    {"SetVoltageWithPlus", [](FeederDraft &d) { d.regulator.setVoltage_V = "+122"; },
     "regulator.set_voltage: must be a number"},
    {"BandwidthBarePoint", [](FeederDraft &d) { d.regulator.bandwidth_V = ".5"; },
     "regulator.bandwidth: must be a number"},
    {"SourceVoltageTrailingPoint", [](FeederDraft &d) { d.regulator.sourceVoltage_V = "120."; },
     "regulator.source_voltage: must be a number"},
    {"StepsWord", [](FeederDraft &d) { d.regulator.steps = "sixteen"; }, "regulator.steps: must be a number"},
    {"StepPercentFraction", [](FeederDraft &d) { d.regulator.stepPercent = "5/8"; },
     "regulator.step_percent: must be a number"},
    {"PowerFactorPercent", [](FeederDraft &d) { d.powerFactor = "90%"; }, "power_factor: must be a number"},
    {"LoadLevelWord", [](FeederDraft &d) { (*d.loadLevels)[1] = "half"; },
     "load_levels[1]: must be a number"},
    {"LoadLevelEmpty", [](FeederDraft &d) { (*d.loadLevels)[2] = ""; }, "load_levels[2]: must be a number"},
    {"LowLimitWord", [](FeederDraft &d) { d.limits.low_V = "low"; }, "limits[0]: must be a number"},
    {"HighLimitEmpty", [](FeederDraft &d) { d.limits.high_V = ""; }, "limits[1]: must be a number"},
    {"LoadCentreWord", [](FeederDraft &d) { d.loadCentre_mi = "middle"; },
     "load_centre: \"middle\" is not a load centre (expected \"end\" or a distance in miles)"},
    {"LengthDecimalComma", [](FeederDraft &d) { d.sections[0].length_mi = "2,5"; },
     "sections[0].length: must be a number"},
    {"SpacingWithUnit", [](FeederDraft &d) { d.sections[0].spacings_in[2] = "60in"; },
     "sections[0].spacings[2]: must be a number"},
    {"SpacingEmpty", [](FeederDraft &d) { d.sections[0].spacings_in[1] = ""; },
     "sections[0].spacings[1]: must be a number"},
    {"RPerMileWord", [](FeederDraft &d) { d.sections[1].r_ohm_per_mi = "x"; },
     "sections[1].r_per_mile: must be a number"},
    {"XPerMileEmpty", [](FeederDraft &d) { d.sections[1].x_ohm_per_mi = ""; },
     "sections[1].x_per_mile: missing"},
    {"LoadKvaWithSuffix", [](FeederDraft &d) { d.sections[1].load_kva = "1.2k"; },
     "sections[1].load_kva: must be a number"},
    {"CtPrimaryEmpty", [](FeederDraft &d) { d.regulator.ctPrimary_A = ""; }, "regulator.ct_primary: missing"},
    {"ConnectionCapital", [](FeederDraft &d) { d.regulator.connection = "Wye"; },
     "regulator.connection: \"Wye\" is not a connection (expected \"single-phase\", \"wye\", \"delta-lag\" "
     "or "
     "\"delta-lead\")"},
    {"ConductorAsDigits", [](FeederDraft &d) { d.sections[0].conductor = "1"; },
     "sections[0].conductor: \"1\" is not a conductor (expected \"copper\" or \"acsr\")"},
    {"SizeWithoutUnit", [](FeederDraft &d) { d.sections[0].size = "4/0"; },
     "sections[0].size: \"4/0\" is not a size of acsr"},
    {"SizeEmpty", [](FeederDraft &d) { d.sections[0].size = ""; }, "sections[0].size: missing"},
    {"LoadKindWord", [](FeederDraft &d) { d.sections[1].load = "spread"; },
     "sections[1].load: \"spread\" is not a load kind (expected \"end\" or \"uniform\")"},
    {"TextWithQuotesAndTab", [](FeederDraft &d) { d.sections[0].length_mi = "2 \"\t"; },
     "sections[0].length: must be a number"},
    {"TextNotUtf8", [](FeederDraft &d) { d.sections[0].size = "4/0\xFF"; },
     "sections[0].size: \"4/0\xEF\xBF\xBD\" is not a size of acsr"},
};
INSTANTIATE_TEST_SUITE_P(Typed, TypedFaults, ::testing::ValuesIn(TypedFaultRows),
                         [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
