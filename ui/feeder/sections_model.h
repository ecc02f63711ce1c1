#pragma once

#include <QAbstractTableModel>

#include <optional>

#include "draft_place.h"
#include "feeder_document.h"
#include "section_line.h"

namespace vantrel::feeder_window {

class FeederDocument;

// The sections table of the feeder window over the document's rows, one
// row a section, the columns of SectionColumn. A cell shows the row's text
// as typed, with these exceptions:
//   Conductor: "copper", "acsr" or "own impedance" (LineKindOf); any other text as it is
//   r, x of a table conductor: the tables' values (TablePerMile), greyed and
//       not editable, empty while the row cannot give them yet
//   Load kind: "at the end" (for "end" and for nothing), "spread evenly"
//       ("uniform"); any other text as it is
// Size and spacings are editable for a table conductor, r and x for an own
// impedance; either pair also while it holds text of its own, so that a row
// that gives both can be put right. Edits go to the document as undo steps
// (setData: a cell's text as typed; the Conductor column a LineKind as int).
// The cell, row or spacings the last check's fault points at are tinted,
// with the fault in the window's words as their tooltip; so is each cell a
// paste did not take as its column means (FeederDocument::PasteMarks).
class SectionsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Qt::EditRole gives a cell's text as the draft holds it; these give:
    enum Role {
        LineKindRole = Qt::UserRole + 1,  // the row's LineKind as int, -1 for none of them
        FaultRole,                        // whether the cell shows the check's fault or a paste's mark
    };

    explicit SectionsModel(FeederDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The words the Conductor and Load kind cells show for each choice.
    static QString LineKindText(feeder::LineKind kind);
    static QString LoadKindText(bool uniform);

private:
    QString DisplayText(int row, feeder::SectionColumn column) const;
    bool IsEditable(int row, feeder::SectionColumn column) const;
    bool IsTableValue(int row, feeder::SectionColumn column) const;
    bool ShowsFault(int row, feeder::SectionColumn column) const;
    const FeederDocument::PasteMark *PasteMarkAt(int row, feeder::SectionColumn column) const;
    void ShowCheck();
    void RefreshFaultCells(const std::optional<feeder::DraftPlace> &place);
    void RefreshPerMile();

    FeederDocument &m_document;
    std::optional<feeder::DraftPlace> m_fault;  // a place in the table, while the check points there
};

}  // namespace vantrel::feeder_window
