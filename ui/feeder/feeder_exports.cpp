#include "feeder_exports.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>
#include <string>

#include "atomic_save.h"
#include "drawing_painter.h"
#include "feeder_dss_writer.h"
#include "feeder_report_writer.h"
#include "feeder_svg_writer.h"
#include "profile_layout.h"
#include "report_pages.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

constexpr qreal PngScale = 2;
constexpr qreal InchesPerMetre = 1 / 0.0254;
constexpr qreal PageUnitsPerInch = 96;

// Letter where the locale measures in inches the American way, else A4.
QPageSize LocalPaper()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

}  // namespace

void SaveProfileSvg(const QString &path, const GoodCheckView &feeder)
{
    SaveBytes(path, feeder::FeederProfileSvg(feeder.name, feeder.input, feeder.result));
}

void SaveProfilePng(const QString &path, const GoodCheckView &feeder)
{
    const feeder::Drawing drawing = feeder::LayOutProfile(feeder.name, feeder.input, feeder.result).drawing;
    QImage image = DrawingImage(drawing, PngScale);
    const int dotsPerMetre = int(std::lround(PageUnitsPerInch * PngScale * InchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.setText(QStringLiteral("Title"), QString::fromStdString(drawing.title));
    image.setText(QStringLiteral("Software"), QStringLiteral("Vantrel"));
    SaveAtomically(path, [&image](QIODevice &file) {
        QImageWriter writer(&file, "png");
        return writer.write(image) ? QString() : writer.errorString();
    });
}

void SaveDssScript(const QString &path, const GoodCheckView &feeder)
{
    SaveBytes(path, feeder::FeederDssScript(feeder.name, feeder.input, feeder.result));
}

void SaveReport(const QString &path, const GoodCheckView &feeder)
{
    std::string report;
    feeder::AppendFeederReport(report, feeder.name, feeder.input, feeder.result);
    SaveBytes(path, report);
}

void SaveReportPdf(const QString &path, const ReportContent &content)
{
    SaveAtomically(path, [&content](QIODevice &file) {
        QPdfWriter writer(&file);
        const std::string_view name = content.feeder.name;
        writer.setTitle(QStringLiteral("Feeder: ") + QString::fromUtf8(name.data(), qsizetype(name.size())));
        writer.setCreator(QStringLiteral("Vantrel"));
        writer.setPageSize(LocalPaper());
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        PrintReport(writer, content);
        return QString();
    });
}

QString SuggestedExportPath(const QString &feederPath, ExportKind kind)
{
    QString extension;
    switch (kind) {
        case ExportKind::ProfileSvg:
            extension = QStringLiteral(".svg");
            break;
        case ExportKind::ProfilePng:
            extension = QStringLiteral(".png");
            break;
        case ExportKind::DssScript:
            extension = QStringLiteral(".dss");
            break;
        case ExportKind::Report:
            extension = QStringLiteral(".txt");
            break;
        case ExportKind::ReportPdf:
            extension = QStringLiteral(".pdf");
            break;
    }
    if (feederPath.isEmpty())
        return QStringLiteral("Untitled") + extension;
    const QFileInfo file(feederPath);
    QString base = file.fileName();
    const QString feederSuffix = QStringLiteral(".feeder.json");
    if (base.endsWith(feederSuffix, Qt::CaseInsensitive) && base.size() > feederSuffix.size())
        base.chop(feederSuffix.size());
    else if (!file.suffix().isEmpty() && !file.completeBaseName().isEmpty())
        base = file.completeBaseName();
    return file.dir().filePath(base + extension);
}

}  // namespace vantrel::feeder_window
