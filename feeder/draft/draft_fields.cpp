#include "draft_fields.h"

#include <optional>
#include <string>

#include "draft_numbers.h"

namespace vantrel::feeder {

namespace {

DraftField *RegulatorFieldOf(RegulatorDraft &regulator, RegulatorField field)
{
    switch (field) {
        case RegulatorField::Connection:
            return &regulator.connection;
        case RegulatorField::CtPrimary:
            return &regulator.ctPrimary_A;
        case RegulatorField::VoltPrimary:
            return &regulator.voltPrimary_V;
        case RegulatorField::VoltSecondary:
            return &regulator.voltSecondary_V;
        case RegulatorField::Frequency:
            return &regulator.frequency_Hz;
        case RegulatorField::SetVoltage:
            return &regulator.setVoltage_V;
        case RegulatorField::Bandwidth:
            return &regulator.bandwidth_V;
        case RegulatorField::SourceVoltage:
            return &regulator.sourceVoltage_V;
        case RegulatorField::Steps:
            return &regulator.steps;
        case RegulatorField::StepPercent:
            return &regulator.stepPercent;
        case RegulatorField::TapLaw:
            return &regulator.tapLaw;
        case RegulatorField::Compensator:
            return nullptr;
        case RegulatorField::CompensatorResistance:
            return regulator.compensator ? &regulator.compensator->resistance_V : nullptr;
        case RegulatorField::CompensatorReactance:
            return regulator.compensator ? &regulator.compensator->reactance_V : nullptr;
    }
    return nullptr;
}

DraftField *CellOf(SectionDraft &section, SectionColumn column)
{
    switch (column) {
        case SectionColumn::Length:
            return &section.length_mi;
        case SectionColumn::Conductor:
            return &section.conductor;
        case SectionColumn::Size:
            return &section.size;
        case SectionColumn::SpacingAB:
            return &section.spacings_in[0];
        case SectionColumn::SpacingBC:
            return &section.spacings_in[1];
        case SectionColumn::SpacingAC:
            return &section.spacings_in[2];
        case SectionColumn::RPerMile:
            return &section.r_ohm_per_mi;
        case SectionColumn::XPerMile:
            return &section.x_ohm_per_mi;
        case SectionColumn::LoadKva:
            return &section.load_kva;
        case SectionColumn::LoadKind:
            return &section.load;
    }
    return nullptr;
}

}  // namespace

DraftField *FieldAt(FeederDraft &draft, const DraftPlace &place)
{
    switch (place.kind) {
        case DraftPlaceKind::RegulatorField:
            return RegulatorFieldOf(draft.regulator, place.regulatorField);
        case DraftPlaceKind::PowerFactor:
            return draft.powerFactors ? nullptr : &draft.powerFactor;
        case DraftPlaceKind::PowerFactorItem:
            if (!draft.powerFactors || place.index >= draft.powerFactors->size())
                return nullptr;
            return &(*draft.powerFactors)[place.index];
        case DraftPlaceKind::LoadLevel:
            if (!draft.loadLevels || place.index >= draft.loadLevels->size())
                return nullptr;
            return &(*draft.loadLevels)[place.index].level;
        case DraftPlaceKind::LoadLevelPowerFactor:
            if (!draft.loadLevels || place.index >= draft.loadLevels->size())
                return nullptr;
            return &(*draft.loadLevels)[place.index].powerFactor;
        case DraftPlaceKind::Limits:
            if (place.limit == LimitEnd::Low)
                return &draft.limits.low_V;
            if (place.limit == LimitEnd::High)
                return &draft.limits.high_V;
            return nullptr;
        case DraftPlaceKind::LoadCentre:
            return &draft.loadCentre_mi;
        case DraftPlaceKind::LoadModel:
            return &draft.loadModel.name;
        case DraftPlaceKind::SpreadLumps:
            return &draft.spreadLumps;
        case DraftPlaceKind::SectionCell:
            if (place.row >= draft.sections.size())
                return nullptr;
            return CellOf(draft.sections[place.row], place.column);
        case DraftPlaceKind::ReportField:
            if (!draft.report)
                return nullptr;
            switch (place.reportField) {
                case ReportField::Title:
                    return &draft.report->title;
                case ReportField::Regulator:
                    return &draft.report->regulator;
                case ReportField::PreparedBy:
                    return &draft.report->preparedBy;
            }
            return nullptr;
        default:
            return nullptr;
    }
}

const DraftField *FieldAt(const FeederDraft &draft, const DraftPlace &place)
{
    return FieldAt(const_cast<FeederDraft &>(draft), place);
}

FieldKind KindOf(const DraftPlace &place)
{
    switch (place.kind) {
        case DraftPlaceKind::RegulatorField:
            return place.regulatorField == RegulatorField::Connection ||
                           place.regulatorField == RegulatorField::TapLaw
                       ? FieldKind::Text
                       : FieldKind::Number;
        case DraftPlaceKind::LoadCentre:
            return FieldKind::LoadCentre;
        case DraftPlaceKind::LoadModel:
        case DraftPlaceKind::ReportField:
            return FieldKind::Text;
        case DraftPlaceKind::SectionCell:
            switch (place.column) {
                case SectionColumn::Conductor:
                case SectionColumn::Size:
                case SectionColumn::LoadKind:
                    return FieldKind::Text;
                default:
                    return FieldKind::Number;
            }
        default:
            return FieldKind::Number;
    }
}

DraftField TypedField(const DraftPlace &place, std::string_view typed, char localeSeparator)
{
    const FieldKind kind = KindOf(place);
    if (kind == FieldKind::Text || (kind == FieldKind::LoadCentre && typed == "end"))
        return DraftField(std::string(typed));
    if (std::optional<std::string> number = NumberText(typed, localeSeparator))
        return DraftField(std::move(*number));
    return DraftField(std::string(typed));
}

DraftPlace RegulatorPlace(RegulatorField field)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::RegulatorField;
    place.regulatorField = field;
    return place;
}

DraftPlace PlaceOf(DraftPlaceKind kind)
{
    DraftPlace place;
    place.kind = kind;
    return place;
}

DraftPlace LoadLevelPlace(std::size_t index)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::LoadLevel;
    place.index = index;
    return place;
}

DraftPlace PowerFactorItemPlace(std::size_t index)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::PowerFactorItem;
    place.index = index;
    return place;
}

DraftPlace LoadLevelPowerFactorPlace(std::size_t index)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::LoadLevelPowerFactor;
    place.index = index;
    return place;
}

DraftPlace LimitPlace(LimitEnd end)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::Limits;
    place.limit = end;
    return place;
}

DraftPlace CellPlace(std::size_t row, SectionColumn column)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::SectionCell;
    place.row = row;
    place.column = column;
    return place;
}

DraftPlace ReportPlace(ReportField field)
{
    DraftPlace place;
    place.kind = DraftPlaceKind::ReportField;
    place.reportField = field;
    return place;
}

}  // namespace vantrel::feeder
