#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>

#include "draft_check.h"
#include "draft_place.h"
#include "feeder_document.h"
#include "feeder_program.h"
#include "feeder_program_run.h"
#include "feeder_window_driver.h"
#include "network_file.h"
#include "profile_view.h"
#include "read_only_folder.h"
#include "recent_files.h"
#include "results_panel.h"
#include "sections_model.h"
#include "sections_panel.h"
#include "shown_results.h"
#include "skip_reporting.h"
#include "starter_feeder.h"

using namespace vantrel;
using namespace Qt::Literals::StringLiterals;
using feeder_window::ExportKind;

namespace {

const QString SourceRoot = QStringLiteral(VANTREL_SOURCE_DIR);

// Every example, model and golden feeder of the repository, relative to it.
QStringList FeederFiles()
{
    QStringList files;
    for (const QString &folder : {QStringLiteral("docs/examples"), QStringLiteral("tests/cli/feeder_model")})
        for (const QString &name :
             QDir(SourceRoot + QLatin1Char('/') + folder).entryList({QStringLiteral("*.json")}, QDir::Files))
            files << folder + QLatin1Char('/') + name;
    QDirIterator golden(SourceRoot + QStringLiteral("/tests/cli/feeder_golden"), {QStringLiteral("*.json")},
                        QDir::Files, QDirIterator::Subdirectories);
    while (golden.hasNext()) files << QDir(SourceRoot).relativeFilePath(golden.next());
    // A network's study file opens in the network window (its own tests).
    files.removeIf([](const QString &file) {
        return feeder_window::IsNetworkFile(SourceRoot + QLatin1Char('/') + file);
    });
    files.sort();
    return files;
}

using Run = vantrel::testing::FeederRun;

// vantrel-feeder, run in `folder` on the arguments, as a user would.
Run FeederProgram(const QString &folder, const QStringList &arguments)
{
    return vantrel::testing::RunFeederProgram(folder, arguments, 30000);
}

// The places the repository's feeders' faults name, as the window's form and
// tables label them: the command line's message is the path, then the
// sentence; the window's the label, then the same sentence.
QString InWindowWords(const std::string &message)
{
    static const std::map<std::string, QString> labels = {
        {"colour", QStringLiteral("Field \"colour\"")},
        {"controls", QStringLiteral("Field \"controls\"")},
        {"network", QStringLiteral("Field \"network\"")},
        {"load_centre", QStringLiteral("Load centre")},
        {"load_levels[1]", QStringLiteral("Load level 2")},
        {"power_factor", QStringLiteral("Power factor")},
        {"regulator.bandwidth", QStringLiteral("Bandwidth")},
        {"regulator.compensator.resistance", QStringLiteral("Compensator R")},
        {"regulator.ct_primary", QStringLiteral("CT primary")},
        {"sections", QStringLiteral("Sections")},
        {"sections[0].length", QStringLiteral("Row 1, Length (mi)")},
        {"sections[0].load_kva", QStringLiteral("Row 1, Load (kVA)")},
        {"sections[0].size", QStringLiteral("Row 1, Size")},
        {"sections[1].length", QStringLiteral("Row 2, Length (mi)")},
        {"sections[1].x_per_mile", QStringLiteral("Row 2, x (ohm/mi)")},
    };
    const std::size_t colon = message.find(": ");
    const auto label = labels.find(message.substr(0, colon));
    if (colon == std::string::npos || label == labels.end())
        return QStringLiteral("(no words for the place of \"%1\")").arg(QString::fromStdString(message));
    return label->second + QStringLiteral(": ") + QString::fromStdString(message.substr(colon + 2));
}

bool Copy(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

class FeederFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void openThenSaveKeepsWhatVantrelFeederMakesOfIt_data();
    void openThenSaveKeepsWhatVantrelFeederMakesOfIt();
    void everyExportIsWhatTheCommandLineWrites_data();
    void everyExportIsWhatTheCommandLineWrites();
    void aFileThatChecksNotOpensWithItsFaultMarked();
    void aFailedSaveLosesNothing();
    void whatIsTypedButNotLeftIsSaved();
    void aLoadModelIsShownAndSavedAsTheFileGaveIt();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void saveAsSuggestsAFeederFile();
    void recentFilesAreKeptInTheWindowsSettings();
    void recentFilesAreNamedByTheirFoldersWhereTheirNamesMatch_data();
    void recentFilesAreNamedByTheirFoldersWhereTheirNamesMatch();
    void aStartFileThatCannotBeOpenedIsSaidOnceTheWindowIsUp();
    void theProgramOpensItsFile();

private:
    std::unique_ptr<FeederWindowDriver> m_driver;
};

void FeederFilesTest::init()
{
    m_driver = std::make_unique<FeederWindowDriver>();
}

void FeederFilesTest::cleanup()
{
    if (m_driver)
        VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(*m_driver);
    m_driver.reset();
}

void FeederFilesTest::openThenSaveKeepsWhatVantrelFeederMakesOfIt_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : FeederFiles()) QTest::newRow(qPrintable(file)) << file;
}

