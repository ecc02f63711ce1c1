#include "place_labels.h"

#include <QCoreApplication>

#include "sections_tsv.h"

namespace vantrel::feeder_window {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("FeederWindow", text);
}

}  // namespace

QString RegulatorFieldLabel(feeder::RegulatorField field)
{
    using feeder::RegulatorField;
    switch (field) {
        case RegulatorField::Connection:
            return Tr("Connection");
        case RegulatorField::CtPrimary:
            return Tr("CT primary (A)");
        case RegulatorField::VoltPrimary:
            return Tr("Primary voltage (V)");
        case RegulatorField::VoltSecondary:
            return Tr("Secondary voltage (V)");
        case RegulatorField::Frequency:
            return Tr("Frequency (Hz)");
        case RegulatorField::SetVoltage:
            return Tr("Set voltage (V)");
        case RegulatorField::Bandwidth:
            return Tr("Bandwidth (V)");
        case RegulatorField::SourceVoltage:
            return Tr("Source voltage (V)");
        case RegulatorField::Steps:
            return Tr("Steps");
        case RegulatorField::StepPercent:
            return Tr("Step (%)");
        case RegulatorField::TapLaw:
            return Tr("Tap law");
        case RegulatorField::Compensator:
            return Tr("Compensator");
        case RegulatorField::CompensatorResistance:
            return Tr("Compensator R (V)");
        case RegulatorField::CompensatorReactance:
            return Tr("Compensator X (V)");
    }
    return {};
}

QString SectionColumnLabel(feeder::SectionColumn column)
{
    const std::string_view heading = feeder::SectionColumnHeadings[static_cast<std::size_t>(column)];
    return QString::fromUtf8(heading.data(), qsizetype(heading.size()));
}

QString LimitLabel(feeder::LimitEnd end)
{
    switch (end) {
        case feeder::LimitEnd::Low:
            return Tr("Lower limit (V)");
        case feeder::LimitEnd::High:
            return Tr("Upper limit (V)");
        case feeder::LimitEnd::Both:
            break;
    }
    return Tr("Limits");
}

QString PowerFactorLabel()
{
    return Tr("Power factor");
}

QString LoadLevelsLabel()
{
    return Tr("Load levels");
}

QString LoadCentreLabel()
{
    return Tr("Load centre");
}

QString LoadModelLabel()
{
    return Tr("Load model");
}

QString SpreadLumpsLabel()
{
    return Tr("Spread-load lumps");
}

QString PlaceText(const feeder::DraftPlace &place)
{
    using feeder::DraftPlaceKind;
    const auto row = [&place] { return Tr("row %1").arg(place.row + 1); };
    switch (place.kind) {
        case DraftPlaceKind::Nowhere:
        case DraftPlaceKind::Feeder:
            return Tr("the feeder");
        case DraftPlaceKind::Regulator:
            return Tr("the regulator");
        case DraftPlaceKind::RegulatorField:
            return RegulatorFieldLabel(place.regulatorField);
        case DraftPlaceKind::PowerFactor:
            return PowerFactorLabel();
        case DraftPlaceKind::PowerFactorItem:
            return Tr("power factor %1").arg(place.index + 1);
        case DraftPlaceKind::LoadLevels:
            return LoadLevelsLabel();
        case DraftPlaceKind::LoadLevel:
            return Tr("load level %1").arg(place.index + 1);
        case DraftPlaceKind::LoadLevelPowerFactor:
            return Tr("load level %1, power factor").arg(place.index + 1);
        case DraftPlaceKind::Limits:
            return LimitLabel(place.limit);
        case DraftPlaceKind::LoadCentre:
            return LoadCentreLabel();
        case DraftPlaceKind::LoadModel:
            return LoadModelLabel();
        case DraftPlaceKind::SpreadLumps:
            return SpreadLumpsLabel();
        case DraftPlaceKind::Sections:
            return Tr("the sections");
        case DraftPlaceKind::SectionRow:
            return row();
        case DraftPlaceKind::SectionCell:
            return Tr("%1, %2").arg(row(), SectionColumnLabel(place.column));
        case DraftPlaceKind::SectionSpacings:
            return Tr("%1, spacings").arg(row());
    }
    return {};
}

}  // namespace vantrel::feeder_window
