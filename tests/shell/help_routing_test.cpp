/*
 * Sends help commands through a real Application into a RecordingViewer and checks both what
 * arrives there and what HelpCommand returns. A command is offered to the active form's handler if
 * that form has one, otherwise to the application's handler, and it goes on to the viewer when a
 * help file is set and the handler has not turned callHelp off. The viewer is declared before the
 * application in each test, so it outlives the object built on it and its recorded calls can be
 * read at the end.
 */
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "application.h"
#include "help_commands.h"
#include "recording_viewer.h"

using vantrel::Application;
using vantrel::HelpCommandId;
using vantrel::HelpData;

// Lets Qt hold the enum in a QVariant, which the command column needs for addColumn and QFETCH.
Q_DECLARE_METATYPE(HelpCommandId)

// How the Help menu's commands and F1 reach the help viewer.
class HelpRoutingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuCommandReachesViewer_data();
    void menuCommandReachesViewer();
    void activeFormHandlerComesFirst();
    void applicationHandlerMayPassTheCommandOn();
    void noHelpFileMeansNoViewerCall();
    void viewerAnswerIsReturned();
    void f1InOpenMenuAsksForContextZero();
    void f1OutsideMenusDoesNothing();
};

void HelpRoutingTest::menuCommandReachesViewer_data()
{
    // This number picks the menu function to call; the other two columns say what the viewer must
    // then have received.
    QTest::addColumn<int>("which");
    QTest::addColumn<HelpCommandId>("command");
    QTest::addColumn<bool>("keyword");

    QTest::newRow("Contents sends 3 with data 0") << 0 << HelpCommandId::Contents << false;
    QTest::newRow("Search sends 0x105 with an empty keyword") << 1 << HelpCommandId::PartialKey << true;
    QTest::newRow("How to Use Help sends 4 with data 0") << 2 << HelpCommandId::HelpOnHelp << false;
}

void HelpRoutingTest::menuCommandReachesViewer()
{
    QFETCH(int, which);
    QFETCH(HelpCommandId, command);
    QFETCH(bool, keyword);

    RecordingViewer viewer;
    Application application(viewer);
    application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
    // CreateForm hands the new form back through its reference argument. The first form created is
    // the main form, and the recorded call must name it as owner.
    QWidget *mainForm = nullptr;
    application.CreateForm(mainForm);

    if (which == 0)
        vantrel::SendHelpContents(application);
    else if (which == 1)
        vantrel::SendHelpSearch(application);
    else
        vantrel::SendHelpHowToUse(application);

    QCOMPARE(viewer.calls.size(), std::size_t{1});
    const auto &call = viewer.calls.front();
    QCOMPARE(call.owner.data(), mainForm);
    QCOMPARE(call.file, QStringLiteral("Vantrel.hlp"));
    QCOMPARE(call.command, command);
    // HelpData holds either a string or a 32-bit number, so the held type is checked before
    // std::get, which throws on the wrong one. An empty keyword must still arrive as a string and
    // not as the number 0.
    if (keyword) {
        QVERIFY(std::holds_alternative<QString>(call.data));
        QVERIFY(std::get<QString>(call.data).isEmpty());
    } else {
        QVERIFY(std::holds_alternative<std::uint32_t>(call.data));
        QCOMPARE(std::get<std::uint32_t>(call.data), 0u);
    }
}

void HelpRoutingTest::activeFormHandlerComesFirst()
{
    RecordingViewer viewer;
    Application application(viewer);
    application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
    QWidget *mainForm = nullptr;
    QWidget *other = nullptr;
    application.CreateForm(mainForm);
    application.CreateForm(other);

    QStringList seen;
    application.Help().SetOnHelp([&](HelpCommandId, const HelpData &, bool &) {
        seen << QStringLiteral("application");
        return true;
    });
    // Returning true with callHelp set to false means the form has dealt with the command:
    // HelpCommand gives true, and neither the application's handler nor the viewer is asked.
    application.Help().SetFormOnHelp(other, [&](HelpCommandId, const HelpData &, bool &callHelp) {
        seen << QStringLiteral("form");
        callHelp = false;
        return true;
    });
    // Naming the active form through a function spares the test from showing windows and waiting
    // for focus.
    application.Help().SetActiveFormSource([&] { return other; });

    QVERIFY(application.HelpCommand(HelpCommandId::Contents, HelpData{0u}));
    QCOMPARE(seen, QStringList{QStringLiteral("form")});
    QVERIFY(viewer.calls.empty());

    // With the main form active, which has no handler, the application's
    // handler is asked instead, and it lets the command through.
    seen.clear();
    application.Help().SetActiveFormSource([&] { return mainForm; });
    application.HelpCommand(HelpCommandId::Contents, HelpData{0u});
    QCOMPARE(seen, QStringList{QStringLiteral("application")});
    QCOMPARE(viewer.calls.size(), std::size_t{1});
}