// A file the window can hold opens, and saved again it is checked by
// vantrel-feeder as the original was, and the window shows that report; a
// file it cannot hold is refused with the engine's message, the window's
// feeder left as it was.
void FeederFilesTest::openThenSaveKeepsWhatVantrelFeederMakesOfIt()
{
    FeederWindowDriver &driver = *m_driver;
    QFETCH(QString, file);
    const QString source = SourceRoot + QLatin1Char('/') + file;
    const QString name = QFileInfo(file).fileName();
    const std::string original = FileBytes(source).toStdString();
    const EngineView before = Engine(original, name.toStdString());
    const feeder::FeederDraft starter = driver->Document().Draft();

    const bool opened = driver->OpenFile(source);
    driver.Settle();
    if (!opened) {
        QString expected = QStringLiteral("Could not open %1: %2")
                               .arg(QDir::toNativeSeparators(source), QString::fromStdString(before.message));
        if (!expected.endsWith(QLatin1Char('.')))
            expected += QLatin1Char('.');
        QCOMPARE(driver.Boxes().TakeTexts(), QStringList{QStringLiteral("Open Feeder: ") + expected});
        QVERIFY(!before.message.empty());
        QVERIFY(driver->Document().Draft() == starter);
        QCOMPARE(driver->Document().FileName(), QStringLiteral("Untitled"));
        return;
    }
    QCOMPARE(driver->windowTitle(), name + QStringLiteral("[*] - Vantrel Feeder Check"));
    const QString saved = driver.PathOf(name);
    QVERIFY(driver->SaveTo(saved));
    QVERIFY(!driver->isWindowModified());

    const Run run = FeederProgram(QFileInfo(saved).path(), {name});
    const feeder_window::DraftCheck &check = driver->Document().Check();
    if (before.message.empty()) {
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromUtf8(run.out), QString::fromStdString(before.report));
        QVERIFY(check.current);
        const ShownResults shown = FromWindow(driver.Window());
        const ShownResults reported = FromReport(run.out.toStdString());
        QVERIFY2(shown == reported,
                 qPrintable(Describe(shown) + QStringLiteral("\n   reported ") + Describe(reported)));
    } else {
        QCOMPARE(run.status, 1);
        QCOMPARE(
            QString::fromUtf8(run.err),
            QStringLiteral("vantrel-feeder: %1: %2\n").arg(name, QString::fromStdString(before.message)));
        QVERIFY(!check.current);
        QCOMPARE(check.message, before.message);
        QCOMPARE(driver->CheckStatus()->text(),
                 QStringLiteral("Cannot check the feeder: ") + InWindowWords(before.message));
    }
}

void FeederFilesTest::everyExportIsWhatTheCommandLineWrites_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file :
         QDir(SourceRoot + QStringLiteral("/docs/examples")).entryList({QStringLiteral("*.json")}))
        QTest::newRow(qPrintable(file)) << file;
}

