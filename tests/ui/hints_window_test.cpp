// The application hint in the status line and the tooltips: what the
// pointer rests on, what a menu highlights, and text that code wrote.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/simple_status_bar.h"
#include "platform/speed_button.h"
#include "window_driver.h"

using namespace vantrel;

// The pointer is moved over controls and menu items of a fresh main form, and after each step the
// text of the status line is compared, for controls together with the tooltip. Hints and the
// diagnostic line written by a calculation share that one line, and the later writer wins. PointAt
// works on the form, while Highlight needs a menu that OpenMenu has brought up and CloseMenu takes
// down again. The helpers let Qt handle the pending events before they return, so that Status can
// be read straight after them.
class HintsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver> w;

    QString Status() { return w->Form().StatusLine->SimpleText(); }

    void PointAt(QWidget *target)
    {
        TVantrelMainForm &form = w->Form();
        // The move goes to the form's window in window coordinates, so Qt itself finds the widget
        // under the pointer, as with a real mouse. This also serves for a greyed control.
        QTest::mouseMove(form.windowHandle(), target->mapTo(&form, target->rect().center()));
        QCoreApplication::processEvents();
    }

    // Headings count from 0 at the left. Gives null when the menu does not come up in time, so
    // callers check the result before using it.
    QMenu *OpenMenu(int heading)
    {
        TVantrelMainForm &form = w->Form();
        QAction *title = form.MainMenu->actions().at(heading);
        QTest::mouseClick(form.MainMenu, Qt::LeftButton, {}, form.MainMenu->actionGeometry(title).center());
        QMenu *menu = title->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return nullptr;
        return menu;
    }

    void Highlight(QMenu *menu, QAction *item)
    {
        // A menu is a window of its own, so the move is sent to it and not to the form.
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QCoreApplication::processEvents();
    }

    void CloseMenu(QMenu *menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
            QFAIL("the menu did not close");
        // The menu bar can keep the keyboard focus after its menu has closed. A second Escape
        // makes it let go, so that the next step does not start from the menu bar.
        if (QApplication::focusWidget() == w->Form().MainMenu)
            QTest::keyClick(w->Form().MainMenu, Qt::Key_Escape);
        w->Settle();
    }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
        // The pointer's first move only brings it into the window.
        PointAt(w->Form().centralWidget());
    }

    void cleanup()
    {
        // A tooltip belongs to the application, not to the form. One left open could pass for the
        // tooltip of the next row.
        QToolTip::hideText();
        VERIFY_DRIVER_ENDED_CLEANLY(*w);
        w.reset();
    }

    void pointerOnAControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("status");
        const auto row = [](const char *control, const char *tooltip, const char *status) {
            // The control's object name is also the name of the row.
            QTest::newRow(control) << QString::fromUtf8(control) << QString::fromUtf8(tooltip)
                                   << QString::fromUtf8(status);
        };
        row("CurrPriEd", "50 to 1665", "50 to 1665");
        row("VoltPriEd", "2500 to 19900", "2500 to 19900");
        row("VoltSecEd", "106 to 134", "106 to 134");
        // A control can have a tooltip and no text for the status line, which is then cleared.
        row("SpeedButton5", "Exit", "");
        row("Label4", "", "");
        row("CalcBtn", "", "");
        row("CondBspacingCB", "", "");  // greyed
        row("SysConnRG", "", "");
        row("ClientArea", "", "");  // the window's background
    }

    void pointerOnAControl()
    {
        QFETCH(QString, control);
        QFETCH(QString, tooltip);
        QFETCH(QString, status);
        TVantrelMainForm &form = w->Form();
        QWidget *target = form.findChild<QWidget *>(control);
        QVERIFY(target);
        // Start from a field whose hint shows, so that clearing is seen too.
        QWidget *start = control == QStringLiteral("VoltSecEd") ? static_cast<QWidget *>(form.VoltPriEd)
                                                                : static_cast<QWidget *>(form.VoltSecEd);
        PointAt(start);
        // Without this, the rows that expect an empty line would pass even if no hint ever showed.
        QVERIFY(!Status().isEmpty());

        PointAt(target);
        QCOMPARE(Status(), status);
        QCOMPARE(target->toolTip(), tooltip);
        if (!tooltip.isEmpty()) {
            // The tooltip opens after a delay, so it is waited for, up to 3 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
            QCOMPARE(QToolTip::text(), tooltip);
        }
    }

    void tooltipsWakeAfterHalfASecond()
    {
        QCOMPARE(w->Form().CurrPriEd->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    }

    void menuItemsShowTheirHints()
    {
        TVantrelMainForm &form = w->Form();
        QMenu *file = OpenMenu(0);
        QVERIFY(file);
        QCOMPARE(Status(), QString());
        Highlight(file, form.FileExitItem);
        QCOMPARE(Status(), QStringLiteral("Exit this application"));
        CloseMenu(file);
        QCOMPARE(Status(), QString());

        QMenu *help = OpenMenu(1);
        QVERIFY(help);
        // The two items are highlighted one after the other, so one hint must replace another
        // without an empty line between them.
        Highlight(help, form.HelpContentsItem);
        QCOMPARE(Status(), QStringLiteral("Display the help contents screen"));
        Highlight(help, form.HelpAboutItem);
        QCOMPARE(Status(), QStringLiteral("Show program information"));
        CloseMenu(help);
        QCOMPARE(Status(), QString());
    }

    // Text that code wrote stays until the application hint next changes.
    void diagnosticLineStaysUntilTheHintChanges()
    {
        TVantrelMainForm &form = w->Form();
        QTest::mouseDClick(form.StatusLine->findChild<QLabel *>(), Qt::LeftButton);
        // CalcBtn has no hint, so the hint is already empty when the calculation writes its line.
        PointAt(form.CalcBtn);
        w->Calculate();
        const QString line = Status();
        QVERIFY(line.startsWith(QStringLiteral("r = ")));

        // These three have no hint either. The hint goes from empty to empty, which is no change,
        // and the line stays.
        PointAt(form.Label4);
        PointAt(form.CalcBtn);
        PointAt(form.Label8);
        QCOMPARE(Status(), line);

        QMenu *file = OpenMenu(0);  // opening a menu, nothing highlighted
        QVERIFY(file);
        QCOMPARE(Status(), line);
        CloseMenu(file);
        QCOMPARE(Status(), line);

        // Now the hint changes and overwrites the line. Moving on to Label5 clears it, and the
        // diagnostic text does not come back.
        PointAt(form.VoltPriEd);
        QCOMPARE(Status(), QStringLiteral("2500 to 19900"));
        PointAt(form.Label5);
        QCOMPARE(Status(), QString());
    }
};

QTEST_MAIN(HintsWindowTest)
#include "hints_window_test.moc"
