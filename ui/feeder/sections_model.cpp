#include "sections_model.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "draft_fields.h"
#include "draft_numbers.h"
#include "fault_look.h"
#include "feeder_document.h"
#include "place_labels.h"

namespace vantrel::feeder_window {

namespace {

using feeder::DraftPlaceKind;
using feeder::SectionColumn;

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

bool IsNumberColumn(SectionColumn column)
{
    return column != SectionColumn::Conductor && column != SectionColumn::Size &&
           column != SectionColumn::LoadKind;
}

bool IsSpacing(SectionColumn column)
{
    return column == SectionColumn::SpacingAB || column == SectionColumn::SpacingBC ||
           column == SectionColumn::SpacingAC;
}

bool IsPerMile(SectionColumn column)
{
    return column == SectionColumn::RPerMile || column == SectionColumn::XPerMile;
}

bool IsTableConductor(const std::optional<feeder::LineKind> &kind)
{
    return kind && *kind != feeder::LineKind::OwnImpedance;
}

bool InTable(const feeder::DraftPlace &place)
{
    return place.kind == DraftPlaceKind::SectionRow || place.kind == DraftPlaceKind::SectionCell ||
           place.kind == DraftPlaceKind::SectionSpacings;
}

}  // namespace

SectionsModel::SectionsModel(FeederDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
    connect(&document, &FeederDocument::SectionsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&document, &FeederDocument::SectionsInserted, this, [this] { endInsertRows(); });
    connect(&document, &FeederDocument::SectionsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&document, &FeederDocument::SectionsRemoved, this, [this] { endRemoveRows(); });
    connect(&document, &FeederDocument::SectionsAboutToBeMoved, this, [this](int first, int last, int to) {
        beginMoveRows(QModelIndex(), first, last, QModelIndex(), to);
    });
    connect(&document, &FeederDocument::SectionsMoved, this, [this] { endMoveRows(); });
    connect(&document, &FeederDocument::SectionChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    connect(&document, &FeederDocument::AboutToReset, this, [this] {
        beginResetModel();
        m_fault.reset();
    });
    connect(&document, &FeederDocument::DraftReset, this, [this] { endResetModel(); });
    connect(&document, &FeederDocument::FieldChanged, this, [this](const feeder::DraftPlace &place) {
        if (place.kind == DraftPlaceKind::RegulatorField &&
            place.regulatorField == feeder::RegulatorField::Frequency)
            RefreshPerMile();
    });
    connect(&document, &FeederDocument::CheckChanged, this, [this] { ShowCheck(); });
    connect(&document, &FeederDocument::PasteMarksChanged, this, [this] {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    ShowCheck();
}

const FeederDocument::PasteMark *SectionsModel::PasteMarkAt(int row, SectionColumn column) const
{
    for (const FeederDocument::PasteMark &mark : m_document.PasteMarks())
        if (int(mark.place.row) == row && mark.place.column == column)
            return &mark;
    return nullptr;
}

int SectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_document.Draft().sections.size());
}

int SectionsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(feeder::SectionColumnCount);
}

QString SectionsModel::LineKindText(feeder::LineKind kind)
{
    switch (kind) {
        case feeder::LineKind::Copper:
            return QStringLiteral("copper");
        case feeder::LineKind::Acsr:
            return QStringLiteral("acsr");
        case feeder::LineKind::OwnImpedance:
            break;
    }
    return tr("own impedance");
}

QString SectionsModel::LoadKindText(bool uniform)
{
    return uniform ? tr("spread evenly") : tr("at the end");
}

QString SectionsModel::DisplayText(int row, SectionColumn column) const
{
    const feeder::SectionDraft &section = m_document.Draft().sections[std::size_t(row)];
    const feeder::DraftField &field = *feeder::FieldAt(m_document.Draft(), feeder::CellPlace(row, column));
    switch (column) {
        case SectionColumn::Conductor:
            if (const auto kind = feeder::LineKindOf(section))
                return LineKindText(*kind);
            break;
        case SectionColumn::RPerMile:
        case SectionColumn::XPerMile:
            if (field.Empty() && IsTableConductor(feeder::LineKindOf(section))) {
                const auto perMile = feeder::TablePerMile(section, m_document.Draft().regulator.frequency_Hz);
                if (!perMile)
                    return QString();
                return Text(feeder::ShortestNumberText(
                    column == SectionColumn::RPerMile ? perMile->r_ohm_per_mi : perMile->x_ohm_per_mi));
            }
            break;
        case SectionColumn::LoadKind:
            if (!field.keptJson && (field.text.empty() || field.text == "end" || field.text == "uniform"))
                return LoadKindText(field.text == "uniform");
            break;
        default:
            break;
    }
    return Text(field.text);
}

bool SectionsModel::IsTableValue(int row, SectionColumn column) const
{
    if (!IsPerMile(column))
        return false;
    const feeder::SectionDraft &section = m_document.Draft().sections[std::size_t(row)];
    const feeder::DraftField &field =
        column == SectionColumn::RPerMile ? section.r_ohm_per_mi : section.x_ohm_per_mi;
    return field.Empty() && IsTableConductor(feeder::LineKindOf(section));
}

bool SectionsModel::IsEditable(int row, SectionColumn column) const
{
    const feeder::SectionDraft &section = m_document.Draft().sections[std::size_t(row)];
    const auto kind = feeder::LineKindOf(section);
    const bool hasText = !feeder::FieldAt(m_document.Draft(), feeder::CellPlace(row, column))->Empty();
    if (column == SectionColumn::Size || IsSpacing(column))
        return hasText || !kind || IsTableConductor(kind);
    if (IsPerMile(column))
        return hasText || !IsTableConductor(kind);
    return true;
}

bool SectionsModel::ShowsFault(int row, SectionColumn column) const
{
    if (!m_fault || int(m_fault->row) != row)
        return false;
    switch (m_fault->kind) {
        case DraftPlaceKind::SectionRow:
            return true;
        case DraftPlaceKind::SectionSpacings:
            return IsSpacing(column);
        case DraftPlaceKind::SectionCell:
            return m_fault->column == column;
        default:
            return false;
    }
}

QVariant SectionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    const auto column = static_cast<SectionColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return DisplayText(row, column);
        case Qt::EditRole:
            return Text(feeder::FieldAt(m_document.Draft(), feeder::CellPlace(row, column))->text);
        case LineKindRole: {
            const auto kind = feeder::LineKindOf(m_document.Draft().sections[std::size_t(row)]);
            return kind ? int(*kind) : -1;
        }
        case FaultRole:
            return ShowsFault(row, column) || PasteMarkAt(row, column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::BackgroundRole:
            if (ShowsFault(row, column) || PasteMarkAt(row, column))
                return FaultTint(QGuiApplication::palette());
            return QVariant();
        case Qt::ForegroundRole:
            if (IsTableValue(row, column))
                return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
            return QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            // A pasted cell says it in the table's own words, before the engine's.
            if (const FeederDocument::PasteMark *mark = PasteMarkAt(row, column))
                return Text(mark->text);
            if (ShowsFault(row, column))
                return Text(m_document.Check().text);
            if (IsTableValue(row, column))
                return tr("From the conductor tables");
            return QVariant();
        default:
            return QVariant();
    }
}

