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

StudyFile Read(const std::string &text)
{
    return ReadStudyFile(ParseJsonDocument(text));
}

std::string FaultOfStudy(const std::string &text)
{
    try {
        Read(text);
    } catch (const FeederError &error) {
        return FaultMessage(error);
    }
    return "";
}

TEST(StudyFile, IsAnObjectWithANetworkAndNoFeedersFields)
{
    EXPECT_TRUE(IsStudyFile(ParseJsonDocument(R"({"network": "a.dss"})")));
    EXPECT_TRUE(IsStudyFile(ParseJsonDocument(R"({"network": 3, "limits": [1, 2]})")));
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"({"networks": "a.dss"})")));
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"(["network"])")));
    // A feeder with a stray "network" stays a feeder, as the window sees it.
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"({"network": "a.dss", "sections": []})")));
    EXPECT_FALSE(IsStudyFile(ParseJsonDocument(R"({"network": "a.dss", "regulator": {}})")));
}

TEST(StudyFile, TakesTheDefaultsOfAScriptGivenAlone)
{
    const StudyFile study = Read(R"({"network": "sub/ieee13.dss"})");
    EXPECT_EQ(study.network, "sub/ieee13.dss");
    EXPECT_EQ(study.options.loadLevels, (std::vector<double>{0.25, 0.5, 1.0}));
    EXPECT_EQ(study.options.low_V, 114);
    EXPECT_EQ(study.options.high_V, 126);
    EXPECT_FALSE(study.options.nodeVoltages);
    EXPECT_FALSE(study.options.fixedControls);
    EXPECT_TRUE(study.regulators.empty());
}

TEST(StudyFile, ReadsEveryField)
{
    const StudyFile study = Read(R"({"network": "x.dss", "load_levels": [0, 1.5], "limits": [110, 127.5],
        "voltages": "nodes", "controls": "fixed", "regulators": {"Reg1": {}, "reg2": {}}})");
    EXPECT_EQ(study.options.loadLevels, (std::vector<double>{0, 1.5}));
    EXPECT_EQ(study.options.low_V, 110);
    EXPECT_EQ(study.options.high_V, 127.5);
    EXPECT_TRUE(study.options.nodeVoltages);
    EXPECT_TRUE(study.options.fixedControls);
    EXPECT_EQ(study.regulators.size(), 2u);
}

struct FaultRow {
    const char *name;
    const char *text;
    const char *expected;
};

class StudyFaultTest : public ::testing::TestWithParam<FaultRow> {};

TEST_P(StudyFaultTest, NamesTheField)
{
    EXPECT_EQ(FaultOfStudy(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StudyFaultTest,
    ::testing::Values(
        FaultRow{"unknown", R"({"network": "x.dss", "colour": 1})", "colour: unknown field"},
        FaultRow{"network_number", R"({"network": 3})", "network: must be a string"},
        FaultRow{"network_empty", R"({"network": ""})", "network: must name the network's OpenDSS script"},
        FaultRow{"levels_not_list", R"({"network": "x.dss", "load_levels": 1})", "load_levels: must be a list"},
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
                 "regulators: must be an object, each control's options by its name"},
        FaultRow{"regulator_number", R"({"network": "x.dss", "regulators": {"r": 1}})",
                 "regulators.r: must be an object (a control's options)"},
        FaultRow{"regulator_option", R"({"network": "x.dss", "regulators": {"r": {"vreg": 120}}})",
                 "regulators.r.vreg: unknown field (a control's options come with the recommendation of its "
                 "settings)"}),
    [](const ::testing::TestParamInfo<FaultRow> &row) { return std::string(row.param.name); });

TEST(StudyFile, NamesARegulatorTheNetworkLacks)
{
    const StudyFile study = Read(R"({"network": "x.dss", "regulators": {"creg9": {}}})");
    const Network network = testing::NetworkOf(
        "New Circuit.c basekv=12.47 bus1=src\n"
        "New Transformer.t phases=1 buses=[src.1 a.1] kvs=[7.2 7.2] kva=5000\n"
        "New RegControl.creg transformer=t winding=2 vreg=120 band=2 ptratio=60\n"
        "New Load.l bus1=a.1 phases=1 kv=7.2 kw=100\n");
    try {
        CheckStudyRegulators(study, network);
        FAIL() << "no fault";
    } catch (const FeederError &error) {
        EXPECT_EQ(FaultMessage(error), "regulators.creg9: the network has no RegControl named \"creg9\"");
    }
    // The control's name as the script spells it, any case.
    CheckStudyRegulators(Read(R"({"network": "x.dss", "regulators": {"CReg": {}}})"), network);
}

}  // namespace
}  // namespace vantrel::feeder
