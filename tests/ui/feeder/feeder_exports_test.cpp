#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageRanges>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

#include "drawing_painter.h"
#include "feeder_check.h"
#include "feeder_dss_writer.h"
#include "feeder_exports.h"
#include "feeder_reader.h"
#include "feeder_report_writer.h"
#include "feeder_svg_writer.h"
#include "profile_layout.h"
#include "report_pages.h"
#include "report_printer.h"
#include "skip_reporting.h"
#include "vantrel_error.h"

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace vantrel;
using feeder_window::ExportKind;
using feeder_window::GoodCheckView;

using PageLines = std::vector<std::vector<QString>>;

Q_DECLARE_METATYPE(ExportKind)
Q_DECLARE_METATYPE(PageLines)

namespace {

// A documented example feeder, checked with its profiles as the window
// checks it.
struct Example {
    std::string name;
    feeder::FeederInput input;
    feeder::FeederResult result;

    explicit Example(const char *file) : name(file)
    {
        QFile json(QStringLiteral(VANTREL_SOURCE_DIR "/docs/examples/") + QString::fromLatin1(file));
        if (!json.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", file);
        const QByteArray text = json.readAll();
        input = feeder::ReadFeeder(std::string_view(text.constData(), std::size_t(text.size())));
        feeder::CheckOptions options;
        options.profiles = true;
        result = feeder::CheckFeeder(input, options);
    }

    GoodCheckView Checked() const { return {name, input, result}; }
};

QByteArray Bytes(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF as their MediaBox sizes in points, read from the
// file's page objects.
std::vector<QSizeF> PdfPages(const QString &path)
{
    const QString text = QString::fromLatin1(FileBytes(path));
    std::vector<QSizeF> pages;
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    for (auto match = box.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch page = match.next();
        pages.emplace_back(page.captured(1).toDouble(), page.captured(2).toDouble());
    }
    return pages;
}

bool IsLandscape(const QSizeF &page)
{
    return page.width() > page.height();
}

// Root passes every permission check, so a read-only folder is read-only
// to it only while it gives up that power (CAP_DAC_OVERRIDE), which lasts
// as long as this object on this thread.
class ReadOnlyMeansReadOnly {
public:
    ReadOnlyMeansReadOnly()
    {
#if defined(__linux__)
        if (geteuid() != 0)
            return;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
#endif
    }
    ~ReadOnlyMeansReadOnly()
    {
#if defined(__linux__)
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
#endif
    }
    ReadOnlyMeansReadOnly(const ReadOnlyMeansReadOnly &) = delete;
    ReadOnlyMeansReadOnly &operator=(const ReadOnlyMeansReadOnly &) = delete;

private:
#if defined(__linux__)
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
#endif
};

}  // namespace

class FeederExportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void svgIsTheWritersBytes();
    void dssScriptIsTheWritersBytes();
    void reportIsTheWritersBytes();
    void pngIsTheDrawingAtTwicePixels();
    void pdfHoldsTheReportThenTheProfileOnALandscapePage();
    void longReportRunsOverSeveralPages();
    void saveReplacesAnOldFileWhole();
    void failedSaveSaysSoAndLeavesTheOldFile_data();
    void failedSaveSaysSoAndLeavesTheOldFile();
    void suggestedNamesFollowTheFeederFile_data();
    void suggestedNamesFollowTheFeederFile();
    void reportIsCutIntoPages_data();
    void reportIsCutIntoPages();
    void printerPrintsThroughTheDialogsMaker();
    void printerPrintsOnlyTheChosenPages();
    void printDialogCancelledPrintsNothing();

private:
    QTemporaryDir m_folder;
    const Example m_twoSections{"two-section-wye.json"};
};

void FeederExportsTest::svgIsTheWritersBytes()
{
    const QString path = m_folder.filePath(QStringLiteral("profile.svg"));
    feeder_window::SaveProfileSvg(path, m_twoSections.Checked());
    QCOMPARE(FileBytes(path),
             Bytes(feeder::FeederProfileSvg(m_twoSections.name, m_twoSections.input, m_twoSections.result)));
    // And the documented example, which vantrel-feeder --svg wrote.
    QCOMPARE(FileBytes(path),
             FileBytes(QStringLiteral(VANTREL_SOURCE_DIR "/docs/feeder-examples/two-section-wye.svg")));
}

void FeederExportsTest::dssScriptIsTheWritersBytes()
{
    const QString path = m_folder.filePath(QStringLiteral("feeder.dss"));
    feeder_window::SaveDssScript(path, m_twoSections.Checked());
    QCOMPARE(FileBytes(path),
             Bytes(feeder::FeederDssScript(m_twoSections.name, m_twoSections.input, m_twoSections.result)));
    QCOMPARE(FileBytes(path),
             FileBytes(QStringLiteral(VANTREL_SOURCE_DIR "/docs/feeder-examples/two-section-wye.dss")));
}

void FeederExportsTest::reportIsTheWritersBytes()
{
    const QString path = m_folder.filePath(QStringLiteral("report.txt"));
    feeder_window::SaveReport(path, m_twoSections.Checked());
    std::string report;
    feeder::AppendFeederReport(report, m_twoSections.name, m_twoSections.input, m_twoSections.result);
    QCOMPARE(FileBytes(path), Bytes(report));
    QCOMPARE(FileBytes(path),
             FileBytes(QStringLiteral(VANTREL_SOURCE_DIR "/docs/feeder-examples/two-section-wye.txt")));
}

void FeederExportsTest::pngIsTheDrawingAtTwicePixels()
{
    const QString path = m_folder.filePath(QStringLiteral("profile.png"));
    feeder_window::SaveProfilePng(path, m_twoSections.Checked());
    QVERIFY(FileBytes(path).startsWith("\x89PNG\r\n"));
    QImage saved(path);
    QCOMPARE(saved.size(), QSize(1960, 1200));
    // 192 dots per inch: twice the page's 96.
    QCOMPARE(saved.dotsPerMeterX(), 7559);
    QCOMPARE(saved.text(QStringLiteral("Title")), QStringLiteral("Voltage profile: two-section-wye.json"));
    const QImage drawn = feeder_window::DrawingImage(
        feeder::LayOutProfile(m_twoSections.name, m_twoSections.input, m_twoSections.result).drawing, 2);
    saved.setDevicePixelRatio(2);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
}

void FeederExportsTest::pdfHoldsTheReportThenTheProfileOnALandscapePage()
{
    const QString path = m_folder.filePath(QStringLiteral("report.pdf"));
    feeder_window::SaveReportPdf(path, m_twoSections.Checked());
    QVERIFY(FileBytes(path).startsWith("%PDF-"));
    const std::vector<QSizeF> pages = PdfPages(path);
    QCOMPARE(pages.size(), std::size_t(2));  // a report of 38 lines, then the profile
    QVERIFY(!IsLandscape(pages[0]));
    QVERIFY(IsLandscape(pages[1]));
}

// 400 sections make a report of about 430 lines: several pages, each
// portrait, then the landscape profile.
void FeederExportsTest::longReportRunsOverSeveralPages()
{
    std::string json = R"({"regulator": {"connection": "wye", "ct_primary": 400, "volt_primary": 7620,
        "volt_secondary": 120, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
        "power_factor": 0.9, "sections": [)";
    for (int i = 0; i < 400; ++i)
        json += std::string(i ? ", " : "") +
                R"({"length": 0.01, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 5})";
    json += "]}";
    const feeder::FeederInput input = feeder::ReadFeeder(json);
    feeder::CheckOptions options;
    options.profiles = true;
    const feeder::FeederResult result = feeder::CheckFeeder(input, options);
    const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
    feeder_window::SaveReportPdf(path, GoodCheckView{"long.json", input, result});
    const std::vector<QSizeF> pages = PdfPages(path);
    QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
    for (std::size_t k = 0; k + 1 < pages.size(); ++k) QVERIFY(!IsLandscape(pages[k]));
    QVERIFY(IsLandscape(pages.back()));
}

void FeederExportsTest::saveReplacesAnOldFileWhole()
{
    const QString path = m_folder.filePath(QStringLiteral("again.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    feeder_window::SaveReport(path, m_twoSections.Checked());
    std::string report;
    feeder::AppendFeederReport(report, m_twoSections.name, m_twoSections.input, m_twoSections.result);
    QCOMPARE(FileBytes(path), Bytes(report));
}

void FeederExportsTest::failedSaveSaysSoAndLeavesTheOldFile_data()
{
    QTest::addColumn<ExportKind>("kind");
    QTest::newRow("svg") << ExportKind::ProfileSvg;
    QTest::newRow("png") << ExportKind::ProfilePng;
    QTest::newRow("dss") << ExportKind::DssScript;
    QTest::newRow("txt") << ExportKind::Report;
    QTest::newRow("pdf") << ExportKind::ReportPdf;
}

// The folder is read-only, the old file in it writable: the save must not
// write into the old file in place.
void FeederExportsTest::failedSaveSaysSoAndLeavesTheOldFile()
{
    QFETCH(ExportKind, kind);
    QTemporaryDir folder;
    const QString path =
        feeder_window::SuggestedExportPath(folder.filePath(QStringLiteral("main.json")), kind);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    std::optional<std::string> message;
    {
        const ReadOnlyMeansReadOnly readOnly;
        QFile probe(folder.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            VANTREL_SKIP("This user writes into a read-only folder, so the failure cannot be shown here");
        }
        const GoodCheckView feeder = m_twoSections.Checked();
        try {
            switch (kind) {
                case ExportKind::ProfileSvg:
                    feeder_window::SaveProfileSvg(path, feeder);
                    break;
                case ExportKind::ProfilePng:
                    feeder_window::SaveProfilePng(path, feeder);
                    break;
                case ExportKind::DssScript:
                    feeder_window::SaveDssScript(path, feeder);
                    break;
                case ExportKind::Report:
                    feeder_window::SaveReport(path, feeder);
                    break;
                case ExportKind::ReportPdf:
                    feeder_window::SaveReportPdf(path, feeder);
                    break;
            }
        } catch (const VantrelError &error) {
            message = error.Message();
        }
    }
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(message.has_value());
    QCOMPARE(QString::fromStdString(*message),
             QStringLiteral("Could not save %1: Permission denied. Nothing there was changed.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(FileBytes(path), QByteArray("the old file"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
}

void FeederExportsTest::suggestedNamesFollowTheFeederFile_data()
{
    QTest::addColumn<QString>("feeder");
    QTest::addColumn<ExportKind>("kind");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("feeder type, svg")
        << QStringLiteral("/work/a/two-section-wye.feeder.json") << ExportKind::ProfileSvg
        << QStringLiteral("/work/a/two-section-wye.svg");
    QTest::newRow("feeder type in capitals, png")
        << QStringLiteral("/work/a/Main.Feeder.JSON") << ExportKind::ProfilePng
        << QStringLiteral("/work/a/Main.png");
    QTest::newRow("plain json, pdf") << QStringLiteral("/work/a/two-section-wye.json")
                                     << ExportKind::ReportPdf
                                     << QStringLiteral("/work/a/two-section-wye.pdf");
    QTest::newRow("dots in the name, txt") << QStringLiteral("/work/a/main.st.json") << ExportKind::Report
                                           << QStringLiteral("/work/a/main.st.txt");
    QTest::newRow("no extension, dss")
        << QStringLiteral("/work/a/feeder") << ExportKind::DssScript << QStringLiteral("/work/a/feeder.dss");
    QTest::newRow("a name that is only the type")
        << QStringLiteral("/work/a/.feeder.json") << ExportKind::ProfileSvg
        << QStringLiteral("/work/a/.feeder.svg");
    QTest::newRow("not saved yet") << QString() << ExportKind::DssScript << QStringLiteral("Untitled.dss");
}

void FeederExportsTest::suggestedNamesFollowTheFeederFile()
{
    QFETCH(QString, feeder);
    QFETCH(ExportKind, kind);
    QFETCH(QString, suggested);
    QCOMPARE(feeder_window::SuggestedExportPath(feeder, kind), suggested);
}

void FeederExportsTest::reportIsCutIntoPages_data()
{
    using Pages = PageLines;
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Pages>("pages");
    const auto s = [](const char *text) { return QString::fromLatin1(text); };
    QTest::newRow("paragraphs that fit whole move to the next page")
        << s("A\nB\n\nC1\nC2\nC3\n\nD\n") << 80 << 4
        << Pages{{s("A"), s("B")}, {s("C1"), s("C2"), s("C3")}, {s("D")}};
    QTest::newRow("paragraphs that fit stay together")
        << s("A\n\nB\n") << 80 << 4 << Pages{{s("A"), s(""), s("B")}};
    QTest::newRow("a paragraph longer than a page runs on")
        << s("A\n\n1\n2\n3\n4\n5\n") << 80 << 3
        << Pages{{s("A"), s(""), s("1")}, {s("2"), s("3"), s("4")}, {s("5")}};
    QTest::newRow("no blank line opens a page")
        << s("1\n2\n3\n\n4\n5\n6\n") << 80 << 3 << Pages{{s("1"), s("2"), s("3")}, {s("4"), s("5"), s("6")}};
    QTest::newRow("a long line goes on, indented")
        << s("0123456789abcdefghijklmn\n") << 10 << 9
        << Pages{{s("0123456789"), s("    abcdef"), s("    ghijkl"), s("    mn")}};
    QTest::newRow("blank lines together count once")
        << s("A\n\n\n\nB") << 80 << 9 << Pages{{s("A"), s(""), s("B")}};
    QTest::newRow("nothing") << s("") << 80 << 9 << Pages{};
}

void FeederExportsTest::reportIsCutIntoPages()
{
    using Pages = PageLines;
    QFETCH(QString, report);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(Pages, pages);
    QCOMPARE(feeder_window::ReportPages(report, columns, rows), pages);
}

void FeederExportsTest::printerPrintsThroughTheDialogsMaker()
{
    feeder_window::ReportPrinter printer;
    const QString path = m_folder.filePath(QStringLiteral("printed.pdf"));
    printer.Printer()->setOutputFormat(QPrinter::PdfFormat);
    printer.Printer()->setOutputFileName(path);
    printer.PrintNow(m_twoSections.Checked());
    const std::vector<QSizeF> pages = PdfPages(path);
    QCOMPARE(pages.size(), std::size_t(2));
    QVERIFY(!IsLandscape(pages[0]));
    QVERIFY(IsLandscape(pages[1]));
    QCOMPARE(printer.Printer()->docName(), QStringLiteral("two-section-wye.json"));
    // The printer is as the user set it up for the next print.
    QCOMPARE(printer.Printer()->pageLayout().orientation(), QPageLayout::Portrait);
}

void FeederExportsTest::printerPrintsOnlyTheChosenPages()
{
    feeder_window::ReportPrinter printer;
    const QString path = m_folder.filePath(QStringLiteral("page-two.pdf"));
    printer.Printer()->setOutputFormat(QPrinter::PdfFormat);
    printer.Printer()->setOutputFileName(path);
    QPageRanges second;
    second.addPage(2);
    printer.Printer()->setPageRanges(second);
    printer.PrintNow(m_twoSections.Checked());
    const std::vector<QSizeF> pages = PdfPages(path);
    QCOMPARE(pages.size(), std::size_t(1));
    QVERIFY(IsLandscape(pages[0]));
    QCOMPARE(printer.Printer()->pageLayout().orientation(), QPageLayout::Portrait);
}

void FeederExportsTest::printDialogCancelledPrintsNothing()
{
    feeder_window::ReportPrinter printer;
    const QString path = m_folder.filePath(QStringLiteral("cancelled.pdf"));
    printer.Printer()->setOutputFormat(QPrinter::PdfFormat);
    printer.Printer()->setOutputFileName(path);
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
    QVERIFY(!printer.Print(&owner, m_twoSections.Checked()));
    QCOMPARE(shown, QStringLiteral("QPrintDialog"));
    QVERIFY(!QFile::exists(path));
}

VANTREL_QTEST_MAIN(FeederExportsTest)
#include "feeder_exports_test.moc"
