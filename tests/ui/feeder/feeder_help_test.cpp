// Help > Feeder Check Help: the feeder check's documentation as the window
// shows it, every link within it leading to its heading.
#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>
#include <set>

#include "feeder_help.h"
#include "feeder_window_driver.h"
#include "network_window.h"

using namespace vantrel;
using namespace Qt::Literals::StringLiterals;

namespace {

// Checks that the help windows show Markdown from the source tree's docs folder and that links
// inside a page find their headings. The heading rule is tested alone on sample headings. The
// window tests then set the folders to look in, trigger the help action and read the page's
// document. OwnLinksOf joins the two sides, taking link targets from the file on disk and anchors
// from the document as rendered. Missing files and the order in which folders are tried are
// covered too.
const QString Docs = QStringLiteral(VANTREL_SOURCE_DIR "/docs");

// Every anchor the shown document holds.
std::set<QString> AnchorsOf(const QTextDocument &document)
{
    std::set<QString> anchors;
    // Anchor names sit in the character format of text fragments, not on the block, so each block
    // is walked fragment by fragment. The set merges a name repeated over several fragments.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            for (const QString &name : fragment.fragment().charFormat().anchorNames()) anchors.insert(name);
    return anchors;
}

// The links of a help file to a heading of its own ("](#the-model)"), and
// those of them the shown document has no heading for.
struct OwnLinks {
    // Tells an unreadable file from one without links: both leave links at 0 and unmatched empty.
    bool read = false;  // the file could be read
    // Counts matched and unmatched links alike, so a test can tell that the pattern found
    // something to check.
    int links = 0;
    // A target stands here once for each link to it, so repeats are possible.
    QStringList unmatched;
};

OwnLinks OwnLinksOf(const QTextDocument &document, const QString &path)
{
    OwnLinks own;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return own;
    own.read = true;
    const QString markdown = QString::fromUtf8(file.readAll());
    const std::set<QString> anchors = AnchorsOf(document);
    // The # must follow the bracket directly, so "](#the-model)" gives "the-model", while a link
    // such as "](other.md#part)" is passed over.
    static const QRegularExpression link(u"\\]\\(#([^)]+)\\)"_s);
    for (auto match = link.globalMatch(markdown); match.hasNext(); ++own.links) {
        // next() moves the iterator on, so it is called exactly once in each pass.
        const QString target = match.next().captured(1);
        if (anchors.count(target) != 1)
            own.unmatched << target;
    }
    return own;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for its namesake. The class has no fields: each test that needs a window makes its own.
class FeederHelpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headingsAreAnchoredAsTheLinksName_data();
    void headingsAreAnchoredAsTheLinksName();
    void theHelpShowsTheDocumentWithEveryLinkWithinItsHeading();
    void aHelpFileNotFoundIsSaidOnThePage();
    void theHelpIsLookedForBesideTheProgramAndWhereItIsInstalled();
    void theNetworkWindowsHelpShowsTheNetworkCheck();
};

void FeederHelpTest::headingsAreAnchoredAsTheLinksName_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("words") << u"The verdict"_s << u"the-verdict"_s;
    // The colon is dropped and the space after it gives the one hyphen: "voltage: the" becomes
    // "voltage-the".
    QTest::newRow("a colon") << u"Loads that follow their voltage: the power flow"_s
                             << u"loads-that-follow-their-voltage-the-power-flow"_s;
    // A hyphen already in the heading stays, while the comma goes.
    QTest::newRow("a hyphen and a comma") << u"Worked example: two-section-wye, settings that hold"_s
                                          << u"worked-example-two-section-wye-settings-that-hold"_s;
    // The comma inside a number leaves no hyphen behind: "60,025" becomes "60025".
    QTest::newRow("code and a figure") << u"How the search decides 60,025 candidates in a few milliseconds"_s
                                       << u"how-the-search-decides-60025-candidates-in-a-few-milliseconds"_s;
    QTest::newRow("brackets") << u"The regulator (regulator)"_s << u"the-regulator-regulator"_s;
}

void FeederHelpTest::headingsAreAnchoredAsTheLinksName()
{
    QFETCH(QString, heading);
    QFETCH(QString, anchor);
    QCOMPARE(feeder_window::HeadingAnchor(heading), anchor);
}

