#include "current_item_keeper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace vantrel::feeder_window {

CurrentItemKeeper::CurrentItemKeeper(QAbstractItemView *view)
    : QObject(view), m_view(view), m_selection(view->selectionModel())
{
    // The view's own focus-in handler would choose a first item when it has
    // none: the kept one goes back before it runs.
    view->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool was = HasFocusWithin(old);
        const bool is = HasFocusWithin(now);
        if (was && !is)
            Keep();
        else if (is && !was)
            GiveBack();  // straight into an editor of one of its items
    });
    // A current item set while the focus is elsewhere (a command from the
    // menu, a row removed) is kept too, once its signal has been handled.
    connect(m_selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && !HasFocusWithin(QApplication::focusWidget()))
            QMetaObject::invokeMethod(this, &CurrentItemKeeper::Keep, Qt::QueuedConnection);
    });
    if (!HasFocusWithin(QApplication::focusWidget()))
        Keep();
}

QModelIndex CurrentItemKeeper::Current() const
{
    const QModelIndex current = m_selection ? m_selection->currentIndex() : QModelIndex();
    return current.isValid() ? current : QModelIndex(m_kept);
}

bool CurrentItemKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::FocusIn)
        GiveBack();
    return QObject::eventFilter(watched, event);
}

bool CurrentItemKeeper::HasFocusWithin(const QWidget *widget) const
{
    return widget && (widget == m_view || m_view->isAncestorOf(widget));
}

// Without a signal: the item chosen has not changed, only where it is kept,
// and the commands' states and the view's editors are not to follow.
void CurrentItemKeeper::Keep()
{
    if (!m_selection || HasFocusWithin(QApplication::focusWidget()) || !m_selection->currentIndex().isValid())
        return;
    m_kept = m_selection->currentIndex();
    const QSignalBlocker quiet(m_selection);
    m_selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void CurrentItemKeeper::GiveBack()
{
    const QModelIndex kept = m_kept;
    m_kept = QPersistentModelIndex();
    if (!m_selection || !kept.isValid() || m_selection->currentIndex().isValid())
        return;
    const QSignalBlocker quiet(m_selection);
    m_selection->setCurrentIndex(kept, QItemSelectionModel::NoUpdate);
    m_view->viewport()->update();
}

}  // namespace vantrel::feeder_window
