/*
 * Edits a short list in a table, with a temporary last row for typing a new item. Add opens that
 * row and puts an editor in it; setData then turns the row into an item through the subclass's
 * AddItem or, for blank text, leaves it to go when its editor closes. The count last told to the
 * view is kept in m_rows, and ItemsChanged compares the new count with it to choose the signal
 * that disturbs the view least. A subclass must refill its items before calling ItemsChanged or
 * ItemsReset.
 */
#include "list_editor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "current_item_keeper.h"
#include "tab_out_delegate.h"

namespace vantrel::feeder_window {

int ItemListModel::rowCount(const QModelIndex &parent) const
{
    // With 3 items and Add's row open this is 4, and NewRow() is 3.
    return parent.isValid() ? 0 : int(Items()) + (m_newRow ? 1 : 0);
}

QVariant ItemListModel::data(const QModelIndex &index, int role) const
{
    // The subclasses may index their items by row without a check of their own, as a row past the
    // end stops here.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (m_newRow && index.row() == NewRow())
        return NewRowData(index.column(), role);
    return ItemData(index.row(), index.column(), role);
}

QVariant ItemListModel::NewRowData(int, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return QString();
    return QVariant();
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The new row takes the item's first field; the rest once it is one.
    if (m_newRow && index.row() == NewRow() && index.column() > 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Typed text reaches the subclass untrimmed and unchecked; trimming serves just to tell a blank
// new row, which adds nothing.
bool ItemListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    const QString typed = value.toString();
    if (m_newRow && index.row() == NewRow()) {
        if (typed.trimmed().isEmpty())
            return false;
        // The row becomes the item: the count the view knows stays.
        m_newRow = false;
        // The flag is down before the document tells of the new item: from 3 items and the open
        // row, m_rows is 4 and ItemsChanged counts 4 + 0, so the cells are refreshed in place.
        // Were it still up, 4 + 1 would force a reset under the editor.
        AddItem(typed);
        return true;
    }
    EditItem(index.row(), index.column(), typed);
    return true;
}

void ItemListModel::RemoveAt(int row)
{
    if (m_newRow && row == NewRow()) {
        CloseNewRow();
        return;
    }
    if (row >= 0 && std::size_t(row) < Items() && MayRemove())
        RemoveItem(row);
}

void ItemListModel::OpenNewRow()
{
    if (m_newRow)
        return;
    const int row = NewRow();
    // The flag changes between begin and end, so listeners to rowsInserted, UpdateButtons among
    // them, already find the row open.
    beginInsertRows(QModelIndex(), row, row);
    m_newRow = true;
    endInsertRows();
    m_rows = rowCount();
}

void ItemListModel::CloseNewRow()
{
    // The call may come late, from a timer, when setData has already made the row an item; then
    // there is nothing to close.
    if (!m_newRow)
        return;
    const int row = NewRow();
    beginRemoveRows(QModelIndex(), row, row);
    m_newRow = false;
    endRemoveRows();
    m_rows = rowCount();
}

void ItemListModel::ItemsChanged()
{
    const int rows = int(Items()) + (m_newRow ? 1 : 0);
    if (rows == m_rows) {
        if (rows > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    } else if (rows == m_rows + 1 && !m_newRow) {
        beginInsertRows(QModelIndex(), m_rows, m_rows);
        m_rows = rows;
        endInsertRows();
    } else {
        // Also taken when an item comes while Add's row is open, as the item then lands before
        // that row and not at the end.
        ItemsReset();
    }
}

void ItemListModel::LookChanged()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ItemListModel::ItemsReset()
{
    beginResetModel();
    m_newRow = false;
    m_rows = int(Items());
    endResetModel();
}

ListEditor::ListEditor(ItemListModel *model, const QString &name, const QString &addText,
                       const QString &removeText, int rowsHigh, QWidget *parent)
    : QWidget(parent),
      m_model(model),
      m_table(new QTableView),
      m_add(new QPushButton(addText)),
      m_remove(new QPushButton(removeText))
{
    model->setParent(this);
    m_table->setModel(model);
    auto *delegate = new TabOutDelegate(m_table);
    m_table->setItemDelegate(delegate);
    m_current = new CurrentItemKeeper(m_table);
    m_table->setAccessibleName(name);
    // Becoming current is a trigger too, so walking to a cell opens its editor.
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setVisible(model->columnCount() > 1);
    const int rowHeight = m_table->fontMetrics().height() + 6;
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    const int heading = model->columnCount() > 1 ? m_table->horizontalHeader()->sizeHint().height() : 0;
    // For a font 16 high, 4 rows, a heading of 24 and a frame of 1, this is 22 * 4 + 24 + 2 = 114.
    m_table->setFixedHeight(rowHeight * rowsHigh + heading + 2 * m_table->frameWidth());
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As tall as its rows: a form's row takes no more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_add->setAccessibleName(m_add->text());
    m_remove->setAccessibleName(m_remove->text());

    // The buttons under the table, which has the field's width for its columns.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] {
        m_model->OpenNewRow();
        const QModelIndex row = m_model->index(m_model->NewRow(), 0);
        m_table->setFocus(Qt::OtherFocusReason);
        m_table->setCurrentIndex(row);
        m_table->scrollTo(row);
        m_table->edit(row);
        // The editor open on the new row (the view may have opened it as the row became current).
        m_newRowEditor = QApplication::focusWidget();
    });
    // Left without a text, Add's row goes, once the view has let go of its editor.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *editor) {
        // Other cells close their editors through the same delegate and must not take Add's row
        // away.
        if (editor != m_newRowEditor)
            return;
        m_newRowEditor = nullptr;
        QTimer::singleShot(0, m_model, [model = m_model] { model->CloseNewRow(); });
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const QModelIndex current = m_current->Current();
        if (!current.isValid())
            return;
        // Kept as a number, since the removal may reset the model and leave the index stale.
        // Removing the last of 3 rows chooses row min(2, 1) = 1; removing an earlier one chooses
        // the item that moved up.
        const int row = current.row();
        m_model->RemoveAt(row);
        if (m_model->rowCount() > 0)
            m_table->setCurrentIndex(
                m_model->index(std::min(row, m_model->rowCount() - 1), current.column()));
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListEditor::UpdateButtons);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListEditor::UpdateButtons);
    connect(model, &QAbstractItemModel::modelReset, this, &ListEditor::UpdateButtons);
    // The model was filled before these connections, so the first state is set by hand.
    UpdateButtons();
}

void ListEditor::UpdateButtons()
{
    // Add's row can be removed even where no item may: with one power factor the button works just
    // while that row is open. Once typed into, the row makes two factors, and the button stays on
    // without a further signal.
    m_remove->setEnabled(m_model->MayRemove() || m_model->HasNewRow());
}

}  // namespace vantrel::feeder_window
