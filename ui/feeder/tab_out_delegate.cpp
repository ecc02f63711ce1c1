#include "tab_out_delegate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace vantrel::feeder_window {

bool TabOutDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QStyledItemDelegate::eventFilter(object, event);
    // An editor lies in its view's viewport.
    QWidget *viewport = editor->parentWidget();
    auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    if (!view)
        return QStyledItemDelegate::eventFilter(object, event);
    Q_EMIT commitData(editor);
    // Closing gives the focus back to the view, and the same key there moves
    // it on as Tab from the view itself does.
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
    QCoreApplication::sendEvent(view, &again);
    return true;
}

}  // namespace vantrel::feeder_window
