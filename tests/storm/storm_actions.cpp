/*
 * Plays one random user action at a time on the main form and returns a line saying what was done.
 * PerformOne draws an action by weight, runs it, closes popups left open and lets the window
 * settle, so that the next action starts from a quiet window. The actions send their input through
 * a few shared helpers, ClickAt for the mouse and Key and TypeText for the keyboard. A message box
 * may come up in the middle of a press, so ClickAt and Drag note the release still owed in the
 * m_release members, and BoxUp delivers it from inside the box. Places that would close the window
 * are kept out of reach, since that would end the run.
 */
#include "storm_actions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "main_form.h"
#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/framed_group.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"
#include "platform/speed_button.h"
#include "window_driver.h"

using namespace vantrel;

namespace {

// Long texts are cut before they are escaped, so 37 characters and three dots make 40, the longest
// text shown whole. The count given is that of the text itself, not of its escaped form.
QString Quoted(const QString &text)
{
    if (text.size() <= 40)
        return QLatin1Char('\'') + Escaped(text) + QLatin1Char('\'');
    return QStringLiteral("'%1...' (%2 characters)").arg(Escaped(text.left(37))).arg(text.size());
}

// Finds a name a reader can place, even for a nameless inner widget. The search starts at the
// widget itself and skips names beginning with "qt_", which Qt gives its own internals. A nameless
// QLabel inside StatusLine would read "StatusLine/QLabel".
QString NameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<none>");
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            return w == widget ? w->objectName()
                               : w->objectName() + QStringLiteral("/") +
                                     QString::fromUtf8(widget->metaObject()->className());
    // No widget up the chain has a usable name, so the class must do.
    return QString::fromUtf8(widget->metaObject()->className());
}

}  // namespace

// The form's size at this moment is the one Resize goes back to, so this object has to be made
// before anything resizes the window.
StormActions::StormActions(WindowDriver &driver, StormRandom &random)
    : m_driver(driver), m_random(random), m_separator(driver.Separator()), m_designSize(driver.Form().size())
{
}

// A running total: only the difference between two calls tells whether a box came up in between,
// as OpenPopup uses it.
int StormActions::BoxesSoFar() const
{
    return m_driver.Boxes().Answered();
}

void StormActions::BoxUp()
{
    // A real mouse's release reaches the window while the box is up, and
    // modality swallows it.
    if (!m_releasePending)
        return;
    // Cleared before the release is sent, so that it goes out once. ClickAt and Drag read the flag
    // after their press and send no second release when it is down.
    m_releasePending = false;
    QTest::mouseRelease(m_driver.Form().windowHandle(), m_releaseButton, {}, m_releaseAt);
}

// Does not return null. The focus can be missing for a moment while windows change, so pending
// work is settled once before the form itself is taken instead.
QWidget *StormActions::Focus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        m_driver.Settle();
        focus = QApplication::focusWidget();
    }
    return focus ? focus : &m_driver.Form();
}

// A control also counts as focused when the focus is on a widget inside it. Unlike Focus, this
// neither waits nor falls back: with no focus at all the answer is false.
bool StormActions::Focused(QWidget *control) const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

void StormActions::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // The focus is looked up anew for every key, since the key before may have moved it or opened
    // something.
    QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
}

void StormActions::TypeText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        // A character outside the basic plane is two units and has to arrive in one key event, so
        // the second unit is taken along and skipped by the loop. A high surrogate at the very end
        // goes alone.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const char16_t code = one.at(0).unicode();
        // Printable ASCII can be sent as a character, from which QTest works out the key.
        // Everything else, a NUL or a tab included, goes as an unknown key that carries its text.
        if (one.size() == 1 && code >= 0x20 && code < 0x7f)
            QTest::keyClick(Focus(), static_cast<char>(code));
        else
            QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown, one, Qt::NoModifier);
    }
}

bool StormActions::OverExit(QPoint inWindow) const
{
    // The Exit speed button, and the menu bar with its overflow button (which
    // holds File > Exit): a press there could end the storm.
    TVantrelMainForm &form = m_driver.Form();
    // childAt gives the innermost widget, so the parents are searched as well; otherwise a child
    // of the menu bar would pass. A point with no child under it is not over Exit.
    for (QWidget *under = form.childAt(inWindow); under; under = under->parentWidget())
        if (under == form.SpeedButton5 || qobject_cast<QMenuBar *>(under))
            return true;
    return false;
}