void FeederFilesTest::everyExportIsWhatTheCommandLineWrites()
{
    FeederWindowDriver &driver = *m_driver;
    QFETCH(QString, file);
    const QString feederFile = driver.PathOf(file);
    QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/") + file, feederFile));
    QVERIFY(driver->OpenFile(feederFile));

    QVERIFY(driver->Export(ExportKind::ProfileSvg, driver.PathOf(QStringLiteral("window.svg"))));
    QVERIFY(driver->Export(ExportKind::DssScript, driver.PathOf(QStringLiteral("window.dss"))));
    QVERIFY(driver->Export(ExportKind::Report, driver.PathOf(QStringLiteral("window.txt"))));
    QVERIFY(driver->Export(ExportKind::ProfilePng, driver.PathOf(QStringLiteral("window.png"))));
    QVERIFY(driver->Export(ExportKind::ReportPdf, driver.PathOf(QStringLiteral("window.pdf"))));

    const Run run = FeederProgram(QFileInfo(feederFile).path(),
                                  {QStringLiteral("--svg"), QStringLiteral("cli.svg"),
                                   QStringLiteral("--dss"), QStringLiteral("cli.dss"), file});
    QCOMPARE(run.status, 0);
    QCOMPARE(FileBytes(driver.PathOf(QStringLiteral("window.txt"))), run.out);
    QCOMPARE(FileBytes(driver.PathOf(QStringLiteral("window.svg"))),
             FileBytes(driver.PathOf(QStringLiteral("cli.svg"))));
    QCOMPARE(FileBytes(driver.PathOf(QStringLiteral("window.dss"))),
             FileBytes(driver.PathOf(QStringLiteral("cli.dss"))));
    // The command line draws no PNG or PDF: the picture and the pages are
    // the profile's and the report's (held to the writers by their own tests).
    const QImage png(driver.PathOf(QStringLiteral("window.png")));
    QCOMPARE(png.size(), QSize(1960, 1200));
    QVERIFY(FileBytes(driver.PathOf(QStringLiteral("window.pdf"))).startsWith("%PDF-"));
}

void FeederFilesTest::aFileThatChecksNotOpensWithItsFaultMarked()
{
    FeederWindowDriver &driver = *m_driver;
    const QString file = SourceRoot + QStringLiteral("/tests/cli/feeder_golden/negative_load/input.json");
    const std::string message = Engine(FileBytes(file).toStdString()).message;
    QVERIFY(driver->OpenFile(file));
    QCOMPARE(driver->Document().Check().message, message);
    const feeder_window::DraftCheck &check = driver->Document().Check();
    QVERIFY(!check.current && !check.good);
    QCOMPARE(driver->Results()->State()->text(), QStringLiteral("No results: ") + InWindowWords(message));
    QVERIFY(!driver->Profile()->HasProfile());
    const QModelIndex load =
        driver->Sections()->Model()->index(int(check.place.row), int(feeder::SectionColumn::LoadKva));
    QCOMPARE(check.place.kind, feeder::DraftPlaceKind::SectionCell);
    QVERIFY(load.data(feeder_window::SectionsModel::FaultRole).toBool());
}

void FeederFilesTest::aFailedSaveLosesNothing()
{
    FeederWindowDriver &driver = *m_driver;
    const QString folder = driver.PathOf(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/two-section-wye.json");
    QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json"), file));
    const QByteArray old = FileBytes(file);
    QVERIFY(driver->OpenFile(file));
    driver.TypeInto(driver.Edit(QStringLiteral("CT primary (A)")), QStringLiteral("300"));
    const feeder::FeederDraft edited = driver->Document().Draft();
    {
        const ReadOnlyFolder locked(folder);
        if (!locked.Holds())
            VANTREL_SKIP("This user writes into a read-only folder, so a failed save cannot be shown here");
        driver.Trigger(QStringLiteral("save"));
    }
    QCOMPARE(driver.Boxes().TakeTexts(),
             QStringList{QStringLiteral(
                             "Save Feeder: Could not save %1: Permission denied. Nothing there was changed.")
                             .arg(QDir::toNativeSeparators(file))});
    QCOMPARE(FileBytes(file), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("two-section-wye.json")});
    QVERIFY(driver->Document().Draft() == edited);
    QVERIFY(driver->isWindowModified());
    QCOMPARE(driver->Document().FilePath(), QFileInfo(file).absoluteFilePath());
    // With the folder writable again the same save goes through.
    driver.Trigger(QStringLiteral("save"));
    QVERIFY(!driver->isWindowModified());
    QVERIFY(Engine(FileBytes(file).toStdString()).report.find("CT primary 300 A") != std::string::npos);
}

