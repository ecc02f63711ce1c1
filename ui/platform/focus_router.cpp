#include "focus_router.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>
#include <QTimer>

namespace vantrel {

FocusRouter::FocusRouter(QWidget *window) : QObject(window), m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { Route(now); });
    qApp->installEventFilter(this);
}

FocusRouter::~FocusRouter()
{
    qApp->removeEventFilter(this);
}

void FocusRouter::AddControl(QWidget *control)
{
    m_isGroup.insert(control, false);
}

void FocusRouter::AddGroup(QWidget *group)
{
    m_isGroup.insert(group, true);
}

void FocusRouter::OnEnter(QWidget *controlOrGroup, std::function<void()> handler)
{
    if (!m_isGroup.contains(controlOrGroup))
        AddControl(controlOrGroup);
    m_handlers[controlOrGroup].enter = std::move(handler);
}

void FocusRouter::OnExit(QWidget *controlOrGroup, std::function<void()> handler)
{
    if (!m_isGroup.contains(controlOrGroup))
        AddControl(controlOrGroup);
    m_handlers[controlOrGroup].exit = std::move(handler);
}

QWidget *FocusRouter::ControlOf(QWidget *focused) const
{
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        // Other windows, popups (a combo box's list is its own window) and
        // the menu bar are no controls of this window.
        if (w->window() != m_window || qobject_cast<QMenuBar *>(w))
            return nullptr;
        const auto known = m_isGroup.constFind(w);
        if (known != m_isGroup.constEnd() && !known.value())
            return w;
    }
    return nullptr;
}

QList<QWidget *> FocusRouter::GroupsAround(QWidget *control) const
{
    QList<QWidget *> groups;
    for (QWidget *w = control ? control->parentWidget() : nullptr; w && w != m_window; w = w->parentWidget())
        if (m_isGroup.value(w, false))
            groups << w;
    return groups;
}

void FocusRouter::Run(QWidget *widget, bool entering)
{
    const auto found = m_handlers.constFind(widget);
    if (found == m_handlers.constEnd())
        return;
    const std::function<void()> &handler = entering ? found->enter : found->exit;
    if (handler)
        handler();
}

void FocusRouter::Route(QWidget *focused)
{
    QWidget *control = ControlOf(focused);
    if (!control || control == m_current)
        return;
    QWidget *left = m_current;
    m_current = control;
    const bool byMouse = m_lastFocusByMouse;
    const int modalShowsBefore = m_modalShows;

    const QList<QWidget *> groupsLeft = GroupsAround(left);
    const QList<QWidget *> groupsEntered = GroupsAround(control);
    if (left)
        Run(left, false);
    for (QWidget *group : groupsLeft)
        if (!groupsEntered.contains(group))
            Run(group, false);
    for (auto i = groupsEntered.size() - 1; i >= 0; --i)
        if (!groupsLeft.contains(groupsEntered[i]))
            Run(groupsEntered[i], true);
    Run(control, true);

    // A box came up while the mouse was moving the focus: the press that
    // started it is still on its way to the clicked control. Left alone it
    // would leave a button drawn down (its release was eaten by the box) or
    // act on a control the user may no longer mean. The flag lives only for
    // the press being delivered now.
    if (byMouse && m_modalShows != modalShowsBefore) {
        m_dropNextPress = true;
        QTimer::singleShot(0, this, [this] { m_dropNextPress = false; });
    }
}

bool FocusRouter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
        case QEvent::FocusIn:
            // Qt announces the focus change after the focus-in event, so the
            // reason of the latest one is the reason of the change being routed.
            m_lastFocusByMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::Show:
            if (watched->isWidgetType()) {
                const auto *shown = static_cast<QWidget *>(watched);
                if (shown->isWindow() && shown->isModal())
                    ++m_modalShows;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_dropNextPress && watched->isWidgetType() &&
                static_cast<QWidget *>(watched)->window() == m_window) {
                m_dropNextPress = false;
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