// Clicks by one of two routes. Straight to the widget, the event reaches the target whatever
// covers it; through the window, Qt finds the widget under the point, as with a real mouse.
// `throughWindow` rules out the first route, and then nothing is done where the target is hidden
// or Exit is near at hand.
QString StormActions::ClickAt(QWidget *target, QPoint local, Qt::MouseButton button, bool throughWindow)
{
    QWidget *top = target->window();
    const QPoint at = target->mapTo(top, local);
    // False for popup lists and menus, which are windows of their own.
    const bool ours = top == &m_driver.Form();
    // Through the window only where the target can be seen at that point (a
    // scrolled window may show something else there).
    QWidget *under = top->childAt(at);
    const bool visible = under == target || target->isAncestorOf(under) || (!under && target == top);
    const bool unsafe = ours && OverExit(at);
    // The direct route is a must when the window route would hit something else or Exit, and
    // otherwise a matter of chance. The draw comes last, so it uses up a random number only when
    // the first three conditions leave the choice open.
    if (!throughWindow && (unsafe || !visible || m_random.Chance(50))) {
        QTest::mouseClick(target, button, {}, local);
        return QStringLiteral("click %1").arg(NameOf(target));
    }
    // Only a caller that insisted on the window route gets here with such a point.
    if (unsafe || !visible)
        return QStringLiteral("nothing (%1 is not to be seen there)").arg(NameOf(target));
    QWindow *window = top->windowHandle();
    // Set before the press, because a box can come up and run its event loop inside mousePress.
    // BoxUp then sends the release from these three members and lowers the flag.
    m_releasePending = ours;
    m_releaseAt = at;
    m_releaseButton = button;
    QTest::mousePress(window, button, {}, at);
    // For the form, a lowered flag means that BoxUp has already released the button. Other windows
    // never raised it, so their release is always sent here.
    if (m_releasePending || !ours) {
        // Lowered first, so that a box brought up by the release itself finds nothing left to
        // send.
        m_releasePending = false;
        QTest::mouseRelease(window, button, {}, at);
    }
    return QStringLiteral("%1press+release %2")
        .arg(button == Qt::RightButton ? QStringLiteral("right ") : QString(), NameOf(target));
}

// Stays one pixel inside the edges: a width of 10 gives x from 1 to 8. A target of width 3 or less
// gives x = 1, as max keeps the bound for Below at 1 or more.
QPoint StormActions::AnyPointIn(QWidget *target)
{
    const int w = std::max(1, target->width() - 2);
    const int h = std::max(1, target->height() - 2);
    return QPoint(1 + m_random.Below(w), 1 + m_random.Below(h));
}

QString StormActions::ClickInside(QWidget *target)
{
    return ClickAt(target, AnyPointIn(target));
}

QWidget *StormActions::AnyPlace()
{
    TVantrelMainForm &form = m_driver.Form();
    // Everything shown in the window but the Exit speed button and the menu bar.
    std::vector<QWidget *> places;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        // Popup lists, menus and dialogs can be children of the form and yet windows of their own;
        // the comparison of windows drops them. A widget scrolled out of sight still counts as
        // visible to Qt, so callers that go through the window check the point themselves.
        if (!w->isVisible() || w->window() != &form || qobject_cast<QMenuBar *>(w))
            continue;
        if (w == form.SpeedButton5 || form.SpeedButton5->isAncestorOf(w) || form.MainMenu->isAncestorOf(w))
            continue;
        places.push_back(w);
    }
    // Every widget has the same chance whatever its size, so a small label comes up as often as
    // the panel around it. At least one place must be left for the draw.
    return places[static_cast<std::size_t>(m_random.Below(static_cast<int>(places.size())))];
}

ComboBox *StormActions::AnyList()
{
    TVantrelMainForm &form = m_driver.Form();
    return m_random.Pick<ComboBox *>(
        {form.CondAspacingCB, form.CondBspacingCB, form.CondCspacingCB, form.CondCuCB, form.CondAlCB});
}

