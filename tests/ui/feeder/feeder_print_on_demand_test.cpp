#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTest>
#include <QTimer>

#include "feeder_records.h"
#include "report_printer.h"
#include "skip_reporting.h"

// This program links the feeder window's library as the calculator will,
// with the print dialogs loaded on demand: Qt's print support must not be
// in the process until the user prints.
class FeederPrintOnDemandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printSupportLoadsOnlyWhenTheUserPrints();
};

namespace {

bool PrintSupportMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6PrintSupport");
}

}  // namespace

void FeederPrintOnDemandTest::printSupportLoadsOnlyWhenTheUserPrints()
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        VANTREL_SKIP("No /proc/self/maps here to see what the process has loaded");
    const QString module =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vantrel_print_dialogs"));
    QVERIFY(!PrintSupportMapped());
    QVERIFY(!QLibrary(module).isLoaded());

    const auto input = vantrel::feeder::records::TwoSectionInput();
    const auto result = vantrel::feeder::records::TwoSectionResult();
    vantrel::feeder_window::ReportPrinter printer;
    QVERIFY(!PrintSupportMapped());

    QWidget owner;
    QString shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [&shown, &closer] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
            closer.stop();
        }
    });
    closer.start(20);
    QVERIFY(!printer.Print(&owner, {{"f.json", input, result}, nullptr, QDate(2027, 1, 4)}));
    QCOMPARE(shown, QStringLiteral("QPrintDialog"));
    QVERIFY(QLibrary(module).isLoaded());
    QVERIFY(PrintSupportMapped());
}

VANTREL_QTEST_MAIN(FeederPrintOnDemandTest)
#include "feeder_print_on_demand_test.moc"
