#include "report_pages.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing_painter.h"
#include "feeder_report_writer.h"
#include "profile_layout.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

constexpr int ContinuationIndent = 4;
// The report's widest lines (about 140 characters) fit across A4 and Letter
// at about 6.5 points; smaller would be hard to read, so wider lines wrap.
constexpr qreal LargestPoints = 9;
constexpr qreal SmallestPoints = 6;

std::vector<QString> Wrapped(const QString &line, int columns)
{
    if (columns <= ContinuationIndent || line.size() <= columns)
        return {line};
    std::vector<QString> parts;
    qsizetype at = 0;
    int room = columns;
    while (at < line.size()) {
        qsizetype take = std::min<qsizetype>(room, line.size() - at);
        // Never between the halves of a character beyond the 16-bit range.
        if (at + take < line.size() && line.at(at + take - 1).isHighSurrogate() && take > 1)
            --take;
        parts.push_back((parts.empty() ? QString() : QString(ContinuationIndent, u' ')) + line.mid(at, take));
        at += take;
        room = columns - ContinuationIndent;
    }
    return parts;
}

QFont ReportFont(qreal points)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Courier New")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

std::vector<std::vector<QString>> ReportPages(const QString &report, int columns, int rows)
{
    rows = std::max(rows, 1);
    QStringList lines = report.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    std::vector<std::vector<QString>> paragraphs(1);
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty()) {
            if (!paragraphs.back().empty())
                paragraphs.emplace_back();
            continue;
        }
        for (QString &part : Wrapped(line, columns)) paragraphs.back().push_back(std::move(part));
    }

    std::vector<std::vector<QString>> pages;
    for (const std::vector<QString> &paragraph : paragraphs) {
        if (paragraph.empty())
            continue;
        if (!pages.empty()) {
            std::vector<QString> &page = pages.back();
            const std::size_t need = 1 + paragraph.size();
            if (paragraph.size() <= std::size_t(rows) && page.size() + need > std::size_t(rows))
                pages.emplace_back();
            else if (page.size() < std::size_t(rows))
                page.emplace_back();
        }
        for (const QString &line : paragraph) {
            if (pages.empty() || pages.back().size() >= std::size_t(rows))
                pages.emplace_back();
            pages.back().push_back(line);
        }
    }
    return pages;
}

int PrintReport(QPagedPaintDevice &device, const GoodCheckView &feeder)
{
    std::string reportText;
    feeder::AppendFeederReport(reportText, feeder.name, feeder.input, feeder.result);
    const QString report = QString::fromStdString(reportText);
    const feeder::Drawing drawing = feeder::LayOutProfile(feeder.name, feeder.input, feeder.result).drawing;
    const QString name = QString::fromUtf8(feeder.name.data(), static_cast<qsizetype>(feeder.name.size()));

    // The font for the widest line, within the readable sizes.
    qsizetype widest = 1;
    for (const QString &line : report.split(u'\n')) widest = std::max(widest, line.size());
    QFont font = ReportFont(LargestPoints);
    const qreal pageWidth = device.width();
    const qreal advance = QFontMetricsF(font, &device).horizontalAdvance(u'0');
    if (advance * qreal(widest) > pageWidth) {
        const qreal fitting = LargestPoints * pageWidth / (advance * qreal(widest));
        font = ReportFont(std::max(SmallestPoints, std::floor(fitting * 10) / 10));
    }
    const QFontMetricsF metrics(font, &device);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal footerHeight = 2 * lineHeight;
    const int columns = std::max(1, int(pageWidth / metrics.horizontalAdvance(u'0')));
    const int rows = std::max(1, int((device.height() - footerHeight) / lineHeight));
    const std::vector<std::vector<QString>> pages = ReportPages(report, columns, rows);
    const int pageCount = int(pages.size()) + 1;

    const QPageRanges ranges = device.pageRanges();
    std::vector<int> printed;
    for (int number = 1; number <= pageCount; ++number)
        if (ranges.isEmpty() || ranges.contains(number))
            printed.push_back(number);
    if (printed.empty())
        return 0;

    const QPageLayout original = device.pageLayout();
    bool turned = false;
    const auto turnForProfile = [&] {
        turned = original.orientation() != QPageLayout::Landscape &&
                 device.setPageOrientation(QPageLayout::Landscape);
    };
    if (printed.front() == pageCount)
        turnForProfile();

    QPainter painter;
    if (!painter.begin(&device))
        throw VantrelError("the pages could not be started");
    const auto footer = [&](int number) {
        const qreal baseline = device.height() - metrics.descent();
        painter.setFont(font);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QString page =
            QCoreApplication::translate("ReportPages", "Page %1 of %2").arg(number).arg(pageCount);
        const qreal pageTextWidth = metrics.horizontalAdvance(page);
        painter.drawText(QPointF(device.width() - pageTextWidth, baseline), page);
        const QString title =
            metrics.elidedText(name, Qt::ElideMiddle, device.width() - pageTextWidth - 4 * advance);
        painter.drawText(QPointF(0, baseline), title);
    };
    for (std::size_t k = 0; k < printed.size(); ++k) {
        const int number = printed[k];
        if (k > 0) {
            if (number == pageCount)
                turnForProfile();
            if (!device.newPage()) {
                painter.end();
                throw VantrelError("page " + std::to_string(number) + " could not be started");
            }
        }
        if (number < pageCount) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            qreal baseline = metrics.ascent();
            for (const QString &line : pages[std::size_t(number - 1)]) {
                painter.drawText(QPointF(0, baseline), line);
                baseline += lineHeight;
            }
        } else {
            const QRectF area(0, 0, device.width(), device.height() - footerHeight);
            const qreal scale = std::min(area.width() / drawing.width, area.height() / drawing.height);
            painter.save();
            painter.translate((area.width() - drawing.width * scale) / 2, 0);
            painter.scale(scale, scale);
            PaintDrawing(painter, drawing);
            painter.restore();
        }
        footer(number);
    }
    painter.end();
    if (turned)
        device.setPageLayout(original);
    return int(printed.size());
}

}  // namespace vantrel::feeder_window
