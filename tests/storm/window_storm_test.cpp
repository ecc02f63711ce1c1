// A storm of user actions on the window: thousands of random clicks, keys,
// texts, list picks, menu commands and calculations, each followed by a
// check of everything that must always hold. Seeded: the seed is printed,
// and VANTREL_STORM_SEED / VANTREL_STORM_ACTIONS replay or lengthen a run.

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>

#include "calculation_witness.h"
#include "hang_watchdog.h"
#include "message_audit.h"
#include "storm_actions.h"
#include "window_driver.h"
#include "window_invariants.h"

#ifdef VANTREL_STORM_ABOUT_BOX
#include "about_command.h"
#include "about_form.h"
#endif

namespace {

constexpr std::uint64_t DefaultSeed = 20250605;
constexpr int DefaultActions = 20000;
// Bounds the history that a failure report prints, however long the run is.
constexpr int RecentKept = 30;

std::uint64_t SeedFromEnvironment()
{
    bool ok = false;
    // Base 0 takes the notation from the prefix: 0x10 is 16 and 010 is 8. An unset or unreadable
    // variable gives the default seed.
    const qulonglong seed = qEnvironmentVariable("VANTREL_STORM_SEED").toULongLong(&ok, 0);
    return ok ? seed : DefaultSeed;
}

int ActionsFromEnvironment()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("VANTREL_STORM_ACTIONS", &ok);
    // Zero, negative and unreadable counts fall back to the default, so the total is at least 1
    // and can be divided by in the final figures.
    return ok && actions > 0 ? actions : DefaultActions;
}

// The handler that was installed before QuietFontNotes; messages that are not filtered go on to
// it, and it is put back when the storm ends.
QtMessageHandler g_nextHandler = nullptr;

// Texts in scripts the offscreen fonts cannot shape are part of the storm;
// the font engine's notes about them are not news about the program.
void QuietFontNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QStringLiteral("OpenType support missing")))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

// A zero-timer round trip: the event loop still runs and is not stuck in a
// nested loop of its own.
bool Responsive()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    // The wait processes events and ends as soon as the timer has fired; 2000 ms is only the upper
    // limit.
    return QTest::qWaitFor([&fired] { return fired; }, 2000);
}

QString Figures(const QMap<QString, int> &counts)
{
    // The lines come out in the map's key order, with the counts right-aligned in six places.
    QStringList lines;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i)
        lines << QStringLiteral("    %1  %2").arg(i.value(), 6).arg(i.key());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class WindowStormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storm()
    {
        const std::uint64_t seed = SeedFromEnvironment();
        const int total = ActionsFromEnvironment();
        qInfo("storm: seed %llu, %d actions (replay with VANTREL_STORM_SEED=%llu VANTREL_STORM_ACTIONS=%d)",
              static_cast<unsigned long long>(seed), total, static_cast<unsigned long long>(seed), total);

        WindowDriver driver;
        QVERIFY(driver.Shown());
        g_nextHandler = qInstallMessageHandler(QuietFontNotes);
        // The pointer owns nothing. It must only be non-null for the deleter to run, which
        // reinstalls the former handler on every way out of the function, including the early
        // return in QFAIL.
        const std::unique_ptr<void, void (*)(void *)> restoreHandler(
            &g_nextHandler, [](void *) { qInstallMessageHandler(g_nextHandler); });
        vantrel::TVantrelMainForm &form = driver.Form();
        BoxAnswerer &boxes = driver.Boxes();
        boxes.SetPollInterval(1);
#ifdef VANTREL_STORM_ABOUT_BOX
        vantrel::TVantrelaboutForm about;
        vantrel::HelpCommands help;
        // The command refers to the local form, which therefore has to exist for as long as
        // actions can call it.
        help.about = [&about] { vantrel::RunAboutCommand(about); };
        form.SetHelpCommands(help);
#endif
        // All choices of the actions draw on this one sequence, so an added, removed or reordered
        // draw changes everything that follows for the same seed.
        StormRandom random(seed);
        CalculationWitness witness(form, boxes);
        MessageAudit audit(form);
        StormActions actions(driver, random);
        // The audit sees the box first, before the storm starts acting on it.
        boxes.WhileUp = [&audit, &actions] {
            audit.BoxUp();
            actions.BoxUp();
        };
        HangWatchdog watchdog(std::chrono::seconds(60));
        std::deque<QString> recent;
        // The history is captured by reference, so each report shows it as it stands at the call.
        // The replay command uses the number of actions done as its total, so the repeated run
        // stops at the action reported.
        const auto replay = [&](int done) {
            QString report = QStringLiteral("storm seed %1, after action #%2 of %3\nlast actions:\n")
                                 .arg(seed)
                                 .arg(done)
                                 .arg(total);
            for (const QString &line : recent) report += QStringLiteral("  ") + line + QLatin1Char('\n');
            report += QStringLiteral("replay: VANTREL_STORM_SEED=%1 VANTREL_STORM_ACTIONS=%2 %3\n")
                          .arg(seed)
                          .arg(done)
                          .arg(QCoreApplication::applicationFilePath());
            return report;
        };

        QElapsedTimer clock;
        clock.start();
        int boxesSeen = 0;
        for (int i = 1; i <= total; ++i) {
            watchdog.Progress(replay(i - 1).toStdString());
            recent.push_back(QStringLiteral("#%1 ").arg(i) + QStringLiteral("(next action)"));
            // The 31st entry pushes out the oldest, which leaves 30.
            if (recent.size() > RecentKept)
                recent.pop_front();
            const QString what = actions.PerformOne();
            recent.back() = QStringLiteral("#%1 %2").arg(i).arg(what);

            QStringList violations = witness.TakeViolations();
            const QList<SeenBox> seen = boxes.Take();
            boxesSeen += static_cast<int>(seen.size());
            // UsedHelp() speaks of the last action only, so the audit has to come before the next
            // PerformOne().
            violations += audit.Audit(seen, actions.UsedHelp());
            violations += CheckWindowInvariants(form, witness.Expected(), witness.LastDiagnosticLine());
            violations += driver.TakeTrouble();
            if (!Responsive())
                violations << QStringLiteral("the event loop did not answer a zero timer");
            // All findings of one action are gathered before failing. QFAIL then returns, so no
            // later action runs on a window already known to be inconsistent.
            if (!violations.isEmpty())
                QFAIL(qPrintable(violations.join(QLatin1Char('\n')) + QLatin1Char('\n') + replay(i)));
        }
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;

        // The two totals are added to a local copy so that they print in one table with the
        // failures.
        QMap<QString, int> calculations = witness.Failures();
        calculations.insert(QStringLiteral("completed"), witness.Completed());
        calculations.insert(QStringLiteral("completed, also checked by the plain formula"),
                            witness.CheckedAgainstFormula());
        qInfo(
            "storm: %d actions in %.1f s (%.2f ms each), seed %llu, separator '%s'\n"
            "  actions by kind:\n%s\n  boxes answered: %d\n%s\n  calculations: %d\n%s",
            total, seconds, 1000.0 * seconds / total, static_cast<unsigned long long>(seed),
            qPrintable(driver.Separator()), qPrintable(Figures(actions.Counts())), boxesSeen,
            qPrintable(Figures(audit.Counts())), witness.Calculations(), qPrintable(Figures(calculations)));
    }
};

QTEST_MAIN(WindowStormTest)
#include "window_storm_test.moc"
