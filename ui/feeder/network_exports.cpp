/*
 * Turns a checked network into what the window saves or prints: the profile and map drawings as
 * SVG or PNG, the report as text, and a PDF of them together. SaveNetworkExport picks the writer
 * by kind, and the formats share the same small drawing helpers, so an SVG and a PNG of one check
 * show the same drawing. PaintNetworkReport lays the same pieces out page by page on a paged
 * device and serves the PDF through a callback. Nothing is kept between calls: the content follows
 * from the name and the check passed in.
 */
#include "network_exports.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "atomic_save.h"
#include "drawing_painter.h"
#include "export_files.h"
#include "feeder_svg_writer.h"
#include "network_pictures.h"
#include "network_report_writer.h"
#include "network_settings_report_writer.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

feeder::Drawing ProfileDrawing(const std::string &name, const NetworkCheck &check)
{
    return feeder::LayOutNetworkProfile(name, check.result);
}

feeder::Drawing MapDrawing(const std::string &name, const NetworkCheck &check)
{
    return feeder::LayOutNetworkMap(name, check.result);
}

// A drawing scaled to fit the page's paint rectangle, at its top.
void PaintFitted(QPainter &painter, const QRectF &page, const feeder::Drawing &drawing)
{
    // The smaller ratio keeps the drawing's proportions and both its sides within the page: 500 by
    // 400 units on a page of 1000 by 700 gives 2 and 1.75, so it is drawn at 1.75.
    const qreal scale = std::min(page.width() / drawing.width, page.height() / drawing.height);
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    PaintDrawing(painter, drawing);
    painter.restore();
}

// `line` in lines no wider than `width`, each after the first indented two
// more than the line's own indent:
//   "  Verdict: every voltage ... at 611.3 (reg3 at +9)." -> "  Verdict: every voltage ...", "    at 611.3
//   (reg3 at +9)."
QStringList WrappedLines(const QString &line, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    qsizetype indent = 0;
    while (indent < line.size() && line[indent] == QLatin1Char(' ')) ++indent;
    const QString more = QString(indent + 2, QLatin1Char(' '));
    QString rest = line;
    // `rest` carries its continuation indent, so the indent counts towards the width too. One pass
    // takes one line off its front, and the loop ends once what is left fits.
    while (metrics.horizontalAdvance(rest) > width) {
        qsizetype fits = rest.size();
        while (fits > 0 && metrics.horizontalAdvance(rest.left(fits)) > width) --fits;
        // The search starts at index `fits` itself: a space just past the last character that fits
        // is still a good place to break, as left(cut) leaves it out.
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), fits);
        // No space past the indent, or none at all (-1). Breaking inside the indent would put the
        // same text back into `rest` and never end; taking at least more.size() + 1 characters
        // moves a continuation line on by one or more. With an indent of 2 that is 5 characters, 4
        // of them spaces.
        if (cut <= more.size())
            cut = std::max<qsizetype>(fits,
                                      more.size() + 1);  // a word wider than the page: broken where it must
        lines << rest.left(cut);
        QString tail = rest.mid(cut);
        while (tail.startsWith(QLatin1Char(' '))) tail.remove(0, 1);
        rest = more + tail;
        // Nothing but spaces was left over, so no line of bare indent is added.
        if (tail.isEmpty())
            return lines;
    }
    lines << rest;
    return lines;
}

}  // namespace

std::string NetworkProfileSvg(const std::string &name, const NetworkCheck &check)
{
    return feeder::DrawingSvg(ProfileDrawing(name, check));
}

std::string NetworkMapSvg(const std::string &name, const NetworkCheck &check)
{
    return feeder::DrawingSvg(MapDrawing(name, check));
}

std::string NetworkReportText(const std::string &name, const NetworkCheck &check)
{
    std::string report;
    feeder::AppendNetworkReport(report, name, check.result);
    feeder::AppendBanksReport(report, check.result, check.settings);
    return report;
}

bool CanExport(NetworkExport kind, const NetworkCheck &check)
{
    // The PDF is not refused here, as PaintNetworkReport leaves the map's page out by itself.
    // SaveNetworkExport does not ask this question, so its caller has to before choosing a map
    // kind.
    if (kind == NetworkExport::MapSvg || kind == NetworkExport::MapPng)
        return feeder::HasCoordinates(check.result);
    return true;
}

