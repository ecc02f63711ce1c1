/*
 * Sorts undo and redo keys between a line edit and its window's actions, from a filter on the
 * whole application. Qt first sends ShortcutOverride to ask whether the focused widget wants the
 * key, and the answer decides whether a KeyPress or a shortcut follows. Both stages ask the field
 * afresh for its undo state.
 */
#include "undo_keys_from_fields.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vantrel::feeder_window {

UndoKeysFromFields::UndoKeysFromFields(QWidget *window, QAction *undo, QAction *redo)
    : QObject(window), m_window(window), m_undo(undo), m_redo(redo)
{
    qApp->installEventFilter(this);
}

bool UndoKeysFromFields::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || edit->isReadOnly() || edit->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool undo = m_undo->shortcuts().contains(pressed);
    // A key listed for both actions counts as undo.
    const bool redo = !undo && m_redo->shortcuts().contains(pressed);
    if (!undo && !redo)
        return false;
    const bool own = undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
    if (type == QEvent::ShortcutOverride) {
        // Accepted, the key comes to the field as a key press; ignored, it
        // is the window's shortcut.
        key->setAccepted(own);
        // Ends the event here even when ignored; passed on, QLineEdit would accept the key itself
        // and the window's shortcut would not run.
        return true;
    }
    if (!own)
        return false;
    if (undo)
        edit->undo();
    else
        edit->redo();
    return true;
}

QList<QKeySequence> RedoKeys()
{
    // The platform's keys stay in front, as the first of an action's shortcuts is its primary one.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!keys.contains(key))
            keys << key;
    return keys;
}

}  // namespace vantrel::feeder_window
