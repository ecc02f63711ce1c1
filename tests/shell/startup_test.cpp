/*
 * Runs small programs through Application and RunProgram and checks what happened by means of a
 * journal of text lines. The stub forms and the viewer wrappers add their lines through Note to
 * the list g_journal points at, which init sets to the fixture's m_journal before a test and
 * cleanup takes away after it. Comparing that list with an expected sequence turns the order of
 * building, destroying and quitting into something testable. One test runs an event loop and
 * closes the main form from a timer; another lets a form constructor throw during start-up.
 */
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "application.h"
#include "help_window.h"
#include "help_window_viewer.h"
#include "recording_viewer.h"

using vantrel::Application;
using vantrel::HelpCommandId;
using vantrel::HelpData;

namespace {

// Null between tests, so a stub built or destroyed at such a time writes nothing.
QStringList *g_journal = nullptr;

void Note(const QString &entry)
{
    if (g_journal)
        *g_journal << entry;
}

// Forms that write down when they are built and destroyed.
class MainFormStub : public QMainWindow {
public:
    MainFormStub() { Note(QStringLiteral("main built")); }
    ~MainFormStub() override { Note(QStringLiteral("main destroyed")); }
};

class AboutStub : public QWidget {
public:
    AboutStub() { Note(QStringLiteral("about built")); }
    ~AboutStub() override { Note(QStringLiteral("about destroyed")); }
};

// The constructor throws, so no finished object of this class exists and CreateForm has nothing to
// hand back.
class BrokenForm : public QWidget {
public:
    BrokenForm() { throw std::runtime_error("damaged form description"); }
};

// Writes down the Quit command among the form events.
class JournalViewer : public RecordingViewer {
public:
    bool Execute(QWidget *owner, const QString &file, HelpCommandId command, const HelpData &data) override
    {
        // Noted before the call is passed on, so the line is in the journal whatever the base
        // class does. The number is the enumerator's own value, which the expected "viewer 2"
        // relies on.
        Note(QStringLiteral("viewer %1").arg(static_cast<int>(command)));
        return RecordingViewer::Execute(owner, file, command, data);
    }
};

}  // namespace

// The program block: order of start-up, the main-form rule, the end.
class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstCreatedFormIsMainForm();
    void failedFormLeavesReferenceEmpty();
    void failedStartupReportsAndGivesOne();
    void closingMainFormEndsLoopWithZero_data();
    void closingMainFormEndsLoopWithZero();

private:
    QStringList m_journal;
};

void StartupTest::init()
{
    // One fixture object serves all tests and data rows, so lines of the previous run would
    // otherwise stand at the head of the list.
    m_journal.clear();
    g_journal = &m_journal;
}

void StartupTest::cleanup()
{
    g_journal = nullptr;
    // A reporter set by a test captures that test's local list by reference. Removing it here,
    // which also happens after a failed check, keeps a later test from calling into a list that is
    // gone.
    vantrel::SetStartupErrorReporter(nullptr);
}

void StartupTest::firstCreatedFormIsMainForm()
{
    RecordingViewer viewer;
    Application application(viewer);
    MainFormStub *mainForm = nullptr;
    AboutStub *about = nullptr;
    application.CreateForm(mainForm);
    application.CreateForm(about);

    QCOMPARE(application.MainForm(), mainForm);
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    QCOMPARE(m_journal, (QStringList{QStringLiteral("main built"), QStringLiteral("about built")}));
}

void StartupTest::failedFormLeavesReferenceEmpty()
{
    RecordingViewer viewer;
    Application application(viewer);
    // The null check below can pass only if CreateForm clears the reference itself; starting from
    // null would prove nothing. The address is compared but not used as a form.
    BrokenForm *broken = reinterpret_cast<BrokenForm *>(&viewer);  // anything but empty
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, application.CreateForm(broken));
    QVERIFY(broken == nullptr);
    QVERIFY(application.MainForm() == nullptr);
}