void SaveNetworkExport(NetworkExport kind, const QString &path, const std::string &name,
                       const NetworkCheck &check)
{
    switch (kind) {
        case NetworkExport::ProfileSvg:
            // The argument is built in full before SaveBytes is entered, so a failure in the
            // layout comes before the file is dealt with.
            SaveBytes(path, NetworkProfileSvg(name, check));
            break;
        case NetworkExport::ProfilePng:
            SaveDrawingPng(path, ProfileDrawing(name, check));
            break;
        case NetworkExport::MapSvg:
            SaveBytes(path, NetworkMapSvg(name, check));
            break;
        case NetworkExport::MapPng:
            SaveDrawingPng(path, MapDrawing(name, check));
            break;
        case NetworkExport::Report:
            SaveBytes(path, NetworkReportText(name, check));
            break;
        case NetworkExport::ReportPdf:
            // The callback holds `name` and `check` by reference, so it must run before this call
            // returns.
            SavePdf(path, QStringLiteral("Network: ") + QString::fromStdString(name),
                    [&name, &check](QPagedPaintDevice &device) { PaintNetworkReport(device, name, check); });
            break;
    }
}

int PaintNetworkReport(QPagedPaintDevice &device, const std::string &name, const NetworkCheck &check)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw VantrelError("the pages could not be started");
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    // begin() has already opened the first page, so newPage() is for the second onwards.
    int pages = 1;
    const auto nextPage = [&device, &pages] {
        // The count goes up after the page is there, so a failure names the page that was being
        // started.
        if (!device.newPage())
            throw VantrelError("page " + std::to_string(pages + 1) + " could not be started");
        ++pages;
    };
    PaintFitted(painter, page, ProfileDrawing(name, check));
    if (feeder::HasCoordinates(check.result)) {
        nextPage();
        PaintFitted(painter, page, MapDrawing(name, check));
    }
    // The report as vantrel-feeder writes it, in fixed columns so that its
    // tables stand; a line too long for the page goes on in the next,
    // broken at a space and indented under its start, so nothing is lost.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(7.5);
    painter.setFont(font);
    // Measured for `device`, not the screen: the widths are compared with page.width(), which is
    // in the device's own units.
    const QFontMetricsF metrics(font, &device);
    const QString report = QString::fromStdString(NetworkReportText(name, check));
    QStringList lines;
    for (const QString &line : report.split(QLatin1Char('\n')))
        lines << WrappedLines(line, metrics, page.width());
    nextPage();
    qreal y = metrics.ascent();
    for (const QString &line : lines) {
        // `y` is a baseline, so the letters' descent has to fit below it. With ascent 8, descent
        // 2, spacing 11 and a page 100 high, the ninth line stands at 96 and ends at 98; the tenth
        // would stand at 107 and opens a page.
        if (y + metrics.descent() > page.height()) {
            nextPage();
            y = metrics.ascent();
        }
        painter.drawText(QPointF(0, y), line);
        y += metrics.lineSpacing();
    }
    painter.end();
    return pages;
}

QString SuggestedNetworkExportPath(const QString &studyOrScript, NetworkExport kind)
{
    const QFileInfo info(studyOrScript);
    QString base = info.fileName();
    // Tested before the plain suffix: suffix() is what follows the last dot, so "peak.feeder.json"
    // would otherwise lose just ".json" and give "peak.feeder.svg".
    if (base.endsWith(QStringLiteral(".feeder.json")))
        base.chop(int(qstrlen(".feeder.json")));
    else if (!info.suffix().isEmpty())
        base.chop(int(info.suffix().size()) + 1);
    QString tail;
    // The tails differ from kind to kind, so one study's exports can lie in one folder without
    // replacing each other.
    switch (kind) {
        case NetworkExport::ProfileSvg:
            tail = QStringLiteral(".svg");
            break;
        case NetworkExport::ProfilePng:
            tail = QStringLiteral(".png");
            break;
        case NetworkExport::MapSvg:
            tail = QStringLiteral("-map.svg");
            break;
        case NetworkExport::MapPng:
            tail = QStringLiteral("-map.png");
            break;
        case NetworkExport::Report:
            tail = QStringLiteral(".txt");
            break;
        case NetworkExport::ReportPdf:
            tail = QStringLiteral(".pdf");
            break;
    }
    return info.dir().filePath(base + tail);
}

}  // namespace vantrel::feeder_window
