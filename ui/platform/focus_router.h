#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vantrel {

// Turns Qt's focus changes inside one window into the enter and exit events
// of its controls and of the groups around them. A move from a control in
// group G1 to a control in group G2 runs, in this order:
//   exit(control left), exit(G1), enter(G2), enter(control gained)
// Groups that hold both controls get neither event; a move inside one
// control (between the buttons of a radio group, into an editable combo
// box's text) is no move at all. Nothing runs when the window merely loses
// and regains activation (a message box, the About box, another program),
// when a popup or the menu bar takes the focus, or when the focus goes
// nowhere; the next real move is reported from the control last tracked.
//
// When an enter or exit handler opens a modal window during a focus change
// made with the mouse, the mouse press that made it is dropped: the clicked
// button neither stays drawn pressed nor acts; the user clicks again.
class FocusRouter : public QObject {
    Q_OBJECT

public:
    explicit FocusRouter(QWidget *window);
    ~FocusRouter() override;

    // A control takes the focus as a whole (an edit field, a combo box, a
    // button, a radio group with its buttons).
    void AddControl(QWidget *control);
    // A group only holds controls.
    void AddGroup(QWidget *group);

    // Handlers must not throw (wrap them with Guarded). Adding a handler also
    // adds the widget as a control or group if it is neither yet.
    void OnEnter(QWidget *controlOrGroup, std::function<void()> handler);
    void OnExit(QWidget *controlOrGroup, std::function<void()> handler);

    // The control the router last saw take the focus (nullptr before any).
    QWidget *CurrentControl() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Handlers {
        std::function<void()> enter;
        std::function<void()> exit;
    };

    QWidget *ControlOf(QWidget *focused) const;
    QList<QWidget *> GroupsAround(QWidget *control) const;  // innermost first
    void Route(QWidget *focused);
    void Run(QWidget *widget, bool entering);

    QWidget *m_window;
    QHash<QWidget *, Handlers> m_handlers;
    QHash<QWidget *, bool> m_isGroup;  // registered widgets: true for groups
    QPointer<QWidget> m_current;
    bool m_lastFocusByMouse = false;
    int m_modalShows = 0;
    bool m_dropNextPress = false;
};

}  // namespace vantrel
