#include "section_delegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "conductor_tables.h"
#include "draft_place.h"
#include "place_labels.h"
#include "section_line.h"
#include "sections_model.h"

namespace vantrel::feeder_window {

namespace {

using feeder::LineKind;
using feeder::SectionColumn;

SectionColumn ColumnOf(const QModelIndex &index)
{
    return static_cast<SectionColumn>(index.column());
}

bool IsChoice(SectionColumn column)
{
    return column == SectionColumn::Conductor || column == SectionColumn::Size ||
           column == SectionColumn::LoadKind;
}

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

SectionDelegate::SectionDelegate(QObject *parent) : TabOutDelegate(parent) {}

QWidget *SectionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const SectionColumn column = ColumnOf(index);
    if (!IsChoice(column)) {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setAccessibleName(SectionColumnLabel(column));
        return editor;
    }
    auto *box = new QComboBox(parent);
    box->setAccessibleName(SectionColumnLabel(column));
    box->setFrame(false);
    switch (column) {
        case SectionColumn::Conductor:
            for (const LineKind kind : {LineKind::Copper, LineKind::Acsr, LineKind::OwnImpedance})
                box->addItem(SectionsModel::LineKindText(kind), int(kind));
            break;
        case SectionColumn::Size: {
            const int kind = index.data(SectionsModel::LineKindRole).toInt();
            const QString current = index.data(Qt::EditRole).toString();
            if (kind == int(LineKind::Copper) || kind == int(LineKind::Acsr)) {
                const ConductorType material =
                    kind == int(LineKind::Copper) ? ConductorType::Copper : ConductorType::Acsr;
                for (const std::string_view size : feeder::SizeNames(material)) box->addItem(Text(size));
            }
            if (box->findText(current) < 0)
                box->insertItem(0, current);
            break;
        }
        case SectionColumn::LoadKind:
            box->addItem(SectionsModel::LoadKindText(false), QStringLiteral("end"));
            box->addItem(SectionsModel::LoadKindText(true), QStringLiteral("uniform"));
            break;
        default:
            break;
    }
    // A choice in the list is the edit; the table takes it at once.
    connect(box, &QComboBox::activated, this, [this, box] {
        auto *self = const_cast<SectionDelegate *>(this);
        Q_EMIT self->commitData(box);
        Q_EMIT self->closeEditor(box);
    });
    QTimer::singleShot(0, box, [box] {
        if (box->isVisible())
            box->showPopup();
    });
    return box;
}

void SectionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    switch (ColumnOf(index)) {
        case SectionColumn::Conductor: {
            const int at = box->findData(index.data(SectionsModel::LineKindRole).toInt());
            box->setCurrentIndex(at);
            break;
        }
        case SectionColumn::LoadKind: {
            const QString text = index.data(Qt::EditRole).toString();
            box->setCurrentIndex(text == QLatin1String("uniform")                 ? 1
                                 : text.isEmpty() || text == QLatin1String("end") ? 0
                                                                                  : -1);
            break;
        }
        default:
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            break;
    }
}

void SectionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (box->currentIndex() < 0)
        return;
    switch (ColumnOf(index)) {
        case SectionColumn::Conductor:
            model->setData(index, box->currentData().toInt());
            break;
        case SectionColumn::LoadKind:
            model->setData(index, box->currentData().toString());
            break;
        default:
            model->setData(index, box->currentText());
            break;
    }
}

}  // namespace vantrel::feeder_window