// Ctrl+S while the field or cell is still being typed into: Qt does not
// count its editing as finished, the window hands it over first.
void FeederFilesTest::whatIsTypedButNotLeftIsSaved()
{
    FeederWindowDriver &driver = *m_driver;
    const QString file = driver.PathOf(QStringLiteral("two-section-wye.json"));
    QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json"), file));
    QVERIFY(driver->OpenFile(file));
    QLineEdit *ct = driver.Edit(QStringLiteral("CT primary (A)"));
    driver.Click(ct);
    QTest::keyClick(ct, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ct, QStringLiteral("300"));
    driver.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!driver->isWindowModified());
    QVERIFY(Engine(FileBytes(file).toStdString()).report.find("CT primary 300 A") != std::string::npos);

    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(1, int(feeder::SectionColumn::LoadKva)));
    QTest::keyClick(table, Qt::Key_F2);
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cell);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("900"));
    driver.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!driver->isWindowModified());
    QVERIFY(Engine(FileBytes(file).toStdString()).report.find("900 kVA at the far end") != std::string::npos);
}

// Opened, the fields show the file's model and lumps; saved, vantrel-feeder
// reads the same model from the file (its golden report's Loads line); a
// linear feeder's file names no model unless one is chosen.
void FeederFilesTest::aLoadModelIsShownAndSavedAsTheFileGaveIt()
{
    FeederWindowDriver &driver = *m_driver;
    const QString zip = driver.PathOf(QStringLiteral("zip.json"));
    QVERIFY(Copy(SourceRoot + QStringLiteral("/tests/cli/feeder_golden/load_model_report/input.json"), zip));
    QVERIFY(driver->OpenFile(zip));
    driver.Settle();
    QCOMPARE(driver.Find<QComboBox>(QStringLiteral("Load model"))->currentText(), QStringLiteral("ZIP"));
    QCOMPARE(driver.Edit(QStringLiteral("Z"))->text(), QStringLiteral("0.25"));
    QCOMPARE(driver.Edit(QStringLiteral("I"))->text(), QStringLiteral("0.25"));
    QCOMPARE(driver.Edit(QStringLiteral("P"))->text(), QStringLiteral("0.5"));
    QCOMPARE(driver.Edit(QStringLiteral("Spread-load lumps"))->text(), QStringLiteral("8"));
    QVERIFY(driver->SaveTo(zip));
    const Run run = FeederProgram(QFileInfo(zip).path(), {QStringLiteral("zip.json")});
    QCOMPARE(run.status, 0);
    QVERIFY(
        run.out.contains("load model ZIP (0.25 constant impedance, 0.25 constant current, 0.5 constant "
                         "power), each spread load in 8 lumps"));
    // A share typed but not left is saved with it, as any field's.
    QLineEdit *z = driver.Edit(QStringLiteral("Z"));
    driver.Click(z);
    QTest::keyClick(z, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(z, QStringLiteral("0.5"));
    driver.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!driver->isWindowModified());
    QVERIFY(FileBytes(zip).contains(R"("load_model": {"zip": [0.5, 0.25, 0.5]})"));

    const QString linear = driver.PathOf(QStringLiteral("two-section-wye.json"));
    QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json"), linear));
    QVERIFY(driver->OpenFile(linear));
    driver.Settle();
    QCOMPARE(driver.Find<QComboBox>(QStringLiteral("Load model"))->currentText(), QStringLiteral("linear"));
    QVERIFY(driver->SaveTo(linear));
    QVERIFY(!FileBytes(linear).contains("load_model"));
    QVERIFY(!FileBytes(linear).contains("spread_lumps"));
    driver.ChooseItem(driver.Find<QComboBox>(QStringLiteral("Load model")), QStringLiteral("constant power"));
    QVERIFY(driver->SaveTo(linear));
    QVERIFY(FileBytes(linear).contains(R"("load_model": "constant-power")"));
    const Run chosen = FeederProgram(QFileInfo(linear).path(), {QStringLiteral("two-section-wye.json")});
    QCOMPARE(chosen.status, 0);
    QVERIFY(chosen.out.contains("load model constant power"));
}

void FeederFilesTest::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<QString>("how");  // close, new or open
    QTest::addColumn<int>("answer");
    QTest::newRow("close, save") << QStringLiteral("close") << int(QMessageBox::Save);
    QTest::newRow("close, discard") << QStringLiteral("close") << int(QMessageBox::Discard);
    QTest::newRow("close, cancel") << QStringLiteral("close") << int(QMessageBox::Cancel);
    QTest::newRow("new, cancel") << QStringLiteral("new") << int(QMessageBox::Cancel);
    QTest::newRow("new, discard") << QStringLiteral("new") << int(QMessageBox::Discard);
    QTest::newRow("open, save") << QStringLiteral("open") << int(QMessageBox::Save);
}

