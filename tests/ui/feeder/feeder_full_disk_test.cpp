// Saving and exporting onto a disk that has run full: the file already
// there stays as it was, no file appears where there was none, the window
// says why and keeps its feeder and its unsaved mark.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <map>

#include "feeder_document.h"
#include "feeder_window_driver.h"
#include "full_disk.h"
#include "shown_results.h"

using namespace vantrel;
using feeder_window::ExportKind;

Q_DECLARE_METATYPE(ExportKind)

namespace {

const QString SourceRoot = QStringLiteral(VANTREL_SOURCE_DIR);
const QString Example = SourceRoot + QStringLiteral("/docs/examples/two-section-wye.json");
constexpr qint64 Block = 4096;
// What CTest takes for "skipped" (the test's SKIP_RETURN_CODE).
constexpr int SkippedExitCode = 77;

// Every file in the folder, hidden ones too, with its bytes: a temporary
// file left behind shows as one more.
std::map<QString, QByteArray> FolderFiles(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = FileBytes(QDir(folder).filePath(name));
    return files;
}

QString SaveFailure(const QString &title, const QString &path, const FullDisk &disk)
{
    return QStringLiteral("%1: Could not save %2: %3. Nothing there was changed.")
        .arg(title, QDir::toNativeSeparators(path), disk.Reason());
}

}  // namespace

class FeederFullDiskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aSaveOntoAFullDiskLosesNothing_data();
    void aSaveOntoAFullDiskLosesNothing();
    void anExportOntoAFullDiskLosesNothing_data();
    void anExportOntoAFullDiskLosesNothing();

private:
    std::unique_ptr<FeederWindowDriver> m_driver;
};

void FeederFullDiskTest::init()
{
    m_driver = std::make_unique<FeederWindowDriver>();
}

void FeederFullDiskTest::cleanup()
{
    if (m_driver)
        VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(*m_driver);
    m_driver.reset();
}

void FeederFullDiskTest::aSaveOntoAFullDiskLosesNothing_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("target");  // in the full folder
    QTest::addColumn<bool>("targetThere");
    QTest::newRow("Save over the file opened") << false << QStringLiteral("feeder.json") << true;
    QTest::newRow("Save As a new file") << true << QStringLiteral("copy.feeder.json") << false;
    QTest::newRow("Save As over another file") << true << QStringLiteral("other.feeder.json") << true;
}

// The steps: the feeder opened from a disk filled to the last
// block, Set voltage typed as 121, Tab, then the save.
void FeederFullDiskTest::aSaveOntoAFullDiskLosesNothing()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, target);
    QFETCH(bool, targetThere);
    FeederWindowDriver &driver = *m_driver;
    FullDisk disk;
    const QString file = disk.FilePath(QStringLiteral("feeder.json"));
    const QString targetPath = disk.FilePath(target);
    QVERIFY(QFile::copy(Example, file));
    if (targetThere && targetPath != file) {
        QFile other(targetPath);
        QVERIFY(other.open(QIODevice::WriteOnly));
        QVERIFY(other.write("{\"the other feeder\": true}\n") > 0);
    }
    QVERIFY(disk.Fill());
    QVERIFY(driver->OpenFile(file));
    driver.TypeInto(driver.Edit(QStringLiteral("Set voltage (V)")), QStringLiteral("121"));
    const feeder::FeederDraft edited = driver->Document().Draft();
    const std::map<QString, QByteArray> before = FolderFiles(QFileInfo(file).path());
    QCOMPARE(before.count(target), std::size_t(targetThere ? 1 : 0));
    driver->SetFileChooser(
        {{}, [&](QWidget *, const QString &, const QString &, const QString &) { return targetPath; }});

    const QString command = saveAs ? QStringLiteral("saveAs") : QStringLiteral("save");
    {
        const FullDisk::WhileFull full(disk);
        driver.Trigger(command);
    }
    QCOMPARE(driver.Boxes().TakeTexts(),
             QStringList{SaveFailure(QStringLiteral("Save Feeder"), targetPath, disk)});
    QVERIFY(FolderFiles(QFileInfo(file).path()) == before);
    QVERIFY(driver->Document().Draft() == edited);
    QVERIFY(driver->isWindowModified());
    QCOMPARE(driver->windowTitle(), QStringLiteral("feeder.json[*] - Vantrel Feeder Check"));
    QCOMPARE(driver->Document().FilePath(), QFileInfo(file).absoluteFilePath());
    QVERIFY(!driver->statusBar()->currentMessage().startsWith(QStringLiteral("Saved")));

    // With room again the same command saves what the window shows.
    disk.Empty();
    driver.Trigger(command);
    QVERIFY(!driver->isWindowModified());
    QCOMPARE(driver->Document().FilePath(), QFileInfo(targetPath).absoluteFilePath());
    const EngineView saved = Engine(FileBytes(targetPath).toStdString(), target.toStdString());
    QVERIFY2(saved.message.empty(), saved.message.c_str());
    QCOMPARE(FromWindow(driver.Window()), FromReport(saved.report));
    if (!disk.Real())
        QSKIP(
            "The small tmpfs could not be mounted (not root?): the file-size limit made the writes fail "
            "instead, so the save failed, but not on a full disk");
}

