#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "draft_fields.h"
#include "draft_fixture.h"
#include "draft_place.h"

namespace vantrel::feeder {
namespace {

using testing::EngineMessage;
using testing::EnginePlace;
using testing::WorkedExampleDraft;

// A field of the worked example given a text the engine refuses: the
// engine's message names a place, and the field at that place is the one
// that holds the text. The engine is the oracle of where each field is.
struct BadField {
    const char *name;
    std::function<DraftField &(FeederDraft &)> field;
};

const BadField BadFields[] = {
    {"connection", [](FeederDraft &d) -> DraftField & { return d.regulator.connection; }},
    {"ct_primary", [](FeederDraft &d) -> DraftField & { return d.regulator.ctPrimary_A; }},
    {"volt_primary", [](FeederDraft &d) -> DraftField & { return d.regulator.voltPrimary_V; }},
    {"volt_secondary", [](FeederDraft &d) -> DraftField & { return d.regulator.voltSecondary_V; }},
    {"frequency", [](FeederDraft &d) -> DraftField & { return d.regulator.frequency_Hz; }},
    {"set_voltage", [](FeederDraft &d) -> DraftField & { return d.regulator.setVoltage_V; }},
    {"bandwidth", [](FeederDraft &d) -> DraftField & { return d.regulator.bandwidth_V; }},
    {"source_voltage", [](FeederDraft &d) -> DraftField & { return d.regulator.sourceVoltage_V; }},
    {"steps", [](FeederDraft &d) -> DraftField & { return d.regulator.steps; }},
    {"step_percent", [](FeederDraft &d) -> DraftField & { return d.regulator.stepPercent; }},
    {"power_factor", [](FeederDraft &d) -> DraftField & { return d.powerFactor; }},
    {"load level 2", [](FeederDraft &d) -> DraftField & { return (*d.loadLevels)[1].level; }},
    {"load level 2's power factor", [](FeederDraft &d) -> DraftField & { return (*d.loadLevels)[1].powerFactor; }},
    {"power factor 2",
     [](FeederDraft &d) -> DraftField & {
         if (!d.powerFactors)
             d.powerFactors = std::vector<DraftField>{"0.9", "0.8"};
         return (*d.powerFactors)[1];
     }},
    {"tap_law", [](FeederDraft &d) -> DraftField & { return d.regulator.tapLaw; }},
    {"low limit", [](FeederDraft &d) -> DraftField & { return d.limits.low_V; }},
    {"high limit", [](FeederDraft &d) -> DraftField & { return d.limits.high_V; }},
    {"load centre", [](FeederDraft &d) -> DraftField & { return d.loadCentre_mi; }},
    {"length", [](FeederDraft &d) -> DraftField & { return d.sections[1].length_mi; }},
    {"conductor", [](FeederDraft &d) -> DraftField & { return d.sections[0].conductor; }},
    {"size", [](FeederDraft &d) -> DraftField & { return d.sections[0].size; }},
    {"spacing B-C", [](FeederDraft &d) -> DraftField & { return d.sections[0].spacings_in[1]; }},
    {"r", [](FeederDraft &d) -> DraftField & { return d.sections[1].r_ohm_per_mi; }},
    {"x", [](FeederDraft &d) -> DraftField & { return d.sections[1].x_ohm_per_mi; }},
    {"load", [](FeederDraft &d) -> DraftField & { return d.sections[1].load_kva; }},
    {"load kind", [](FeederDraft &d) -> DraftField & { return d.sections[0].load; }},
};

class FieldAtTheEnginesPlace : public ::testing::TestWithParam<BadField> {};

TEST_P(FieldAtTheEnginesPlace, HoldsTheTextTheEngineRefused)
{
    FeederDraft draft = WorkedExampleDraft();
    if (!draft.loadLevels)
        draft.loadLevels = std::vector<LoadLevelDraft>{"0.25", "0.5", "1"};
    GetParam().field(draft) = DraftField("zz");
    const std::string message = EngineMessage(draft);
    const std::optional<FaultPlace> fault = EnginePlace(draft);
    ASSERT_TRUE(fault.has_value()) << message;
    const DraftPlace place = PlaceOfFault(*fault);
    const DraftField *field = FieldAt(draft, place);
    ASSERT_NE(field, nullptr) << message;
    EXPECT_EQ(field->text, "zz") << message;
    EXPECT_EQ(field, &GetParam().field(draft)) << message;
}

INSTANTIATE_TEST_SUITE_P(Draft, FieldAtTheEnginesPlace, ::testing::ValuesIn(BadFields), [](const auto &row) {
    std::string name = row.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(FieldAt, IsNothingWhereThePlaceIsNotOneField)
{
    FeederDraft draft = WorkedExampleDraft();
    draft.loadLevels.reset();
    EXPECT_EQ(FieldAt(draft, PlaceOf(DraftPlaceKind::Nowhere)), nullptr);
    EXPECT_EQ(FieldAt(draft, PlaceOf(DraftPlaceKind::Sections)), nullptr);
    EXPECT_EQ(FieldAt(draft, LimitPlace(LimitEnd::Both)), nullptr);
    EXPECT_EQ(FieldAt(draft, LoadLevelPlace(0)), nullptr);  // no list of its own
    EXPECT_EQ(FieldAt(draft, CellPlace(2, SectionColumn::Length)), nullptr);
    EXPECT_EQ(FieldAt(draft, RegulatorPlace(RegulatorField::CompensatorResistance)), nullptr);
    EXPECT_EQ(FieldAt(draft, PowerFactorItemPlace(0)), nullptr);  // no list of power factors
    EXPECT_EQ(FieldAt(draft, LoadLevelPowerFactorPlace(0)), nullptr);
    draft.powerFactors = std::vector<DraftField>{"0.9"};
    EXPECT_EQ(FieldAt(draft, PlaceOf(DraftPlaceKind::PowerFactor)), nullptr);  // the list stands instead
    DraftPlace spacings = CellPlace(0, SectionColumn::Length);
    spacings.kind = DraftPlaceKind::SectionSpacings;
    EXPECT_EQ(FieldAt(draft, spacings), nullptr);
}

struct Typed {
    DraftPlace place;
    const char *typed;
    char separator;
    const char *held;
};

class TypedFieldHolds : public ::testing::TestWithParam<Typed> {};

TEST_P(TypedFieldHolds, WhatTheEngineIsToRead)
{
    const Typed &row = GetParam();
    EXPECT_EQ(TypedField(row.place, row.typed, row.separator), DraftField(row.held));
}

INSTANTIATE_TEST_SUITE_P(
    Draft, TypedFieldHolds,
    ::testing::Values(Typed{RegulatorPlace(RegulatorField::CtPrimary), " +400 ", '.', "400"},
                      Typed{RegulatorPlace(RegulatorField::CtPrimary), "400 A", '.', "400 A"},
                      Typed{PlaceOf(DraftPlaceKind::PowerFactor), "0,9", ',', "0.9"},
                      Typed{PlaceOf(DraftPlaceKind::PowerFactor), "0,9", '.', "0,9"},
                      Typed{PlaceOf(DraftPlaceKind::LoadCentre), "end", '.', "end"},
                      Typed{PlaceOf(DraftPlaceKind::LoadCentre), ".5", '.', "0.5"},
                      Typed{RegulatorPlace(RegulatorField::Connection), " wye", '.', " wye"},
                      Typed{CellPlace(0, SectionColumn::Size), "4/0", '.', "4/0"},
                      Typed{CellPlace(0, SectionColumn::SpacingAC), "60.", '.', "60"},
                      Typed{CellPlace(3, SectionColumn::Length), "", '.', ""}));

}  // namespace
}  // namespace vantrel::feeder
