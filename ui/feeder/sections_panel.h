#pragma once

#include <QWidget>

#include <cstddef>
#include <vector>

class QLabel;
class QTableView;

namespace vantrel::feeder_window {

class CurrentItemKeeper;
class FeederDocument;
class SectionsModel;

// The sections table with its row commands. The commands act on the rows
// the engineer chose, as the Edit menu and the buttons under the table
// offer them:
//   ChosenRows: every row with a chosen cell, or the current row;
//   WholeRows:  the rows chosen whole (by their numbers, or all with Ctrl+A).
// Under the table a line, shown only then, says the fault when the last
// check points into the table, naming the row and column; and another the
// cells the last paste did not take as their column means, which stay
// marked until they are edited.
class SectionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit SectionsPanel(FeederDocument &document, QWidget *parent = nullptr);

    QTableView *Table() const { return m_table; }
    SectionsModel *Model() const { return m_model; }
    QLabel *Fault() const { return m_fault; }
    QLabel *PasteFaults() const { return m_pasteFaults; }

    std::vector<std::size_t> ChosenRows() const;
    std::vector<std::size_t> WholeRows() const;

    // The row commands. Insert puts a new row before the current one, Add
    // one at the end, each taking its line from its neighbour, and moves
    // the cursor into its Length cell.
    void InsertRow();
    void AddRow();
    void DeleteRows();
    void MoveRows(int by);
    // The chosen rows as tab-separated text, heading first.
    QString CopyRows() const;
    // Pastes spreadsheet rows over the whole rows chosen, or before the
    // current row (at the end when there is none), and returns how many.
    // Raises VantrelError with the reason when the text cannot be rows,
    // changing nothing.
    std::size_t PasteRows(const QString &text);

    // Whether the chosen rows can go up (-1) or down (+1).
    bool CanMove(int by) const;
    bool HasRows() const;

Q_SIGNALS:
    // The rows chosen, or the table's rows, changed: the commands' states may have.
    void ChoiceChanged();

private:
    void ShowCheck();
    void GoToRow(std::size_t row);

    FeederDocument &m_document;
    SectionsModel *m_model;
    QTableView *m_table;
    CurrentItemKeeper *m_current;  // the table's current cell, also while the focus is elsewhere
    QLabel *m_fault;
    QLabel *m_pasteFaults;
    void ShowPasteMarks();
};

}  // namespace vantrel::feeder_window