void FeederFullDiskTest::anExportOntoAFullDiskLosesNothing_data()
{
    QTest::addColumn<ExportKind>("kind");
    QTest::addColumn<bool>("targetThere");
    QTest::addColumn<bool>("allButTheEnd");  // room for all of the file but its last block
    const std::pair<const char *, ExportKind> kinds[] = {{"svg", ExportKind::ProfileSvg},
                                                         {"png", ExportKind::ProfilePng},
                                                         {"dss", ExportKind::DssScript},
                                                         {"txt", ExportKind::Report},
                                                         {"pdf", ExportKind::ReportPdf}};
    for (const auto &[name, kind] : kinds)
        for (const bool there : {true, false})
            for (const bool allButTheEnd : {false, true}) {
                // The script and the report are smaller than a block: no room is all but their end.
                if (allButTheEnd && (kind == ExportKind::DssScript || kind == ExportKind::Report))
                    continue;
                QTest::addRow("%s, %s, %s", name, there ? "over the old file" : "a new file",
                              allButTheEnd ? "room for all but its end" : "no room")
                    << kind << there << allButTheEnd;
            }
}

void FeederFullDiskTest::anExportOntoAFullDiskLosesNothing()
{
    QFETCH(ExportKind, kind);
    QFETCH(bool, targetThere);
    QFETCH(bool, allButTheEnd);
    FeederWindowDriver &driver = *m_driver;
    // The export as it comes out where there is room: its size sets the room left.
    const QString roomy = driver.PathOf(QStringLiteral("roomy"));
    QVERIFY(driver->Export(kind, roomy));
    const qint64 size = QFileInfo(roomy).size();
    const qint64 room = allButTheEnd ? (size - 1) / Block * Block : 0;
    if (allButTheEnd)
        QVERIFY2(room > 0, "the export is smaller than a block");

    FullDisk disk(size + 64 * 1024);
    const QString target = disk.FilePath(
        QFileInfo(feeder_window::SuggestedExportPath(QStringLiteral("main.json"), kind)).fileName());
    if (targetThere) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write("the old export\n") > 0);
    }
    QVERIFY(disk.Fill(room));
    const std::map<QString, QByteArray> before = FolderFiles(QFileInfo(target).path());
    driver->statusBar()->clearMessage();
    bool exported = true;
    {
        const FullDisk::WhileFull full(disk);
        exported = driver->Export(kind, target);
    }
    driver.Settle();
    QVERIFY(!exported);
    QCOMPARE(driver.Boxes().TakeTexts(), QStringList{SaveFailure(QStringLiteral("Export"), target, disk)});
    QVERIFY(FolderFiles(QFileInfo(target).path()) == before);
    QVERIFY(!driver->statusBar()->currentMessage().startsWith(QStringLiteral("Saved")));
    if (!disk.Real())
        QSKIP(
            "The small tmpfs could not be mounted (not root?): the file-size limit made the writes fail "
            "instead, so the export failed, but not on a full disk");
}

// QTEST_MAIN's, but a run in which the disk was never a real one is
// reported to CTest as skipped rather than passed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    FeederFullDiskTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&test, argc, argv);
    return failed == 0 && FullDisk::EverRefused() ? SkippedExitCode : failed;
}

#include "feeder_full_disk_test.moc"
