#pragma once

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>

#include "odd_texts.h"
#include "storm_random.h"

class QComboBox;
class QMenu;
class QWidget;
class WindowDriver;

namespace vantrel {
class ComboBox;
}

// The things a person can do to the window, chosen at random: clicks on
// radio buttons, picking list items with the mouse or the keyboard, keys on
// a closed list, the mouse wheel, typing and pasting odd texts into every
// field (the editable spacing boxes too), Tab and Shift+Tab, clicks anywhere,
// Calculate by mouse and by Space, the menus (never File > Exit), double
// clicks on the status line and elsewhere, pointer moves, drags, context
// menus of the fields, resizing the window. Clicks go either straight to the
// widget or through the window as the window system would deliver them;
// then a press that opens a box has its release arrive while the box is up,
// as happens with a real mouse.
class StormActions {
public:
    StormActions(WindowDriver &driver, StormRandom &random);

    // Does one action and says what it did ("type '1e5' into CurrPriEd").
    QString PerformOne();
    // Runs while a box is up, before it is answered.
    void BoxUp();
    // Whether the last action used a Help command (which may open dialogs).
    bool UsedHelp() const { return m_usedHelp; }
    // Actions done so far, by kind.
    const QMap<QString, int> &Counts() const { return m_counts; }

private:
    QString ClickRadio();
    QString RadioKeys();
    QString PickFromList();
    QString KeysOnClosedList();
    QString Wheel();
    QString Type();
    QString Paste();
    QString TabAround();
    QString ClickSomewhere();
    QString Hover();
    QString CalculateByMouse();
    QString CalculateByKeyboard();
    QString UseMenu();
    QString DoubleClickStatusLine();
    QString KeyOnFocus();
    QString Drag();
    QString ContextMenu();
    QString Resize();
    QString ChooseInMenu(QMenu *menu);

    // A click at a point inside `target`, by one of the two routes.
    QString ClickAt(QWidget *target, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                    bool throughWindow = false);
    QString ClickInside(QWidget *target);
    QPoint AnyPointIn(QWidget *target);
    QWidget *AnyPlace();
    bool OverExit(QPoint inWindow) const;
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void TypeText(const QString &text);
    QWidget *Focus();
    vantrel::ComboBox *AnyList();
    bool Focused(QWidget *control) const;
    bool OpenPopup(vantrel::ComboBox *box, QString &how);
    void CloseLeftovers();
    int BoxesSoFar() const;

    WindowDriver &m_driver;
    StormRandom &m_random;
    QString m_separator;
    QSize m_designSize;
    bool m_releasePending = false;
    QPoint m_releaseAt;
    Qt::MouseButton m_releaseButton = Qt::LeftButton;
    bool m_usedHelp = false;
    QMap<QString, int> m_counts;
};
