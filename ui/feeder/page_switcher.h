#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class QToolButton;

namespace vantrel::feeder_window {

// Pages of which one shows, chosen by a row of buttons above them, one a
// page, named as the page. The row is one Tab stop, the shown page's
// button; Left and Right on it show the page before or after. A page may
// be marked (its button in the fault colour, with a warning sign and the
// fault as its tip) while the check's fault lies on it.
//   AddPage(regulator, "Regulator"); AddPage(loads, "Loads and limits")
//     -> "Regulator" shown; Right on its button -> "Loads and limits" shown, its button focused
// Qt's tab bar would do the same, but its current tab says it has the focus
// to a screen reader wherever the focus is (Qt 6.4), beside the control
// that has it.
class PageSwitcher : public QWidget {
    Q_OBJECT

public:
    explicit PageSwitcher(QWidget *parent = nullptr);

    int AddPage(QWidget *page, const QString &title);
    int Count() const { return int(m_buttons.size()); }
    int CurrentIndex() const;
    void SetCurrentIndex(int index);
    QWidget *Page(int index) const;
    QAbstractButton *Button(int index) const;
    // The page `widget` lies on, or -1.
    int IndexOf(const QWidget *widget) const;
    void SetMarked(int index, bool marked, const QString &tip = QString());
    bool IsMarked(int index) const;

Q_SIGNALS:
    void CurrentChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show(int index);

    QButtonGroup *m_group;
    QWidget *m_row;
    QStackedWidget *m_stack;
    std::vector<QToolButton *> m_buttons;
    std::vector<bool> m_marked;
};

}  // namespace vantrel::feeder_window
