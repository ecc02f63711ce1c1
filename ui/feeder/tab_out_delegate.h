#pragma once

#include <QStyledItemDelegate>

namespace vantrel::feeder_window {

// A delegate whose editors take Tab and Shift+Tab as their view does: the
// edit is handed to the model, the editor closes, and the focus goes on to
// the window's next (or previous) control. A table or list is then one Tab
// stop whether a cell is being edited or not; Qt's own delegate moves to
// the next cell and opens its editor, round the view and back to its first
// cell, and into a list that then holds Tab.
class TabOutDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

}  // namespace vantrel::feeder_window