void FeederHelpTest::theHelpShowsTheDocumentWithEveryLinkWithinItsHeading()
{
    FeederWindowDriver driver;
    // Set before the action is triggered, so that the page is read from the source tree and not
    // from an installed copy.
    driver->SetHelpFolders({Docs});
    QAction *help = driver->Action(u"help"_s);
    QVERIFY(help);
    QCOMPARE(help->text(), u"Feeder Check &Help"_s);
    driver.Trigger(u"help"_s);
    feeder_window::FeederHelpWindow *window = driver->Help();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), u"Feeder Check Help"_s);
    const QTextDocument &document = *window->Page()->document();
    QVERIFY(document.toPlainText().startsWith(
        u"The feeder check: the model, its equations and a worked example"_s));
    // Qt renders the Markdown: headings are headings, tables are tables.
    QCOMPARE(document.begin().blockFormat().headingLevel(), 1);
    // A table's separator row would be left in the plain text only if the table had not been
    // rendered.
    QVERIFY(!document.toPlainText().contains(u"|---|"_s));

    const OwnLinks own = OwnLinksOf(document, Docs + u"/feeder-check.md"_s);
    QVERIFY(own.read);
    QVERIFY2(own.unmatched.isEmpty(), qPrintable(u"no heading for #"_s + own.unmatched.join(u", #"_s)));
    // Without this, a pattern that matched nothing would leave unmatched empty and the test would
    // pass.
    QVERIFY(own.links > 0);
    window->close();
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver);
}

void FeederHelpTest::aHelpFileNotFoundIsSaidOnThePage()
{
    FeederWindowDriver driver;
    driver->SetHelpFolders({driver.PathOf(u"nowhere"_s)});
    driver.Trigger(u"help"_s);
    QVERIFY(driver->Help()->isVisible());
    QVERIFY(driver->Help()->Page()->toPlainText().startsWith(
        u"The feeder check's help, feeder-check.md, could not be found."_s));
    driver->Help()->close();
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver);
}

// In doc/ beside a program built, in ../share/doc/vantrel beside an
// installed one, then where the build would install it; the first that holds it.
void FeederHelpTest::theHelpIsLookedForBesideTheProgramAndWhereItIsInstalled()
{
    const QStringList folders = feeder_window::FeederHelpFolders();
    const QString program = QCoreApplication::applicationDirPath();
    // value() gives an empty string past the end, so a list too short fails the comparison instead
    // of stopping the run.
    QCOMPARE(folders.value(0), program + u"/doc"_s);
    QVERIFY(folders.value(1).endsWith(u"/share/doc/vantrel"_s));
    // The expected path has its ".." resolved: a program in /opt/bin looks in
    // /opt/share/doc/vantrel.
    QCOMPARE(folders.value(1), QDir::cleanPath(program + u"/../share/doc/vantrel"_s));
    QTemporaryDir empty;
    // The empty folder is passed over and Docs, the next to hold the file, is the answer.
    QCOMPARE(feeder_window::FeederHelpFile({empty.path(), Docs, u"relative/docs"_s}),
             Docs + u"/feeder-check.md"_s);
    // Run from the source folder, "docs" would hold the file, so the empty result there needs
    // relative folders to be passed over.
    QCOMPARE(feeder_window::FeederHelpFile({u"docs"_s, empty.path()}), QString());
}

QTEST_MAIN(FeederHelpTest)
// Help in the network window: docs/network-check.md, each of its own links
// at its heading; a folder without it said so on the page.
void FeederHelpTest::theNetworkWindowsHelpShowsTheNetworkCheck()
{
    QTemporaryDir folder;
    // The settings go to a file in the temporary folder, apart from the user's own. The folder is
    // declared first and so outlives the window.
    feeder_window::NetworkWindow window(
        std::make_unique<QSettings>(folder.filePath(u"settings.ini"_s), QSettings::IniFormat));
    window.SetHelpFolders({Docs});
    QAction *help = window.Action(u"help"_s);
    QVERIFY(help);
    QCOMPARE(help->text(), u"Network Check &Help"_s);
    QCOMPARE(help->shortcut(), QKeySequence(QKeySequence::HelpContents));
    help->trigger();
    feeder_window::FeederHelpWindow *shown = window.Help();
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->windowTitle(), u"Network Check Help"_s);
    QCOMPARE(shown->Page()->accessibleName(), u"Network check help"_s);
    const QTextDocument &document = *shown->Page()->document();
    QVERIFY(document.toPlainText().startsWith(u"The network check: "_s));
    const OwnLinks own = OwnLinksOf(document, Docs + u"/network-check.md"_s);
    QVERIFY(own.read);
    QVERIFY2(own.unmatched.isEmpty(), qPrintable(u"no heading for #"_s + own.unmatched.join(u", #"_s)));
    QVERIFY(own.links > 0);

    // The page is read again through the pointer taken earlier, so the second trigger has to
    // reload the same help window from the new folders.
    window.SetHelpFolders({folder.filePath(u"nowhere"_s)});
    help->trigger();
    QVERIFY(shown->Page()->toPlainText().startsWith(
        u"The network check's help, network-check.md, could not be found."_s));
    shown->close();
}

#include "feeder_help_test.moc"
