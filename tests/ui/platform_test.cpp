// The small layer over Qt the window is built on: enter and exit events,
// radio groups, combo boxes, hints, the error box and the warning box.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "box_answerer.h"
#include "platform/application_hint.h"
#include "platform/application_style.h"
#include "platform/combo_box.h"
#include "platform/deferred_icon.h"
#include "platform/error_guard.h"
#include "platform/focus_router.h"
#include "platform/framed_group.h"
#include "platform/message_dlg.h"
#include "platform/radio_group.h"
#include "platform/window_font.h"
#include "vantrel_error.h"

using namespace vantrel;

namespace {

// Small windows and single controls are driven with simulated mouse and key events, and what the
// platform layer reports is compared: handlers run, texts, indexes, boxes and pictures. The focus
// tests share RoutedWindow, whose handlers write to one log; a test moves the focus to its
// starting point, empties the log with Take and then makes the move it is about. Message boxes
// block the code that opens them, so the BoxAnswerer made in init has to be there first to close
// and record them. Cleanup fails a test that leaves a recorded box untaken.
QStringList SpacingItems()
{
    return {QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("30"), QStringLiteral("36"),
            QStringLiteral("42"), QStringLiteral("48"), QStringLiteral("54"), QStringLiteral("60")};
}

// A window with two groups, a group inside the second, edits in each, an
// edit and a radio group directly on the window, and a button; the router
// logs every enter and exit.
struct RoutedWindow {
    // Declared first because the widgets below take its address as their parent. It deletes them
    // when it goes, so nothing here deletes them by hand.
    QWidget window;
    FramedGroup *g1 = new FramedGroup(QStringLiteral(" G1 "), &window);
    FramedGroup *g2 = new FramedGroup(QStringLiteral(" G2 "), &window);
    // Nesting follows the parent: g3 lies in g2, so the way from the window to e5 leads through
    // both.
    FramedGroup *g3 = new FramedGroup(QStringLiteral(" G3 "), g2);
    QLineEdit *e1 = new QLineEdit(g1);
    QLineEdit *e2 = new QLineEdit(g1);
    QLineEdit *e3 = new QLineEdit(g2);
    QLineEdit *e5 = new QLineEdit(g3);
    QLineEdit *e4 = new QLineEdit(&window);
    RadioGroup *r =
        new RadioGroup(QStringLiteral(" R "), {QStringLiteral("one"), QStringLiteral("two")}, &window);
    QPushButton *button = new QPushButton(QStringLiteral("Go"), &window);
    FocusRouter *router = new FocusRouter(&window);
    QStringList log;

    RoutedWindow()
    {
        window.setObjectName(QStringLiteral("window"));
        g1->setGeometry(0, 0, 200, 100);
        g2->setGeometry(0, 100, 200, 200);
        // Positions are relative to the parent, so g3 starts at 10,160 in the window.
        g3->setGeometry(10, 60, 180, 100);
        e1->setGeometry(10, 20, 80, 20);
        e2->setGeometry(100, 20, 80, 20);
        e3->setGeometry(10, 20, 80, 20);
        e5->setGeometry(10, 20, 80, 20);
        e4->setGeometry(210, 20, 80, 20);
        r->setGeometry(210, 60, 100, 60);
        button->setGeometry(210, 130, 80, 25);
        // The names serve twice: the log writes them, and the tests find their widgets by them.
        const std::pair<QWidget *, const char *> named[] = {{g1, "G1"}, {g2, "G2"},    {g3, "G3"}, {e1, "E1"},
                                                            {e2, "E2"}, {e3, "E3"},    {e4, "E4"}, {e5, "E5"},
                                                            {r, "R"},   {button, "Go"}};
        for (const auto &[widget, name] : named) {
            widget->setObjectName(QString::fromUtf8(name));
            // The second test keeps the radio group out of the groups. It is added as a control,
            // so its buttons do not count as controls of their own.
            const bool group = qobject_cast<FramedGroup *>(widget) && !qobject_cast<RadioGroup *>(widget);
            if (group)
                router->AddGroup(widget);
            else
                router->AddControl(widget);
            router->OnEnter(widget,
                            [this, widget] { log << QStringLiteral("enter ") + widget->objectName(); });
            router->OnExit(widget, [this, widget] { log << QStringLiteral("exit ") + widget->objectName(); });
        }
        window.resize(320, 320);
        window.show();
    }
    // Searches at any depth, so E5 is found inside G3. An unknown name gives null.
    QWidget *Named(const QString &name) { return window.findChild<QWidget *>(name); }
    QStringList Take()
    {
        QStringList taken;
        // The swap empties the log while handing it over, so a second call returns just what
        // happened since the first.
        taken.swap(log);
        return taken;
    }
};

}  // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<BoxAnswerer> boxes;