void FeederFilesTest::unsavedChangesAreAskedAbout()
{
    FeederWindowDriver &driver = *m_driver;
    QFETCH(QString, how);
    QFETCH(int, answer);
    const QString file = driver.PathOf(QStringLiteral("two-section-wye.json"));
    QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json"), file));
    const QByteArray old = FileBytes(file);
    QVERIFY(driver->OpenFile(file));
    driver.TypeInto(driver.Edit(QStringLiteral("CT primary (A)")), QStringLiteral("300"));
    QVERIFY(driver->isWindowModified());
    const feeder::FeederDraft edited = driver->Document().Draft();

    driver.Boxes().AnswerWithButton(answer);
    if (how == QLatin1String("close")) {
        driver.Trigger(QStringLiteral("close"));
    } else if (how == QLatin1String("new")) {
        driver.Trigger(QStringLiteral("new"));
    } else {
        const QString other = driver.PathOf(QStringLiteral("single-phase-lateral.json"));
        QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/single-phase-lateral.json"), other));
        driver->SetFileChooser({[other](auto...) { return other; }, {}});
        driver.Trigger(QStringLiteral("open"));
    }
    driver.Boxes().AnswerWithButton(QMessageBox::NoButton);
    const QList<SeenBox> boxes = driver.Boxes().Take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text,
             QStringLiteral("The feeder two-section-wye.json has changes that are not saved. Save them?"));
    QCOMPARE(boxes[0].buttons.size(), 3);

    const bool saved = answer == QMessageBox::Save;
    const bool goesOn = answer != QMessageBox::Cancel;
    QCOMPARE(FileBytes(file) != old, saved);
    if (saved)
        QVERIFY(Engine(FileBytes(file).toStdString()).report.find("CT primary 300 A") != std::string::npos);
    if (how == QLatin1String("close")) {
        QCOMPARE(driver->isVisible(), !goesOn);
    } else if (how == QLatin1String("new")) {
        QCOMPARE(driver->Document().Draft() == feeder_window::StarterFeeder(), goesOn);
    } else {
        QCOMPARE(driver->Document().FileName(), goesOn ? QStringLiteral("single-phase-lateral.json")
                                                       : QStringLiteral("two-section-wye.json"));
    }
    if (!goesOn) {
        QVERIFY(driver->Document().Draft() == edited);
        QVERIFY(driver->isWindowModified());
    }
}

void FeederFilesTest::saveAsSuggestsAFeederFile()
{
    FeederWindowDriver &driver = *m_driver;
    QString suggested;
    const QString target = driver.PathOf(QStringLiteral("main"));
    driver->SetFileChooser({{}, [&](QWidget *, const QString &, const QString &path, const QString &filters) {
                                suggested = path;
                                return filters.startsWith(QLatin1String("Feeder files (*.feeder.json)"))
                                           ? target
                                           : QString();
                            }});
    driver.Trigger(QStringLiteral("save"));
    QCOMPARE(suggested, QStringLiteral("Untitled.feeder.json"));
    QCOMPARE(driver->Document().FilePath(), target + QStringLiteral(".feeder.json"));
    QCOMPARE(driver->windowTitle(), QStringLiteral("main.feeder.json[*] - Vantrel Feeder Check"));
    const EngineView saved =
        Engine(FileBytes(target + QStringLiteral(".feeder.json")).toStdString(), "main.feeder.json");
    QVERIFY(saved.message.empty());
    QCOMPARE(FromWindow(driver.Window()), FromReport(saved.report));
}

