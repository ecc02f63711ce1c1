// The study file: what makes a JSON input one, its defaults, and a
// message naming the field for every bad one.
#include <string>

#include <gtest/gtest.h>

#include "fault_message.h"
#include "json_document.h"
#include "network_fixture.h"
#include "study_reader.h"

namespace vantrel::feeder {
namespace {

// Parses and reads in one go without asking IsStudyFile first, so a FeederError from either stage
// reaches the caller.
StudyFile Read(const std::string &text)
{
    return ReadStudyFile(ParseJsonDocument(text));
}

// Returns the message of the fault that the text raises, or an empty string if it is read without
// one. Since each row below expects a message, input wrongly accepted fails the comparison.
std::string FaultOfStudy(const std::string &text)
{
    // Only FeederError is turned into a message; an exception of another type escapes and fails
    // the test.
    try {
        Read(text);
    } catch (const FeederError &error) {
        return FaultMessage(error);
    }
    return "";
}

// The decision rests on which fields are present, not on whether their values are good.
TEST(StudyFile, IsAnObjectWithANetworkAndNoFeedersFields)
{
    EXPECT_TRUE(IsStudyFile(ParseJsonDocument(R"({"network": "a.dss"})")));
    // Both values here are bad, yet this is still a study file: the reader can then name the
    // faulty field, as the network_number row below expects.
    EXPECT_TRUE(IsStudyFile(ParseJsonDocument(R"({"network": 3, "limits": [1, 2]})")));
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"({"networks": "a.dss"})")));
    // An array that merely contains the word is not an object with that field.
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"(["network"])")));
    // A feeder with a stray "network" stays a feeder, as the window sees it.
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"({"network": "a.dss", "sections": []})")));
    // The singular marks a feeder, while a study's own field is the plural "regulators"; the two
    // must stay distinct.
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"({"network": "a.dss", "regulator": {}})")));
}

TEST(StudyFile, TakesTheDefaultsOfAScriptGivenAlone)
{
    const StudyFile study = Read(R"({"network": "sub/ieee13.dss"})");
    // The path comes back as written, with its folder; the reader is given only the document, not
    // where it lies.
    EXPECT_EQ(study.network, "sub/ieee13.dss");
    // Exact comparison of doubles is sound here, as 0.25, 0.5 and 1.0 have exact binary forms.
    EXPECT_EQ(study.options.loadLevels, (std::vector<double>{0.25, 0.5, 1.0}));
    EXPECT_EQ(study.options.low_V, 114);
    EXPECT_EQ(study.options.high_V, 126);
    EXPECT_FALSE(study.options.nodeVoltages);
    EXPECT_FALSE(study.options.fixedControls);
    EXPECT_TRUE(study.banks.empty());
}

// The values differ from the defaults tested above, so a field that was read but ignored would
// show up. Level 0 is the edge of what is allowed, negative levels being refused.
TEST(StudyFile, ReadsEveryField)
{
    const StudyFile study = Read(R"({"network": "x.dss", "load_levels": [0, 1.5], "limits": [110, 127.5],
        "voltages": "nodes", "controls": "fixed", "regulators": {"Reg1": {}, "reg2": {}}})");
    EXPECT_EQ(study.options.loadLevels, (std::vector<double>{0, 1.5}));
    EXPECT_EQ(study.options.low_V, 110);
    EXPECT_EQ(study.options.high_V, 127.5);
    EXPECT_TRUE(study.options.nodeVoltages);
    EXPECT_TRUE(study.options.fixedControls);
    // A bank with an empty object still counts as named, unlike a study without "regulators",
    // which has no banks.
    EXPECT_EQ(study.banks.size(), 2u);
}

// One bad study and the whole message it must give. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct FaultRow {
    const char *name;
    const char *text;
    const char *expected;
};

class StudyFaultTest : public ::testing::TestWithParam<FaultRow> {};

// Compares the full message, path included, so a change of wording fails as well as a wrong field.
// An unknown "vreg" inside bank "r", for instance, must be reported as regulators.r.vreg.
TEST_P(StudyFaultTest, NamesTheField)
{
    EXPECT_EQ(FaultOfStudy(GetParam().text), GetParam().expected);
}

