/*
 * Tests the About box: its layout before any showing, then the results of its button and its close
 * box, its answer to Escape, its place on a second showing and the size of its icon. ShowModal
 * blocks until the box closes, so WhileShown has to queue a step beforehand; the step then runs
 * inside the modal loop and closes the box itself. What a step sees goes into locals captured by
 * reference, which the test compares once the loop has ended.
 */
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "about_command.h"
#include "about_form.h"
#include "dialog_metrics.h"
#include "image_box.h"
#include "platform/window_font.h"

using vantrel::TVantrelaboutForm;

namespace {

// Runs one step inside the box's modal loop once the box is up, and fails
// the test instead of hanging if it never comes up or never closes.
void WhileShown(TVantrelaboutForm &form, std::function<void()> step)
{
    // A zero timer fires only when an event loop runs, which here is the modal loop entered after
    // this function returns. The form is the timer's context object, so a destroyed form drops the
    // callback.
    QTimer::singleShot(0, &form, [&form, step = std::move(step)] {
        // On failure QVERIFY returns from this lambda only. The step is then skipped, and the five
        // second timer below closes the box.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        step();
    });
    QTimer::singleShot(5000, &form, [&form] {
        if (form.isVisible()) {
            QFAIL("the About box did not close");
            // Ends the modal loop with a result that none of the ShowModal comparisons expects.
            form.done(99);
        }
    });
}

}  // namespace

class AboutFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutIsAsDesigned();
    void okGivesOneAndHides();
    void closeBoxGivesTwoAndHides();
    void escapeLeavesItOpen();
    void shownTwiceSameInstanceWhereItWasLeft();
    void iconIs32After1stShowing();
};

void AboutFormTest::layoutIsAsDesigned()
{
    TVantrelaboutForm form;
    // Expected places and sizes are design units put through the form's own scale, so the
    // comparisons hold whatever size the window font has on the machine.
    const double h = form.Scale();
    QCOMPARE(h, vantrel::LayoutScale(form.font()));
    QCOMPARE(form.windowTitle(), QStringLiteral("About Vantrel"));
    QCOMPARE(form.size(), QSize(vantrel::ScaleLength(319, h), vantrel::ScaleLength(141, h)));
    // Equal minimum and maximum sizes mean the user cannot resize the box.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
    QCOMPARE(form.font(), vantrel::WindowFont());

    // Created in the stored order, with the stored texts and places.
    const QObjectList children = form.children();
    QList<QWidget *> widgets;
    // Children are listed in the order they were created. Those that are not widgets are left out,
    // so only the labels, the icon and the button are compared.
    for (QObject *child : children) {
        if (auto *w = qobject_cast<QWidget *>(child))
            widgets << w;
    }
    QCOMPARE(widgets, (QList<QWidget *>{form.Label1, form.Label2, form.Label3, form.Label4, form.ProgramIcon,
                                        form.Label5, form.Button1}));
    QCOMPARE(form.Label2->text(), QStringLiteral("Windows 95 "));
    QCOMPARE(form.Label5->text(), QStringLiteral("Version  1.0"));
    QCOMPARE(form.Button1->text(), QStringLiteral("OK"));
    QCOMPARE(form.Label1->pos(), QPoint(vantrel::ScaleLength(56, h), vantrel::ScaleLength(16, h)));
    QCOMPARE(form.Label5->pos(), QPoint(vantrel::ScaleLength(56, h), vantrel::ScaleLength(64, h)));
    QCOMPARE(form.Label4->pos(), QPoint(vantrel::ScaleLength(56, h), vantrel::ScaleLength(80, h)));
    QCOMPARE(form.ProgramIcon->geometry(), vantrel::ScaleRect(QRect(8, 16, 33, 33), h));
    QCOMPARE(form.Button1->geometry(), vantrel::ScaleRect(QRect(111, 112, 75, 25), h));
    for (QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY2(label->geometry().right() < form.width(), qPrintable(label->text()));
    }
}