void FeederFilesTest::recentFilesAreKeptInTheWindowsSettings()
{
    FeederWindowDriver &driver = *m_driver;
    const QString first = driver.PathOf(QStringLiteral("two-section-wye.json"));
    const QString second = driver.PathOf(QStringLiteral("copy.feeder.json"));
    QVERIFY(Copy(SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json"), first));
    QVERIFY(driver->OpenFile(first));
    QVERIFY(driver->SaveTo(second));
    QSettings settings(driver.SettingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("recentFiles")).toStringList(), (QStringList{second, first}));

    QMenu *recent = driver->Action(QStringLiteral("openRecent"))->menu();
    QVERIFY(recent && recent->isEnabled());
    QStringList items;
    for (QAction *item : recent->actions()) items << item->text();
    QCOMPARE(items,
             (QStringList{QStringLiteral("&1 copy.feeder.json"), QStringLiteral("&2 two-section-wye.json")}));
    recent->actions().at(1)->trigger();
    QCOMPARE(driver->Document().FilePath(), first);

    // The same name from another folder: both are named with their folders.
    const QString other = driver.PathOf(QStringLiteral("elsewhere/two-section-wye.json"));
    QVERIFY(QDir().mkpath(QFileInfo(other).path()));
    QVERIFY(driver->SaveTo(other));
    items.clear();
    for (QAction *item : recent->actions()) items << item->text();
    const QString folder = QDir::toNativeSeparators(QFileInfo(first).absolutePath());
    QCOMPARE(items,
             (QStringList{
                 QStringLiteral("&1 two-section-wye.json (%1)").arg(folder + QStringLiteral("/elsewhere")),
                 QStringLiteral("&2 two-section-wye.json (%1)").arg(folder),
                 QStringLiteral("&3 copy.feeder.json")}));
}

void FeederFilesTest::recentFilesAreNamedByTheirFoldersWhereTheirNamesMatch_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("names that differ")
        << QStringList{u"/a/x.json"_s, u"/b/y.json"_s} << QStringList{u"x.json"_s, u"y.json"_s};
    QTest::newRow("a name twice, in and out of home")
        << QStringList{u"/home/ann/a/x.json"_s, u"/srv/b/x.json"_s, u"/srv/b/y.json"_s}
        << QStringList{u"x.json (~/a)"_s, u"x.json (/srv/b)"_s, u"y.json"_s};
    QTest::newRow("in home itself") << QStringList{u"/home/ann/x.json"_s, u"/home/annex/x.json"_s}
                                    << QStringList{u"x.json (~)"_s, u"x.json (/home/annex)"_s};
    QTest::newRow("the same folder name in two places")
        << QStringList{u"/a/jobs/x.json"_s, u"/b/jobs/x.json"_s}
        << QStringList{u"x.json (/a/jobs)"_s, u"x.json (/b/jobs)"_s};
}

void FeederFilesTest::recentFilesAreNamedByTheirFoldersWhereTheirNamesMatch()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QCOMPARE(feeder_window::RecentFiles::MenuNames(files, u"/home/ann"_s), names);
    // Numbered as the menus show them, an '&' of a name shown as itself.
    QCOMPARE(feeder_window::RecentFiles::MenuEntry(0, u"a&b.json"_s), u"&1 a&&b.json"_s);
    QCOMPARE(feeder_window::RecentFiles::MenuEntry(9, u"x.json (~)"_s), u"&10 x.json (~)"_s);
}

void FeederFilesTest::aStartFileThatCannotBeOpenedIsSaidOnceTheWindowIsUp()
{
    m_driver.reset();
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.json"));
    m_driver = std::make_unique<FeederWindowDriver>(missing);
    FeederWindowDriver &driver = *m_driver;
    QTRY_VERIFY(!driver.Boxes().Empty());
    driver.Settle();
    QCOMPARE(
        driver.Boxes().TakeTexts(),
        QStringList{
            QStringLiteral("Open Feeder: Could not open %1: No such file or directory.\n\nThe window shows a "
                           "new feeder instead.")
                .arg(QDir::toNativeSeparators(missing))});
    QVERIFY(driver->Document().Draft() == feeder_window::StarterFeeder());
    QCOMPARE(driver->Document().FileName(), QStringLiteral("Untitled"));
    QVERIFY(!driver->isWindowModified());
}

// `vantrel --feeder FILE` as the program runs it: the window with the file,
// until it is closed.
void FeederFilesTest::theProgramOpensItsFile()
{
    m_driver.reset();
    const QString file = SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json");
    // The program keeps its recent files in the user's settings: here, a folder of the test's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QString title;
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *feederWindow = qobject_cast<feeder_window::FeederWindow *>(window);
                feederWindow && feederWindow->isVisible()) {
                title = feederWindow->windowTitle();
                feederWindow->close();
            }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(10000);
    QCOMPARE(feeder_window::FeederProgram(feeder_window::FeederRequest{file}), 0);
    QVERIFY(watchdog.isActive());
    QCOMPARE(title, QStringLiteral("two-section-wye.json[*] - Vantrel Feeder Check"));
}

VANTREL_QTEST_MAIN(FeederFilesTest)
#include "feeder_files_test.moc"