// Except in the two rows about "network" itself, each text has a valid network, so that its
// absence cannot be the fault reported. List positions count from 0: in [1, "a"] the bad level is
// load_levels[1], and limits in the wrong order are blamed on the second, limits[1]. The dials
// separate type, wholeness and range: "9" is not a number, 2.5 is not whole, and 25 is the first
// whole number past the end.
INSTANTIATE_TEST_SUITE_P(
    Fields, StudyFaultTest,
    ::testing::Values(
        FaultRow{"unknown", R"({"network": "x.dss", "colour": 1})", "colour: unknown field"},
        FaultRow{"network_number", R"({"network": 3})", "network: must be a string"},
        FaultRow{"network_empty", R"({"network": ""})", "network: must name the network's OpenDSS script"},
        FaultRow{"levels_not_list", R"({"network": "x.dss", "load_levels": 1})",
                 "load_levels: must be a list"},
        FaultRow{"levels_empty", R"({"network": "x.dss", "load_levels": []})",
                 "load_levels: must list from 1 to 100 load levels"},
        FaultRow{"level_text", R"({"network": "x.dss", "load_levels": [1, "a"]})",
                 "load_levels[1]: must be a number"},
        FaultRow{"level_negative", R"({"network": "x.dss", "load_levels": [-0.5]})",
                 "load_levels[0]: must not be negative"},
        FaultRow{"limits_one", R"({"network": "x.dss", "limits": [114]})",
                 "limits: must be [low, high], two numbers on the 120 V base"},
        FaultRow{"limits_zero", R"({"network": "x.dss", "limits": [0, 126]})",
                 "limits[0]: must be greater than zero"},
        FaultRow{"limits_order", R"({"network": "x.dss", "limits": [126, 114]})",
                 "limits[1]: must be above the low limit"},
        FaultRow{"voltages", R"({"network": "x.dss", "voltages": "buses"})",
                 "voltages: must be \"loads\" or \"nodes\", not \"buses\""},
        FaultRow{"controls", R"({"network": "x.dss", "controls": "locked"})",
                 "controls: must be \"free\" or \"fixed\", not \"locked\""},
        FaultRow{"regulators_list", R"({"network": "x.dss", "regulators": []})",
                 "regulators: must be an object, each regulator bank's options by its name"},
        FaultRow{"regulator_number", R"({"network": "x.dss", "regulators": {"r": 1}})",
                 "regulators.r: must be an object"},
        FaultRow{"regulator_option", R"({"network": "x.dss", "regulators": {"r": {"vreg": 120}}})",
                 "regulators.r.vreg: unknown field"},
        FaultRow{"per_unit_text",
                 R"({"network": "x.dss", "regulators": {"r": {"per_unit_settings": "yes"}}})",
                 "regulators.r.per_unit_settings: must be true or false"},
        FaultRow{"load_centre_number", R"({"network": "x.dss", "regulators": {"r": {"load_centre": 671}}})",
                 "regulators.r.load_centre: must be a string"},
        FaultRow{"load_centre_empty", R"({"network": "x.dss", "regulators": {"r": {"load_centre": ""}}})",
                 "regulators.r.load_centre: must name a bus"},
        FaultRow{"resistance_beyond_dial", R"({"network": "x.dss", "regulators": {"r": {"resistance": 25}}})",
                 "regulators.r.resistance: must be a whole number from -24 to 24"},
        FaultRow{"reactance_fraction", R"({"network": "x.dss", "regulators": {"r": {"reactance": 2.5}}})",
                 "regulators.r.reactance: must be a whole number from -24 to 24"},
        FaultRow{"reactance_text", R"({"network": "x.dss", "regulators": {"r": {"reactance": "9"}}})",
                 "regulators.r.reactance: must be a number"},
        FaultRow{"set_voltage_zero", R"({"network": "x.dss", "regulators": {"r": {"set_voltage": 0}}})",
                 "regulators.r.set_voltage: must be greater than zero"},
        FaultRow{"bandwidth_negative", R"({"network": "x.dss", "regulators": {"r": {"bandwidth": -2}}})",
                 "regulators.r.bandwidth: must be greater than zero"},
        FaultRow{
            "set_voltage_huge", R"({"network": "x.dss", "regulators": {"r": {"set_voltage": 1e999}}})",
            "regulators.r.set_voltage: is too large a number (at most 1.7976931348623157e308 in magnitude)"}),
    [](const ::testing::TestParamInfo<FaultRow> &row) { return std::string(row.param.name); });

// Resistance may be negative, and set voltage and bandwidth may be fractions, whereas resistance
// and reactance must be whole.
TEST(StudyFile, ReadsABanksOptions)
{
    const StudyFile study = Read(R"({"network": "x.dss", "regulators": {"reg1": {"load_centre": "671",
        "per_unit_settings": true, "resistance": -3, "reactance": 9, "set_voltage": 121.5, "bandwidth": 2.5}}})");
    // This has to stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(study.banks.size(), 1u);
    const BankOptions &bank = study.banks.front();
    EXPECT_EQ(bank.name, "reg1");
    EXPECT_EQ(bank.loadCentre, "671");
    EXPECT_TRUE(bank.perUnitSettings);
    EXPECT_EQ(bank.resistance_V, -3);
    EXPECT_EQ(bank.reactance_V, 9);
    EXPECT_EQ(bank.setVoltage_V, 121.5);
    EXPECT_EQ(bank.bandwidth_V, 2.5);
    // The bank keeps its place in the file, so a fault found after reading can still name it; a
    // made-up message "x" shows the path that place gives.
    EXPECT_EQ(FaultMessage(FeederError(bank.place, "x")), "regulators.reg1: x");
}

}  // namespace
}  // namespace vantrel::feeder