QVariant SectionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return QVariant();
        return SectionColumnLabel(static_cast<SectionColumn>(section));
    }
    return QString::number(section + 1);
}

Qt::ItemFlags SectionsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsEditable(index.row(), static_cast<SectionColumn>(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SectionsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    const auto column = static_cast<SectionColumn>(index.column());
    const std::size_t row = std::size_t(index.row());
    if (column == SectionColumn::Conductor) {
        // The choice of a kind of line, which changes the row as a whole.
        if (value.typeId() != QMetaType::Int)
            return false;
        const int kind = value.toInt();
        if (kind < 0 || kind > int(feeder::LineKind::OwnImpedance))
            return false;
        m_document.SetLineKind(row, static_cast<feeder::LineKind>(kind));
        return true;
    }
    m_document.EditField(feeder::CellPlace(row, column), value.toString());
    return true;
}

void SectionsModel::ShowCheck()
{
    const DraftCheck &check = m_document.Check();
    std::optional<feeder::DraftPlace> fault;
    if (!check.current && InTable(check.place) && check.place.row < m_document.Draft().sections.size())
        fault = check.place;
    if (fault == m_fault)
        return;
    const std::optional<feeder::DraftPlace> old = m_fault;
    m_fault = fault;
    RefreshFaultCells(old);
    RefreshFaultCells(m_fault);
}

void SectionsModel::RefreshFaultCells(const std::optional<feeder::DraftPlace> &place)
{
    if (!place || int(place->row) >= rowCount())
        return;
    const int row = int(place->row);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void SectionsModel::RefreshPerMile()
{
    if (rowCount() == 0)
        return;
    Q_EMIT dataChanged(index(0, int(SectionColumn::RPerMile)),
                       index(rowCount() - 1, int(SectionColumn::XPerMile)));
}

}  // namespace vantrel::feeder_window