void StartupTest::failedStartupReportsAndGivesOne()
{
    QStringList reported;
    vantrel::SetStartupErrorReporter([&](const QString &message) { reported << message; });
    JournalViewer viewer;
    Application application(viewer);
    MainFormStub *mainForm = nullptr;
    BrokenForm *broken = nullptr;
    bool loopRan = false;
    QTimer loopProbe;
    loopProbe.setSingleShot(true);
    connect(&loopProbe, &QTimer::timeout, [&] { loopRan = true; });
    // A zero timer fires as soon as an event loop turns, so loopRan still being false afterwards
    // shows that no loop was entered.
    loopProbe.start(0);

    // The good form comes first so that there is something to destroy when the second one throws.
    const int status = vantrel::RunProgram(application, [&] {
        application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
        application.CreateForm(mainForm);
        application.CreateForm(broken);
    });

    QCOMPARE(status, 1);
    QCOMPARE(reported.size(), 1);
    QVERIFY(reported.front().contains(QStringLiteral("damaged form description")));
    QVERIFY(!loopRan);
    QVERIFY(broken == nullptr);
    // The forms already built are destroyed and the viewer still told.
    QCOMPARE(m_journal.back(), QStringLiteral("viewer 2"));
    // As the viewer's line is the last entry, finding this one at all means that the form was
    // destroyed before the viewer was told.
    QVERIFY(m_journal.contains(QStringLiteral("main destroyed")));
}

void StartupTest::closingMainFormEndsLoopWithZero_data()
{
    QTest::addColumn<bool>("helpUsed");
    QTest::newRow("help never used") << false;
    QTest::newRow("help window open at the end") << true;
}

void StartupTest::closingMainFormEndsLoopWithZero()
{
    QFETCH(bool, helpUsed);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Vantrel.hlp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("VANTREL HELP 1\ntopic: contents\n<p>c</p>\ntopic: help-on-help\n<p>h</p>\n");
    // Closing flushes the text, so whoever opens the path later finds the whole file.
    file.close();

    // The real viewer, wrapped so the Quit command shows in the journal.
    class Journaled : public vantrel::HelpWindowViewer {
    public:
        using HelpWindowViewer::HelpWindowViewer;
        bool Execute(QWidget *owner, const QString &name, HelpCommandId command,
                     const HelpData &data) override
        {
            Note(QStringLiteral("viewer %1").arg(static_cast<int>(command)));
            return HelpWindowViewer::Execute(owner, name, command, data);
        }
    } viewer(QStringList{folder.path()});

    Application application(viewer);
    MainFormStub *mainForm = nullptr;
    AboutStub *about = nullptr;
    // Becomes null by itself when the window is destroyed, so the check after the run doesn't
    // touch a dangling pointer.
    QPointer<vantrel::HelpWindow> helpWindow;
    bool helpWindowOpenBeforeEnd = false;

    // Queued while mainForm is still null; it runs only once the loop turns, after the start-up
    // callback has created the forms. A failed QVERIFY in here leaves just the lambda, so the main
    // form stays open and the watchdog has to end the loop.
    QTimer::singleShot(0, [&] {
        QVERIFY(mainForm->isVisible());
        if (helpUsed) {
            application.HelpCommand(HelpCommandId::Contents, HelpData{0u});
            helpWindow = viewer.Window();
            helpWindowOpenBeforeEnd = helpWindow && helpWindow->isVisible();
        }
        mainForm->close();
    });
    // A watchdog: the loop must end with the main form, not with this.
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        // 99 differs from the expected 0, so a loop that doesn't end by itself fails the test
        // after five seconds.
        QCoreApplication::exit(99);
    });
    watchdog.start(5000);

    const int status = vantrel::RunProgram(application, [&] {
        application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
        application.SetTitle(QStringLiteral("Vantrel"));
        application.CreateForm(mainForm);
        application.CreateForm(about);
    });

    QVERIFY(!watchdogFired);
    QCOMPARE(status, 0);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vantrel"));
    QCOMPARE(helpWindowOpenBeforeEnd, helpUsed);
    QVERIFY(helpWindow.isNull());
    QVERIFY(viewer.LoadedPath().isEmpty());
    // The forms go in reverse order of creation and the Quit command follows both. With help used
    // the whole list is: main built, about built, viewer 3, about destroyed, main destroyed,
    // viewer 2.
    QStringList expected{QStringLiteral("main built"), QStringLiteral("about built")};
    if (helpUsed)
        expected << QStringLiteral("viewer 3");
    expected << QStringLiteral("about destroyed") << QStringLiteral("main destroyed")
             << QStringLiteral("viewer 2");
    QCOMPARE(m_journal, expected);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
