/*
 * Drives HelpWindowViewer with help commands against small help files written to temporary
 * folders, then reads the resulting window's topic, page text and keyword list. Execute finds the
 * file in the folders given to the viewer, parses it and shows the answer in a window that later
 * commands reuse, until Quit destroys it and drops the file. Failures also show in that window as
 * page text, along with a false result. The last tests call LocateHelpFile and HelpDocument::Parse
 * directly, for the order of the folders and for the form of the file.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "help_document.h"
#include "help_file_locator.h"
#include "help_window.h"
#include "help_window_viewer.h"

using vantrel::HelpCommandId;
using vantrel::HelpData;
using vantrel::HelpDocument;
using vantrel::HelpWindowViewer;

namespace {

// The first line marks the format, and each topic line starts a topic that runs to the next one.
// Keywords are separated by semicolons. The content is chosen for the tests: rounding belongs to
// two topics, help-on-help has no keywords, no topic has a context line, and the contents page
// links to one topic and to two outside addresses.
const QByteArray SmallHelpFile =
    "VANTREL HELP 1\n"
    "title: Test Help\n"
    "topic: contents\n"
    "heading: Contents\n"
    "keywords: contents\n"
    "<p>CONTENTS PAGE <a href=\"topic:formulas\">formulas</a> <a href=\"https://example.org/\">web</a>"
    " <a href=\"file:///etc/passwd\">file</a></p>\n"
    "topic: formulas\n"
    "heading: Formulas\n"
    "keywords: GMD; spacing step; rounding\n"
    "<p>FORMULAS PAGE</p>\n"
    "topic: fields\n"
    "heading: Fields\n"
    "keywords: rounding\n"
    "<p>FIELDS PAGE</p>\n"
    "topic: help-on-help\n"
    "heading: How to use Help\n"
    "<p>HELP ON HELP PAGE</p>\n";

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// The program's own help window, driven through the viewer as the program
// drives it.
class HelpViewerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void contentsOpensContentsTopic();
    void contextZeroIsContents();
    void searchOpensWithNoKeyword();
    void searchFieldFindsKeywordByItsStart();
    void helpOnHelpOpensItsTopic();
    void quitClosesWindowAndReleasesFile();
    void linksStayInsideTheHelpFile();
    void missingFileIsReportedByTheWindow();
    void unreadableFileIsReportedByTheWindow();
    void fileInCurrentDirectoryIsNotUsed();
    void fileBesideTheExecutableComesFirst();
    void parseRejectsWhatIsNotAHelpFile_data();
    void parseRejectsWhatIsNotAHelpFile();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Qt Test calls this before each test function and each data row, so every test starts with an
// unchanged help file. Assigning the new folder destroys the previous one and removes it from
// disk.
void HelpViewerTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    WriteFile(m_folder->filePath(QStringLiteral("Vantrel.hlp")), SmallHelpFile);
}

void HelpViewerTest::contentsOpensContentsTopic()
{
    // Declared before the viewer so that it is destroyed after it; the help window becomes a child
    // of this widget.
    QWidget owner;
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    QVERIFY(viewer.Execute(&owner, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u}));

    vantrel::HelpWindow *window = viewer.Window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // A widget with a parent is normally embedded in it. The help window must be a window of its
    // own and not modal, so the program stays usable while help is open.
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &owner);
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Test Help"));
    QCOMPARE(window->CurrentTopicId(), QStringLiteral("contents"));
    QVERIFY(window->PageText().contains(QStringLiteral("CONTENTS PAGE")));
    QCOMPARE(viewer.LoadedPath(), QDir(m_folder->path()).filePath(QStringLiteral("Vantrel.hlp")));
}

void HelpViewerTest::contextZeroIsContents()
{
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    // No topic in the test file has a context line, so number 0 leads to the contents topic by
    // rule and not by a match in the file.
    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Context, HelpData{0u}));
    QCOMPARE(viewer.Window()->CurrentTopicId(), QStringLiteral("contents"));

    // A context number the file does not know is said so on the page.
    QVERIFY(!viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Context, HelpData{7u}));
    QVERIFY(viewer.Window()->PageText().contains(QStringLiteral("context number 7")));
}

void HelpViewerTest::searchOpensWithNoKeyword()
{
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::PartialKey,
                           HelpData{QString()}));

    vantrel::HelpWindow *window = viewer.Window();
    QVERIFY(window->SearchVisible());
    QCOMPARE(window->SearchText(), QString());
    // An empty search text selects no entry, although every keyword starts with the empty string.
    QCOMPARE(window->SelectedKeywordEntry(), QString());
    // Every keyword is listed, in alphabetical order; one used by two
    // topics is listed once per topic with the topic's heading.
    QCOMPARE(
        window->KeywordEntries(),
        (QStringList{QStringLiteral("contents"), QStringLiteral("GMD"), QStringLiteral("rounding: Formulas"),
                     QStringLiteral("rounding: Fields"), QStringLiteral("spacing step")}));
}

void HelpViewerTest::searchFieldFindsKeywordByItsStart()
{
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::PartialKey, HelpData{QString()});
    vantrel::HelpWindow *window = viewer.Window();
    // The field is found by its object name, so renaming it in the window breaks this test.
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("SearchField"));
    QVERIFY(field);

    // Typing only moves the selection: sp picks spacing step, the one keyword that starts so.
    // Return then opens the topic the selected entry belongs to, here formulas.
    QTest::keyClicks(field, QStringLiteral("sp"));
    QCOMPARE(window->SelectedKeywordEntry(), QStringLiteral("spacing step"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(window->CurrentTopicId(), QStringLiteral("formulas"));

    // The search can also be opened with a keyword already typed.
    viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::PartialKey,
                   HelpData{QStringLiteral("g")});
    // The same window pointer is still used, as the second command reuses the open window. A
    // lower-case g selects GMD, so matching ignores case too.
    QCOMPARE(window->SearchText(), QStringLiteral("g"));
    QCOMPARE(window->SelectedKeywordEntry(), QStringLiteral("GMD"));
}

void HelpViewerTest::helpOnHelpOpensItsTopic()
{
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::HelpOnHelp, HelpData{0u}));
    QCOMPARE(viewer.Window()->CurrentTopicId(), QStringLiteral("help-on-help"));
    QVERIFY(viewer.Window()->PageText().contains(QStringLiteral("HELP ON HELP PAGE")));
}

void HelpViewerTest::quitClosesWindowAndReleasesFile()
{
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u});
    // A QPointer turns null when its object is destroyed, which is how the check after Quit tells
    // a destroyed window from a hidden one.
    QPointer<vantrel::HelpWindow> window = viewer.Window();
    QVERIFY(window);

    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Quit, HelpData{0u}));
    // No event loop runs between Quit and this check, so the window has to be deleted within
    // Execute itself; a deferred delete would fail here.
    QVERIFY(window.isNull());
    QVERIFY(viewer.LoadedPath().isEmpty());
    // The file is free: it can be replaced, and the next command reads the
    // new one.
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("Vantrel.hlp"))));
    // The replacement is made on a copy, which leaves the shared constant as it was for the other
    // tests. The new page text proves that the file was read again and not kept from before Quit.
    WriteFile(m_folder->filePath(QStringLiteral("Vantrel.hlp")),
              QByteArray(SmallHelpFile).replace("CONTENTS PAGE", "NEW CONTENTS"));
    viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u});
    QVERIFY(viewer.Window()->PageText().contains(QStringLiteral("NEW CONTENTS")));

    // Quit with no help window open is harmless.
    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Quit, HelpData{0u}));
    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Quit, HelpData{0u}));
}

void HelpViewerTest::linksStayInsideTheHelpFile()
{
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u});
    vantrel::HelpWindow *window = viewer.Window();
    auto *page = window->findChild<vantrel::HelpPage *>(QStringLiteral("HelpPage"));
    QVERIFY(page);
    // With both settings off, QTextBrowser follows no link by itself and only emits anchorClicked,
    // which leaves the decision to the help window.
    QVERIFY(!page->openExternalLinks());
    QVERIFY(!page->openLinks());

    // Emitting the signal stands for a click on the link, without having to find its place on the
    // page. Neither address is a topic link, so the topic must stay the same.
    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    QCOMPARE(window->CurrentTopicId(), QStringLiteral("contents"));
    // A page asks for its images through loadResource. Even the name of the help file itself must
    // give an invalid value, so that page text cannot pull in files.
    QVERIFY(!page->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("Vantrel.hlp"))).isValid());

    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("topic:formulas")));
    QCOMPARE(window->CurrentTopicId(), QStringLiteral("formulas"));
    // The button has no name to look it up by, so it is found by its label, mnemonic sign
    // included. Changing the label means changing it here too.
    auto *back = window->findChild<QPushButton *>();
    for (auto *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("&Back"))
            back = button;
    }
    // Following the topic link is what gives the window a page to go back to.
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window->CurrentTopicId(), QStringLiteral("contents"));
}

void HelpViewerTest::missingFileIsReportedByTheWindow()
{
    QTemporaryDir empty;
    HelpWindowViewer viewer(QStringList{empty.path()});
    // The result is false, yet the window still opens, because its page is where the user reads
    // what went wrong.
    QVERIFY(!viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u}));
    QVERIFY(viewer.Window()->isVisible());
    QCOMPARE(viewer.Window()->PageText().trimmed(),
             QStringLiteral("The help file Vantrel.hlp could not be found."));

    // Once the file is there, the next command finds it.
    WriteFile(empty.filePath(QStringLiteral("Vantrel.hlp")), SmallHelpFile);
    // The same viewer is used again, so a failed search for the file must not be remembered.
    QVERIFY(viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u}));
    QCOMPARE(viewer.Window()->CurrentTopicId(), QStringLiteral("contents"));
}

void HelpViewerTest::unreadableFileIsReportedByTheWindow()
{
    WriteFile(m_folder->filePath(QStringLiteral("Vantrel.hlp")), "MZ\x90\x00 not a help file");
    HelpWindowViewer viewer(QStringList{m_folder->path()});
    // A search command is used here to show that a file that fails to parse leaves the keyword
    // list empty as well as showing the message.
    QVERIFY(!viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::PartialKey,
                            HelpData{QString()}));
    QCOMPARE(viewer.Window()->PageText().trimmed(),
             QStringLiteral("The help file Vantrel.hlp could not be read."));
    QVERIFY(viewer.Window()->KeywordEntries().isEmpty());
}

void HelpViewerTest::fileInCurrentDirectoryIsNotUsed()
{
    QTemporaryDir planted;
    // The planted copy is a valid help file with its own page text, so loading it by mistake would
    // show on the page.
    WriteFile(planted.filePath(QStringLiteral("Vantrel.hlp")),
              QByteArray(SmallHelpFile).replace("CONTENTS PAGE", "PLANTED"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(planted.path()));

    // Neither the default folders nor a relative folder reach it.
    QCOMPARE(vantrel::LocateHelpFile(QStringLiteral("Vantrel.hlp"), {QStringLiteral("."), QString()}),
             QString());
    // Built without a folder list, the viewer searches the default folders. A help file may or may
    // not exist there, so the checks below only say what must not have been loaded.
    HelpWindowViewer viewer;
    viewer.Execute(nullptr, QStringLiteral("Vantrel.hlp"), HelpCommandId::Contents, HelpData{0u});
    const QString page = viewer.Window()->PageText();
    const QString loaded = viewer.LoadedPath();
    // The page text and path are read first and checked after the old folder is restored, so a
    // failure in those checks does not leave later tests in the planted folder.
    QVERIFY(QDir::setCurrent(before));

    QVERIFY(!page.contains(QStringLiteral("PLANTED")));
    QVERIFY(!loaded.startsWith(planted.path()));
}

void HelpViewerTest::fileBesideTheExecutableComesFirst()
{
    QTemporaryDir second;
    WriteFile(second.filePath(QStringLiteral("Vantrel.hlp")), SmallHelpFile);
    // Both folders hold the file, so the result shows that the list is searched in order and the
    // first match wins.
    const QString found =
        vantrel::LocateHelpFile(QStringLiteral("Vantrel.hlp"), {m_folder->path(), second.path()});
    QCOMPARE(found, QDir(m_folder->path()).filePath(QStringLiteral("Vantrel.hlp")));
    // value gives an empty string for an index past the end, so a list that is too short fails the
    // comparison instead of stopping the program.
    QCOMPARE(vantrel::DefaultHelpFolders().value(0), QCoreApplication::applicationDirPath());
    QVERIFY(vantrel::DefaultHelpFolders().value(1).endsWith(QStringLiteral("/share/vantrel")));
    for (const QString &folder : vantrel::DefaultHelpFolders())
        QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
}

void HelpViewerTest::parseRejectsWhatIsNotAHelpFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // The least that Parse accepts after the first line: both topics the program opens by name,
    // without headings or keywords. Most rejected rows add a single wrong line to it, so that line
    // alone can be the cause.
    const QByteArray required = "topic: contents\n<p>c</p>\ntopic: help-on-help\n<p>h</p>\n";

    QTest::newRow("a small complete file") << QByteArray("VANTREL HELP 1\n" + required) << true;
    QTest::newRow("Windows line ends")
        << QByteArray(QByteArray("VANTREL HELP 1\n" + required).replace("\n", "\r\n")) << true;
    QTest::newRow("another first line") << QByteArray("VANTREL HELP 2\n" + required) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("no contents topic") << QByteArray("VANTREL HELP 1\ntopic: help-on-help\n") << false;
    QTest::newRow("no help-on-help topic") << QByteArray("VANTREL HELP 1\ntopic: contents\n") << false;
    QTest::newRow("a topic id used twice")
        << QByteArray("VANTREL HELP 1\n" + required + "topic: contents\n") << false;
    QTest::newRow("a topic id with a blank")
        << QByteArray("VANTREL HELP 1\n" + required + "topic: a b\n") << false;
    QTest::newRow("a context that is no number")
        << QByteArray("VANTREL HELP 1\n" + required + "topic: x\ncontext: one\n") << false;
    QTest::newRow("text before the first topic")
        << QByteArray("VANTREL HELP 1\n<p>stray</p>\n" + required) << false;
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("VANTREL HELP 1\n" + required + "\xff\xfe\n") << false;
    // The added x characters would be ordinary text of the last topic. As they alone fill
    // MaxFileBytes, the lines before them push the size over the limit, and only the size is
    // wrong.
    QTest::newRow("larger than a help file may be")
        << QByteArray("VANTREL HELP 1\n" + required + QByteArray(HelpDocument::MaxFileBytes, 'x')) << false;
}

void HelpViewerTest::parseRejectsWhatIsNotAHelpFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(HelpDocument::Parse(bytes).has_value(), valid);
}

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
