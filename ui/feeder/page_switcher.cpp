/*
 * Keeps a row of checkable buttons and a stack of pages in step, so that one page shows and its
 * button alone in the row takes Tab. A page has the same index in the button group, both vectors
 * and the stack, because AddPage appends to all of them together. Clicks, arrow keys and
 * SetCurrentIndex all end in Show, which emits CurrentChanged only when the stack moves. Marking a
 * page changes its button's look and tip, not the page shown.
 */
#include "page_switcher.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "fault_look.h"

namespace vantrel::feeder_window {

PageSwitcher::PageSwitcher(QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_row(new QWidget), m_stack(new QStackedWidget)
{
    m_group->setExclusive(true);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The stretch stays last and pushes the buttons to the start of the row, since AddPage inserts
    // each button before it.
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_row);
    layout->addWidget(m_stack, 1);
    connect(m_group, &QButtonGroup::idClicked, this, &PageSwitcher::Show);
}

int PageSwitcher::AddPage(QWidget *page, const QString &title)
{
    // Taken before the button is added, so the old count is the new page's index.
    const int index = Count();
    auto *button = new QToolButton;
    button->setText(title);
    button->setAccessibleName(title);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStatusTip(tr("Show the page %1").arg(title));
    // Lets eventFilter see the arrow keys before QAbstractButton moves the focus by its own
    // handling.
    button->installEventFilter(this);
    m_group->addButton(button, index);
    auto *row = static_cast<QHBoxLayout *>(m_row->layout());
    row->insertWidget(index, button);
    m_buttons.push_back(button);
    m_marked.push_back(false);
    m_stack->addWidget(page);
    // The stack has already made its first page current, so Show(0) only checks the button and
    // sets its focus policy; CurrentChanged is not emitted.
    if (index == 0)
        Show(0);
    else
        button->setFocusPolicy(Qt::ClickFocus);
    return index;
}

int PageSwitcher::CurrentIndex() const
{
    return m_stack->currentIndex();
}

void PageSwitcher::SetCurrentIndex(int index)
{
    if (index >= 0 && index < Count() && index != CurrentIndex())
        Show(index);
}

// Does not check `index`, so callers must pass that of an existing page.
void PageSwitcher::Show(int index)
{
    m_buttons[std::size_t(index)]->setChecked(true);
    // The row's one Tab stop is the shown page's button.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFocusPolicy(int(i) == index ? Qt::StrongFocus : Qt::ClickFocus);
    // Returns only after the button and the focus policies are set, because the first page is
    // already current when it gets here.
    if (m_stack->currentIndex() == index)
        return;
    m_stack->setCurrentIndex(index);
    Q_EMIT CurrentChanged(index);
}

QWidget *PageSwitcher::Page(int index) const
{
    return m_stack->widget(index);
}

QAbstractButton *PageSwitcher::Button(int index) const
{
    return index >= 0 && index < Count() ? m_buttons[std::size_t(index)] : nullptr;
}

int PageSwitcher::IndexOf(const QWidget *widget) const
{
    for (int index = 0; index < m_stack->count(); ++index)
        if (m_stack->widget(index) == widget || m_stack->widget(index)->isAncestorOf(widget))
            return index;
    return -1;
}

void PageSwitcher::SetMarked(int index, bool marked, const QString &tip)
{
    if (index < 0 || index >= Count())
        return;
    QToolButton *button = m_buttons[std::size_t(index)];
    // Set even when the mark stays the same, as the fault behind it may have changed.
    button->setToolTip(tip);
    if (m_marked[std::size_t(index)] == marked)
        return;
    m_marked[std::size_t(index)] = marked;
    QPalette colours;
    if (marked)
        colours.setColor(QPalette::ButtonText, FaultTextColour(colours));
    // An empty palette drops the button's own colours, so it takes its parent's again.
    button->setPalette(marked ? colours : QPalette());
    button->setIcon(marked ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
}

bool PageSwitcher::IsMarked(int index) const
{
    return index >= 0 && index < Count() && m_marked[std::size_t(index)];
}

bool PageSwitcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int by = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
        const int now = CurrentIndex();
        // Only a plain arrow on the shown page's button is taken. At either end, such as Left on
        // page 0, the key is swallowed and nothing moves; the row does not wrap.
        if (by != 0 && key->modifiers() == Qt::NoModifier && watched == m_buttons[std::size_t(now)]) {
            const int next = now + by;
            if (next >= 0 && next < Count()) {
                Show(next);
                m_buttons[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantrel::feeder_window
