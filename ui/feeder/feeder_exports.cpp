#include "feeder_exports.h"

#include <QDir>
#include <QFileInfo>

#include <string>

#include "atomic_save.h"
#include "export_files.h"
#include "feeder_dss_writer.h"
#include "feeder_report_writer.h"
#include "feeder_svg_writer.h"
#include "profile_layout.h"
#include "report_pages.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

void SaveProfileSvg(const QString &path, const GoodCheckView &feeder)
{
    SaveBytes(path, feeder::FeederProfileSvg(feeder.name, feeder.input, feeder.result));
}

void SaveProfilePng(const QString &path, const GoodCheckView &feeder)
{
    SaveDrawingPng(path, feeder::LayOutProfile(feeder.name, feeder.input, feeder.result).drawing);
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
    const std::string_view name = content.feeder.name;
    SavePdf(path, QStringLiteral("Feeder: ") + QString::fromUtf8(name.data(), qsizetype(name.size())),
            [&content](QPagedPaintDevice &device) { PrintReport(device, content); });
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
