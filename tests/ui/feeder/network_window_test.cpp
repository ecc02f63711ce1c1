/*
 * Drives the network window as a user would, by keys, clicks and file dialogs, and holds what it
 * shows, saves and exports against what vantrel-feeder prints or writes for the same files. Most
 * tests start from a NetworkDriver, which copies the examples into a temporary folder, opens a
 * window on them and answers its boxes and dialogs. Checks of a study finish in the event loop, so
 * a test edits, calls Settle, and then reads the document's check state. WindowReport turns that
 * state into the report's bytes, and CommandLine runs the program in the same folder for the other
 * side of the comparison.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "box_answerer.h"
#include "feeder_document.h"
#include "feeder_number_text.h"
#include "feeder_program.h"
#include "feeder_program_run.h"
#include "feeder_window.h"
#include "network_banks_model.h"
#include "network_document.h"
#include "network_exports.h"
#include "network_map_pane.h"
#include "network_map_view.h"
#include "network_picture_view.h"
#include "network_pictures.h"
#include "network_printer.h"
#include "network_regulators_page.h"
#include "network_results_page.h"
#include "network_study_page.h"
#include "network_window.h"
#include "read_only_folder.h"
#include "skip_reporting.h"
#include "study_draft_json.h"

using namespace vantrel;
using namespace vantrel::feeder_window;

namespace {

// The path is made by joining adjacent string literals at compile time, so the build has to define
// VANTREL_SOURCE_DIR as a quoted literal.
const QString Examples = QStringLiteral(VANTREL_SOURCE_DIR "/docs/examples/ieee");

// A file that cannot be opened gives a marker text and not an empty array, so a comparison with
// real content fails and prints the reason.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces what the file held. The count returned by write is compared with the size asked for, so
// a short write counts as a failure too.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

using Run = vantrel::testing::FeederRun;

// vantrel-feeder, run in `folder` on the arguments, as a user would.
Run CommandLine(const QString &folder, const QStringList &arguments)
{
    return vantrel::testing::RunFeederProgram(folder, arguments, 120000);
}

// A network window on copies of the IEEE examples in a folder of its own,
// its recent files there too, every box it opens answered, every file
// dialog answered by the test.
class NetworkDriver {
public:
    // The examples are copied before the window exists, so tests can edit, save and break files
    // without touching the source tree. The order matters too: the settings file lies in the same
    // folder, so no recent files of the user's get in.
    NetworkDriver()
    {
        // Every plain file is copied, not just the scripts, because a script may lean on its
        // neighbours, as ieee13.dss has its bus coordinates in a CSV file beside it.
        for (const QString &name : QDir(Examples).entryList(QDir::Files))
            QFile::copy(Examples + QLatin1Char('/') + name, m_folder.filePath(name));
        // The settings are handed over with their ownership, so the window keeps them for as long
        // as it lives.
        m_window = std::make_unique<NetworkWindow>(std::make_unique<QSettings>(
            m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        // Both choosers capture this driver and read m_answer when they are called, so Answer has
        // to be called before the action that opens the dialog. The first answers open dialogs;
        // the second answers save dialogs and notes the suggested name as well.
        m_window->SetFileChooser(
            [this](QWidget *, const QString &, const QString &, const QString &) { return m_answer; },
            [this](QWidget *, const QString &, const QString &suggested, const QString &) {
                m_suggested = suggested;
                return m_answer;
            });
        m_window->show();
        m_window->activateWindow();
        // An inactive window gets a warning and not a failure: tests that need no keyboard focus
        // can still pass, and the warning explains the focus checks that fail in the others.
        if (!QTest::qWaitForWindowActive(m_window.get(), 1000))
            qWarning("the network window did not become active");
    }
    // Marking the undo stack clean makes the study count as unmodified, so taking the window down
    // has no edits to ask about. The window is reset by hand because the members declared after it
    // would otherwise be destroyed first, and its choosers still refer to them.
    ~NetworkDriver()
    {
        m_window->Document().UndoStack()->setClean();
        m_window.reset();
    }

    // Lets a test write driver-> for the window and driver. for the helpers here, as in
    // driver->Save() beside driver.Settle().
    NetworkWindow *operator->() { return m_window.get(); }
    NetworkWindow &Window() { return *m_window; }
    NetworkDocument &Document() { return m_window->Document(); }
    BoxAnswerer &Boxes() { return m_boxes; }
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }
    QString Folder() const { return m_folder.path(); }
    // The name the next file dialog answers with (empty: cancel), and what the last save dialog suggested.
    void Answer(const QString &path) { m_answer = path; }
    QString Suggested() const { return m_suggested; }

    // True means that the file was taken and its check ended, not that the check succeeded. A
    // study naming a bank its network lacks opens with true and a failure in Check(), so callers
    // look at Check().current themselves.
    bool Open(const QString &name)
    {
        const bool opened = m_window->OpenFile(PathOf(name));
        return opened && Settle();
    }
    // Waits for the check of the study as it stands.
    bool Settle()
    {
        // Runs the event loop until no check is pending, for at most two minutes, and returns at
        // once when none is. That works straight after an edit because an edit sets pending before
        // it returns, which aCheckInFlightWhenTheStudyChangesIsNeverShownAsCurrent verifies.
        return QTest::qWaitFor([this] { return !Document().Check().pending; }, 120000);
    }
    // Replaces the field's text: with everything selected, the first key typed overwrites the old
    // value. Return then commits it, which is what puts the edit on the undo stack. The field has
    // to be on the page in front, or it cannot take the focus.
    void TypeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        // With an empty text keyClicks sends nothing and the old value would stay, so Delete
        // removes the selection first.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Chooses an item with the keyboard: focus, open the list, move, Return.
    void ChooseItem(QComboBox *box, const QString &item)
    {
        // The item is found by its exact text. A QVERIFY that fails in here marks the test as
        // failed but returns from this helper alone, so the caller's next lines still run.
        box->setFocus();
        const int index = box->findText(item);
        QVERIFY(index >= 0);
        QTest::keyClick(box, Qt::Key_Space);
        // The list opens through the event loop, so its view is waited for. Setting the view's
        // current index merely moves the highlight; the Return sent to the view makes the choice,
        // as it would for a user.
        QTRY_VERIFY(box->view()->isVisible());
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }
    // Keys sent to whatever has the focus.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Needs a widget that has the focus, since the key goes to whatever focusWidget returns at
        // that moment. Tests wait for the focus to move before they call it when an editor has
        // just been opened.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

private:
    // Declared first and so destroyed last: the folder is removed from disk after the window that
    // uses its files has gone.
    QTemporaryDir m_folder;
    // Stands before the window, so it is already there for a box that opens while the window is
    // being built or shown.
    BoxAnswerer m_boxes;
    std::unique_ptr<NetworkWindow> m_window;
    // Kept after use, so each later dialog gets the same answer until Answer is called again.
    QString m_answer;
    QString m_suggested;
};

// Brings the Regulators page to the front before handing out the field, because a widget on a
// hidden page cannot take the focus that TypeInto gives it. The field belongs to the page, and the
// caller must not delete it.
QLineEdit *BankField(NetworkDriver &driver, feeder::BankOption option)
{
    driver->Pages()->setCurrentWidget(driver->Regulators());
    return driver->Regulators()->Field(int(option));
}

// The window's report of its current check, as its export writes it.
QByteArray WindowReport(NetworkDriver &driver)
{
    const NetworkCheckState &check = driver.Document().Check();
    // Both conditions are needed. After a refused value good still holds the last results while
    // current is false, and a study that has not yet passed a check has no good at all. The
    // placeholder then fails the comparison with the program's output, and no stale report is
    // passed off as the present one.
    if (!check.current || !check.good)
        return "(no current check)";
    // The study's name goes into the report, so the bytes can be compared with the program's only
    // if it is run on a file of that same name.
    return QByteArray::fromStdString(
        NetworkReportText(driver.Document().StudyName().toStdString(), *check.good));
}

}  // namespace

// Qt Test runs each private slot as a test, in the order declared here, and calls a slot ending in
// _data first to fill the rows for its namesake. The class has no fields: each test builds its own
// window and folder, so one can be run alone by name. The test that redirects the user's settings
// for the whole process stands last.
class NetworkWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachIeeeExampleOpensCheckedAsTheCommandLineChecksIt_data();
    void eachIeeeExampleOpensCheckedAsTheCommandLineChecksIt();
    void aBrokenScriptSaysWhereAndLeavesTheStudyAsItWas();
    void theBanksShowTheScriptsSettingsAsItWritesThem();
    void aSettingTypedIntoTheTableIsTheBanks();
    void eachLevelsTapsAndRelayVoltagesAreTheReports_data();
    void eachLevelsTapsAndRelayVoltagesAreTheReports();
    void aBanksEditChecksAsTheCommandLineChecksTheSavedStudy_data();
    void aBanksEditChecksAsTheCommandLineChecksTheSavedStudy();
    void aRefusedValueIsMarkedAtItsFieldAndTheLastResultsStayGreyed();
    void aStudysBankTheNetworkLacksIsSaidWhereTheBanksAre();
    void aStartFileThatCannotBeReadIsSaidOnceTheWindowIsUp();
    void undoAndRedoGoAcrossEditsAndTheRecommendedSettings();
    void aBankWhoseUnitsAreRecommendedApartIsLeftAndSaidSo();
    void aStudySavedAndOpenedAgainIsTheSameAndTheScriptUntouched();
    void aSaveThatFailsLosesNothingAndSaysWhy();
    void aWindowClosedWithEditsSinceItsSaveAsksAndGoes();
    void everyExportIsWhatTheCommandLineWrites_data();
    void everyExportIsWhatTheCommandLineWrites();
    void thePicturesAndThePdfAreTheCommandLinesPictures_data();
    void thePicturesAndThePdfAreTheCommandLinesPictures();
    void printingPrintsThePdfsPages();
    void aLoadCentrePickedOnTheMapIsTheBanksAndChecks();
    void aRowOfTheVoltagesNamesItsBusAndTheTableSorts();
    void aCheckInFlightWhenTheStudyChangesIsNeverShownAsCurrent();
    void theFeederWindowOpensANetworkInANetworkWindow();
    void everyFieldIsNamedAsItsLabelAndTabLeavesTheTables();
    void theProfileNamesTheNodeUnderThePointerAndMarksTheChosenBus();
    void theProgramOpensAStudyInTheNetworkWindow();
};

// The last row opens a study in JSON and not a script, so the same comparison also covers the way
// from a study to the script it names.
void NetworkWindowTest::eachIeeeExampleOpensCheckedAsTheCommandLineChecksIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("ieee13") << QStringLiteral("ieee13.dss");
    QTest::newRow("ieee34") << QStringLiteral("ieee34.dss");
    QTest::newRow("ieee37") << QStringLiteral("ieee37.dss");
    QTest::newRow("ieee123") << QStringLiteral("ieee123.dss");
    QTest::newRow("ieee13's study") << QStringLiteral("ieee13-study.json");
}

void NetworkWindowTest::eachIeeeExampleOpensCheckedAsTheCommandLineChecksIt()
{
    QFETCH(QString, file);
    NetworkDriver driver;
    QVERIFY(driver.Open(file));
    const NetworkCheckState &check = driver.Document().Check();
    // The failure's message, when there is one, is printed with the failed test, so a broken
    // example shows its reason and not just a false condition.
    QVERIFY2(check.current, check.failure ? check.failure->message.c_str() : "not current");
    QVERIFY(!driver.Document().IsModified());
    // Just the start is compared, because the title goes on after the file's name with Qt's [*]
    // marker and the window's own name.
    QVERIFY(driver->windowTitle().startsWith(file));
    QCOMPARE(driver->Regulators()->Table()->model()->rowCount() > 0, true);
    QVERIFY(driver->Profile()->HasDrawing() && !driver->Profile()->IsStale());

    // Run in the driver's folder on the bare file name, so the program heads its report with the
    // same name as the window does and the two can be compared byte for byte.
    const Run run = CommandLine(driver.Folder(), {file});
    QCOMPARE(run.status, 0);
    QCOMPARE(WindowReport(driver), run.out);
    // One plain line per load level, as the level verdicts read.
    const QStringList lines = driver->Results()->Verdict()->text().split(QLatin1Char('\n'));
    // Splitting gives one more line than there are line breaks, so a study of three levels has to
    // show exactly two breaks: a trailing one would make a fourth, empty line and fail here.
    QCOMPARE(lines.size(), qsizetype(check.good->result.levels.size()));
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QStringLiteral("Load level ")), qPrintable(line));
    // Opening a good file must raise no box. The answerer would have answered one unseen, so its
    // record has to be looked at.
    QVERIFY(driver.Boxes().Empty());
}

void NetworkWindowTest::aBrokenScriptSaysWhereAndLeavesTheStudyAsItWas()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13-study.json")));
    // A copy, not a reference, so that it still holds the old study if the failed opening changes
    // the document.
    const feeder::StudyDraft before = driver.Document().Draft();
    // The bad line code is on the third line, after Clear and New Circuit, and that is the 3 in
    // the "broken.dss:3:" expected below.
    QVERIFY(Write(driver.PathOf(QStringLiteral("broken.dss")),
                  "Clear\nNew Circuit.c bus1=a basekv=12.47\nNew Line.b bus1=a bus2=b linecode=nothere\n"));
    QVERIFY(!driver->OpenFile(driver.PathOf(QStringLiteral("broken.dss"))));
    const QList<SeenBox> boxes = driver.Boxes().Take();
    QCOMPARE(boxes.size(), qsizetype(1));
    QCOMPARE(boxes[0].text,
             QStringLiteral("Could not open %1: broken.dss:3: Line.b: linecode: the line code "
                            "\"nothere\" is not defined (New LineCode.nothere before this line).")
                 .arg(QDir::toNativeSeparators(driver.PathOf(QStringLiteral("broken.dss")))));
    // A script that fails to load must leave the draft, the path and the finished check alone.
    // Comparing the draft by itself would miss a window that kept the study but dropped its
    // results.
    QVERIFY(driver.Document().Draft() == before);
    QCOMPARE(driver.Document().StudyPath(), driver.PathOf(QStringLiteral("ieee13-study.json")));
    QVERIFY(driver.Document().Check().current);
}

// ieee123.dss: "RegControl.creg1a ... R=3 X=7.5", "RegControl.creg2a ... R=0.4 X=0.4", vreg 120, band 2.
void NetworkWindowTest::theBanksShowTheScriptsSettingsAsItWritesThem()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee123.dss")));
    const QAbstractItemModel *model = driver->Regulators()->Table()->model();
    // Reads the text a cell displays. The table writes numbers with a point whatever the user's
    // locale, so the expected values here are plain literals, unlike the field's placeholder at
    // the end.
    const auto cell = [model](int row, int column) { return model->index(row, column).data().toString(); };
    QCOMPARE(cell(0, NetworkBanksModel::Unit), QStringLiteral("creg1a"));
    QCOMPARE(cell(0, NetworkBanksModel::Resistance), QStringLiteral("3"));
    QCOMPARE(cell(0, NetworkBanksModel::Reactance), QStringLiteral("7.5"));
    QCOMPARE(cell(1, NetworkBanksModel::Unit), QStringLiteral("creg2a"));
    QCOMPARE(cell(1, NetworkBanksModel::Resistance), QStringLiteral("0.4"));
    QCOMPARE(cell(1, NetworkBanksModel::Reactance), QStringLiteral("0.4"));
    QCOMPARE(cell(1, NetworkBanksModel::SetVoltage), QStringLiteral("120"));
    QCOMPARE(cell(1, NetworkBanksModel::Bandwidth), QStringLiteral("2"));
    // The second bank has no setting in the study, so its field is empty and shows the script's
    // value as a placeholder. It is written in the system's decimals: where the decimal point is a
    // comma, the expected text is "0,4 (the script's)".
    driver->Regulators()->ChooseBank(1);
    QCOMPARE(driver->Regulators()->Field(int(feeder::BankOption::Resistance))->placeholderText(),
             QStringLiteral("%1 (the script's)")
                 .arg(QStringLiteral("0.4").replace(QLatin1Char('.'), QLocale::system().decimalPoint())));
}

// Three units share one bank in this example. The edit is made in reg2's row, yet it has to be
// stored under the bank's name, reg1, and then appear in rows 0 to 2.
void NetworkWindowTest::aSettingTypedIntoTheTableIsTheBanks()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    driver->Pages()->setCurrentWidget(driver->Regulators());
    QTableView *table = driver->Regulators()->Table();
    // reg2's row, X: typed over, Return.
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, NetworkBanksModel::Reactance));
    // The cast is there because QCOMPARE takes both values as one type, and focusWidget returns a
    // QWidget pointer.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
    QTest::keyClicks(table, QStringLiteral("7"));
    // Typing over a cell opens an editor, which takes the focus. Return must not be sent before
    // that, or it would go to the table and commit nothing.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    driver.Key(Qt::Key_Return);
    // The view commits its editor's text once back in the event loop.
    QTRY_COMPARE(driver.Document().UndoStack()->count(), 1);
    // The check is waited for before the draft and the cells are read, so that the whole window
    // has caught up with the edit.
    QVERIFY(driver.Settle());
    QCOMPARE(driver.Document().Draft().banks.at(0).name, std::string("reg1"));
    QCOMPARE(driver.Document().Draft().banks.at(0).reactance_V.text, std::string("7"));
    // Every unit of the bank shows it, and the bank's field too.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(table->model()->index(row, NetworkBanksModel::Reactance).data().toString(),
                 QStringLiteral("7"));
    QCOMPARE(driver->Regulators()->Field(int(feeder::BankOption::Reactance))->text(), QStringLiteral("7"));
    // A cell opened and left as it showed changes nothing.
    table->setFocus();
    // F2 opens the editor with the cell's text in it, and Return commits that text unchanged. Were
    // it stored as an edit, the script's value would be copied into the study and a needless undo
    // step would appear.
    table->setCurrentIndex(table->model()->index(0, NetworkBanksModel::Resistance));
    driver.Key(Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    driver.Key(Qt::Key_Return);
    // The focus comes back to the table once the editor has closed. Reading the undo count earlier
    // could pass before the editor had had its chance to commit.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
    // Still the one step from the reactance typed above.
    QCOMPARE(driver.Document().UndoStack()->count(), 1);
    QVERIFY(driver.Document().Draft().banks.at(0).resistance_V.Empty());
}

void NetworkWindowTest::eachLevelsTapsAndRelayVoltagesAreTheReports_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("ieee13") << QStringLiteral("ieee13.dss");
    QTest::newRow("ieee34") << QStringLiteral("ieee34.dss");
    QTest::newRow("ieee37") << QStringLiteral("ieee37.dss");
    QTest::newRow("ieee123") << QStringLiteral("ieee123.dss");
}

// Every control's row of each level's table in vantrel-feeder's report
// ("  reg1     1           +10   122.13  yes      +9 to +11") against the
// Regulators table's columns for that level.
void NetworkWindowTest::eachLevelsTapsAndRelayVoltagesAreTheReports()
{
    QFETCH(QString, file);
    NetworkDriver driver;
    QVERIFY(driver.Open(file));
    const Run run = CommandLine(driver.Folder(), {file});
    QCOMPARE(run.status, 0);
    const QAbstractItemModel *model = driver->Regulators()->Table()->model();
    // Rows are looked up by control name, so the report may list its controls in another order
    // than the table does.
    std::map<QString, int> rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows[model->index(row, NetworkBanksModel::Unit).data().toString()] = row;
    // From the sample row above it captures reg1, +10, 122.13 and yes, skipping the phase 1
    // between the first two. The word break after yes ends the match, so the range +9 to +11 is
    // not compared.
    const QRegularExpression controlRow(
        QStringLiteral("^  (\\S+)\\s+\\S+\\s+([+-]?\\d+)\\s+(\\d+\\.\\d\\d)\\s+(yes|no)\\b"));
    // Starts at -1 so that the first "Load level" heading makes it 0. Lines before that heading
    // belong to no level and are passed over.
    int level = -1;
    int compared = 0;
    bool inTable = false;
    for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Load level "))) {
            ++level;
            inTable = false;
        } else if (level >= 0 && line.startsWith(QStringLiteral("  Control  Phases  Set tap"))) {
            inTable = true;
        } else if (inTable) {
            const QRegularExpressionMatch match = controlRow.match(line);
            // The first line that does not read as a control's row ends the table. Later lines are
            // then ignored until the next level's table heading, so other text of the report is
            // not taken for controls.
            if (!match.hasMatch()) {
                inTable = false;
                continue;
            }
            // Checked before the lookup, because operator[] on a map would add an unknown name
            // with row 0 and the wrong row would be compared.
            QVERIFY2(rows.count(match.captured(1)), qPrintable(line));
            const int row = rows[match.captured(1)];
            // Each level has its own run of columns. For the third level, index 2, the run starts
            // at FirstLevelColumn plus twice ColumnsPerLevel: the tap stands there, the relay
            // voltage one to the right, and the yes or no after that.
            const int first =
                NetworkBanksModel::FirstLevelColumn + level * NetworkBanksModel::ColumnsPerLevel;
            QCOMPARE(model->index(row, first).data().toString(), match.captured(2));
            QCOMPARE(model->index(row, first + 1).data().toString(), match.captured(3));
            QCOMPARE(model->index(row, first + 2).data().toString(), match.captured(4));
            ++compared;
        }
    }
    QCOMPARE(level, 2);  // the default levels 0.25, 0.5 and 1
    // Every control has to be met once at each of the three levels, so a table of three rows needs
    // nine comparisons. Without this count a changed report layout that matched no row at all
    // would pass.
    QCOMPARE(compared, 3 * model->rowCount());
}

// Each row gives what is typed and the exact entry it must leave in the study file. The entry's
// closing brace is part of the text, so a second option written along with the one typed would
// fail the row.
void NetworkWindowTest::aBanksEditChecksAsTheCommandLineChecksTheSavedStudy_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");  // the bank's entry in the study file
    using O = feeder::BankOption;
    QTest::newRow("R") << int(O::Resistance) << QStringLiteral("3")
                       << QByteArray(R"("reg1": {"resistance": 3})");
    QTest::newRow("X") << int(O::Reactance) << QStringLiteral("9")
                       << QByteArray(R"("reg1": {"reactance": 9})");
    QTest::newRow("set voltage") << int(O::SetVoltage) << QStringLiteral("121.5")
                                 << QByteArray(R"("reg1": {"set_voltage": 121.5})");
    // Typed with the system's decimal point but saved in JSON with a full stop: in a locale with a
    // comma the user types 120,5 and the file has to say 120.5.
    QTest::newRow("set voltage in the user's decimals")
        << int(O::SetVoltage)
        << QStringLiteral("120") + QLocale::system().decimalPoint() + QStringLiteral("5")
        << QByteArray(R"("reg1": {"set_voltage": 120.5})");
    QTest::newRow("band") << int(O::Bandwidth) << QStringLiteral("2.5")
                          << QByteArray(R"("reg1": {"bandwidth": 2.5})");
    QTest::newRow("load centre from the list")
        << int(O::LoadCentre) << QStringLiteral("671") << QByteArray(R"("reg1": {"load_centre": "671"})");
}

void NetworkWindowTest::aBanksEditChecksAsTheCommandLineChecksTheSavedStudy()
{
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    // Kept to prove that the edit had an effect. Without it, an edit that was dropped by the
    // window and by the saved study alike would still give two equal reports.
    const QByteArray before = WindowReport(driver);
    // The load centre is a list to choose from and the other options are text fields, so it takes
    // another way in.
    if (option == int(feeder::BankOption::LoadCentre)) {
        driver->Pages()->setCurrentWidget(driver->Regulators());
        driver.ChooseItem(driver->Regulators()->LoadCentreBox(), typed);
    } else {
        driver.TypeInto(BankField(driver, feeder::BankOption(option)), typed);
    }
    QVERIFY(driver.Settle());
    QVERIFY(driver.Document().Check().current);
    // Typing a value and pressing Return is one step, however many keys it took.
    QCOMPARE(driver.Document().UndoStack()->count(), 1);
    QVERIFY(WindowReport(driver) != before);

    // A study begun from a script has no file of its own yet, so Save asks for a name. The test
    // answers with another than the one proposed, which is the script's name with .feeder.json for
    // .dss, in the same folder.
    driver.Answer(driver.PathOf(QStringLiteral("edited.feeder.json")));
    QVERIFY(driver->Save());
    QCOMPARE(driver.Suggested(), driver.PathOf(QStringLiteral("ieee13.feeder.json")));
    // Saving gives the study a new name, and the report is headed with it, so the window is left
    // to settle before its report is compared.
    QVERIFY(driver.Settle());
    const QByteArray study = Bytes(driver.PathOf(QStringLiteral("edited.feeder.json")));
    QVERIFY2(study.contains(saved), study.constData());
    QVERIFY(study.contains(R"("network": "ieee13.dss")"));
    // The program reads the saved file alone, so equal reports mean that the file holds everything
    // the window's results depended on.
    const Run run = CommandLine(driver.Folder(), {QStringLiteral("edited.feeder.json")});
    QCOMPARE(run.status, 0);
    QCOMPARE(WindowReport(driver), run.out);
}

void NetworkWindowTest::aRefusedValueIsMarkedAtItsFieldAndTheLastResultsStayGreyed()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    // Kept to compare with check.good after the refusal: a bad value must not throw away the
    // results of the last check that succeeded.
    const auto good = driver.Document().Check().good;
    QLineEdit *resistance = BankField(driver, feeder::BankOption::Resistance);
    // Just over the range of -24 to 24 that the message below names, and still a whole number, so
    // it is the range that refuses it.
    driver.TypeInto(resistance, QStringLiteral("30"));
    QVERIFY(driver.Settle());
    const NetworkCheckState &check = driver.Document().Check();
    QVERIFY(!check.current);
    QVERIFY(check.failure);
    QCOMPARE(QString::fromStdString(check.failure->message),
             QStringLiteral("regulators.reg1.resistance: must be a whole number from -24 to 24"));
    // The place ties the failure to one option of a bank. The message has to turn up at that
    // field, in the table's cell and in the status line, and not in the status line alone.
    QCOMPARE(check.place.field, feeder::StudyField::BankOption);
    QCOMPARE(check.place.option, feeder::BankOption::Resistance);
    QCOMPARE(resistance->accessibleDescription(), QString::fromStdString(check.failure->message));
    QCOMPARE(check.good, good);
    // The old results stay in view but are marked as stale, and the report cannot be exported, so
    // nobody can file them as the results of the refused value.
    QVERIFY(driver->Profile()->IsStale());
    // isVisibleTo asks whether the notice would show if its page did. The Regulators page is in
    // front here, so isVisible would be false in either case.
    QVERIFY(driver->Results()->State()->isVisibleTo(driver->Results()));
    QVERIFY(!driver->Action(QStringLiteral("exportReport"))->isEnabled());
    QVERIFY(driver->CheckStatus()->text().contains(QStringLiteral("must be a whole number")));
    // The bank's row in the table says so too.
    const QModelIndex row = driver->Regulators()->Table()->model()->index(0, NetworkBanksModel::Resistance);
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), QString::fromStdString(check.failure->message));

    // An empty field takes the option out of the study, so the script's own resistance counts
    // again and the check can succeed.
    driver.TypeInto(resistance, QString());
    QVERIFY(driver.Settle());
    QVERIFY(driver.Document().Check().current);
    QVERIFY(resistance->accessibleDescription().isEmpty());
    QVERIFY(!driver->Profile()->IsStale());
}

void NetworkWindowTest::aStudysBankTheNetworkLacksIsSaidWhereTheBanksAre()
{
    NetworkDriver driver;
    QVERIFY(Write(driver.PathOf(QStringLiteral("reg9.feeder.json")),
                  R"({"network": "ieee13.dss", "regulators": {"reg9": {"resistance": 3}}})"));
    // Open returns true here although the check fails: the file itself is sound JSON and names a
    // script that exists.
    QVERIFY(driver.Open(QStringLiteral("reg9.feeder.json")));
    const NetworkCheckState &check = driver.Document().Check();
    // No check of this study has ever succeeded, so there are no earlier results either, unlike
    // after a refused edit.
    QVERIFY(!check.current && !check.good);
    QVERIFY(check.failure);
    const QString message = QString::fromStdString(check.failure->message);
    QVERIFY2(message.startsWith(
                 QStringLiteral("regulators.reg9: the network has no regulator bank named \"reg9\"")),
             qPrintable(message));
    driver->Pages()->setCurrentWidget(driver->Regulators());
    bool said = false;
    // The label is found by its text among all of the page's labels, and it counts just when it
    // would be shown, so a hidden label that happens to hold the message is not enough.
    for (const QLabel *label : driver->Regulators()->findChildren<QLabel *>())
        said = said || (label->isVisibleTo(driver->Regulators()) && label->text() == message);
    QVERIFY(said);
    QVERIFY(driver->CheckStatus()->text().contains(message));
    QVERIFY(!driver->Action(QStringLiteral("exportProfileSvg"))->isEnabled());
    // Saved again as it was: nothing of it lost.
    QVERIFY(driver->Save());
    // The expected bytes are written from the draft itself, so this alone would not notice a bank
    // dropped from both. The line after it makes sure that the draft still has reg9.
    QCOMPARE(Bytes(driver.PathOf(QStringLiteral("reg9.feeder.json"))),
             QByteArray::fromStdString(feeder::StudyDraftJson(driver.Document().Draft())));
    QVERIFY(driver.Document().Draft().banks.at(0).name == "reg9");
}

// The window is built here and not by a driver, because the start file is an argument of its
// constructor. The answerer comes first, so it is there when the box opens.
void NetworkWindowTest::aStartFileThatCannotBeReadIsSaidOnceTheWindowIsUp()
{
    QTemporaryDir folder;
    BoxAnswerer boxes;
    const QString missing = folder.filePath(QStringLiteral("gone.dss"));
    NetworkWindow window(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat), missing);
    window.show();
    // The box comes through the event loop after show, so it is waited for and not expected at
    // once.
    QTRY_VERIFY(!boxes.Empty());
    QCOMPARE(boxes.TakeTexts(),
             QStringList{QStringLiteral("Open Network: Could not open %1: gone.dss: cannot open: "
                                        "No such file or directory.")
                             .arg(QDir::toNativeSeparators(missing))});
    // With nothing open there is nothing to save or export, and the actions have to say so by
    // being disabled.
    QVERIFY(!window.Document().IsOpen());
    QVERIFY(!window.Action(QStringLiteral("save"))->isEnabled());
    QVERIFY(!window.Action(QStringLiteral("exportReport"))->isEnabled());
}

void NetworkWindowTest::undoAndRedoGoAcrossEditsAndTheRecommendedSettings()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13-study.json")));
    // Two edits make two undo steps, which the count of 3 below relies on.
    driver.TypeInto(BankField(driver, feeder::BankOption::Resistance), QStringLiteral("3"));
    driver.TypeInto(BankField(driver, feeder::BankOption::Reactance), QStringLiteral("9"));
    QVERIFY(driver.Settle());
    const feeder::StudyDraft edited = driver.Document().Draft();

    NetworkResultsPage *results = driver->Results();
    driver->Pages()->setCurrentWidget(results);
    results->RecommendFor()->setCurrentIndex(results->RecommendFor()->findText(QStringLiteral("reg1")));
    QTest::mouseClick(results->RecommendButton(), Qt::LeftButton);
    // The search runs on after the click returns, so the button for using its result is looked at
    // once Recommending has gone back to false.
    QVERIFY(QTest::qWaitFor([results] { return !results->Recommending(); }, 120000));
    QVERIFY(results->UseButton()->isEnabled());
    // The recommendation writer's text, as vantrel-feeder --recommend=reg1 ends its report.
    const Run run = CommandLine(driver.Folder(),
                                {QStringLiteral("--recommend=reg1"), QStringLiteral("ieee13-study.json")});
    QCOMPARE(run.status, 0);
    const QString text = results->RecommendationText()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Bank reg1")));
    // The command line checked the saved study, without the R and X typed since; the search's answer is the
    // same.
    const qsizetype recommended = text.indexOf(QStringLiteral("Recommended"));
    // Cuts out the one line that begins with "Recommended". If the word starts at 200 and the next
    // line break is at 260, mid takes the 60 characters from 200 on. Just this line is compared,
    // because the rest may differ with the resistance and reactance typed since.
    QVERIFY(recommended > 0);
    QVERIFY(run.out.contains(
        text.mid(recommended, text.indexOf(QLatin1Char('\n'), recommended) - recommended).toUtf8()));

    QTest::mouseClick(results->UseButton(), Qt::LeftButton);
    QVERIFY(driver.Settle());
    // Resistance, reactance and the recommended settings: taking over a recommendation is a single
    // step, even though it may set several options.
    QCOMPARE(driver.Document().UndoStack()->count(), 3);
    const feeder::StudyDraft used = driver.Document().Draft();
    QVERIFY(!(used == edited));
    QVERIFY(!used.banks.at(0).setVoltage_V.Empty());

    QUndoStack *undo = driver.Document().UndoStack();
    // One undo takes back the whole recommendation and must give exactly the draft from before it.
    // The next two take back the typed values and end at the state the file was opened in, which
    // is the clean one.
    driver->Action(QStringLiteral("undo"))->trigger();
    QVERIFY(driver.Document().Draft() == edited);
    driver->Action(QStringLiteral("undo"))->trigger();
    driver->Action(QStringLiteral("undo"))->trigger();
    QCOMPARE(driver.Document().Draft().banks.at(0).resistance_V.text, std::string());
    QVERIFY(undo->isClean());
    QVERIFY(!driver->isWindowModified());
    for (int i = 0; i < 3; ++i) driver->Action(QStringLiteral("redo"))->trigger();
    QVERIFY(driver.Document().Draft() == used);
    QVERIFY(driver.Settle());
    QVERIFY(driver.Document().Check().current);
    // The good results carry the draft they were worked out from. Comparing it shows that they
    // belong to the state after the last redo and not to one passed on the way.
    QCOMPARE(driver.Document().Check().good->draft, used);
    // The field shows the study as it stands.
    QCOMPARE(BankField(driver, feeder::BankOption::Resistance)->text(),
             QString::fromStdString(used.banks.at(0).resistance_V.text));
}

// The IEEE 37-node feeder's bank measures phase pairs, each unit with its
// own settings; a study gives a bank's units one R, X and set voltage.
void NetworkWindowTest::aBankWhoseUnitsAreRecommendedApartIsLeftAndSaidSo()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee37.dss")));
    NetworkResultsPage *results = driver->Results();
    driver->Pages()->setCurrentWidget(results);
    QTest::mouseClick(results->RecommendButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([results] { return !results->Recommending(); }, 120000));
    const Run run =
        CommandLine(driver.Folder(), {QStringLiteral("--recommend"), QStringLiteral("ieee37.dss")});
    QCOMPARE(run.status, 0);
    // The window's text is the command line's from the banks' report on.
    const QByteArray text = results->RecommendationText()->toPlainText().toUtf8();
    QVERIFY(!text.isEmpty());
    // The program prints the check's report first and the recommendation last, so the window's
    // text has to be the tail of its output.
    QVERIFY2(run.out.endsWith(text), text.constData());
    QVERIFY(results->UseButton()->isEnabled());
    QTest::mouseClick(results->UseButton(), Qt::LeftButton);
    // The command line recommends creg1a R 21 V, X -6 V and creg1c R 6 V, X 3 V.
    QVERIFY(run.out.contains("    creg1a   21   -6    120       2\n    creg1c    6    3    120       2\n"));
    // The note is found by how it begins, since it is one of several labels on the page. The full
    // beginning is checked afterwards, so a failure prints the text that was found.
    QLabel *note = nullptr;
    for (QLabel *label : results->findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("Not put to use for")))
            note = label;
    QVERIFY(note && note->isVisibleTo(results));
    QVERIFY2(note->text().startsWith(QStringLiteral("Not put to use for reg1:")), qPrintable(note->text()));
    // A recommendation that cannot be expressed for the bank leaves no trace: no entry in the
    // draft, and no empty step for the user to undo.
    QVERIFY(driver.Document().Draft().banks.empty());
    QCOMPARE(driver.Document().UndoStack()->count(), 0);
}

void NetworkWindowTest::aStudySavedAndOpenedAgainIsTheSameAndTheScriptUntouched()
{
    NetworkDriver driver;
    // Read before anything is opened, so that any later write to the script, by saving or by a
    // refused save, shows as a difference.
    const QByteArray script = Bytes(driver.PathOf(QStringLiteral("ieee13.dss")));
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    driver.TypeInto(BankField(driver, feeder::BankOption::SetVoltage), QStringLiteral("121"));
    driver->Pages()->setCurrentWidget(driver->Study());
    driver.TypeInto(driver->Study()->LoadLevels(), QStringLiteral("0.4 1"));
    driver.TypeInto(driver->Study()->Limit(0), QStringLiteral("115"));
    // The second entry of the list is the one saved as "nodes", which is verified in the file
    // below.
    driver.ChooseItem(driver->Study()->Voltages(), driver->Study()->Voltages()->itemText(1));
    QVERIFY(driver.Settle());
    QVERIFY2(driver.Document().Check().current,
             driver.Document().Check().failure ? driver.Document().Check().failure->message.c_str() : "");
    QCOMPARE(driver.Document().Check().good->result.levels.size(), std::size_t(2));
    // Copied before saving, while the script's path is still written as seen from the first
    // folder. The expected draft further down is made from this copy.
    const feeder::StudyDraft draft = driver.Document().Draft();

    QVERIFY(QDir(driver.Folder()).mkpath(QStringLiteral("studies")));
    // Saved one folder below the script on purpose: the path to the script has to be rewritten as
    // seen from the study's folder, which makes ieee13.dss into ../ieee13.dss.
    const QString study = driver.PathOf(QStringLiteral("studies/peak.feeder.json"));
    QVERIFY(driver->SaveTo(study));
    QVERIFY(driver.Settle());
    QVERIFY(!driver.Document().IsModified());
    QCOMPARE(driver.Document().StudyName(), QStringLiteral("peak.feeder.json"));
    QCOMPARE(Bytes(driver.PathOf(QStringLiteral("ieee13.dss"))), script);
    const QByteArray saved = Bytes(study);
    QVERIFY2(saved.contains(R"("network": "../ieee13.dss")"), saved.constData());
    QVERIFY(saved.contains(R"("voltages": "nodes")"));
    QVERIFY(saved.contains(R"("load_levels": [0.4, 1])"));
    // One limit typed: the study gives both, the other at its default.
    QVERIFY(saved.contains(R"("limits": [115, 126])"));
    QCOMPARE(driver->Study()->Limit(1)->text(), QStringLiteral("126"));
    const QByteArray report = WindowReport(driver);

    // Saving onto the script itself is refused.
    QVERIFY(!driver->SaveTo(driver.PathOf(QStringLiteral("ieee13.dss"))));
    QCOMPARE(driver.Boxes().Take().size(), qsizetype(1));
    QCOMPARE(Bytes(driver.PathOf(QStringLiteral("ieee13.dss"))), script);

    // A second window with a folder and settings of its own, so nothing is carried over but the
    // saved file. It reads from the first driver's folder, so that driver has to stay alive. Open
    // takes names in the driver's own folder, hence OpenFile with the full path.
    NetworkDriver again;
    QVERIFY(again->OpenFile(study) && again.Settle());
    // The one thing that saving may change in the draft is the script's path, so it is replaced
    // and the rest has to be equal.
    feeder::StudyDraft expected = draft;
    expected.network = "../ieee13.dss";
    QVERIFY(again.Document().Draft() == expected);
    QCOMPARE(again.Document().ScriptPath(), driver.PathOf(QStringLiteral("ieee13.dss")));
    QCOMPARE(WindowReport(again), report);
    const Run run =
        CommandLine(driver.PathOf(QStringLiteral("studies")), {QStringLiteral("peak.feeder.json")});
    QCOMPARE(run.out, report);
    // Open Recent has it first.
    QMenu *recent = again->findChild<QMenu *>(QStringLiteral("openRecent"));
    QVERIFY(recent && !recent->actions().isEmpty());
    // The entry shows the file's name alone, with & marking the 1 as its shortcut key, and the
    // full path is given in the status tip.
    QCOMPARE(recent->actions().constFirst()->statusTip(), QDir::toNativeSeparators(study));
    QCOMPARE(recent->actions().constFirst()->text(), QStringLiteral("&1 peak.feeder.json"));
}

void NetworkWindowTest::aSaveThatFailsLosesNothingAndSaysWhy()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13-study.json")));
    const QByteArray study = Bytes(driver.PathOf(QStringLiteral("ieee13-study.json")));
    driver.TypeInto(BankField(driver, feeder::BankOption::Resistance), QStringLiteral("5"));
    // Ctrl+Z with the focus still in the field undoes the edit, and Ctrl+Shift+Z does it again.
    driver.Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!driver.Document().IsModified());
    driver.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(driver.Document().IsModified());
    QVERIFY(driver.Settle());
    {
        // Lives just for this block. The folder has to be writable again when the block ends,
        // because the second Save below is expected to succeed.
        const ReadOnlyFolder readOnly(driver.Folder());
        // A read-only mark does not bind on every system or for every user, the superuser for one.
        // The save would then go through and the test would prove nothing, so it is skipped.
        if (!readOnly.Holds())
            VANTREL_SKIP("the folder cannot be made read-only here");
        QVERIFY(!driver->Save());
    }
    const QList<SeenBox> boxes = driver.Boxes().Take();
    QCOMPARE(boxes.size(), qsizetype(1));
    QCOMPARE(boxes[0].text,
             QStringLiteral("Could not save %1: Permission denied. Nothing there was changed.")
                 .arg(QDir::toNativeSeparators(driver.PathOf(QStringLiteral("ieee13-study.json")))));
    QCOMPARE(Bytes(driver.PathOf(QStringLiteral("ieee13-study.json"))), study);
    // The failed save must not mark the study as saved, or the window could later be closed
    // without asking and the edit would be lost.
    QVERIFY(driver.Document().IsModified());
    QVERIFY(driver->Save());
    QVERIFY(Bytes(driver.PathOf(QStringLiteral("ieee13-study.json"))).contains(R"("resistance": 5)"));
}

// Uses no NetworkDriver, because the driver marks the stack clean before it takes its window down,
// and the question this test waits for would not come.
void NetworkWindowTest::aWindowClosedWithEditsSinceItsSaveAsksAndGoes()
{
    QTemporaryDir folder;
    for (const QString &name : {QStringLiteral("ieee13.dss"), QStringLiteral("ieee13-buscoords.csv")})
        QVERIFY(QFile::copy(Examples + QLatin1Char('/') + name, folder.filePath(name)));
    BoxAnswerer boxes;
    boxes.AnswerWithButton(QMessageBox::Discard);
    auto window = std::make_unique<NetworkWindow>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
    window->show();
    QVERIFY(window->OpenFile(folder.filePath(QStringLiteral("ieee13.dss"))));
    NetworkDocument &document = window->Document();
    // The edits go straight to the document by the bank's name, with no fields involved. The first
    // is saved and the second is not, so the file and the study differ when the window closes.
    document.EditBank("reg1", feeder::BankOption::Resistance, QStringLiteral("2"));
    QVERIFY(window->SaveTo(folder.filePath(QStringLiteral("s.feeder.json"))));
    document.EditBank("reg1", feeder::BankOption::Resistance, QStringLiteral("4"));
    window->close();
    QTRY_VERIFY(!boxes.Empty());
    const QList<SeenBox> seen = boxes.Take();
    QCOMPARE(seen.size(), qsizetype(1));
    QCOMPARE(seen[0].title, QStringLiteral("Unsaved Changes"));
    // The window is still used after close, so closing may hide it but must leave its deletion to
    // the pointer that owns it.
    QVERIFY(!window->isVisible());
    // The undo stack, cleared on its way out, leaves its clean state: nothing hears of it.
    window.reset();
    // Discard has to keep the file at the saved 2: the 4 typed after the save must be neither
    // written on closing nor on destruction.
    QVERIFY(Bytes(folder.filePath(QStringLiteral("s.feeder.json"))).contains(R"("resistance": 2)"));
}

// A picture is written by the program to a file named in its arguments, while the report goes to
// its standard output. An empty list of arguments tells the test which of the two to read.
void NetworkWindowTest::everyExportIsWhatTheCommandLineWrites_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>(
        "arguments");  // the command line's, writing "cli.out"; none: its standard output
    QTest::newRow("profile as SVG") << int(NetworkExport::ProfileSvg)
                                    << QStringList{QStringLiteral("--svg"), QStringLiteral("cli.out")};
    QTest::newRow("map as SVG") << int(NetworkExport::MapSvg)
                                << QStringList{QStringLiteral("--map"), QStringLiteral("cli.out")};
    QTest::newRow("report") << int(NetworkExport::Report) << QStringList{};
}

void NetworkWindowTest::everyExportIsWhatTheCommandLineWrites()
{
    QFETCH(int, kind);
    QFETCH(QStringList, arguments);
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    // An edit makes the study differ from its script, so an export that left out the study's
    // settings would not match.
    driver.TypeInto(BankField(driver, feeder::BankOption::Resistance), QStringLiteral("4"));
    QVERIFY(driver.Settle());
    QVERIFY(driver->SaveTo(driver.PathOf(QStringLiteral("study.feeder.json"))));
    QVERIFY(driver.Settle());
    // Export is called without a path below, so it asks for one and gets this answer.
    driver.Answer(driver.PathOf(QStringLiteral("window.out")));
    QVERIFY(driver->Export(NetworkExport(kind)));
    // For the profile this runs --svg cli.out study.feeder.json, and for the report just the
    // study's name.
    const Run run =
        CommandLine(driver.Folder(), arguments + QStringList{QStringLiteral("study.feeder.json")});
    QCOMPARE(run.status, 0);
    const QByteArray expected =
        arguments.isEmpty() ? run.out : Bytes(driver.PathOf(QStringLiteral("cli.out")));
    QCOMPARE(Bytes(driver.PathOf(QStringLiteral("window.out"))), expected);
}

void NetworkWindowTest::thePicturesAndThePdfAreTheCommandLinesPictures_data()
{
    QTest::addColumn<int>("kind");
    // The profile's page is 980 by 600 units and the map's 980 by 700, which at two pixels to the
    // unit makes the sizes in the rows.
    QTest::addColumn<QSize>("size");  // 2 pixels to the page unit
    QTest::addColumn<QString>("title");
    QTest::newRow("profile") << int(NetworkExport::ProfilePng) << QSize(1960, 1200)
                             << QStringLiteral("Voltage profile: study.feeder.json");
    QTest::newRow("map") << int(NetworkExport::MapPng) << QSize(1960, 1400)
                         << QStringLiteral("Map: study.feeder.json");
}

void NetworkWindowTest::thePicturesAndThePdfAreTheCommandLinesPictures()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13-study.json")));
    QVERIFY(driver->SaveTo(driver.PathOf(QStringLiteral("study.feeder.json"))));
    QVERIFY(driver.Settle());
    // The window's own picture is headed with the name it was saved under.
    QCOMPARE(QString::fromStdString(driver->Profile()->Drawing()->title),
             QStringLiteral("Voltage profile: study.feeder.json"));
    // Given a path, Export needs no dialog, so no answer is set up in this test.
    QVERIFY(driver->Export(NetworkExport(kind), driver.PathOf(QStringLiteral("picture.png"))));
    const QImage image(driver.PathOf(QStringLiteral("picture.png")));
    QCOMPARE(image.size(), size);
    // PNG stores its resolution in dots per metre: 192 dots per 0.0254 m is 7559.06, stored as
    // 7559.
    QCOMPARE(image.dotsPerMeterX(), 7559);  // 192 dpi
    QCOMPARE(image.text(QStringLiteral("Title")), title);

    // Looked for after the picture has been verified, so a machine without the tool still runs
    // that half of the test.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        VANTREL_SKIP("pdftotext (poppler-utils) is not installed to read the PDF back");
    const QString pdf = driver.PathOf(QStringLiteral("report.pdf"));
    QVERIFY(driver->Export(NetworkExport::ReportPdf, pdf));
    QProcess reader;
    // The last argument, a dash, sends the text to standard output, where the test reads it.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    // Ligatures ("fi" drawn as one) as their letters.
    const QString text =
        QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // All white space goes, since a PDF keeps where words stand and not how they were spaced:
    // "Load level 1" becomes "Loadlevel1" on both sides. What is left still has to agree in every
    // character and in order.
    const auto squeezed = [](QString words) {
        return words.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    // The pictures' titles, then the whole report as the command line writes it, every word of it.
    QVERIFY(text.contains(QStringLiteral("Voltage profile: study.feeder.json")));
    QVERIFY(text.contains(QStringLiteral("Map: study.feeder.json")));
    const Run run = CommandLine(driver.Folder(), {QStringLiteral("study.feeder.json")});
    QCOMPARE(run.status, 0);
    QVERIFY2(squeezed(text).contains(squeezed(QString::fromUtf8(run.out))), qPrintable(text.right(2000)));
}

void NetworkWindowTest::printingPrintsThePdfsPages()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        VANTREL_SKIP("pdfinfo (poppler-utils) is not installed to read the print back");
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13-study.json")));
    NetworkPrinter printer;
    const QString printed = driver.PathOf(QStringLiteral("printed.pdf"));
    // The printer writes to a PDF file, so the test needs no real printer and can count the pages
    // afterwards.
    printer.Printer()->setOutputFormat(QPrinter::PdfFormat);
    printer.Printer()->setOutputFileName(printed);
    printer.PrintNow("ieee13-study.json", *driver.Document().Check().good);
    QCOMPARE(printer.Printer()->docName(), QStringLiteral("ieee13-study.json"));
    QProcess pages;
    pages.start(QStringLiteral("pdfinfo"), {printed});
    QVERIFY(pages.waitForFinished(30000));
    const QString out = QString::fromUtf8(pages.readAllStandardOutput());
    // The profile, the map and the report's page, as the PDF export has them.
    QVERIFY2(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")).match(out).hasMatch(), qPrintable(out));
}

void NetworkWindowTest::aLoadCentrePickedOnTheMapIsTheBanksAndChecks()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    // "Pick on map", then a click on 675 where the map draws it.
    QTest::mouseClick(driver->Regulators()->PickButton(), Qt::LeftButton);
    NetworkMapView *map = driver->MapPane()->Map();
    QVERIFY(map->IsPicking());
    // Starting to pick brings the map into view through the event loop. The click has to wait for
    // that, since a bus has its final place just when the map has been laid out.
    QTRY_VERIFY(map->isVisible());
    // Empty for a bus that the map has no place for, so it is tested before use. The point is in
    // the map widget's own coordinates, which is what mouseClick expects.
    const std::optional<QPointF> at675 = map->BusPoint(QStringLiteral("675"));
    QVERIFY(at675);
    QTest::mouseClick(map, Qt::LeftButton, {}, at675->toPoint());
    // One click ends the picking, so a later click on the map chooses a bus and does not change
    // the bank again.
    QVERIFY(!map->IsPicking());
    QVERIFY(driver.Settle());
    QCOMPARE(driver.Document().UndoStack()->count(), 1);
    QCOMPARE(driver->Regulators()->LoadCentreBox()->currentText(), QStringLiteral("675"));
    QVERIFY(driver.Document().Check().current);
    QVERIFY(driver->SaveTo(driver.PathOf(QStringLiteral("picked.feeder.json"))));
    QVERIFY(driver.Settle());
    QVERIFY(Bytes(driver.PathOf(QStringLiteral("picked.feeder.json"))).contains(R"("load_centre": "675")"));
    const Run run = CommandLine(driver.Folder(), {QStringLiteral("picked.feeder.json")});
    QCOMPARE(WindowReport(driver), run.out);
    // The load centre's settings are in the bank's row.
    const QModelIndex centre =
        driver->Regulators()->Table()->model()->index(0, NetworkBanksModel::CentreResistance);
    QVERIFY(!centre.data().toString().isEmpty());
}

void NetworkWindowTest::aRowOfTheVoltagesNamesItsBusAndTheTableSorts()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    driver->Pages()->setCurrentWidget(driver->Results());
    QTableView *table = driver->Results()->Extremes();
    QAbstractItemModel *model = table->model();
    QVERIFY(model->rowCount() >= 6);  // the lowest and highest of both zones at each of three levels
    // The cells are read back as numbers: sorted as text, 99.9 would come after 120. Neighbours
    // may be equal, hence the comparison with <=.
    table->sortByColumn(5, Qt::AscendingOrder);
    for (int row = 1; row < model->rowCount(); ++row)
        QVERIFY(model->index(row - 1, 5).data().toString().toDouble() <=
                model->index(row, 5).data().toString().toDouble());
    table->setFocus();
    // After the ascending sort the last row holds the highest voltage. Choosing it must make its
    // bus, column 2, the window's selected one.
    table->selectRow(model->rowCount() - 1);
    QCOMPARE(driver->SelectedBus(), model->index(model->rowCount() - 1, 2).data().toString());
    // The highest of all at the heaviest level is the one the verdict names (675 at load level 1).
    QVERIFY(driver->Results()->Verdict()->text().contains(QStringLiteral("at ") + driver->SelectedBus()));
}

void NetworkWindowTest::aCheckInFlightWhenTheStudyChangesIsNeverShownAsCurrent()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee123.dss")));
    NetworkDocument &document = driver.Document();
    int currents = 0;
    bool staleShown = false;
    // Looks at each announced change of the check. A check that is not current is passed over; a
    // current one is counted, and its results must come from the draft the document holds at that
    // very moment.
    QObject::connect(&document, &NetworkDocument::CheckChanged, &driver.Window(), [&] {
        if (!document.Check().current)
            return;
        ++currents;
        staleShown = staleShown || !(document.Check().good->draft == document.Draft());
    });
    // Copied, since the edits below start checks that may replace the basis the name is read from.
    const std::string bank = document.Basis()->banks.front().bank.name;
    // The first edit's check starts at once; the second comes while it runs.
    document.EditBank(bank, feeder::BankOption::Resistance, QStringLiteral("2"));
    QVERIFY(document.Check().pending);
    document.EditBank(bank, feeder::BankOption::Resistance, QStringLiteral("5"));
    QVERIFY(driver.Settle());
    // Two edits but one current result: what the first edit's check found was overtaken before it
    // ended and must not be announced as current.
    QCOMPARE(currents, 1);
    QVERIFY(!staleShown);
    QCOMPARE(document.Check().good->draft.banks.at(0).resistance_V.text, std::string("5"));
    // Undo while a check runs likewise.
    document.UndoStack()->undo();
    // Two undos in a row leave no time for the first one's check to finish. They end at the
    // script's own settings, so the draft has no bank left, and just one more current result is
    // counted.
    document.UndoStack()->undo();
    QVERIFY(driver.Settle());
    QCOMPARE(currents, 2);
    QVERIFY(!staleShown);
    QVERIFY(document.Check().good->draft.banks.empty());
}

void NetworkWindowTest::theFeederWindowOpensANetworkInANetworkWindow()
{
    QTemporaryDir folder;
    BoxAnswerer boxes;
    FeederWindow feeder(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    feeder.show();
    QVERIFY(feeder.OpenFile(Examples + QStringLiteral("/ieee13.dss")));
    NetworkWindow *network = nullptr;
    // The feeder window gives out no pointer to the window it opens, so it is looked for among the
    // application's top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<NetworkWindow *>(widget))
            network = window;
    QVERIFY(network);
    QVERIFY(network->isVisible());
    // The window gives its path in clean form, so the expected one is cleaned too, in case the
    // source folder's path has a ".." in it.
    QCOMPARE(network->Document().ScriptPath(), QDir::cleanPath(Examples + QStringLiteral("/ieee13.dss")));
    QVERIFY(QTest::qWaitFor([network] { return !network->Document().Check().pending; }, 60000));
    QVERIFY(network->Document().Check().current);
    network->close();
    // This window deletes itself some time after closing. The pointer is just compared with those
    // in the list and not followed, as it may already be dangling.
    QTRY_VERIFY(!QApplication::topLevelWidgets().contains(network));
    QVERIFY(boxes.Empty());

    // A study file naming a script opens there too, as the study, and the feeder stays as it was.
    const feeder::FeederDraft feederBefore = feeder.Document().Draft();
    QVERIFY(feeder.OpenFile(Examples + QStringLiteral("/ieee13-study.json")));
    // The old pointer refers to a deleted window. It has to be cleared, or a second window that
    // failed to open would pass the next check unnoticed.
    network = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<NetworkWindow *>(widget); window && window->isVisible())
            network = window;
    QVERIFY(network);
    QCOMPARE(network->Document().StudyPath(), QDir::cleanPath(Examples + QStringLiteral("/ieee13-study.json")));
    QVERIFY(feeder.Document().Draft() == feederBefore);
    QVERIFY(QTest::qWaitFor([network] { return !network->Document().Check().pending; }, 60000));
    network->close();
    QTRY_VERIFY(!QApplication::topLevelWidgets().contains(network));
    QVERIFY(boxes.Empty());

    // A script that cannot be read is said so over the feeder, and no network window opens.
    QVERIFY(Write(folder.filePath(QStringLiteral("broken.dss")), "Clear\nNew Line.b bus1=a bus2=b\n"));
    QVERIFY(!feeder.OpenFile(folder.filePath(QStringLiteral("broken.dss"))));
    QTRY_VERIFY(!boxes.Empty());
    const QList<SeenBox> seen = boxes.Take();
    QCOMPARE(seen.size(), qsizetype(1));
    // The faulty line is the second of the script, and the box has to give that place.
    QVERIFY2(seen[0].text.contains(QStringLiteral("broken.dss:2:")), qPrintable(seen[0].text));
    for (QWidget *widget : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<NetworkWindow *>(widget));
}

void NetworkWindowTest::theProfileNamesTheNodeUnderThePointerAndMarksTheChosenBus()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    // The profile sits in some tab widget of the window. indexOf gives -1 for those that do not
    // hold it, so the right one is found without knowing the layout.
    for (QTabWidget *tabs : driver->findChildren<QTabWidget *>())
        if (tabs->indexOf(driver->Profile()) >= 0)
            tabs->setCurrentWidget(driver->Profile());
    NetworkPictureView *profile = driver->Profile();
    QTRY_VERIFY(profile->isVisible());
    const feeder::NetworkResult &result = driver.Document().Check().good->result;
    // Laid out again from the same results, so the test has the plot's edges and the ranges of its
    // axes and can work out for itself where a node is drawn.
    const feeder::NetworkProfilePicture picture = feeder::LayOutNetworkProfilePicture("ieee13.dss", result);
    // Node 675.2 at the heaviest level, where the profile draws it.
    std::size_t node = 0;
    // Stops at the first match or runs to the end of the list, and the check after the loop tells
    // the two apart before the index is used.
    while (node < result.nodes.size() &&
           !(result.buses[result.nodes[node].bus].name == "675" && result.nodes[node].node == 2))
        ++node;
    QVERIFY(node < result.nodes.size());
    const std::size_t heaviest = picture.levels.front();
    const double v = result.levels[heaviest].nodeV120[node];
    const double d = result.buses[result.nodes[node].bus].distance_mi;
    const feeder::PageRect &plot = picture.drawing.plot;
    // Both axes are linear, and the page's y grows downwards, so volts are taken off the bottom
    // edge. With a plot from 100 to 900 across and a length of 2 mi, a node at 0.5 mi lies at 300.
    // From 450 at the bottom to 50 at the top for 110 to 130 V, 120 V lies at 250.
    const QPointF page(plot.left + (plot.right - plot.left) * d / picture.length_mi,
                       plot.bottom - (plot.bottom - plot.top) * (v - picture.voltsLow) /
                                         (picture.voltsHigh - picture.voltsLow));
    QTest::mouseMove(profile, profile->WidgetPoint(page).toPoint());
    // The pointer is rounded to whole pixels, so the readout has to take the node's own values and
    // not those under the pointer. The distance has three decimals and the voltage two.
    QCOMPARE(profile->Readout(), QStringLiteral("675.2 at %1 mi: %2 V at load level 1")
                                     .arg(QString::fromStdString(feeder::FixedText(d, 3)),
                                          QString::fromStdString(feeder::FixedText(v, 2))));
    QVERIFY(profile->accessibleDescription().startsWith(profile->Readout()));
    // Off every node: the distance and the volts under the pointer.
    QTest::mouseMove(profile, profile->WidgetPoint(QPointF(plot.left + 2, plot.top + 2)).toPoint());
    // The corner of the plot has no node near it, so the readout has the form of a distance, a
    // comma and volts, with no node's name.
    QVERIFY2(profile->Readout().endsWith(QStringLiteral(" V")) &&
                 profile->Readout().contains(QStringLiteral(" mi, ")),
             qPrintable(profile->Readout()));
    // The keyboard reads node by node: End the farthest from the source.
    double farthest = 0;
    // Taken over the nodes and not the buses, because the keys go from node to node.
    for (const feeder::ResultNode &each : result.nodes)
        farthest = std::max(farthest, result.buses[each.bus].distance_mi);
    profile->setFocus();
    QTest::keyClick(profile, Qt::Key_End);
    QVERIFY2(profile->Readout().contains(
                 QStringLiteral(" at %1 mi: ").arg(QString::fromStdString(feeder::FixedText(farthest, 3)))),
             qPrintable(profile->Readout()));
    QTest::keyClick(profile, Qt::Key_Home);
    QVERIFY2(profile->Readout().contains(QStringLiteral(" at 0.000 mi: ")), qPrintable(profile->Readout()));
    QTest::keyClick(profile, Qt::Key_Escape);
    // A row of the voltages chosen marks its bus on the profile.
    QTableView *table = driver->Results()->Extremes();
    driver->Pages()->setCurrentWidget(driver->Results());
    table->selectRow(0);
    QCOMPARE(profile->MarkedBus(), table->model()->index(0, 2).data().toString());
    // A bus chosen on the map: its first row of the voltages chosen too.
    const QString last = table->model()->index(table->model()->rowCount() - 1, 2).data().toString();
    // Chosen from the program this time, to show that the profile, the table and the map all
    // follow the window's one selected bus, whichever way it was set.
    driver->SelectBus(last);
    QCOMPARE(profile->MarkedBus(), last);
    QVERIFY(table->currentIndex().isValid());
    QCOMPARE(table->model()->index(table->currentIndex().row(), 2).data().toString(), last);
    QCOMPARE(driver->SelectedBus(), last);
    NetworkMapView *map = driver->MapPane()->Map();
    QCOMPARE(map->SelectedBus(), last);
    // A click on the map chooses its bus everywhere else.
    driver->MapPane()->show();
    QTRY_VERIFY(map->isVisible());
    const QString first = table->model()->index(0, 2).data().toString();
    // The next click proves something just when the two buses differ; otherwise the old selection
    // would already fit.
    QVERIFY(first != last);
    const std::optional<QPointF> atFirst = map->BusPoint(first);
    QVERIFY(atFirst);
    QTest::mouseClick(map, Qt::LeftButton, {}, atFirst->toPoint());
    QCOMPARE(driver->SelectedBus(), first);
    QCOMPARE(profile->MarkedBus(), first);
    QCOMPARE(table->model()->index(table->currentIndex().row(), 2).data().toString(), first);
    // A bus the table does not list leaves no row of another bus chosen.
    const std::optional<QPointF> at680 = map->BusPoint(QStringLiteral("680"));
    QVERIFY(at680);
    QTest::mouseClick(map, Qt::LeftButton, {}, at680->toPoint());
    QCOMPARE(driver->SelectedBus(), QStringLiteral("680"));
    // Bus 680 has no row in this table, so the earlier row must be let go. Were it left, the table
    // would name one bus and the map another.
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());
    // The map starts at the heaviest level and takes the one chosen.
    QComboBox *levels = driver->MapPane()->LevelBox();
    QCOMPARE(levels->count(), int(result.levels.size()));
    QCOMPARE(map->Level(), int(feeder::HeaviestLevel(result)));
    levels->setCurrentIndex(0);
    // Setting a combo box's index in code does not emit activated, which Qt keeps for a user's
    // choice, so the signal is sent by hand.
    Q_EMIT levels->activated(0);
    QCOMPARE(map->Level(), 0);
}

// `vantrel --feeder STUDY` as the program runs it: the network window with the study, until it is closed.
void NetworkWindowTest::theProgramOpensAStudyInTheNetworkWindow()
{
    QTemporaryDir settings;
    // Sends the settings that the program makes for itself to a temporary folder, away from the
    // user's own. This holds for the whole process and lasts beyond this test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QString title;
    // Fires once the program's event loop runs, with its window already up by then. The title is
    // read before closing, and closing the window lets the program end.
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *network = qobject_cast<NetworkWindow *>(window); network && network->isVisible()) {
                title = network->windowTitle();
                network->close();
            }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Turns a hang into a failure: if the window does not close within 20 seconds, the loop ends
    // with 99, and the comparison with 0 below fails.
    connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(20000);
    QCOMPARE(FeederProgram(FeederRequest{Examples + QStringLiteral("/ieee13-study.json")}), 0);
    // A single-shot timer stays active until it fires, so this shows that the program ended by
    // itself and not by the watchdog.
    QVERIFY(watchdog.isActive());
    // The [*] is where Qt puts the mark of a modified window. windowTitle returns the text as it
    // was set, with the marker still in it.
    QCOMPARE(title, QStringLiteral("ieee13-study.json[*] - Vantrel Network Check"));
}

void NetworkWindowTest::everyFieldIsNamedAsItsLabelAndTabLeavesTheTables()
{
    NetworkDriver driver;
    QVERIFY(driver.Open(QStringLiteral("ieee13.dss")));
    int named = 0;
    for (const QLabel *label : driver->findChildren<QLabel *>()) {
        // A label without a buddy names no field, such as a note or a verdict, so it is left out.
        if (!label->buddy())
            continue;
        // The & in a label just marks its shortcut key and is not spoken, so the field's
        // accessible name has to be the label without it.
        QCOMPARE(label->buddy()->accessibleName(), QString(label->text()).remove(QLatin1Char('&')));
        ++named;
    }
    // Guards against a loop that found no labelled field and so compared nothing.
    QVERIFY(named >= 9);
    // From the table, Tab goes on to the bank's fields and does not stay in the table's cells.
    driver->Pages()->setCurrentWidget(driver->Regulators());
    driver->Regulators()->Table()->setFocus();
    // Each Tab goes to the widget that the one before left in focus, so the four steps check one
    // chain: table, bank, load centre, pick button, resistance. A step that goes wrong makes the
    // following ones start from the wrong place.
    driver.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(driver->Regulators()->BankBox()));
    driver.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(driver->Regulators()->LoadCentreBox()));
    driver.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(driver->Regulators()->PickButton()));
    driver.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(driver->Regulators()->Field(int(feeder::BankOption::Resistance))));
    // The profile reads from the keyboard.
    driver->Profile()->setFocus();
    QTest::keyClick(driver->Profile(), Qt::Key_End);
    QVERIFY(driver->Profile()->Readout().contains(QStringLiteral(" mi: ")));
    QVERIFY(driver->Profile()->accessibleDescription().startsWith(driver->Profile()->Readout()));
    // Escape leaves the reading by keyboard, and the readout has to go with it.
    QTest::keyClick(driver->Profile(), Qt::Key_Escape);
    QVERIFY(driver->Profile()->Readout().isEmpty());
}

// The include of the .moc file has to follow, because a class with Q_OBJECT is declared in this
// source and not in a header, and its generated meta-object code must see the class.
VANTREL_QTEST_MAIN(NetworkWindowTest)
#include "network_window_test.moc"