void HelpRoutingTest::applicationHandlerMayPassTheCommandOn()
{
    RecordingViewer viewer;
    viewer.answer = false;
    Application application(viewer);
    application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
    // Returning true while leaving callHelp alone passes the command on. The result is then the
    // viewer's false and not the handler's true.
    application.Help().SetOnHelp([](HelpCommandId, const HelpData &, bool &) { return true; });
    application.Help().SetActiveFormSource([] { return nullptr; });

    // No main form yet: the viewer gets no owner window.
    QVERIFY(!application.HelpCommand(HelpCommandId::HelpOnHelp, HelpData{0u}));
    QCOMPARE(viewer.calls.size(), std::size_t{1});
    QVERIFY(!viewer.calls.front().hadOwner);
}

// Without SetHelpFile a command gives false and stops before the viewer, and Shutdown has nothing
// to tell it either. The list is checked after Shutdown so that one check covers both.
void HelpRoutingTest::noHelpFileMeansNoViewerCall()
{
    RecordingViewer viewer;
    Application application(viewer);
    QVERIFY(!application.HelpCommand(HelpCommandId::Contents, HelpData{0u}));
    application.Shutdown();
    QVERIFY(viewer.calls.empty());
}

void HelpRoutingTest::viewerAnswerIsReturned()
{
    RecordingViewer viewer;
    Application application(viewer);
    application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
    // The answer is changed after the application was built, and the same command follows it from
    // false to true, so each result comes from a fresh viewer call.
    viewer.answer = false;
    QVERIFY(!application.HelpCommand(HelpCommandId::Contents, HelpData{0u}));
    viewer.answer = true;
    QVERIFY(application.HelpCommand(HelpCommandId::Contents, HelpData{0u}));
}

void HelpRoutingTest::f1InOpenMenuAsksForContextZero()
{
    RecordingViewer viewer;
    Application application(viewer);
    application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
    QMainWindow *mainForm = nullptr;
    application.CreateForm(mainForm);
    QMenu *help = mainForm->menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contents"));
    vantrel::InstallMenuHelpKey(application, mainForm);
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm));

    // popup returns at once; exec would wait inside the menu and the key press below would not be
    // reached.
    help->popup(mainForm->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTest::keyClick(help, Qt::Key_F1);

    QCOMPARE(viewer.calls.size(), std::size_t{1});
    // The owner is the main form whose menu was open, not the menu that received the key.
    QCOMPARE(viewer.calls.front().command, HelpCommandId::Context);
    QCOMPARE(vantrel::HelpNumber(viewer.calls.front().data), 0u);
    QCOMPARE(viewer.calls.front().owner.data(), mainForm);
    help->hide();
}

void HelpRoutingTest::f1OutsideMenusDoesNothing()
{
    RecordingViewer viewer;
    Application application(viewer);
    application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
    QMainWindow *mainForm = nullptr;
    application.CreateForm(mainForm);
    vantrel::InstallMenuHelpKey(application, mainForm);
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowActive(mainForm));

    // The help key is installed for this form, but no menu is open, so F1 on the form itself must
    // send nothing.
    QTest::keyClick(mainForm, Qt::Key_F1);
    // A menu that is not the main form's does not count either.
    QMenu stray;
    stray.addAction(QStringLiteral("x"));
    stray.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&stray));
    QTest::keyClick(&stray, Qt::Key_F1);
    stray.hide();

    // Checked once after both key presses, so a call caused by either one fails the test.
    QVERIFY(viewer.calls.empty());
}

// The moc output is included below because a Q_OBJECT class defined in a source file needs its
// meta-object code compiled along with it.
QTEST_MAIN(HelpRoutingTest)
#include "help_routing_test.moc"