void AboutFormTest::okGivesOneAndHides()
{
    TVantrelaboutForm form;
    QWidget *focused = nullptr;
    WhileShown(form, [&] {
        // Read while the box is up, because the focus is gone once it has closed; it shows that
        // the button has the focus from the start.
        focused = QApplication::focusWidget();
        QTest::keyClick(form.Button1, Qt::Key_Space);
    });
    QCOMPARE(form.ShowModal(), 1);
    QCOMPARE(focused, form.Button1);
    QVERIFY(!form.isVisible());

    // A second showing of the same form. Return goes to whichever widget has the focus, so this
    // also fails if the focus no longer starts on the button.
    WhileShown(form, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    QCOMPARE(form.ShowModal(), 1);
}

void AboutFormTest::closeBoxGivesTwoAndHides()
{
    TVantrelaboutForm form;
    // Closes the native window, as the title bar's close box does, instead of calling the form's
    // own methods. The window handle exists by now because the box is already shown.
    WhileShown(form, [&] { form.windowHandle()->close(); });
    QCOMPARE(form.ShowModal(), TVantrelaboutForm::CancelResult);
    QVERIFY(!form.isVisible());
}

void AboutFormTest::escapeLeavesItOpen()
{
    TVantrelaboutForm form;
    bool openAfterEscape = false;
    WhileShown(form, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Gives a close that Escape might have queued time to take effect before the visibility is
        // read. QDialog by default rejects on Escape, so staying open is behaviour of this form.
        QTest::qWait(50);
        openAfterEscape = form.isVisible();
        form.Button1->click();
    });
    // A result of 1 confirms that the button ended the loop and not the key press.
    QCOMPARE(form.ShowModal(), 1);
    QVERIFY(openAfterEscape);
}

void AboutFormTest::shownTwiceSameInstanceWhereItWasLeft()
{
    QMainWindow mainForm;
    mainForm.resize(421, 433);
    mainForm.move(231, 112);
    mainForm.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainForm));

    TVantrelaboutForm form;
    QPoint firstPlace;
    WhileShown(form, [&] {
        QTest::qWait(20);  // let the frame be known
        firstPlace = form.frameGeometry().topLeft();
        form.move(40, 50);
        form.Button1->click();
    });
    form.ShowModal();
    // The window the box came from is active again.
    QTRY_VERIFY(mainForm.isActiveWindow());

    // The first showing is centred on the whole screen, not on the main window. With a screen 1920
    // wide and a frame 320 wide the left edge is (1920 - 320) / 2 = 800. The lower bound of 0
    // keeps a frame larger than the screen at its top left corner.
    const QRect screen = mainForm.screen()->geometry();
    const QSize outer = form.frameGeometry().size();
    QCOMPARE(firstPlace, QPoint(screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
                                screen.y() + std::max(0, (screen.height() - outer.height()) / 2)));

    QPoint secondPlace;
    WhileShown(form, [&] {
        QTest::qWait(20);
        // For a window pos() includes the frame, as move() does, so the two can be compared
        // directly.
        secondPlace = form.pos();
        form.Button1->click();
    });
    form.ShowModal();
    QCOMPARE(secondPlace, QPoint(40, 50));
}

void AboutFormTest::iconIs32After1stShowing()
{
    TVantrelaboutForm form;
    // Before the first showing the icon control still has its scaled design size of 33 by 33
    // units, although its picture is 32 by 32 pixels.
    QCOMPARE(form.ProgramIcon->size(), vantrel::ScaleRect(QRect(8, 16, 33, 33), form.Scale()).size());
    QCOMPARE(form.ProgramIcon->Picture().Pixmap().size(), QSize(32, 32));

    for (int showing = 0; showing < 2; ++showing) {
        QSize during;
        WhileShown(form, [&] {
            // Taken while the box is up, so the icon must already have shrunk to its picture by
            // then and not only on closing. The second pass checks that it stays that way.
            during = form.ProgramIcon->size();
            form.Button1->click();
        });
        vantrel::RunAboutCommand(form);
        QCOMPARE(during, QSize(32, 32));
        QCOMPARE(form.ProgramIcon->size(), QSize(32, 32));
    }
}

QTEST_MAIN(AboutFormTest)
#include "about_form_test.moc"