void StormActions::CloseLeftovers()
{
    // Popups can be nested and closing a menu can leave the focus in the menu bar, so one Escape
    // may not be enough. The limit of six keeps a popup that ignores Escape from holding up the
    // run.
    for (int i = 0; i < 6; ++i) {
        // The popup goes before the menu bar, because an open popup is what takes the keyboard.
        if (QWidget *popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            continue;
        }
        if (auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget())) {
            QTest::keyClick(bar, Qt::Key_Escape);
            continue;
        }
        break;
    }
}

// Returns whether the list is open; `how` is filled in either way, so that the report also covers
// a failed attempt.
bool StormActions::OpenPopup(ComboBox *box, QString &how)
{
    const int boxesBefore = BoxesSoFar();
    // The keys work only on a box that already has the focus; otherwise the mouse is used.
    if (Focused(box) && m_random.Chance(40)) {
        const bool f4 = m_random.Chance(50);
        Key(f4 ? Qt::Key_F4 : Qt::Key_Down, f4 ? Qt::NoModifier : Qt::AltModifier);
        how = f4 ? QStringLiteral("F4 on %1").arg(box->objectName())
                 : QStringLiteral("Alt+Down on %1").arg(box->objectName());
    } else if (box->isEditable()) {
        // In an editable box a click on the text only places the cursor, so the click goes 6
        // pixels from the right edge, where the arrow is.
        how = ClickAt(box, QPoint(box->width() - 6, box->height() / 2)) + QStringLiteral(" (arrow)");
    } else {
        how = ClickInside(box);
    }
    // When a message box came up on the way or the list box is disabled, waiting would only lose
    // time, so the present state is the answer.
    if (BoxesSoFar() != boxesBefore || !box->isEnabled())
        return box->view()->isVisible();
    QAbstractItemView *list = box->view();
    // The list may appear only after further events, so it gets up to 200 ms.
    return QTest::qWaitFor([list] { return list->isVisible(); }, 200);
}

QString StormActions::ClickRadio()
{
    TVantrelMainForm &form = m_driver.Form();
    RadioGroup *group =
        m_random.Pick<RadioGroup *>({form.SysConnRG, form.CondArrangRG, form.LineFreqRG, form.CondTypeRG});
    // The button already checked can be drawn too, so clicks that change nothing are part of the
    // mix.
    const int index = m_random.Below(group->Count());
    return ClickInside(group->Button(index)) + QStringLiteral("[%1]").arg(index);
}

QString StormActions::RadioKeys()
{
    QString how;
    // With no radio button focused, the current button of a random group is clicked first. That
    // brings the focus there without choosing another item, so a change of choice comes from the
    // key.
    if (!qobject_cast<QRadioButton *>(QApplication::focusWidget())) {
        TVantrelMainForm &form = m_driver.Form();
        RadioGroup *group = m_random.Pick<RadioGroup *>(
            {form.SysConnRG, form.CondArrangRG, form.LineFreqRG, form.CondTypeRG});
        how = ClickInside(group->Button(group->ItemIndex())) + QStringLiteral(", then ");
        // Asked again because the click may not have moved the focus, for example when the group
        // is disabled.
        if (!qobject_cast<QRadioButton *>(QApplication::focusWidget()))
            return how + QStringLiteral("no radio button had the focus");
    }
    const int key = m_random.Pick(
        {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space});
    // Taken before the key is sent, since an arrow key moves the focus to the next button.
    const QString on = m_driver.FocusName();
    Key(key);
    return how + QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), on);
}

QString StormActions::PickFromList()
{
    ComboBox *box = AnyList();
    QString how;
    if (!OpenPopup(box, how))
        return how + QStringLiteral(": no list");
    QAbstractItemView *list = box->view();
    const int row = m_random.Below(box->count());
    const int roll = m_random.Below(100);
    QString pick;
    // 45 in 100 picks use the mouse, 40 walk to the row by keys, and 15 press one jump key and
    // then accept or cancel.
    if (roll < 45) {
        const QModelIndex index = list->model()->index(row, box->modelColumn(), list->rootIndex());
        // The row may lie outside the visible part of the list. It has to be scrolled in before
        // visualRect, or the click point would fall outside the viewport.
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseMove(list->viewport(), at);
        pick = ClickAt(list->viewport(), at) + QStringLiteral(" row %1").arg(row);
    } else if (roll < 85) {
        // Home gives a known start whatever row was current, so row 3 is Home and three times
        // Down.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
        const bool enter = m_random.Chance(30);
        QTest::keyClick(list, enter ? Qt::Key_Enter : Qt::Key_Return);
        pick = QStringLiteral("keys to row %1, %2")
                   .arg(row)
                   .arg(enter ? QStringLiteral("Enter") : QStringLiteral("Return"));
    } else {
        const int key = m_random.Pick({Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_PageUp});
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        const bool escape = m_random.Chance(50);
        QTest::keyClick(list, escape ? Qt::Key_Escape : Qt::Key_Return);
        pick = QStringLiteral("key %1, %2")
                   .arg(QKeySequence(key).toString(),
                        escape ? QStringLiteral("Escape") : QStringLiteral("Return"));
    }
    return how + QStringLiteral(", ") + pick;
}

