#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QPageRanges>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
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
#include "recommendation.h"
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

Q_DECLARE_METATYPE(ExportKind)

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

// A page's text as pdftotext reads it, line by line as the page sets it.
QString PdfText(const QString &path, int page)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                  QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// A text without its blanks, its ligatures ("fi" drawn as one) as letters.
QString Squeezed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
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
    void pdfsFirstPageIsTheRecordOfTheSettings_data();
    void pdfsFirstPageIsTheRecordOfTheSettings();
    void pagesSetSentencesLargeAndTablesInColumns();
    void theRecommendationAskedForIsOnTheFirstPage();
    void longReportRunsOverSeveralPages();
    void saveReplacesAnOldFileWhole();
    void failedSaveSaysSoAndLeavesTheOldFile_data();
    void failedSaveSaysSoAndLeavesTheOldFile();
    void suggestedNamesFollowTheFeederFile_data();
    void suggestedNamesFollowTheFeederFile();
    void printerPrintsThroughTheDialogsMaker();
    void printerPrintsOnlyTheChosenPages();
    void printDialogCancelledPrintsNothing();

private:
    feeder_window::ReportContent Content(const feeder::Recommendation *recommendation = nullptr) const;

    QTemporaryDir m_folder;
    Example m_twoSections{"two-section-wye.json"};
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

// The two-section example's printed report with a heading of its own, on
// the day the tests say.
feeder_window::ReportContent FeederExportsTest::Content(const feeder::Recommendation *recommendation) const
{
    return {m_twoSections.Checked(), recommendation, QDate(2027, 1, 4)};
}

// Page 1 is the record: its heading, the settings to dial, the verdict
// with its margin and the profile (whose title the picture draws); every
// page portrait, in proportional faces only. What the PDF says is read
// back with poppler's tools, as a person would read it.
void FeederExportsTest::pdfsFirstPageIsTheRecordOfTheSettings_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::newRow("Letter") << QPageSize::Letter;
    QTest::newRow("A4") << QPageSize::A4;
}

