#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace vantrel::feeder_window {

// The window's Undo and Redo keys from a text field: QLineEdit claims them
// whenever it can be typed into, for its own undo, even with nothing of its
// own to undo, and then they did nothing. Watching the application's keys,
// this gives a field of `window` the keys only while it has typing of its
// own to undo or redo; otherwise they go to the window's actions:
//   Set voltage typed, Tab to Bandwidth, Ctrl+Z -> the window undoes the edit of Set voltage
//   "121" typed into Set voltage, not left, Ctrl+Z -> the field undoes the typing
// A key of the actions' that the platform's QLineEdit does not take for
// its own (Ctrl+Y where redo is Ctrl+Shift+Z) works in the field alike.
class UndoKeysFromFields : public QObject {
    Q_OBJECT

public:
    UndoKeysFromFields(QWidget *window, QAction *undo, QAction *redo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QAction *m_undo;
    QAction *m_redo;
};

// The windows' Redo keys: the platform's, and Ctrl+Shift+Z and Ctrl+Y
// everywhere, each once: where the platform's first is Ctrl+Y (Windows),
// giving it twice made the shortcut ambiguous, and neither key redid
// anything.
//   Linux: Ctrl+Shift+Z, Ctrl+Y
QList<QKeySequence> RedoKeys();

}  // namespace vantrel::feeder_window