private Q_SLOTS:
    void init() { boxes = std::make_unique<BoxAnswerer>(); }
    void cleanup()
    {
        QVERIFY2(boxes->Empty(), qPrintable(boxes->TakeTexts().join(QStringLiteral(" | "))));
        boxes.reset();
    }

    void exitsOutwardThenEntersInward_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("events");
        const auto row = [](const char *name, const char *from, const char *to, QStringList events) {
            QTest::newRow(name) << QString::fromUtf8(from) << QString::fromUtf8(to) << events;
        };
        // Both edits lie in G1, so the group is neither left nor entered.
        row("within one group", "E1", "E2", {QStringLiteral("exit E1"), QStringLiteral("enter E2")});
        row("group to group", "E1", "E3",
            {QStringLiteral("exit E1"), QStringLiteral("exit G1"), QStringLiteral("enter G2"),
             QStringLiteral("enter E3")});
        // The groups are entered from the outside in: G2 comes before G3, which it contains.
        row("into a nested group", "E1", "E5",
            {QStringLiteral("exit E1"), QStringLiteral("exit G1"), QStringLiteral("enter G2"),
             QStringLiteral("enter G3"), QStringLiteral("enter E5")});
        // G2 contains both edits, one of them through G3, so it stays entered and is missing from
        // the events.
        row("out of a nested group", "E5", "E3",
            {QStringLiteral("exit E5"), QStringLiteral("exit G3"), QStringLiteral("enter E3")});
        row("out of all groups", "E5", "E4",
            {QStringLiteral("exit E5"), QStringLiteral("exit G3"), QStringLiteral("exit G2"),
             QStringLiteral("enter E4")});
        row("radio group as one control", "E4", "R", {QStringLiteral("exit E4"), QStringLiteral("enter R")});
    }

    void exitsOutwardThenEntersInward()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, events);
        RoutedWindow w;
        // Focus moves are reported in an active window, so the clicks have to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QWidget *start = w.Named(from);
        QTest::mouseClick(start, Qt::LeftButton);
        // Drops what showing the window and reaching the start have logged.
        w.Take();
        QWidget *target = w.Named(to);
        // The radio group is entered through its selected button, so the click moves the focus and
        // leaves the selection as it was.
        if (auto *group = qobject_cast<RadioGroup *>(target))
            target = group->Button(group->ItemIndex());
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(w.Take(), events);
    }

    void movesInsideAControlAreNoMoves()
    {
        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::mouseClick(w.r->Button(0), Qt::LeftButton);
        w.Take();
        QTest::keyClick(w.r->Button(0), Qt::Key_Down);
        // Shows that the focus did move between the buttons. Otherwise the empty log below would
        // prove nothing.
        QCOMPARE(QApplication::focusWidget(), w.r->Button(1));
        QCOMPARE(w.Take(), QStringList());
    }

    // A box, another window or a popup takes the focus and gives it back:
    // no exit, no enter.
    void activationChangesAreNoMoves()
    {
        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::mouseClick(w.e1, Qt::LeftButton);
        w.Take();
        // Returns once the box has been answered, so the box can be taken on the next line.
        QMessageBox::information(&w.window, QStringLiteral("Box"), QStringLiteral("over the window"));
        QCOMPARE(boxes->Take().size(), 1);
        // With no active window there is no focus widget to ask for, so the window is made active
        // again first.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QCOMPARE(QApplication::focusWidget(), w.e1);

        // Declared after w and so destroyed before it, which takes it off the window's children.
        // In the other order the window would delete an object on the stack.
        ComboBox list(ComboBox::Style::PickList, SpacingItems(), &w.window);
        list.setGeometry(210, 170, 80, 22);
        list.show();
        // It gets no handlers, so entering it leaves no line in the log.
        w.router->AddControl(&list);
        QTest::mouseClick(&list, Qt::LeftButton);  // opens its list
        QTRY_VERIFY(list.view()->isVisible());
        // The log was last emptied before the message box, so this also shows that the box and the
        // return to the window logged nothing.
        QCOMPARE(w.Take(), (QStringList{QStringLiteral("exit E1"), QStringLiteral("exit G1")}));
        QTest::keyClick(list.view(), Qt::Key_Escape);
        QTRY_VERIFY(!list.view()->isVisible());
        QCOMPARE(w.Take(), QStringList());
        // While the list was open the focus was lent to its popup, yet the combo box stayed the
        // current control.
        QCOMPARE(w.router->CurrentControl(), &list);
    }

    // An exit handler shows a box while the mouse moves the focus to a
    // button: once the box is closed the button is not left pressed and the
    // click does not act; the next click does.
    void boxDuringAMouseMoveDropsThatPress()
    {
        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        int clicks = 0;
        QObject::connect(w.button, &QPushButton::clicked, [&clicks] { ++clicks; });
        // Runs inside the focus change that the mouse press causes, so the box is open before the
        // press has been dealt with.
        w.router->OnExit(
            w.e4, [&w] { QMessageBox::warning(&w.window, QStringLiteral("Warning"), QStringLiteral("!")); });
        QTest::mouseClick(w.e4, Qt::LeftButton);

        // One press and release: the press takes the focus from e4, and the exit handler's box
        // comes up in between.
        QTest::mouseClick(w.button, Qt::LeftButton);
        QCOMPARE(boxes->Take().size(), 1);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QCOMPARE(QApplication::focusWidget(), w.button);
        QVERIFY(!w.button->isDown());
        QCOMPARE(clicks, 0);

        // The button already has the focus, so e4 is not left, no box comes up and the click acts.
        QTest::mouseClick(w.button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(boxes->Empty());
    }

    void boxDuringAKeyboardMoveDropsNothing()
    {
        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        int clicks = 0;
        QObject::connect(w.button, &QPushButton::clicked, [&clicks] { ++clicks; });
        w.router->OnExit(
            w.e4, [&w] { QMessageBox::warning(&w.window, QStringLiteral("Warning"), QStringLiteral("!")); });
        QTest::mouseClick(w.e4, Qt::LeftButton);
        // Moves the focus as Tab would, with no mouse press under way.
        w.button->setFocus(Qt::TabFocusReason);
        QCOMPARE(boxes->Take().size(), 1);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // There was no press to drop, so this first click has to count. It would be lost if a box
        // during a keyboard move were treated like one during a press.
        QTest::mouseClick(w.button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void radioGroupClicksOnlyOnAUserChange()
    {
        RadioGroup group(QStringLiteral(" Frequency "),
                         {QStringLiteral("60 Hz"), QStringLiteral("50 Hz"), QStringLiteral("40 Hz")});
        group.resize(120, 90);
        int clicks = 0;
        group.OnClick = [&clicks] { ++clicks; };
        group.show();
        QVERIFY(QTest::qWaitForWindowActive(&group));
        QCOMPARE(group.ItemIndex(), 0);

        // A selection made by code moves the index without running OnClick.
        group.SetItemIndex(2);
        QCOMPARE(group.ItemIndex(), 2);
        QCOMPARE(clicks, 0);

        // A click anywhere on a button's row selects it.
        QTest::mouseClick(group.Button(1), Qt::LeftButton, {}, QPoint(group.Button(1)->width() - 3, 5));
        QCOMPARE(group.ItemIndex(), 1);
        QCOMPARE(clicks, 1);

        // The button is already selected, so neither the click nor the space bar changes anything,
        // and the count stays at 1.
        QTest::mouseClick(group.Button(1), Qt::LeftButton);
        QTest::keyClick(group.Button(1), Qt::Key_Space);
        QCOMPARE(clicks, 1);

        // An arrow key moves the selection from 1 to 2, which is a user change just like a click.
        QTest::keyClick(group.Button(1), Qt::Key_Down);
        QCOMPARE(group.ItemIndex(), 2);
        QCOMPARE(clicks, 2);
    }

    // Tab enters a group on its selected button, even after code selected
    // another one than the user last focused.
    void radioGroupTabStopIsTheSelectedButton()
    {
        QWidget window;
        // Tab follows the order in which the widgets are created: before, the group, after.
        auto *before = new QLineEdit(&window);
        auto *group = new RadioGroup(
            QStringLiteral(" G "), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, &window);
        auto *after = new QLineEdit(&window);
        before->setGeometry(0, 0, 50, 20);
        group->setGeometry(0, 30, 100, 80);
        after->setGeometry(0, 120, 50, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::mouseClick(group->Button(1), Qt::LeftButton);
        QTest::mouseClick(after, Qt::LeftButton);
        // The user last focused button 1. Code now selects button 2 while the focus is elsewhere,
        // so the two differ when Tab comes back.
        group->SetItemIndex(2);
        QTest::mouseClick(before, Qt::LeftButton);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), group->Button(2));
        QTest::keyClick(group->Button(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        // Coming in backwards must also end on the selected button, not on the last one focused or
        // the nearest.
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), group->Button(2));
    }

    void comboIndexAndTextAreSeparate()
    {
        ComboBox box(ComboBox::Style::Editable, SpacingItems());
        box.SelectIndex(0);
        // 99 is not in the list. It replaces the text and leaves the index at 0.
        box.SetText(QStringLiteral("99"));
        QCOMPARE(box.Text(), QStringLiteral("99"));

        // Index 0 is already selected, so selecting it again is no change and does not bring back
        // "18".
        box.SelectIndex(0);
        QCOMPARE(box.Text(), QStringLiteral("99"));
        QCOMPARE(box.ItemIndex(), 0);

        // A different index does set the text: the third item is "30".
        box.SelectIndex(2);
        QCOMPARE(box.Text(), QStringLiteral("30"));

        // Attached after the selections above, so it counts signals from the two SetText calls
        // below.
        QSignalSpy edits(&box, &QComboBox::editTextChanged);
        // The box already shows "30", and setting the same text sends no signal.
        box.SetText(QStringLiteral("30"));
        QCOMPARE(edits.count(), 0);
        box.SetText(QStringLiteral("120"));
        QCOMPARE(box.Text(), QStringLiteral("120"));
        QCOMPARE(box.ItemIndex(), 2);
    }

    void comboClicksOnlyOnAUserChange()
    {
        ComboBox box(ComboBox::Style::PickList, SpacingItems());
        int clicks = 0;
        box.OnClick = [&clicks] { ++clicks; };
        box.SelectIndex(0);
        box.SelectIndex(3);
        // Two selections by code, one of them a change from 0 to 3, and no click for either.
        QCOMPARE(clicks, 0);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));

        // Moves from index 3 to 4 without opening the list, which counts as a click.
        QTest::keyClick(&box, Qt::Key_Down);  // on the closed box
        QCOMPARE(box.ItemIndex(), 4);
        QCOMPARE(clicks, 1);

        // Picking the row already selected from the list is no change.
        QTest::mouseClick(&box, Qt::LeftButton);
        // The list opens as a window of its own, so the key is sent to its view once that is
        // visible.
        QTRY_VERIFY(box.view()->isVisible());
        QTest::keyClick(box.view(), Qt::Key_Return);
        QTRY_VERIFY(!box.view()->isVisible());
        QCOMPARE(clicks, 1);

        QTest::mouseClick(&box, Qt::LeftButton);
        QTRY_VERIFY(box.view()->isVisible());
        // Up moves the highlight from 4 to 3 and Return picks it. The count rises by one in all,
        // so moving the highlight is not a click in itself.
        QTest::keyClick(box.view(), Qt::Key_Up);
        QTest::keyClick(box.view(), Qt::Key_Return);
        QTRY_VERIFY(!box.view()->isVisible());
        QCOMPARE(box.ItemIndex(), 3);
        QCOMPARE(clicks, 2);
    }

    void editableComboKeepsWhatIsTyped()
    {
        QWidget window;
        auto *box = new ComboBox(ComboBox::Style::Editable, SpacingItems(), &window);
        // Gives Tab somewhere to go, so that the combo box really loses the focus.
        auto *next = new QLineEdit(&window);
        box->setGeometry(0, 0, 80, 22);
        next->setGeometry(0, 30, 80, 22);
        box->SelectIndex(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        // Selects the starting "18", so that the typing replaces it.
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        // "3" begins both "30" and "36", so a completing box would show more than was typed. It
        // has to be checked here: with a completed tail still selected, the next keys would
        // overwrite it and give "399" all the same.
        QTest::keyClicks(box->lineEdit(), QStringLiteral("3"));
        QCOMPARE(box->Text(), QStringLiteral("3"));  // not completed to "30"
        QTest::keyClicks(box->lineEdit(), QStringLiteral("99"));
        // Return and then leaving the field are the moments when an editable box might add the
        // text to its list or swap it for an item.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QCOMPARE(box->Text(), QStringLiteral("399"));
        QCOMPARE(box->count(), 8);  // nothing added to the list
    }

    void hintParts_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("status");
        // Without a bar the whole hint serves as both tooltip and status text.
        QTest::newRow("no bar") << QStringLiteral("50 to 1665") << QStringLiteral("50 to 1665")
                                << QStringLiteral("50 to 1665");
        // The bar with nothing after it is what keeps the status text empty. Without it "Exit"
        // would appear in both places.
        QTest::newRow("short only") << QStringLiteral("Exit|") << QStringLiteral("Exit") << QString();
        // Later bars are ordinary characters of the status text.
        QTest::newRow("first bar splits")
            << QStringLiteral("a|b|c") << QStringLiteral("a") << QStringLiteral("b|c");
        QTest::newRow("long only") << QStringLiteral("|Long") << QString() << QStringLiteral("Long");
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void hintParts()
    {
        QFETCH(QString, hint);
        QFETCH(QString, tooltip);
        QFETCH(QString, status);
        QLineEdit edit;
        SetControlHint(&edit, hint);
        QCOMPARE(edit.toolTip(), tooltip);
        QCOMPARE(edit.statusTip(), status);
    }

    void applicationHintCountsOnlyChanges()
    {
        ApplicationHint hint;
        QStringList seen;
        // The handler is given no text and asks for it, so the new hint must be in place before
        // the handler runs.
        hint.OnHint = [&] { seen << hint.Hint(); };
        // Four calls make two changes. The repeats are silent, and clearing the hint counts as a
        // change.
        hint.Set(QStringLiteral("2500 to 19900"));
        hint.Set(QStringLiteral("2500 to 19900"));
        hint.Set(QString());
        hint.Set(QString());
        QCOMPARE(seen, (QStringList{QStringLiteral("2500 to 19900"), QString()}));
    }

    void errorBox_data()
    {
        QTest::addColumn<int>("kind");  // 0 VantrelError, 1 std::exception, 2 anything else
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A message without a closing period gets one. The row that already ends in a period shows
        // that it is not doubled.
        QTest::newRow("period added")
            << 0 << QStringLiteral("Floating point overflow") << QStringLiteral("Floating point overflow.");
        QTest::newRow("after a quote mark") << 0 << QStringLiteral("'' is not a valid integer value")
                                            << QStringLiteral("'' is not a valid integer value.");
        QTest::newRow("ends in a period")
            << 0 << QStringLiteral("Conductor spacing must be greater than zero.")
            << QStringLiteral("Conductor spacing must be greater than zero.");
        // The quoted text comes from the user, so the tags must appear as typed and not turn the 1
        // bold.
        QTest::newRow("markup is text") << 0 << QStringLiteral("'<b>1</b>' is not a valid integer value")
                                        << QStringLiteral("'<b>1</b>' is not a valid integer value.");
        // The NUL is joined on as a character of its own. Read as a C string, the message would
        // end after '72, so its length has to be kept all the way to the box.
        QTest::newRow("a NUL in the quoted text")
            << 0 << QStringLiteral("'72") + QChar(0) + QStringLiteral("00' is not a valid integer value")
            << QStringLiteral("'72") + QChar(0) + QStringLiteral("00' is not a valid integer value.");
        QTest::newRow("a standard exception")
            << 1 << QStringLiteral("bad row index") << QStringLiteral("bad row index.");
        // A thrown int carries no message, so a fixed text is shown.
        QTest::newRow("anything thrown") << 2 << QString() << QStringLiteral("Unknown error.");
    }

    void errorBox()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QWidget owner;
        owner.show();
        bool finished = false;
        // The exception ends inside RunGuarded, which shows the box and returns false, so the
        // caller goes on normally after a failed handler.
        const bool ran = RunGuarded(&owner, [&] {
            if (kind == 0)
                throw VantrelError(message.toStdString());
            // A std::out_of_range is also a std::exception, so it stands for the errors of the
            // standard library.
            if (kind == 1)
                throw std::out_of_range(message.toStdString());
            throw 42;
            finished = true;
        });
        QVERIFY(!ran);
        QVERIFY(!finished);
        const QList<SeenBox> seen = boxes->Take();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Vantrel"));
        QCOMPARE(seen[0].text, shown);
        // Without plain text Qt could take the message for rich text and interpret the tags in it.
        QVERIFY(seen[0].plainText);
        QCOMPARE(seen[0].icon, static_cast<int>(QMessageBox::Critical));
        QCOMPARE(seen[0].buttons, QStringList{QStringLiteral("OK")});
    }

    void guardedHandlerThatSucceedsShowsNothing()
    {
        int runs = 0;
        // With no failure there is no box to open, so a missing owner does no harm here. The
        // result is true.
        QVERIFY(RunGuarded(nullptr, [&runs] { ++runs; }));
        // Guarded gives back a function and runs nothing itself. The second pair of brackets makes
        // the call, hence two runs in all.
        Guarded(nullptr, [&runs] { ++runs; })();
        QCOMPARE(runs, 2);
    }

    void warningBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("closed with Enter") << static_cast<int>(Qt::Key_Return);
        QTest::newRow("closed with Escape") << static_cast<int>(Qt::Key_Escape);
    }

    void warningBox()
    {
        QFETCH(int, key);
        QWidget owner;
        // The owner sits near the corner, its middle at about 110,60, so a box centred over it
        // would lie far from the middle of the screen.
        owner.setGeometry(10, 10, 200, 100);
        owner.show();
        // The key has to be set beforehand, because MessageDlg does not return until the box is
        // closed.
        boxes->AnswerWith(key);
        MessageDlg(&owner, QStringLiteral("Minimum current rating is 50A."));
        const QList<SeenBox> seen = boxes->Take();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Warning"));
        QCOMPARE(seen[0].text, QStringLiteral("Minimum current rating is 50A."));
        QCOMPARE(seen[0].icon, static_cast<int>(QMessageBox::Warning));
        QCOMPARE(seen[0].buttons, QStringList{QStringLiteral("OK")});
        // The single button answers both Enter and Escape, so either key closes the box.
        QVERIFY(seen[0].okIsDefault);
        QVERIFY(seen[0].okIsEscape);
        QVERIFY(seen[0].plainText);
        // Centred on the screen, not over its owner in the corner.
        QVERIFY2((seen[0].centre - seen[0].screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box centre %1,%2 screen centre %3,%4")
                                .arg(seen[0].centre.x())
                                .arg(seen[0].centre.y())
                                .arg(seen[0].screenCentre.x())
                                .arg(seen[0].screenCentre.y())));
    }

    void layoutScalesOnlyUp_data()
    {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<double>("scale");
        // A text height of 13 gives scale 1. Lower text keeps that scale instead of shrinking to
        // 12/13, while 14 gives 14/13, about 1.08, and 26 gives 2.
        QTest::newRow("design height") << 13 << 1.0;
        QTest::newRow("lower text") << 12 << 1.0;
        QTest::newRow("taller text") << 14 << 14.0 / 13.0;
        QTest::newRow("twice as tall") << 26 << 2.0;
    }

    void layoutScalesOnlyUp()
    {
        QFETCH(int, textHeight);
        QFETCH(double, scale);
        QCOMPARE(LayoutScaleForTextHeight(textHeight), scale);
    }

    void windowFontKeepsCaptionsToTheirDesignedWidths()
    {
        const QFont font = WindowFont();
        QCOMPARE(font.pixelSize(), 11);
        // Allows captions to come out half a percent wider than designed. Narrower ones pass, as
        // they still fit.
        QVERIFY2(CaptionWidthRatio(font) <= 1.005, qPrintable(QString::number(CaptionWidthRatio(font))));
    }

    void deferredIconIsMadeOnceWhenFirstUsed()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        // The painter is a temporary that ends with this statement, so the picture is finished
        // before the icon takes it. The block is off centre and not square, which makes a shifted
        // or turned copy show up as a difference.
        QPainter(&picture).fillRect(2, 3, 9, 7, Qt::darkCyan);
        const QIcon direct(picture);

        int made = 0;
        // The function counts its calls, and both icons below go back to it.
        const QIcon deferred = DeferredIcon([&made, &direct] {
            ++made;
            return direct;
        });
        QIcon copy = deferred;
        // Neither making the icon nor copying it may draw the picture.
        QCOMPARE(made, 0);
        // The first question asked of the icon. It can be answered only with the picture at hand,
        // so it makes it.
        QVERIFY(!copy.isNull());
        QCOMPARE(made, 1);
        // The copy was used first and now the original is. The count is still 1 at the end, so the
        // two share one picture.
        QCOMPARE(deferred.pixmap(16, 16).toImage(), direct.pixmap(16, 16).toImage());
        QCOMPARE(deferred.pixmap(16, 16, QIcon::Disabled).toImage(),
                 direct.pixmap(16, 16, QIcon::Disabled).toImage());
        // Asks for more than the 16 pixels there are, so both icons have to treat an oversized
        // request alike.
        QCOMPARE(deferred.actualSize(QSize(32, 32)), direct.actualSize(QSize(32, 32)));
        QCOMPARE(deferred.availableSizes(), direct.availableSizes());
        QImage drawnDeferred(24, 24, QImage::Format_ARGB32_Premultiplied);
        // Same size and format as the first image. Filling them below gives each its own pixels
        // and the same white ground.
        QImage drawnDirect = drawnDeferred;
        drawnDeferred.fill(Qt::white);
        drawnDirect.fill(Qt::white);
        {
            // The block ends both painters before the images are compared. The icon is drawn 4
            // pixels in, which leaves a margin of 4 on each side of the 24, so drawing out of
            // place would show.
            QPainter onDeferred(&drawnDeferred);
            deferred.paint(&onDeferred, 4, 4, 16, 16);
            QPainter onDirect(&drawnDirect);
            direct.paint(&onDirect, 4, 4, 16, 16);
        }
        QCOMPARE(drawnDeferred, drawnDirect);
        QCOMPARE(made, 1);
    }


    // The menu bar's overflow button gets its picture when first shown; it is
    // the picture the style itself gives.
    void menuBarOverflowIconIsTheStylesOwn()
    {
        // Changes the style of the whole application and is not undone here. Qt Test runs the
        // tests in the order they are declared, and this one is the last.
        InstallApplicationStyle();
        auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        for (const auto which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            // Asking the base style goes past the installed one and gives the picture to compare
            // with.
            const QIcon own = style->baseStyle()->standardIcon(which);
            const QIcon given = style->standardIcon(which);
            // Two empty icons would also compare equal, so the style must really have a picture.
            QVERIFY(!own.isNull());
            for (const int side : {8, 16, 32})
                QCOMPARE(given.pixmap(side, side).toImage(), own.pixmap(side, side).toImage());
        }
    }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