void FeederExportsTest::pdfsFirstPageIsTheRecordOfTheSettings()
{
    QFETCH(QPageSize::PageSizeId, paper);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        VANTREL_SKIP("pdftotext and pdffonts (poppler-utils) are not installed to read the PDF back");
    m_twoSections.input.report = {"Main St. regulator settings", "R-104", "A. Lee"};
    const QString path = m_folder.filePath(QStringLiteral("record.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(paper));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QVERIFY(feeder_window::PrintReport(writer, Content()) >= 2);
    }
    file.close();
    m_twoSections.input.report = {};
    const std::vector<QSizeF> pages = PdfPages(path);
    QVERIFY(pages.size() >= 2);
    for (const QSizeF &page : pages) {
        QVERIFY(!IsLandscape(page));
        QVERIFY(std::abs(page.width() - QPageSize(paper).size(QPageSize::Point).width()) < 1);
    }
    // pdftotext finds a word's end by the gap after it, and not always
    // where a cell's number meets its unit: the text is compared without blanks.
    const QString flowing = Squeezed(PdfText(path, 1));
    for (const QString &expected :
         {QStringLiteral("Main St. regulator settings"), QStringLiteral("Feeder two-section-wye.json"),
          QStringLiteral("Regulator R-104"), QStringLiteral("Prepared by A. Lee"),
          QStringLiteral("Date 2027-01-04"), QStringLiteral("Settings to dial"),
          QStringLiteral("Set voltage 122 V"), QStringLiteral("Bandwidth 2 V"),
          QStringLiteral("R 3 V for the load centre (3.28 V before rounding)"),
          QStringLiteral("X 6 V for the load centre (6.30 V before rounding)"),
          QStringLiteral("Tap law proportional: output = source x (1 + step x tap)"),
          QStringLiteral("Verdict"), QStringLiteral("Voltage profile: two-section-wye.json")})
        QVERIFY2(flowing.contains(Squeezed(expected)),
                 qPrintable(expected + QStringLiteral(" not in ") + flowing));
    QVERIFY2(
        flowing.contains(Squeezed(QStringLiteral(
            "Verdict: the settings hold every voltage within 114 V to 126 V at every load level, wherever "
            "the control rests in its band (at least 2.25 V inside)."))),
        qPrintable(flowing));
    QVERIFY(flowing.contains(
        Squeezed(QStringLiteral("Margin: 2.25 V: every voltage stays at least this far inside "
                                "114 V to 126 V, wherever the control rests in its band."))));
    QVERIFY(!flowing.contains(Squeezed(QStringLiteral("Recommended settings"))));
    // The whole report follows, its tables in columns.
    const QString second = Squeezed(PdfText(path, 2));
    QVERIFY2(second.contains(Squeezed(QStringLiteral("Compensator settings for the load centre"))),
             qPrintable(second));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    QVERIFY(fonts.waitForFinished(30000));
    const QString used = QString::fromLatin1(fonts.readAllStandardOutput());
    QVERIFY2(!used.contains(QStringLiteral("Mono"), Qt::CaseInsensitive) &&
                 !used.contains(QStringLiteral("Courier"), Qt::CaseInsensitive),
             qPrintable(used));
}

// Sentences at 10 points or more in a proportional face, tables' columns
// aligned: each number column's cells end where its heading does.
void FeederExportsTest::pagesSetSentencesLargeAndTablesInColumns()
{
    QPdfWriter writer(m_folder.filePath(QStringLiteral("laid-out.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const QSizeF page(writer.width(), writer.height());
    const std::vector<feeder_window::ReportPage> pages = feeder_window::LayOutReport(writer, page, Content());
    QVERIFY(pages.size() >= 2);
    int prose = 0;
    for (const feeder_window::ReportPage &items : pages)
        for (const feeder_window::PageItem &item : items) {
            QVERIFY(item.kind == feeder_window::PageItem::Kind::Picture ||
                    (item.box.left() >= -0.5 && item.box.right() <= page.width() + 0.5 &&
                     item.box.top() >= 0 && item.box.bottom() <= page.height() + 0.5));
            if (item.kind != feeder_window::PageItem::Kind::Text || !item.prose)
                continue;
            ++prose;
            QVERIFY2(item.font.pointSizeF() >= 10, qPrintable(item.text));
            QVERIFY2(!QFontInfo(item.font).fixedPitch(), qPrintable(item.text));
        }
    QVERIFY(prose > 10);
    // Page 1 holds the picture, on the page whole.
    const auto picture =
        std::find_if(pages[0].begin(), pages[0].end(), [](const feeder_window::PageItem &item) {
            return item.kind == feeder_window::PageItem::Kind::Picture;
        });
    QVERIFY(picture != pages[0].end());
    QVERIFY(picture->box.width() > page.width() * 0.6);
    QVERIFY(picture->box.bottom() <= page.height());
    // Load level 0.25's table: "Output" over 122.23 and 122.25, on the right.
    const feeder_window::ReportPage &details = pages[1];
    const auto find = [&details](const QString &text, qreal below) {
        return std::find_if(details.begin(), details.end(), [&](const feeder_window::PageItem &item) {
            return item.text == text && item.box.top() > below;
        });
    };
    const auto level = find(QStringLiteral("Load level 0.25"), -1);
    QVERIFY(level != details.end());
    const auto heading = find(QStringLiteral("Output"), level->box.top());
    const auto ideal = find(QStringLiteral("122.23"), level->box.top());
    const auto set = find(QStringLiteral("122.25"), level->box.top());
    QVERIFY(heading != details.end() && ideal != details.end() && set != details.end());
    QVERIFY(heading->alignRight && ideal->alignRight && set->alignRight);
    QCOMPARE(ideal->box.right(), heading->box.right());
    QCOMPARE(set->box.right(), heading->box.right());
    QVERIFY(heading->box.top() < ideal->box.top() && ideal->box.top() < set->box.top());
}

// Asked for, the recommendation is on page 1 beside the verdict, and in full after the report.
void FeederExportsTest::theRecommendationAskedForIsOnTheFirstPage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        VANTREL_SKIP("pdftotext (poppler-utils) is not installed to read the PDF back");
    const feeder::Recommendation recommendation = feeder::RecommendSettings(m_twoSections.input);
    const QString path = m_folder.filePath(QStringLiteral("recommended.pdf"));
    feeder_window::SaveReportPdf(path, Content(&recommendation));
    const QString first = Squeezed(PdfText(path, 1));
    QVERIFY2(first.contains(
                 Squeezed(QStringLiteral("Recommended settings R -3 V X 6 V Set voltage 120.5 V (bandwidth 2 "
                                         "V as given) Margin: every voltage stays at least 5.06 V inside"))),
             qPrintable(first));
    QString all;
    for (std::size_t page = 2; page <= PdfPages(path).size(); ++page)
        all += Squeezed(PdfText(path, int(page)));
    QVERIFY2(all.contains(Squeezed(QStringLiteral("Searched every whole-volt R and X"))), qPrintable(all));
}

// 400 sections make a report of many pages, all portrait; the sections'
// table heads its rows again on each page it runs on to.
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
    const feeder_window::ReportContent content{GoodCheckView{"long.json", input, result}, nullptr,
                                               QDate(2027, 1, 4)};
    const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
    feeder_window::SaveReportPdf(path, content);
    const std::vector<QSizeF> pages = PdfPages(path);
    QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
    for (const QSizeF &page : pages) QVERIFY(!IsLandscape(page));

    // As SaveReportPdf sets its pages up in this locale (not the United States').
    QPdfWriter writer(m_folder.filePath(QStringLiteral("long-laid-out.pdf")));
    writer.setPageSize(QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                                     ? QPageSize::Letter
                                     : QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const std::vector<feeder_window::ReportPage> laidOut =
        feeder_window::LayOutReport(writer, QSizeF(writer.width(), writer.height()), content);
    QCOMPARE(laidOut.size(), pages.size());
    int headed = 0;
    for (std::size_t k = 1; k < laidOut.size(); ++k) {
        bool sectionRows = false;
        bool heading = false;
        for (const feeder_window::PageItem &item : laidOut[k]) {
            heading = heading || item.text == QStringLiteral("From mi");
            sectionRows = sectionRows || item.text == QStringLiteral("r and x as given");
        }
        if (sectionRows) {
            QVERIFY2(heading, qPrintable(QStringLiteral("page %1").arg(k + 1)));
            ++headed;
        }
    }
    QVERIFY(headed >= 3);
    QCOMPARE(laidOut.back().back().text, QStringLiteral("long.json"));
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
                    feeder_window::SaveReportPdf(path, Content());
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

void FeederExportsTest::printerPrintsThroughTheDialogsMaker()
{
    feeder_window::ReportPrinter printer;
    const QString path = m_folder.filePath(QStringLiteral("printed.pdf"));
    printer.Printer()->setOutputFormat(QPrinter::PdfFormat);
    printer.Printer()->setOutputFileName(path);
    printer.PrintNow(Content());
    const std::vector<QSizeF> pages = PdfPages(path);
    QCOMPARE(pages.size(), std::size_t(2));
    QVERIFY(!IsLandscape(pages[0]));
    QVERIFY(!IsLandscape(pages[1]));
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
    printer.PrintNow(Content());
    const std::vector<QSizeF> pages = PdfPages(path);
    QCOMPARE(pages.size(), std::size_t(1));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QVERIFY(PdfText(path, 1).contains(QStringLiteral("Compensator settings for the load centre")));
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
    QVERIFY(!printer.Print(&owner, Content()));
    QCOMPARE(shown, QStringLiteral("QPrintDialog"));
    QVERIFY(!QFile::exists(path));
}

VANTREL_QTEST_MAIN(FeederExportsTest)
#include "feeder_exports_test.moc"
