#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "draft_fixture.h"
#include "draft_place.h"
#include "fault_message.h"
#include "feeder_text.h"

namespace vantrel::feeder {
namespace {

using testing::EngineMessage;
using testing::EnginePlace;

DraftPlace At(DraftPlaceKind kind, std::string key = {})
{
    DraftPlace place;
    place.kind = kind;
    place.key = std::move(key);
    return place;
}

DraftPlace AtRegulator(RegulatorField field, std::string key = {})
{
    DraftPlace place = At(DraftPlaceKind::RegulatorField, std::move(key));
    place.regulatorField = field;
    return place;
}

DraftPlace AtReport(ReportField field)
{
    DraftPlace place = At(DraftPlaceKind::ReportField);
    place.reportField = field;
    return place;
}

DraftPlace AtLoadLevel(std::size_t index)
{
    DraftPlace place = At(DraftPlaceKind::LoadLevel);
    place.index = index;
    return place;
}

DraftPlace AtIndex(DraftPlaceKind kind, std::size_t index)
{
    DraftPlace place = At(kind);
    place.index = index;
    return place;
}

DraftPlace AtLimits(LimitEnd end)
{
    DraftPlace place = At(DraftPlaceKind::Limits);
    place.limit = end;
    return place;
}

DraftPlace AtRow(std::size_t row, DraftPlaceKind kind = DraftPlaceKind::SectionRow, std::string key = {})
{
    DraftPlace place = At(kind, std::move(key));
    place.row = row;
    return place;
}

DraftPlace AtCell(std::size_t row, SectionColumn column)
{
    DraftPlace place = AtRow(row, DraftPlaceKind::SectionCell);
    place.column = column;
    return place;
}

// A fault made in the worked example, the place in the draft the engine's
// fault points at. The faults come from the engine itself, so the table
// follows it.
struct FaultRow {
    const char *name;
    std::function<void(FeederDraft &)> fault;
    DraftPlace place;
};

class EngineFaultsPoint : public ::testing::TestWithParam<FaultRow> {};

TEST_P(EngineFaultsPoint, AtTheirPlaceInTheDraft)
{
    FeederDraft draft = testing::WorkedExampleDraft();
    GetParam().fault(draft);
    const std::optional<FaultPlace> fault = EnginePlace(draft);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(PlaceOfFault(*fault), GetParam().place) << EngineMessage(draft);
}

// The feeder of tests/cli/feeder_golden/no_real_root: a reactance so large
// at full load that no output brings the relay to the set voltage.
void NoRealRootAtFullLoad(FeederDraft &d)
{
    d.regulator.ctPrimary_A = "50";
    d.powerFactor = "1";
    d.loadLevels = std::vector<LoadLevelDraft>{"0.001", "1"};
    SectionDraft line;
    line.length_mi = "10";
    line.r_ohm_per_mi = "0";
    line.x_ohm_per_mi = "5";
    line.load_kva = "100000";
    d.sections = {line};
}

const std::string LongKey = "a b" + std::string(67, 'c');

const FaultRow FaultRows[] = {
    {"ConnectionUnknown", [](FeederDraft &d) { d.regulator.connection = "delta"; },
     AtRegulator(RegulatorField::Connection)},
    {"ConnectionNotAString", [](FeederDraft &d) { d.regulator.connection = DraftField::Kept("1"); },
     AtRegulator(RegulatorField::Connection)},
    {"CtPrimaryMissing", [](FeederDraft &d) { d.regulator.ctPrimary_A = ""; },
     AtRegulator(RegulatorField::CtPrimary)},
    {"VoltPrimaryZero", [](FeederDraft &d) { d.regulator.voltPrimary_V = "0"; },
     AtRegulator(RegulatorField::VoltPrimary)},
    {"VoltSecondaryText", [](FeederDraft &d) { d.regulator.voltSecondary_V = "abc"; },
     AtRegulator(RegulatorField::VoltSecondary)},
    {"FrequencyOther", [](FeederDraft &d) { d.regulator.frequency_Hz = "55"; },
     AtRegulator(RegulatorField::Frequency)},
    {"SetVoltageNegative", [](FeederDraft &d) { d.regulator.setVoltage_V = "-1"; },
     AtRegulator(RegulatorField::SetVoltage)},
    {"BandwidthNegative", [](FeederDraft &d) { d.regulator.bandwidth_V = "-2"; },
     AtRegulator(RegulatorField::Bandwidth)},
    {"SourceVoltageBeyondDoubles", [](FeederDraft &d) { d.regulator.sourceVoltage_V = "1e400"; },
     AtRegulator(RegulatorField::SourceVoltage)},
    {"StepsTooMany", [](FeederDraft &d) { d.regulator.steps = "200"; }, AtRegulator(RegulatorField::Steps)},
    {"StepPercentTooLarge", [](FeederDraft &d) { d.regulator.stepPercent = "10"; },
     AtRegulator(RegulatorField::StepPercent)},
    {"CompensatorResistanceNotWhole",
     [](FeederDraft &d) {
         d.regulator.compensator = CompensatorDraft{"3.5", "6", {}};
     },
     AtRegulator(RegulatorField::CompensatorResistance)},
    {"CompensatorReactanceBeyondTheDial",
     [](FeederDraft &d) {
         d.regulator.compensator = CompensatorDraft{"3", "25", {}};
     },
     AtRegulator(RegulatorField::CompensatorReactance)},
    {"CompensatorWithoutReactance",
     [](FeederDraft &d) {
         d.regulator.compensator = CompensatorDraft{"3", "", {}};
     },
     AtRegulator(RegulatorField::CompensatorReactance)},
    // Each rating within the doubles, the scale factor beyond even the
    // extended range.
    {"RatingsBeyondTheRange",
     [](FeederDraft &d) {
         d.regulator.ctPrimary_A = "1e300";
         d.regulator.voltPrimary_V = "1e-4400";
         d.regulator.voltSecondary_V = "1e300";
     },
     At(DraftPlaceKind::Regulator)},
    {"CtPrimaryBeyondDoubles", [](FeederDraft &d) { d.regulator.ctPrimary_A = "1e4930"; },
     AtRegulator(RegulatorField::CtPrimary)},
    {"UnknownRegulatorField",
     [](FeederDraft &d) {
         d.regulator.kept = {{"colour", "1"}};
     },
     At(DraftPlaceKind::Regulator, "colour")},
    {"UnknownRegulatorFieldWithBlank",
     [](FeederDraft &d) {
         d.regulator.kept = {{"tap changer", "1"}};
     },
     At(DraftPlaceKind::Regulator, "tap changer")},
    {"UnknownFieldWithQuoteAndLineBreak",
     [](FeederDraft &d) {
         d.regulator.kept = {{"say \"hi\"\n", "1"}};
     },
     At(DraftPlaceKind::Regulator, "say \"hi\"\n")},
    {"UnknownFieldKeyWholeThoughTheMessageCutsIt",
     [](FeederDraft &d) {
         d.regulator.kept = {{LongKey, "1"}};
     },
     At(DraftPlaceKind::Regulator, LongKey)},
    {"PowerFactorAboveOne", [](FeederDraft &d) { d.powerFactor = "1.01"; }, At(DraftPlaceKind::PowerFactor)},
    {"LoadLevelsEmpty", [](FeederDraft &d) { d.loadLevels->clear(); }, At(DraftPlaceKind::LoadLevels)},
    {"LoadLevelNegative", [](FeederDraft &d) { (*d.loadLevels)[2] = "-1"; }, AtLoadLevel(2)},
    {"PowerFactorItemAboveOne",
     [](FeederDraft &d) {
         d.powerFactors = std::vector<DraftField>{"0.9", "1.2"};
     },
     AtIndex(DraftPlaceKind::PowerFactorItem, 1)},
    {"PowerFactorsEmpty", [](FeederDraft &d) { d.powerFactors = std::vector<DraftField>{}; },
     At(DraftPlaceKind::PowerFactor)},
    {"LevelsOwnPowerFactorZero",
     [](FeederDraft &d) {
         (*d.loadLevels)[1].powerFactor = "0";
     },
     AtIndex(DraftPlaceKind::LoadLevelPowerFactor, 1)},
    {"LevelObjectWithoutItsLevel",
     [](FeederDraft &d) {
         LoadLevelDraft level;
         level.powerFactor = "0.95";
         (*d.loadLevels)[0] = level;
     },
     AtLoadLevel(0)},
    {"LevelObjectsUnknownField",
     [](FeederDraft &d) {
         (*d.loadLevels)[2].kept = {{"colour", "1"}};
     },
     [] {
         DraftPlace place = AtLoadLevel(2);
         place.key = "colour";
         return place;
     }()},
    {"TapLawMisspelt", [](FeederDraft &d) { d.regulator.tapLaw = "type b"; },
     AtRegulator(RegulatorField::TapLaw)},
    {"NoRealRootAtALevel", NoRealRootAtFullLoad, AtLoadLevel(1)},
    {"LimitsReversed",
     [](FeederDraft &d) {
         d.limits = {"126", "114"};
     },
     AtLimits(LimitEnd::Both)},
    {"LowLimitText", [](FeederDraft &d) { d.limits.low_V = "low"; }, AtLimits(LimitEnd::Low)},
    {"HighLimitEmpty", [](FeederDraft &d) { d.limits.high_V = ""; }, AtLimits(LimitEnd::High)},
    {"LoadCentreBeyondTheEnd", [](FeederDraft &d) { d.loadCentre_mi = "10"; },
     At(DraftPlaceKind::LoadCentre)},
    {"LoadModelMisspelt", [](FeederDraft &d) { d.loadModel.name = "Linear"; }, At(DraftPlaceKind::LoadModel)},
    {"ZipShareMissing",
     [](FeederDraft &d) {
         d.loadModel.zip = std::array<DraftField, 3>{"0.5", "", "0.5"};
     },
     At(DraftPlaceKind::LoadModel)},
    {"SpreadLumpsZero", [](FeederDraft &d) { d.spreadLumps = "0"; }, At(DraftPlaceKind::SpreadLumps)},
    {"UnknownTopField",
     [](FeederDraft &d) {
         d.kept = {{"colour", "\"red\""}};
     },
     At(DraftPlaceKind::Feeder, "colour")},
    {"UnknownTopFieldWithBlank",
     [](FeederDraft &d) {
         d.kept = {{"tap changer", "1"}};
     },
     At(DraftPlaceKind::Feeder, "tap changer")},
    {"NoSections", [](FeederDraft &d) { d.sections.clear(); }, At(DraftPlaceKind::Sections)},
    {"NoLoadAnywhere",
     [](FeederDraft &d) {
         for (SectionDraft &section : d.sections) section.load_kva = "";
     },
     At(DraftPlaceKind::Sections)},
    {"RowGivesBoth", [](FeederDraft &d) { d.sections[1].conductor = "acsr"; }, AtRow(1)},
    {"RowGivesNeither",
     [](FeederDraft &d) {
         d.sections[1].r_ohm_per_mi = "";
         d.sections[1].x_ohm_per_mi = "";
     },
     AtRow(1)},
    {"UnknownSectionField",
     [](FeederDraft &d) {
         d.sections[1].kept = {{"colour", "1"}};
     },
     AtRow(1, DraftPlaceKind::SectionRow, "colour")},
    {"LengthZero", [](FeederDraft &d) { d.sections[1].length_mi = "0"; }, AtCell(1, SectionColumn::Length)},
    {"ConductorUnknown", [](FeederDraft &d) { d.sections[0].conductor = "aluminium"; },
     AtCell(0, SectionColumn::Conductor)},
    {"SizeUnknown", [](FeederDraft &d) { d.sections[0].size = "4/0"; }, AtCell(0, SectionColumn::Size)},
    {"SpacingsMissing", [](FeederDraft &d) { d.sections[0].spacings_in = {}; },
     AtRow(0, DraftPlaceKind::SectionSpacings)},
    {"FirstSpacingNotWhole", [](FeederDraft &d) { d.sections[0].spacings_in[0] = "1.5"; },
     AtCell(0, SectionColumn::SpacingAB)},
    {"SecondSpacingText", [](FeederDraft &d) { d.sections[0].spacings_in[1] = "x"; },
     AtCell(0, SectionColumn::SpacingBC)},
    {"ThirdSpacingZero", [](FeederDraft &d) { d.sections[0].spacings_in[2] = "0"; },
     AtCell(0, SectionColumn::SpacingAC)},
    {"RPerMileNegative", [](FeederDraft &d) { d.sections[1].r_ohm_per_mi = "-1"; },
     AtCell(1, SectionColumn::RPerMile)},
    {"XPerMileMissing", [](FeederDraft &d) { d.sections[1].x_ohm_per_mi = ""; },
     AtCell(1, SectionColumn::XPerMile)},
    {"LoadNegative", [](FeederDraft &d) { d.sections[0].load_kva = "-5"; },
     AtCell(0, SectionColumn::LoadKva)},
    {"LoadKindUnknown", [](FeederDraft &d) { d.sections[1].load = "spread"; },
     AtCell(1, SectionColumn::LoadKind)},
    {"TwelfthRow",
     [](FeederDraft &d) {
         d.sections.resize(12, testing::OwnImpedanceSection());
         d.sections[11].length_mi = "-1";
     },
     AtCell(11, SectionColumn::Length)},
};
INSTANTIATE_TEST_SUITE_P(Faults, EngineFaultsPoint, ::testing::ValuesIn(FaultRows),
                         [](const auto &row) { return std::string(row.param.name); });

// Faults of files the draft never writes, and of fields the engine does
// not know yet, placed as the engine would place them.
struct PlaceRow {
    const char *name;
    FaultPlace fault;
    DraftPlace place;
};

class FaultPlaces : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(FaultPlaces, PointAtTheirPlace)
{
    EXPECT_EQ(PlaceOfFault(GetParam().fault), GetParam().place) << PlaceText(GetParam().fault);
}

FaultPlace EngineFault(const std::string &json)
{
    const std::optional<FaultPlace> fault = EnginePlace(json);
    return fault ? *fault : FaultPlace(ScriptPlace{"(no error)", 0, {}});
}

const FieldPlace Regulator = FieldPlace::Of("regulator");

const PlaceRow PlaceRows[] = {
    {"SyntaxError", EngineFault(R"({"a": tru})"), At(DraftPlaceKind::Nowhere)},
    {"TopLevel", EngineFault("[1]"), At(DraftPlaceKind::Nowhere)},
    {"RegulatorMissing", EngineFault(testing::DefaultFeeder().Without("regulator").Object()),
     At(DraftPlaceKind::Regulator)},
    {"SectionsNotAList", EngineFault(testing::WithTop("sections", "{}")), At(DraftPlaceKind::Sections)},
    {"ThirdSectionNotAnObject",
     EngineFault(testing::WithTop("sections", "[" + testing::DefaultSection().Object() + ", " +
                                                  testing::DefaultSection().Object() + ", 7]")),
     AtRow(2)},
    {"QuotedTopKey", EngineFault(testing::WithTop("tap changer", "1")),
     At(DraftPlaceKind::Feeder, "tap changer")},
    {"KeyWithControlCharacter", EngineFault(testing::WithTop("a\\u0001b", "1")),
     At(DraftPlaceKind::Feeder,
        "a\x01"
        "b")},
    {"KeyGivenTwice", Regulator.Key("ct_primary"), AtRegulator(RegulatorField::CtPrimary)},
    {"CompensatorResistance", Regulator.Key("compensator").Key("resistance"),
     AtRegulator(RegulatorField::CompensatorResistance)},
    {"CompensatorReactance", Regulator.Key("compensator").Key("reactance"),
     AtRegulator(RegulatorField::CompensatorReactance)},
    {"CompensatorUnknownField", Regulator.Key("compensator").Key("colour"),
     AtRegulator(RegulatorField::Compensator, "colour")},
    {"ZipShare", FieldPlace::Of("load_model").Key("zip").Index(1), At(DraftPlaceKind::LoadModel)},
    {"TopLevelPlace", FieldPlace::Top(), At(DraftPlaceKind::Nowhere)},
    {"TextPlace", TextPlace{3, 14}, At(DraftPlaceKind::Nowhere)},
    {"ScriptPlace", ScriptPlace{"feeder.dss", 12, "Line.650632"}, At(DraftPlaceKind::Nowhere)},
    {"IndexFirst", FieldPlace::Top().Index(1), At(DraftPlaceKind::Nowhere)},
    {"SectionsKeyWhereARowIs", FieldPlace::Of("sections").Key("x"), At(DraftPlaceKind::Sections)},
    {"ReportNotAnObject", EngineFault(testing::WithTop("report", "7")), At(DraftPlaceKind::Report)},
    {"ReportTitle", EngineFault(testing::WithTop("report", R"({"title": 7})")), AtReport(ReportField::Title)},
    {"ReportRegulator", FieldPlace::Of("report").Key("regulator"), AtReport(ReportField::Regulator)},
    {"ReportPreparedBy", FieldPlace::Of("report").Key("prepared_by"), AtReport(ReportField::PreparedBy)},
    {"ReportUnknownField", EngineFault(testing::WithTop("report", R"({"date": 1})")),
     At(DraftPlaceKind::Report, "date")},
};
INSTANTIATE_TEST_SUITE_P(Places, FaultPlaces, ::testing::ValuesIn(PlaceRows),
                         [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
