#include "place_labels.h"

#include <QCoreApplication>

#include <variant>

#include "draft_place.h"
#include "failure_of.h"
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

QString PowerFactorsLabel()
{
    return Tr("Power factors");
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

QString ReportFieldLabel(feeder::ReportField field)
{
    switch (field) {
        case feeder::ReportField::Title:
            return Tr("Title");
        case feeder::ReportField::Regulator:
            return Tr("Regulator name");
        case feeder::ReportField::PreparedBy:
            return Tr("Prepared by");
    }
    return {};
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
        case DraftPlaceKind::Report:
            return Tr("the report's heading");
        case DraftPlaceKind::ReportField:
            return Tr("report %1").arg(ReportFieldLabel(place.reportField).toLower());
    }
    return {};
}

namespace {

// "CT primary (A)" -> "CT primary": a label as a sentence names its field.
QString WithoutUnit(QString label)
{
    if (label.endsWith(u')')) {
        const qsizetype open = label.lastIndexOf(QStringLiteral(" ("));
        if (open > 0)
            label.truncate(open);
    }
    return label;
}

QString FaultPlaceText(const feeder::DraftPlace &place)
{
    using feeder::DraftPlaceKind;
    const auto row = [&place] { return Tr("Row %1").arg(place.row + 1); };
    switch (place.kind) {
        case DraftPlaceKind::RegulatorField:
            return WithoutUnit(RegulatorFieldLabel(place.regulatorField));
        case DraftPlaceKind::Limits:
            return WithoutUnit(LimitLabel(place.limit));
        case DraftPlaceKind::SectionRow:
            return row();
        case DraftPlaceKind::SectionCell:
            // The table's heading whole: its unit is what tells "Load (kVA)" from "Load kind".
            return Tr("%1, %2").arg(row(), SectionColumnLabel(place.column));
        case DraftPlaceKind::Sections:
            return Tr("Sections");
        case DraftPlaceKind::SectionSpacings:
            return Tr("%1, spacings").arg(row());
        case DraftPlaceKind::ReportField:
            return Tr("Report %1").arg(ReportFieldLabel(place.reportField).toLower());
        case DraftPlaceKind::Report:
            return Tr("Report");
        case DraftPlaceKind::Feeder:
            return QString();
        default: {
            QString text = PlaceText(place);
            if (!text.isEmpty())
                text[0] = text[0].toUpper();
            return text;
        }
    }
}

// The ZIP shares' fields by the path's last steps ("load_model.zip[1]" -> "ZIP shares, I"),
// which the draft's place, the load model as a whole, does not keep.
QString ZipShareText(const feeder::FaultPlace &fault)
{
    const auto *field = std::get_if<feeder::FieldPlace>(&fault);
    if (!field || field->steps.size() < 2 || field->steps[1].key != "zip")
        return QString();
    const QString shares = Tr("ZIP shares");
    if (field->steps.size() < 3 || !field->steps[2].index || *field->steps[2].index > 2)
        return shares;
    static const char *const names[] = {"Z", "I", "P"};
    return Tr("%1, %2").arg(shares, QString::fromLatin1(names[*field->steps[2].index]));
}

QString FaultText(const feeder::DraftPlace &place, const std::string &what, const std::string &message,
                  const feeder::FaultPlace *fault)
{
    if (place.kind == feeder::DraftPlaceKind::Nowhere)
        return QString::fromStdString(message);
    QString where = FaultPlaceText(place);
    if (fault && place.kind == feeder::DraftPlaceKind::LoadModel)
        if (const QString share = ZipShareText(*fault); !share.isEmpty())
            where = share;
    if (!place.key.empty()) {
        const QString field = Tr("field \"%1\"").arg(QString::fromStdString(place.key));
        where = where.isEmpty() ? field : Tr("%1, %2").arg(where, field);
    }
    if (where.isEmpty())
        return QString::fromStdString(message);
    if (where.at(0).isLower())
        where[0] = where.at(0).toUpper();
    return Tr("%1: %2").arg(where, QString::fromStdString(what));
}

}  // namespace

QString FaultText(const feeder::DraftPlace &place, const std::string &what, const std::string &message)
{
    return FaultText(place, what, message, nullptr);
}

QString FaultText(const Failure &failure)
{
    if (!failure.place)
        return QString::fromStdString(failure.message);
    return FaultText(feeder::PlaceOfFault(*failure.place), failure.what, failure.message, &*failure.place);
}

}  // namespace vantrel::feeder_window