// Sends keys to a list box whose list is shut, where they change the choice directly instead of
// moving a highlight in the list.
QString StormActions::KeysOnClosedList()
{
    ComboBox *box = AnyList();
    QString how;
    if (!Focused(box)) {
        // Clicking the text of an editable box gives it the focus without opening the list.
        if (box->isEditable() && box->lineEdit()) {
            how = ClickInside(box->lineEdit());
        } else {
            how = ClickInside(box);
            // A click on a box that is not editable opens its list, perhaps a little late, hence
            // the wait of up to 50 ms. Escape shuts it again and leaves the focus on the box.
            if (box->view()->isVisible() || QTest::qWaitFor([box] { return box->view()->isVisible(); }, 50)) {
                QTest::keyClick(box->view(), Qt::Key_Escape);
                how += QStringLiteral(", Escape");
            }
        }
        how += QStringLiteral(", then ");
    }
    const QString on = m_driver.FocusName();
    QStringList keys;
    const int count = m_random.Between(1, 3);
    for (int i = 0; i < count; ++i) {
        // In a box that is not editable a character looks for an item beginning with it; in an
        // editable one it would become part of the text, which is left to Type.
        if (!box->isEditable() && m_random.Chance(25)) {
            const char c = m_random.Pick({'1', '2', '3', '4', '5', '6', '8', '9', 'A', 'x'});
            QTest::keyClick(Focus(), c);
            keys << QString(QLatin1Char(c));
            continue;
        }
        const int key = m_random.Pick({Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown});
        Key(key);
        keys << QKeySequence(key).toString();
    }
    return how + QStringLiteral("keys %1 on %2").arg(keys.join(QLatin1Char(' ')), on);
}

