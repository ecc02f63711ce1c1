#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;
class QItemSelectionModel;

namespace vantrel::feeder_window {

// Qt's accessible cell of a list or table says it has the focus whenever
// it is its view's current item, whether the view has the focus or not
// (Qt 6.4's QAccessibleTableCell::state), so a view the focus had left
// went on claiming it beside the control that had it. While the focus is
// elsewhere, the view's current item is kept here instead, and the view
// has none; it is given back the moment the focus comes back, before the
// view sees it. Nothing is drawn differently: a view draws its current
// item only while it has the focus.
//   table focused on row 2, Tab to the profile -> the table has no current
//     item, Current() is row 2; Shift+Tab back -> the table's current item
//     is row 2 again
// Code that acts on the view's current item asks Current(); code may set
// the view's current item at any time, and it is kept once the events
// then waiting are handled. Made once the view has its model (and so the
// selection model that holds the current item).
class CurrentItemKeeper : public QObject {
    Q_OBJECT

public:
    explicit CurrentItemKeeper(QAbstractItemView *view);

    // The view's current item, or the one kept for it while the focus is elsewhere.
    QModelIndex Current() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool HasFocusWithin(const QWidget *widget) const;
    void Keep();
    void GiveBack();

    QAbstractItemView *m_view;
    // Asked rather than the view when the focus leaves it, which may be
    // while the view is being taken down.
    QPointer<QItemSelectionModel> m_selection;
    QPersistentModelIndex m_kept;
};

}  // namespace vantrel::feeder_window
