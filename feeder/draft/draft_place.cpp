#include "draft_place.h"
#include "input_fields.h"

#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::feeder {

namespace {

const std::string *KeyAt(const std::vector<PathStep> &steps, std::size_t i)
{
    return i < steps.size() && !steps[i].index ? &steps[i].key : nullptr;
}

const std::size_t *IndexAt(const std::vector<PathStep> &steps, std::size_t i)
{
    return i < steps.size() && steps[i].index ? &*steps[i].index : nullptr;
}

template <typename Enum, std::size_t N>
std::optional<Enum> Lookup(const std::array<std::pair<std::string_view, Enum>, N> &table,
                           std::string_view key)
{
    for (const auto &[name, value] : table)
        if (name == key)
            return value;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, RegulatorField>, 12> RegulatorKeys = {{
    {fields::Connection.key, RegulatorField::Connection},
    {fields::CtPrimary.key, RegulatorField::CtPrimary},
    {fields::VoltPrimary.key, RegulatorField::VoltPrimary},
    {fields::VoltSecondary.key, RegulatorField::VoltSecondary},
    {fields::Frequency.key, RegulatorField::Frequency},
    {fields::SetVoltage.key, RegulatorField::SetVoltage},
    {fields::Bandwidth.key, RegulatorField::Bandwidth},
    {fields::SourceVoltage.key, RegulatorField::SourceVoltage},
    {fields::Steps.key, RegulatorField::Steps},
    {fields::StepPercent.key, RegulatorField::StepPercent},
    {fields::TapLaw.key, RegulatorField::TapLaw},
    {fields::Compensator.key, RegulatorField::Compensator},
}};

constexpr std::array<std::pair<std::string_view, RegulatorField>, 2> CompensatorKeys = {{
    {fields::Resistance.key, RegulatorField::CompensatorResistance},
    {fields::Reactance.key, RegulatorField::CompensatorReactance},
}};

constexpr std::array<std::pair<std::string_view, SectionColumn>, 7> SectionKeys = {{
    {fields::Length.key, SectionColumn::Length},
    {fields::Conductor.key, SectionColumn::Conductor},
    {fields::Size.key, SectionColumn::Size},
    {fields::RPerMile.key, SectionColumn::RPerMile},
    {fields::XPerMile.key, SectionColumn::XPerMile},
    {fields::LoadKva.key, SectionColumn::LoadKva},
    {fields::Load.key, SectionColumn::LoadKind},
}};

constexpr std::array<std::pair<std::string_view, ReportField>, 3> ReportKeys = {{
    {fields::Title.key, ReportField::Title},
    {fields::RegulatorName.key, ReportField::Regulator},
    {fields::PreparedBy.key, ReportField::PreparedBy},
}};

constexpr std::array<std::pair<std::string_view, DraftPlaceKind>, 8> TopKeys = {{
    {fields::Regulator.key, DraftPlaceKind::Regulator},
    {fields::PowerFactor.key, DraftPlaceKind::PowerFactor},
    {fields::LoadLevels.key, DraftPlaceKind::LoadLevels},
    {fields::Limits.key, DraftPlaceKind::Limits},
    {fields::LoadCentre.key, DraftPlaceKind::LoadCentre},
    {fields::LoadLaw.key, DraftPlaceKind::LoadModel},
    {fields::SpreadLumps.key, DraftPlaceKind::SpreadLumps},
    {fields::Report.key, DraftPlaceKind::Report},
}};

DraftPlace Place(DraftPlaceKind kind)
{
    DraftPlace place;
    place.kind = kind;
    return place;
}

DraftPlace RegulatorPlace(const std::vector<PathStep> &steps)
{
    DraftPlace place = Place(DraftPlaceKind::Regulator);
    const std::string *key = KeyAt(steps, 1);
    if (key == nullptr)
        return place;
    const std::optional<RegulatorField> field = Lookup(RegulatorKeys, *key);
    if (!field) {
        place.key = *key;
        return place;
    }
    place.kind = DraftPlaceKind::RegulatorField;
    place.regulatorField = *field;
    const std::string *inner = KeyAt(steps, 2);
    if (*field != RegulatorField::Compensator || inner == nullptr)
        return place;
    if (const std::optional<RegulatorField> share = Lookup(CompensatorKeys, *inner))
        place.regulatorField = *share;
    else
        place.key = *inner;
    return place;
}

DraftPlace SectionsPlace(const std::vector<PathStep> &steps)
{
    const std::size_t *row = IndexAt(steps, 1);
    if (row == nullptr)
        return Place(DraftPlaceKind::Sections);
    DraftPlace place = Place(DraftPlaceKind::SectionRow);
    place.row = *row;
    const std::string *key = KeyAt(steps, 2);
    if (key == nullptr)
        return place;
    if (*key == fields::Spacings.key) {
        place.kind = DraftPlaceKind::SectionSpacings;
        if (const std::size_t *spacing = IndexAt(steps, 3); spacing != nullptr && *spacing < 3) {
            place.kind = DraftPlaceKind::SectionCell;
            place.column =
                static_cast<SectionColumn>(static_cast<std::size_t>(SectionColumn::SpacingAB) + *spacing);
        }
        return place;
    }
    if (const std::optional<SectionColumn> column = Lookup(SectionKeys, *key)) {
        place.kind = DraftPlaceKind::SectionCell;
        place.column = *column;
    } else {
        place.key = *key;
    }
    return place;
}

}  // namespace

DraftPlace PlaceOfFault(const FaultPlace &fault)
{
    const FieldPlace *field = std::get_if<FieldPlace>(&fault);
    if (field == nullptr || field->steps.empty())
        return {};
    const std::vector<PathStep> *steps = &field->steps;
    const std::string *top = KeyAt(*steps, 0);
    if (top == nullptr)
        return {};
    if (*top == fields::Sections.key)
        return SectionsPlace(*steps);
    const std::optional<DraftPlaceKind> kind = Lookup(TopKeys, *top);
    if (!kind) {
        DraftPlace place = Place(DraftPlaceKind::Feeder);
        place.key = *top;
        return place;
    }
    if (*kind == DraftPlaceKind::Regulator)
        return RegulatorPlace(*steps);
    DraftPlace place = Place(*kind);
    const std::size_t *index = IndexAt(*steps, 1);
    if (*kind == DraftPlaceKind::LoadLevels && index != nullptr) {
        place.kind = DraftPlaceKind::LoadLevel;
        place.index = *index;
        if (const std::string *key = KeyAt(*steps, 2)) {
            if (*key == fields::PowerFactor.key)
                place.kind = DraftPlaceKind::LoadLevelPowerFactor;
            else if (*key != fields::Level.key)
                place.key = *key;
        }
    } else if (*kind == DraftPlaceKind::PowerFactor && index != nullptr) {
        place.kind = DraftPlaceKind::PowerFactorItem;
        place.index = *index;
    } else if (*kind == DraftPlaceKind::Report) {
        if (const std::string *key = KeyAt(*steps, 1)) {
            if (const std::optional<ReportField> reportField = Lookup(ReportKeys, *key)) {
                place.kind = DraftPlaceKind::ReportField;
                place.reportField = *reportField;
            } else {
                place.key = *key;
            }
        }
    } else if (*kind == DraftPlaceKind::Limits && index != nullptr && *index < 2) {
        place.limit = *index == 0 ? LimitEnd::Low : LimitEnd::High;
    }
    return place;
}

}  // namespace vantrel::feeder