QString StormActions::Wheel()
{
    ComboBox *box = AnyList();
    const QPoint at(box->width() / 2, box->height() / 2);
    // 120 is one notch of a common wheel: Qt counts in eighths of a degree, and a notch is 15
    // degrees.
    const int delta = m_random.Chance(50) ? 120 : -120;
    QWheelEvent wheel(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent straight to the box, whether or not it has the focus or the pointer is over it.
    QApplication::sendEvent(box, &wheel);
    return QStringLiteral("wheel %1 over %2")
        .arg(delta > 0 ? QStringLiteral("up") : QStringLiteral("down"), box->objectName());
}

QString StormActions::Type()
{
    TVantrelMainForm &form = m_driver.Form();
    const int which = m_random.Below(6);
    // This array and `kinds` go by the same index, and the draw above uses their length. A new
    // field needs an entry in both, in the same place, and a larger bound.
    QWidget *const targets[] = {form.CurrPriEd,
                                form.VoltPriEd,
                                form.VoltSecEd,
                                form.LineLengthEd,
                                form.CondBspacingCB->lineEdit(),
                                form.CondCspacingCB->lineEdit()};
    const FieldKind kinds[] = {FieldKind::CtPrimary,  FieldKind::VoltPrimary, FieldKind::VoltSecondary,
                               FieldKind::LineLength, FieldKind::Spacing,     FieldKind::Spacing};
    QString how = ClickInside(targets[which]);
    const int roll = m_random.Below(100);
    // 55 in 100 replace the whole text, 15 add at the end, 10 at the start and 10 after some
    // Backspaces. The last 10 type wherever the click left the cursor.
    if (roll < 55) {
        Key(Qt::Key_A, Qt::ControlModifier);
        how += QStringLiteral(", select all");
    } else if (roll < 70) {
        Key(Qt::Key_End);
    } else if (roll < 80) {
        Key(Qt::Key_Home);
    } else if (roll < 90) {
        const int n = m_random.Between(1, 4);
        for (int i = 0; i < n; ++i) Key(Qt::Key_Backspace);
        how += QStringLiteral(", %1 x Backspace").arg(n);
    }
    const QString text = OddText(m_random, kinds[which], m_separator);
    // Read before typing, as the focus may not be on the target (a disabled field, say) and the
    // Return below could move it.
    const QString into = m_driver.FocusName();
    TypeText(text);
    if (m_random.Chance(15)) {
        Key(m_random.Chance(50) ? Qt::Key_Return : Qt::Key_Enter);
        how += QStringLiteral(", Return");
    }
    return how + QStringLiteral(", type %1 into %2").arg(Quoted(text), into);
}

QString StormActions::Paste()
{
    TVantrelMainForm &form = m_driver.Form();
    QWidget *target =
        m_random.Pick<QWidget *>({form.CurrPriEd, form.VoltPriEd, form.VoltSecEd, form.LineLengthEd,
                                  form.CondBspacingCB->lineEdit(), form.CondCspacingCB->lineEdit()});
    QString how = ClickInside(target);
    if (m_random.Chance(70)) {
        Key(Qt::Key_A, Qt::ControlModifier);
        how += QStringLiteral(", select all");
    }
    // The short texts are of the Spacing kind whichever field is the target, so the other fields
    // get values meant for a different one.
    const QString text = m_random.Chance(50) ? LongText(m_random, m_separator)
                                             : OddText(m_random, FieldKind::Spacing, m_separator);
    // The text stays on the clipboard after this action, so a later Ctrl+V from KeyOnFocus or
    // Paste from a context menu can insert it again.
    QGuiApplication::clipboard()->setText(text);
    const QString into = m_driver.FocusName();
    Key(Qt::Key_V, Qt::ControlModifier);
    return how + QStringLiteral(", paste %1 into %2").arg(Quoted(text), into);
}

QString StormActions::TabAround()
{
    QStringList keys;
    const int count = m_random.Between(1, 3);
    for (int i = 0; i < count; ++i) {
        if (m_random.Chance(60)) {
            Key(Qt::Key_Tab);
            keys << QStringLiteral("Tab");
        } else {
            // Qt reports Shift+Tab as a key of its own, Backtab with Shift held; Key_Tab with
            // Shift would not be the same event.
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            keys << QStringLiteral("Shift+Tab");
        }
    }
    return keys.join(QLatin1Char(' ')) + QStringLiteral(" to ") + m_driver.FocusName();
}

QString StormActions::ClickSomewhere()
{
    QWidget *target = AnyPlace();
    if (m_random.Chance(15)) {
        // Through the window: press, release, press, release, which Qt turns
        // into a double click (QTest's widget double click sends the second
        // press alone, with no release, which no mouse does).
        const QPoint at = target->mapTo(&m_driver.Form(), AnyPointIn(target));
        // This click skips ClickAt and its checks, so the same two are made here: the point has to
        // lie inside the window and away from Exit.
        if (!m_driver.Form().rect().contains(at) || OverExit(at))
            return QStringLiteral("nothing (a double click out of sight or over the Exit button)");
        QTest::mouseDClick(m_driver.Form().windowHandle(), Qt::LeftButton, {}, at);
        return QStringLiteral("double click %1").arg(NameOf(target));
    }
    return ClickInside(target);
}

// Uses the same release members as ClickAt, but the release noted is at the end point. If the
// press brings up a box, BoxUp lets go there and the moves are left out.
QString StormActions::Drag()
{
    // Pressed on one place, released on another, as a slipping hand does:
    // no click on either, and nothing left pressed.
    TVantrelMainForm &form = m_driver.Form();
    QWidget *from = AnyPlace();
    QWidget *to = AnyPlace();
    const QPoint start = from->mapTo(&form, AnyPointIn(from));
    const QPoint end = to->mapTo(&form, AnyPointIn(to));
    if (!form.rect().contains(start) || !form.rect().contains(end))
        return QStringLiteral("nothing (a drag from or to a place scrolled out of the window)");
    // The start is checked because it is pressed, the end because a release there could still set
    // something off.
    if (OverExit(start) || OverExit(end))
        return QStringLiteral("nothing (a drag over the Exit button or the menu bar)");
    QWindow *window = form.windowHandle();
    m_releasePending = true;
    m_releaseAt = end;
    m_releaseButton = Qt::LeftButton;
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    if (m_releasePending) {
        // A stop halfway makes this a movement with the button held, not a jump from one place to
        // the other.
        QTest::mouseMove(window, (start + end) / 2);
        QTest::mouseMove(window, end);
    }
    // Asked a second time, because a box may also have come up during the moves and taken the
    // release.
    if (m_releasePending) {
        m_releasePending = false;
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    }
    return QStringLiteral("drag from %1 to %2").arg(NameOf(from), NameOf(to));
}

QString StormActions::ChooseInMenu(QMenu *menu)
{
    int enabled = 0;
    // Down skips separators and disabled entries, so only the others count as steps.
    for (QAction *action : menu->actions())
        if (action->isEnabled() && !action->isSeparator() && action->isVisible())
            ++enabled;
    if (enabled == 0 || m_random.Chance(20)) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return QStringLiteral("Escape");
    }
    // Assumes that no entry is active yet: the first Down takes the first enabled entry, so 1 to
    // `enabled` steps reach each of them without going round.
    const int steps = 1 + m_random.Below(enabled);
    for (int i = 0; i < steps; ++i) QTest::keyClick(menu, Qt::Key_Down);
    // Read before Return, which closes the menu and may destroy it. The result is empty when no
    // entry became active.
    const QString chosen =
        menu->activeAction() ? menu->activeAction()->text().remove(QLatin1Char('&')) : QString();
    QTest::keyClick(menu, Qt::Key_Return);
    // Cuts off the shortcut that follows a tab: "Cu&t\tCtrl+X" is reported as "Cut".
    return chosen.section(QLatin1Char('\t'), 0, 0);
}

