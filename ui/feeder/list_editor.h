#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <cstddef>

class QPushButton;
class QTableView;

namespace vantrel::feeder_window {

class CurrentItemKeeper;

// The items of a short list of the feeder (its load levels, its power
// factors) as rows of a table, each cell edited as its own field, with one
// more row, while Add's is open, for the engineer to type a new item into:
// nothing is added until that row is left (so nothing is marked either);
// left with text, the item is added as typed, one undo step; left empty,
// the row goes. A subclass shows the document's items and hands it each
// edit; it calls ItemsChanged when they change.
class ItemListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual std::size_t Items() const = 0;
    // Whether an item may go: a list that must keep one keeps its last.
    virtual bool MayRemove() const { return Items() > 0; }
    void RemoveAt(int row);

    // Add's row, at the end.
    void OpenNewRow();
    void CloseNewRow();
    bool HasNewRow() const { return m_newRow; }
    int NewRow() const { return int(Items()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

protected:
    virtual QVariant ItemData(int row, int column, int role) const = 0;
    virtual void EditItem(int row, int column, const QString &typed) = 0;
    virtual void AddItem(const QString &typed) = 0;
    virtual void RemoveItem(int row) = 0;
    // What the new row's other cells show while it is open.
    virtual QVariant NewRowData(int column, int role) const;

    // The items changed: an edit keeps its editor's row (the view is not
    // laid out anew under an editor handing its text over); one more item
    // at the end is a row inserted; any other count, a reset (which closes
    // Add's row).
    void ItemsChanged();
    // Every item's look (a fault mark) may have changed.
    void LookChanged();
    // The document was replaced: laid out anew.
    void ItemsReset();

private:
    int m_rows = -1;  // as the view last learnt them
    bool m_newRow = false;
};

// The table with its buttons under it, Add (which opens the new row for
// typing) and Remove (the chosen item). One Tab stop, its cells walked with the arrow
// keys; the item chosen stays chosen with the focus elsewhere.
class ListEditor : public QWidget {
    Q_OBJECT

public:
    // `name` is the table's accessible name (its label in the form);
    // `rowsHigh` how many rows it shows; a heading only with more columns than one.
    ListEditor(ItemListModel *model, const QString &name, const QString &addText, const QString &removeText,
               int rowsHigh, QWidget *parent = nullptr);

    QTableView *Table() const { return m_table; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }

private:
    void UpdateButtons();

    ItemListModel *m_model;
    QTableView *m_table;
    CurrentItemKeeper *m_current;
    QPointer<QWidget> m_newRowEditor;  // while Add's row is being typed into
    QPushButton *m_add;
    QPushButton *m_remove;
};

}  // namespace vantrel::feeder_window
