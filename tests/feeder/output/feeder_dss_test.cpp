#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "feeder_dss_writer.h"
#include "feeder_records.h"

namespace vantrel::feeder {
namespace {

using records::TwoSectionInput;
using records::TwoSectionResult;

std::string ReadData(const std::string &name)
{
    std::ifstream in(std::string(FEEDER_WRITERS_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The whole script of the two-section feeder, written out by hand from
// OpenDSS's documented syntax: tests/feeder/output/feeder_writers/two-section-wye.dss.
TEST(FeederDss, WritesTheWholeWyeFeeder)
{
    const std::string expected = ReadData("two-section-wye.dss");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FeederDssScript("two-section.json", TwoSectionInput(), TwoSectionResult()), expected);
}

// The RegControl holds the settings the cases used: those on the control
// when they were given.
TEST(FeederDss, HoldsTheSettingsOnTheControlWhenGiven)
{
    feeder::FeederResult result = TwoSectionResult();
    result.settingsInUse = {-2, 9, true};
    const std::string script = "\n" + FeederDssScript("f.json", TwoSectionInput(), result);
    EXPECT_NE(
        script.find("\n! Settings for the load centre at 3.500 mi: R 5 V, X 13 V (whole volts).\n"
                    "! The RegControl holds the settings on the control instead, as given: R -2 V, X 9 V.\n"),
        std::string::npos)
        << script;
    EXPECT_NE(script.find("\n~ CTprim=400 R=-2 X=9 PTphase=1\n"), std::string::npos) << script;
}

// Each pair at another power factor than the loads were written at sets
// every load to its own before it is solved; a Type B regulator's script
// says its taps are OpenDSS's proportional ones, and by how much they part
// at the top tap: 120 / 0.9 - 120 x 1.1 = 1.33 V.
TEST(FeederDss, SolvesEachPairAtItsPowerFactorAndSaysTypeBTapsAreProportionalThere)
{
    feeder::FeederInput input = TwoSectionInput();
    input.powerFactors = {0.9, 0.8};
    input.regulator.tapLaw = TapLawKind::TypeB;
    feeder::FeederResult result = TwoSectionResult();
    result.namesPowerFactors = true;
    feeder::LevelResult light08 = result.levels[0];
    light08.powerFactor = 0.8;
    feeder::LevelResult peak08 = result.levels[1];
    peak08.powerFactor = 0.8;
    result.levels = {result.levels[0], light08, result.levels[1], peak08};
    const std::string script = FeederDssScript("f.json", input, result);
    EXPECT_NE(script.find("pf=0.9 model=5"), std::string::npos);
    EXPECT_NE(script.find("\n! Load level 0.25, power factor 0.9: vantrel-feeder's set case has tap +4\n"
                          "Set loadmult=0.25\nSolve\n"
                          "\n! Load level 0.25, power factor 0.8: vantrel-feeder's set case has tap +4\n"
                          "BatchEdit Load..* pf=0.8\nSet loadmult=0.25\nSolve\n"
                          "\n! Load level 1, power factor 0.9: vantrel-feeder's set case has tap +16\n"
                          "BatchEdit Load..* pf=0.9\nSet loadmult=1\nSolve\n"
                          "\n! Load level 1, power factor 0.8: vantrel-feeder's set case has tap +16\n"
                          "BatchEdit Load..* pf=0.8\nSet loadmult=1\nSolve\n"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("! - The tap law: this feeder's regulator is Type B (output = source / (1 - step x "
                          "tap)), but the\n!   script's taps are OpenDSS's own, proportional ones (output = "
                          "source x (1 + step x tap)):\n!   every tap but neutral gives a lower output in "
                          "OpenDSS, 1.33 V lower at +16, so its\n"),
              std::string::npos)
        << script;
    EXPECT_EQ(FeederDssScript("f.json", TwoSectionInput(), TwoSectionResult()).find("Type B"), std::string::npos);
}

struct ConnectionCase {
    const char *name;
    SystemConnection connection;
    double voltPrimary;
    std::vector<std::string> lines;  // each must appear whole, as a line of its own
};

class FeederDssConnection : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(FeederDssConnection, ModelsTheMeasuredQuantities)
{
    feeder::FeederInput input = TwoSectionInput();
    input.regulator.connection = GetParam().connection;
    input.regulator.voltPrimary_V = GetParam().voltPrimary;
    const std::string script = "\n" + FeederDssScript("f.json", input, TwoSectionResult());
    for (const std::string &line : GetParam().lines)
        EXPECT_NE(script.find("\n" + line + "\n"), std::string::npos) << line << "\n" << script;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeederDssConnection,
    ::testing::Values(
        // One wire returning through node 0 with the pair's loop impedance.
        ConnectionCase{
            "SinglePhase",
            SystemConnection::SinglePhase,
            7200,
            {"New Circuit.vantrel_feeder phases=1 basekv=(7200 1000 /) pu=(120 120 /) angle=0 "
             "bus1=source.1 MVAsc3=1000000 MVAsc1=1000000",
             "New Transformer.regulator phases=1 windings=2 buses=[source.1 regulated.1] conns=[wye wye]",
             "~ kvs=[(7200 1000 /) (7200 1000 /)] kvas=[100000 100000] XHL=0.0001 %loadloss=0.0001",
             "New RegControl.regulator transformer=regulator winding=2 vreg=122 band=2 ptratio=(7200 120 /)",
             "~ CTprim=400 R=5 X=13 PTphase=1",
             "New LineCode.s2 nphases=1 r1=(0.306 2 *) x1=(0.62 2 *) r0=(0.306 2 *) x0=(0.62 2 *) c1=0 "
             "c0=0 units=mi",
             "New Line.s2 phases=1 bus1=s1.1 bus2=s2.1 linecode=s2 length=1 units=mi",
             "New Load.s2 phases=1 bus1=s2.1 conn=wye kV=(7200 1000 /) kVA=300 pf=0.9 model=5 vminpu=0.7 "
             "vmaxpu=1.3",
             "Set voltagebases=[(7200 1000 / 3 sqrt *)]"}},
        // V_ab and I_a: phase 1 of a delta winding in the usual node order.
        ConnectionCase{
            "DeltaLag",
            SystemConnection::DeltaLag,
            13200,
            {"New Circuit.vantrel_feeder phases=3 basekv=(13200 1000 /) pu=(120 120 /) angle=0 "
             "bus1=source MVAsc3=1000000 MVAsc1=1000000",
             "New Transformer.regulator phases=3 windings=2 buses=[source regulated] conns=[delta delta]",
             "~ kvs=[(13200 1000 /) (13200 1000 /)] kvas=[100000 100000] XHL=0.0001 %loadloss=0.0001",
             "New RegControl.regulator transformer=regulator winding=2 vreg=122 band=2 "
             "ptratio=(13200 120 /)",
             "~ CTprim=400 R=5 X=13 PTphase=1",
             "New Line.s2 phases=3 bus1=s1 bus2=s2 linecode=s2 length=1 units=mi",
             "New Load.s2 phases=3 bus1=s2 conn=delta kV=(13200 1000 /) kVA=300 pf=0.9 model=5 "
             "vminpu=0.7 vmaxpu=1.3",
             "Set voltagebases=[(13200 1000 /)]"}},
        // V_cb and I_c: phase 2 of a delta winding with the nodes in the
        // order 1.3.2, the source in the usual order.
        ConnectionCase{
            "DeltaLead",
            SystemConnection::DeltaLead,
            13200,
            {"New Circuit.vantrel_feeder phases=3 basekv=(13200 1000 /) pu=(120 120 /) angle=0 "
             "bus1=source MVAsc3=1000000 MVAsc1=1000000",
             "New Transformer.regulator phases=3 windings=2 buses=[source.1.3.2 regulated.1.3.2] "
             "conns=[delta delta]",
             "~ CTprim=400 R=5 X=13 PTphase=2",
             "New Line.s1_1 phases=3 bus1=regulated.1.3.2 bus2=s1_1.1.3.2 linecode=s1 length=(2.5 20 /) "
             "units=mi",
             "New Line.s2 phases=3 bus1=s1.1.3.2 bus2=s2.1.3.2 linecode=s2 length=1 units=mi",
             "New Load.s2 phases=3 bus1=s2.1.3.2 conn=delta kV=(13200 1000 /) kVA=300 pf=0.9 model=5 "
             "vminpu=0.7 vmaxpu=1.3"}}),
    [](const ::testing::TestParamInfo<ConnectionCase> &row) { return std::string(row.param.name); });

TEST(FeederDss, KeepsCommentsToOneLineOfPlainText)
{
    const std::string script =
        FeederDssScript("two\nlines caf\xC3\xA9.json", TwoSectionInput(), TwoSectionResult());
    EXPECT_EQ(script.rfind(
                  "! OpenDSS script for the feeder of two?lines caf??.json, written by vantrel-feeder.\n", 0),
              0u)
        << script;
}

TEST(FeederDss, WritesNoLoadForASectionWithoutOneAndTheFrequencyAsGiven)
{
    feeder::FeederInput input = TwoSectionInput();
    input.sections[1].load_kva = 0;
    input.regulator.frequency = LineFrequency::Hz50;
    const std::string script = FeederDssScript("f.json", input, TwoSectionResult());
    EXPECT_EQ(script.find("New Load.s2 "), std::string::npos);
    EXPECT_NE(script.find("! Section 2: 1 mi, r and x as given, no load\n"), std::string::npos);
    EXPECT_NE(script.find("\nSet DefaultBaseFrequency=50\n"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::feeder

namespace vantrel::feeder {
namespace {

// Each load model as OpenDSS's own (models 5, 1, 2 and 8 with ZIPV: the
// shares for P, the same for Q, a cutoff of 0), in spread_lumps lumps, and
// vminpu a whole twentieth below the lowest voltage found, at most 0.7
// (113.2 V, 0.943 per unit: 0.85, so 0.7; 80 V: 0.6; 70 V: 0.5, and then
// vlowpu below it, OpenDSS's own being 0.5).
struct ModelCase {
    const char *name;
    LoadModel model;
    int lumps;
    double lowest_V;
    std::vector<std::string> lines;
};

class FeederDssLoadModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(FeederDssLoadModel, WritesOpenDssMatchingModel)
{
    feeder::FeederInput input = TwoSectionInput();
    input.loadModel = GetParam().model;
    input.spreadLumps = GetParam().lumps;
    feeder::FeederResult result = TwoSectionResult();
    result.levels[1].set.lowest_V = GetParam().lowest_V;
    const std::string script = "\n" + FeederDssScript("f.json", input, result);
    for (const std::string &line : GetParam().lines)
        EXPECT_NE(script.find("\n" + line + "\n"), std::string::npos) << line << "\n" << script;
    EXPECT_EQ(script.find("model 5 keeps its angle"), std::string::npos);
}

const std::string Wye = "conn=wye kV=(7620 1000 / 3 sqrt *)";

INSTANTIATE_TEST_SUITE_P(
    Models, FeederDssLoadModel,
    ::testing::Values(
        ModelCase{"ConstantCurrent",
                  {LoadModelKind::ConstantCurrent, {0, 1, 0}},
                  20,
                  113.2,
                  {"New Load.s2 phases=3 bus1=s2 " + Wye + " kVA=300 pf=0.9 model=5 vminpu=0.7 vmaxpu=1.3",
                   "New Load.s1_20 phases=3 bus1=s1_39 " + Wye +
                       " kVA=(1200 20 /) pf=0.9 model=5 vminpu=0.7 vmaxpu=1.3",
                   "New Line.s1_40 phases=3 bus1=s1_39 bus2=s1 linecode=s1 length=(2.5 40 /) units=mi"}},
        ModelCase{
            "ConstantPowerOneLump",
            {LoadModelKind::ConstantPower, {0, 0, 1}},
            1,
            113.2,
            {"New Line.s1_1 phases=3 bus1=regulated bus2=s1_1 linecode=s1 length=(2.5 2 /) units=mi",
             "New Load.s1_1 phases=3 bus1=s1_1 " + Wye + " kVA=1200 pf=0.9 model=1 vminpu=0.7 vmaxpu=1.3",
             "New Line.s1_2 phases=3 bus1=s1_1 bus2=s1 linecode=s1 length=(2.5 2 /) units=mi",
             "! Loads: model 1 (constant P + jQ), kept so down to 0.7 per unit (vminpu),"}},
        ModelCase{"ConstantImpedanceLowVoltages",
                  {LoadModelKind::ConstantImpedance, {1, 0, 0}},
                  20,
                  70,
                  {"New Load.s2 phases=3 bus1=s2 " + Wye +
                   " kVA=300 pf=0.9 model=2 vminpu=0.5 vlowpu=0.475 vmaxpu=1.3"}},
        ModelCase{"ZipWithLowestAtPointNine",
                  {LoadModelKind::Zip, {0.2, 0.3, 0.5}},
                  20,
                  80,
                  {"New Load.s2 phases=3 bus1=s2 " + Wye +
                   " kVA=300 pf=0.9 model=8 zipv=[0.2 0.3 0.5 0.2 0.3 0.5 0] vminpu=0.6 vmaxpu=1.3"}}),
    [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
