/*
 * Runs the whole program in one call, VantrelProgram, which returns after the main form has
 * closed. The test's steps are therefore queued beforehand and run inside the program's event
 * loop, where they use the help commands, close the About form and then the main form. Afterwards
 * the test checks the exit status, that both forms are gone, and the commands the viewer recorded.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about_form.h"
#include "image_box.h"
#include "main_form.h"
#include "program_block.h"
#include "recording_viewer.h"

using vantrel::HelpCommandId;

// The whole program block with the real forms; only the help viewer is a
// recorder.
class ProgramBlockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsHelpsAndEnds_data();
    void startsHelpsAndEnds();
};

void ProgramBlockTest::startsHelpsAndEnds_data()
{
    QTest::addColumn<bool>("useHelp");
    QTest::newRow("help used, About shown") << true;
    QTest::newRow("help never used") << false;
}

void ProgramBlockTest::startsHelpsAndEnds()
{
    QFETCH(bool, useHelp);
    RecordingViewer viewer;
    QPointer<vantrel::TVantrelMainForm> mainForm;
    QPointer<vantrel::TVantrelaboutForm> about;
    bool mainShownAboutHidden = false;
    QSize iconDuringAbout;
    std::size_t callsBeforeEnd = 0;
    bool watchdogFired = false;

    // A zero timer fires once the event loop runs, when the forms should exist. A failed QVERIFY
    // in here leaves only this function, so the main form stays open and the watchdog has to end
    // the run.
    QTimer::singleShot(0, [&] {
        mainForm = vantrel::VantrelMainForm;
        about = vantrel::VantrelaboutForm;
        QVERIFY(mainForm && about);
        mainShownAboutHidden = mainForm->isVisible() && !about->isVisible();
        QCOMPARE(QApplication::windowIcon().pixmap(32).size(), QSize(32, 32));
        if (useHelp) {
            QVERIFY(QTest::qWaitForWindowActive(mainForm));
            mainForm->HelpContentsItem->trigger();
            // Their menu items are hidden and disabled; the handlers exist.
            mainForm->HelpSearch();
            mainForm->HelpHowToUse();
            // Queued before About is triggered, because that call does not return until the form
            // closes. Return on the focused button is what closes it.
            QTimer::singleShot(0, [&] {
                QVERIFY(QTest::qWaitForWindowActive(about));
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(about->Button1));
                iconDuringAbout = about->ProgramIcon->size();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            mainForm->HelpAboutItem->trigger();
        }
        // Counted before the main form closes, to separate the three commands sent by the user
        // from the Quit that follows.
        callsBeforeEnd = viewer.calls.size();
        mainForm->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Ends a run that hangs after ten seconds. The flag and the status 99 both make the checks
    // below fail.
    connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QApplication::exit(99);
    });
    watchdog.start(10000);

    const int status = vantrel::VantrelProgram(viewer);

    QVERIFY(!watchdogFired);
    QCOMPARE(status, 0);
    QVERIFY(mainShownAboutHidden);
    QVERIFY(mainForm.isNull());
    QVERIFY(about.isNull());
    QVERIFY(vantrel::VantrelMainForm == nullptr);
    QVERIFY(vantrel::VantrelaboutForm == nullptr);

    std::vector<HelpCommandId> commands;
    for (const auto &call : viewer.calls) {
        commands.push_back(call.command);
        QCOMPARE(call.file, QStringLiteral("Vantrel.hlp"));
    }
    if (useHelp) {
        QCOMPARE(callsBeforeEnd, std::size_t{3});
        QCOMPARE(commands, (std::vector<HelpCommandId>{HelpCommandId::Contents, HelpCommandId::PartialKey,
                                                       HelpCommandId::HelpOnHelp, HelpCommandId::Quit}));
        // The owner pointer itself is null by now, as the form is destroyed, so the flag saved at
        // the time of the call is checked.
        QVERIFY(viewer.calls[0].hadOwner);
        QCOMPARE(iconDuringAbout, QSize(32, 32));
    } else {
        // Quit is sent at the end even if help was not used.
        QCOMPARE(commands, std::vector<HelpCommandId>{HelpCommandId::Quit});
    }
    // The end tells the viewer with no owner window: the forms are gone.
    QVERIFY(!viewer.calls.back().hadOwner);
}

QTEST_MAIN(ProgramBlockTest)
#include "program_block_test.moc"