QString StormActions::ContextMenu()
{
    TVantrelMainForm &form = m_driver.Form();
    QWidget *target =
        m_random.Pick<QWidget *>({form.CurrPriEd, form.VoltPriEd, form.VoltSecEd, form.LineLengthEd,
                                  form.CondBspacingCB->lineEdit(), form.CondCspacingCB->lineEdit()});
    // Some context menus run their own event loop (a scroll bar's, where the
    // window is scrolled); they are answered from inside it.
    QString chosen;
    // Ticks every millisecond, also inside an event loop that a menu runs during the click.
    // Without it such a menu would never be answered and ClickAt would not return.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [this, &answer, &chosen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the choice is made, since the keys sent by ChooseInMenu handle events and
        // another tick could start a second choice.
        answer.stop();
        chosen = ChooseInMenu(menu);
    });
    answer.start();
    // The window route is required here, so that Qt itself makes the context menu request out of
    // the right press.
    const QString how = ClickAt(target, AnyPointIn(target), Qt::RightButton, true);
    answer.stop();
    // A menu without its own event loop may still be open when the click returns. It is answered
    // here, provided the timer has not done so already.
    if (chosen.isEmpty()) {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            chosen = ChooseInMenu(menu);
    }
    return how + (chosen.isEmpty() ? QStringLiteral(": no menu") : QStringLiteral(", ") + chosen);
}

QString StormActions::Resize()
{
    TVantrelMainForm &form = m_driver.Form();
    if (m_random.Chance(40)) {
        // The way back to the first size, so that the window does not stay cramped for the rest of
        // the run.
        form.resize(m_designSize);
        return QStringLiteral("window back to %1 x %2").arg(form.width()).arg(form.height());
    }
    form.resize(m_random.Between(120, 900), m_random.Between(100, 800));
    // The size is read back from the form, which may not take the one asked for, for instance
    // because of a minimum size.
    return QStringLiteral("window resized to %1 x %2").arg(form.width()).arg(form.height());
}

QString StormActions::Hover()
{
    TVantrelMainForm &form = m_driver.Form();
    const QPoint at(m_random.Below(form.width()), m_random.Below(form.height()));
    QTest::mouseMove(form.windowHandle(), at);
    return QStringLiteral("pointer to %1,%2 (%3)").arg(at.x()).arg(at.y()).arg(NameOf(form.childAt(at)));
}

