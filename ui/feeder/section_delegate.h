#pragma once

#include "tab_out_delegate.h"

namespace vantrel::feeder_window {

// Editors of the sections table's cells: a list to choose from for the
// Conductor (copper, acsr, own impedance), the Size (the material's sizes,
// SizeNames, with the row's own text first when it is none of them) and the
// Load kind (at the end, spread evenly); a line edit for every number. A
// list opens at once and a choice in it is taken at once; Return, Tab or
// leaving the cell take a typed number, Tab and Shift+Tab going on out of
// the table (TabOutDelegate). Every editor is named for a screen reader as
// its column's heading.
class SectionDelegate : public TabOutDelegate {
    Q_OBJECT

public:
    explicit SectionDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

}  // namespace vantrel::feeder_window