QString StormActions::CalculateByMouse()
{
    return ClickInside(m_driver.Form().CalcBtn);
}

QString StormActions::CalculateByKeyboard()
{
    QPushButton *calc = m_driver.Form().CalcBtn;
    const bool back = m_random.Chance(30);
    int presses = 0;
    // Stops at the button or after 16 keys, so a focus that goes round without reaching it ends
    // the attempt. With the button already focused the report begins "0 x Tab".
    while (!Focused(calc) && presses < 16) {
        Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        ++presses;
    }
    const QString how = QStringLiteral("%1 x %2").arg(presses).arg(back ? QStringLiteral("Shift+Tab")
                                                                        : QStringLiteral("Tab"));
    // Space is left out in this case, as it would act on whatever control has the focus.
    if (!Focused(calc))
        return how + QStringLiteral(" never reached CalcBtn (at %1)").arg(m_driver.FocusName());
    Key(Qt::Key_Space);
    return how + QStringLiteral(", Space on CalcBtn");
}

QString StormActions::UseMenu()
{
    TVantrelMainForm &form = m_driver.Form();
    QMenuBar *bar = form.MainMenu;
    // Goes by position: File has to be the first title in the bar and Help the second.
    QAction *fileTitle = bar->actions().at(0);
    QAction *helpTitle = bar->actions().at(1);
    const int roll = m_random.Below(100);
    if (roll < 55) {
        // Rolls 0 to 39 open Help and 40 to 54 File by mouse; below, 55 to 84 press Alt+H and 85
        // to 99 Alt+F.
        const bool help = roll < 40;
        QAction *title = help ? helpTitle : fileTitle;
        QString how = ClickAt(bar, bar->actionGeometry(title).center()) +
                      (help ? QStringLiteral(" Help") : QStringLiteral(" File"));
        QMenu *menu = title->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 300))
            return how + QStringLiteral(": no menu");
        if (!help) {
            // The pointer passes over Exit without a click and Escape closes the menu, so the
            // entry is highlighted but not chosen.
            QTest::mouseMove(menu, menu->actionGeometry(form.FileExitItem).center());
            QTest::keyClick(menu, Qt::Key_Escape);
            return how + QStringLiteral(", over Exit, Escape");
        }
        const int choice = m_random.Below(3);
        if (choice == 2) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return how + QStringLiteral(", Escape");
        }
        // Set before the click, as a dialog may open while it is still being handled. PerformOne
        // lowers it before every action, so it speaks for the latest action alone.
        m_usedHelp = true;
        QAction *item = choice == 0 ? form.HelpContentsItem : form.HelpAboutItem;
        return how + QStringLiteral(", ") + ClickAt(menu, menu->actionGeometry(item).center()) +
               (choice == 0 ? QStringLiteral(" Contents") : QStringLiteral(" About..."));
    }
    const bool help = roll < 85;
    Key(help ? Qt::Key_H : Qt::Key_F, Qt::AltModifier);
    QString how = help ? QStringLiteral("Alt+H") : QStringLiteral("Alt+F");
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return how + QStringLiteral(": no menu");
    if (help && m_random.Chance(60)) {
        m_usedHelp = true;
        const bool about = m_random.Chance(50);
        // Relies on the first entry being active once the menu is opened from the keyboard: Return
        // alone takes that one, Down and Return the next.
        if (about)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        return how + (about ? QStringLiteral(", Down, Return") : QStringLiteral(", Return"));
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    return how + QStringLiteral(", Escape");
}

QString StormActions::DoubleClickStatusLine()
{
    SimpleStatusBar *line = m_driver.Form().StatusLine;
    // The line itself takes over when it has no label inside. The cast gives both branches one
    // type.
    QWidget *target = m_random.Chance(70) ? static_cast<QWidget *>(line->findChild<QLabel *>()) : line;
    if (!target)
        target = line;
    // Any place along the width but always at half height, so that the point also falls within a
    // low label.
    const QPoint at(1 + m_random.Below(std::max(1, target->width() - 2)), target->height() / 2);
    if (m_random.Chance(50)) {
        QTest::mouseDClick(m_driver.Form().windowHandle(), Qt::LeftButton, {},
                           target->mapTo(&m_driver.Form(), at));
        return QStringLiteral("double click %1 (window)").arg(NameOf(target));
    }
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    return QStringLiteral("double click %1").arg(NameOf(target));
}

QString StormActions::KeyOnFocus()
{
    struct Choice {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Choice choice = m_random.Pick<Choice>({
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_PageUp, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_Enter, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_F4, {}},
        {Qt::Key_Insert, {}},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::AltModifier},
        {Qt::Key_Up, Qt::AltModifier},
        {Qt::Key_5, {}},
        {Qt::Key_Minus, {}},
        {Qt::Key_Period, {}},
        {Qt::Key_Comma, {}},
        {Qt::Key_E, {}},
    });
    // Taken before the key, which may itself move the focus.
    const QString on = m_driver.FocusName();
    QWidget *focus = Focus();
    // Return in an open menu could choose Exit, so keys are kept away from menus.
    if (qobject_cast<QMenuBar *>(focus) || qobject_cast<QMenu *>(focus))
        return QStringLiteral("nothing (menu has the focus)");
    const bool printable =
        choice.modifiers == Qt::NoModifier &&
        (choice.key == Qt::Key_5 || choice.key == Qt::Key_Minus || choice.key == Qt::Key_Period ||
         choice.key == Qt::Key_Comma || choice.key == Qt::Key_E);
    // Sent as characters, so that the event carries text a field can take in. Qt's codes for 5,
    // minus, period and comma equal their ASCII codes, but Key_E is the capital letter, hence the
    // 'e' by hand.
    if (printable)
        QTest::keyClick(focus, static_cast<char>(choice.key == Qt::Key_E ? 'e' : choice.key));
    else
        QTest::keyClick(focus, static_cast<Qt::Key>(choice.key), choice.modifiers);
    return QStringLiteral("key %1 on %2").arg(QKeySequence(choice.key | choice.modifiers).toString(), on);
}

QString StormActions::PerformOne()
{
    m_usedHelp = false;
    // Has to be set before the action runs, because a box is answered while the action is still
    // under way. Return stands twice and so answers half of the boxes.
    m_driver.Boxes().AnswerWith(
        m_random.Pick({Qt::Key_Return, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}));
    struct Kind {
        const char *name;
        int weight;
        QString (StormActions::*run)();
    };
    // The weights are relative and are summed up below, so entries can be added or changed without
    // adjusting the rest. They now come to 1028, which gives typing 230 in 1028, over a fifth of
    // all actions.
    static const Kind kinds[] = {
        {"radio click", 110, &StormActions::ClickRadio},
        {"radio keys", 40, &StormActions::RadioKeys},
        {"list pick", 110, &StormActions::PickFromList},
        {"keys on closed list", 50, &StormActions::KeysOnClosedList},
        {"wheel", 25, &StormActions::Wheel},
        {"typing", 230, &StormActions::Type},
        {"paste", 30, &StormActions::Paste},
        {"Tab/Shift+Tab", 90, &StormActions::TabAround},
        {"click anywhere", 60, &StormActions::ClickSomewhere},
        {"pointer move", 20, &StormActions::Hover},
        {"Calculate by mouse", 80, &StormActions::CalculateByMouse},
        {"Calculate by Space", 30, &StormActions::CalculateByKeyboard},
        {"menu", 30, &StormActions::UseMenu},
        {"status line double click", 10, &StormActions::DoubleClickStatusLine},
        {"key on focus", 70, &StormActions::KeyOnFocus},
        {"drag", 20, &StormActions::Drag},
        {"context menu", 15, &StormActions::ContextMenu},
        {"window resize", 8, &StormActions::Resize},
    };
    int total = 0;
    for (const Kind &kind : kinds) total += kind.weight;
    int roll = m_random.Below(total);
    const Kind *chosen = &kinds[0];
    // Takes each weight off the roll until the rest fits: 155 less 110 is 45, less 40 is 5, and 5
    // is below 110, so "list pick" runs. The roll is below the total, so one entry always fits.
    for (const Kind &kind : kinds) {
        if (roll < kind.weight) {
            chosen = &kind;
            break;
        }
        roll -= kind.weight;
    }
    ++m_counts[QString::fromLatin1(chosen->name)];
    const QString what = (this->*chosen->run)();
    // Popups go first, so that what their closing sets off is finished by Settle as well.
    CloseLeftovers();
    m_driver.Settle();
    return what;
}
