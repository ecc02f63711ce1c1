#include "report_pages.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>

#include "comp_settings.h"
#include "drawing_painter.h"
#include "feeder_number_text.h"
#include "feeder_report_writer.h"
#include "input_fields.h"
#include "profile_layout.h"
#include "recommendation_report_writer.h"
#include "setting_mark.h"
#include "text_table.h"
#include "vantrel_error.h"
#include "verdict_text.h"

namespace vantrel::feeder_window {

namespace {

constexpr qreal ProsePoints = 10;
constexpr qreal TablePoints = 9;
constexpr qreal SmallestTablePoints = 6.5;
constexpr qreal HeadingPoints = 12;
constexpr qreal SettingsPoints = 11;  // what the engineer dials, a size up
constexpr qreal TitlePoints = 16;
constexpr qreal FooterPoints = 9;
// Between a table's columns, and a text report's indent, in ems of the text.
constexpr qreal ColumnGapEms = 1.2;
constexpr qreal IndentEms = 1.0;

QString Tr(const char *text)
{
    return QCoreApplication::translate("ReportPages", text);
}

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QFont Face(qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lines of a sentence no wider than `width`, broken at its blanks; a word
// wider than the line alone is broken where it must.
QStringList Wrapped(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(longer) <= width || line.isEmpty()) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
        while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
            qsizetype fits = line.size() - 1;
            while (fits > 1 && metrics.horizontalAdvance(line.left(fits)) > width) --fits;
            lines << line.left(fits);
            line = line.mid(fits);
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// The pages as they fill, top to bottom, each with room left for its footer.
class PageFlow {
public:
    PageFlow(QPaintDevice &device, const QSizeF &page) : m_device(device), m_page(page)
    {
        m_bottom = page.height() - 2.2 * QFontMetricsF(Face(FooterPoints), &device).lineSpacing();
        m_pages.emplace_back();
    }

    QPaintDevice &Device() const { return m_device; }
    qreal Width() const { return m_page.width(); }
    qreal Y() const { return m_y; }
    qreal Left() const { return m_bottom - m_y; }
    void Skip(qreal height) { m_y = std::min(m_y + height, m_bottom); }
    // Starts a new page unless `height` fits on this one (or it is empty).
    void Need(qreal height)
    {
        if (m_y > 0 && m_y + height > m_bottom)
            NewPage();
    }
    void NewPage()
    {
        m_pages.emplace_back();
        m_y = 0;
    }
    void Add(PageItem item) { m_pages.back().push_back(std::move(item)); }

    // A sentence wrapped to the page from `indent`.
    void AddProse(const QString &text, const QFont &font, qreal indent = 0)
    {
        const QFontMetricsF metrics(font, &m_device);
        for (const QString &line : Wrapped(text, metrics, Width() - indent)) {
            Need(metrics.lineSpacing());
            Add({PageItem::Kind::Text, QRectF(indent, m_y, Width() - indent, metrics.lineSpacing()), font,
                 line, false, true});
            m_y += metrics.lineSpacing();
        }
    }

    void AddHeading(const QString &text, qreal points)
    {
        const QFont font = Face(points, true);
        const QFontMetricsF metrics(font, &m_device);
        // A heading keeps a few lines of what it heads with it.
        Need(metrics.lineSpacing() + 3 * QFontMetricsF(Face(ProsePoints), &m_device).lineSpacing());
        Add({PageItem::Kind::Text, QRectF(0, m_y, Width(), metrics.lineSpacing()), font, text, false, false});
        m_y += metrics.lineSpacing() * 1.15;
    }

    void AddTable(const feeder::TextTable &table, qreal indent, qreal points = TablePoints);

    std::vector<ReportPage> Pages() { return std::move(m_pages); }

private:
    QPaintDevice &m_device;
    QSizeF m_page;
    qreal m_bottom = 0;
    qreal m_y = 0;
    std::vector<ReportPage> m_pages;
};

// Each column as wide as its widest cell or heading, in `points`; the
// table's font shrinks until the columns fit across the page.
void PageFlow::AddTable(const feeder::TextTable &table, qreal indent, qreal points)
{
    const auto &columns = table.Columns();
    const auto &rows = table.Rows();
    if (columns.empty())
        return;
    QFont font = Face(points);
    QFont bold = Face(points, true);
    std::vector<qreal> widths;
    qreal gap = 0;
    for (;;) {
        const QFontMetricsF metrics(font, &m_device);
        const QFontMetricsF headingMetrics(bold, &m_device);
        widths.assign(columns.size(), 0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            widths[i] = headingMetrics.horizontalAdvance(Text(columns[i].heading));
            for (const auto &row : rows)
                widths[i] = std::max(widths[i], metrics.horizontalAdvance(Text(row[i])));
        }
        gap = ColumnGapEms * metrics.horizontalAdvance(u'M');
        qreal total = indent + gap * qreal(columns.size() - 1);
        for (const qreal width : widths) total += width;
        if (total <= Width() || font.pointSizeF() <= SmallestTablePoints)
            break;
        font.setPointSizeF(std::max(SmallestTablePoints, font.pointSizeF() - 0.5));
        bold.setPointSizeF(font.pointSizeF());
    }
    std::vector<qreal> lefts;
    qreal x = indent;
    for (const qreal width : widths) {
        lefts.push_back(x);
        x += width + gap;
    }
    const qreal line = QFontMetricsF(font, &m_device).lineSpacing();
    const auto addRow = [&](const auto &cellAt, const QFont &face) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QString cell = Text(cellAt(i));
            if (cell.isEmpty())
                continue;
            Add({PageItem::Kind::Text, QRectF(lefts[i], m_y, widths[i], line), face, cell,
                 columns[i].align == feeder::TextTable::Align::Right, false});
        }
        m_y += line;
    };
    const auto heading = [&] {
        if (table.Headed())
            addRow([&](std::size_t i) -> const std::string & { return columns[i].heading; }, bold);
    };
    // The heading row and a first row stay together; a page broken in the
    // table heads its rows again.
    Need(line * (table.Headed() ? 2 : 1));
    heading();
    for (const auto &row : rows) {
        if (m_y + line > m_bottom) {
            NewPage();
            heading();
        }
        addRow([&](std::size_t i) -> const std::string & { return row[i]; }, font);
    }
    Skip(line * 0.3);
}

void AddBlocks(PageFlow &flow, const feeder::ReportBlocks &blocks)
{
    const QFont prose = Face(ProsePoints);
    const qreal em = QFontMetricsF(prose, &flow.Device()).horizontalAdvance(u'M');
    const qreal line = QFontMetricsF(prose, &flow.Device()).lineSpacing();
    for (const feeder::ReportBlock &block : blocks) {
        const qreal indent = block.indent.empty() ? 0 : IndentEms * em;
        switch (block.kind) {
            case feeder::ReportBlock::Kind::Heading:
                flow.AddHeading(Text(block.text), ProsePoints + 1);
                break;
            case feeder::ReportBlock::Kind::Line:
                flow.AddProse(Text(block.text), prose, indent);
                break;
            case feeder::ReportBlock::Kind::Table:
                flow.AddTable(*block.table, indent);
                break;
            case feeder::ReportBlock::Kind::Gap:
                flow.Skip(line * 0.6);
                break;
        }
    }
}

// The tap law, and what it does.
std::string TapLawText(feeder::TapLawKind law)
{
    if (law == feeder::TapLawKind::TypeB)
        return "Type B: output = source / (1 - step x tap)";
    return "proportional: output = source x (1 + step x tap)";
}

std::string Volts(double value)
{
    return feeder::FixedText(value, 2);
}

// The settings to dial: what the check uses, and where they come from.
feeder::TextTable SettingsToDial(const feeder::FeederInput &input, const feeder::FeederResult &result)
{
    using Align = feeder::TextTable::Align;
    const CompSettings &settings = result.settings;
    const feeder::SettingsInUse &inUse = result.settingsInUse;
    const feeder::RegulatorInput &regulator = input.regulator;
    feeder::TextTable table({{"", Align::Left}, {"", Align::Right}, {"", Align::Left}});
    table.AddRow({"Set voltage", feeder::InputText(regulator.setVoltage_V) + " V", ""});
    table.AddRow({"Bandwidth", feeder::InputText(regulator.bandwidth_V) + " V", ""});
    const std::string resistance =
        SettingText(settings.ResistanceSetting, settings.ResistanceAbove, settings.ResistanceBelow);
    const std::string reactance =
        SettingText(settings.ReactanceSetting, settings.ReactanceAbove, settings.ReactanceBelow);
    const std::string resistanceBefore =
        Volts(static_cast<double>(settings.Resistance)) + " V before rounding";
    const std::string reactanceBefore = Volts(static_cast<double>(settings.Reactance)) + " V before rounding";
    if (inUse.given) {
        table.AddRow({"R", std::to_string(inUse.resistance_V) + " V",
                      "on the control (for the load centre " + resistance + ", " + resistanceBefore + ")"});
        table.AddRow({"X", std::to_string(inUse.reactance_V) + " V",
                      "on the control (for the load centre " + reactance + ", " + reactanceBefore + ")"});
    } else {
        table.AddRow({"R", resistance, "for the load centre (" + resistanceBefore + ")"});
        table.AddRow({"X", reactance, "for the load centre (" + reactanceBefore + ")"});
    }
    // In the notes' column: the numbers' column is for the numbers dialled.
    table.AddRow({"Tap law", "", TapLawText(regulator.tapLaw)});
    return table;
}

void AddFirstPage(PageFlow &flow, const ReportContent &content)
{
    const feeder::FeederInput &input = content.feeder.input;
    const feeder::FeederResult &result = content.feeder.result;
    const feeder::ReportHeading &heading = input.report;
    const QFont prose = Face(ProsePoints);
    const qreal line = QFontMetricsF(prose, &flow.Device()).lineSpacing();

    flow.AddHeading(heading.title.empty() ? Tr("Feeder check") : Text(heading.title), TitlePoints);
    feeder::TextTable facts({{"", feeder::TextTable::Align::Left}, {"", feeder::TextTable::Align::Left}});
    facts.AddRow({"Feeder", std::string(content.feeder.name)});
    if (!heading.regulator.empty())
        facts.AddRow({"Regulator", heading.regulator});
    if (!heading.preparedBy.empty())
        facts.AddRow({"Prepared by", heading.preparedBy});
    facts.AddRow({"Date", content.date.toString(Qt::ISODate).toStdString()});
    flow.AddTable(facts, 0, ProsePoints);
    flow.Skip(line * 0.8);

    flow.AddHeading(Tr("Settings to dial"), HeadingPoints);
    flow.AddTable(SettingsToDial(input, result), 0, SettingsPoints);
    const CompSettings &settings = result.settings;
    if (!result.settingsInUse.given && (settings.ResistanceAbove || settings.ResistanceBelow ||
                                        settings.ReactanceAbove || settings.ReactanceBelow))
        flow.AddProse(Text(DialLimitNote()), prose);
    flow.Skip(line * 0.8);

    flow.AddHeading(Tr("Verdict"), HeadingPoints);
    for (const std::string &sentence : feeder::VerdictLines(input, result))
        flow.AddProse(Text(sentence), prose);
    if (const std::string margin = feeder::VerdictMarginText(input, result); !margin.empty())
        flow.AddProse(Text(margin), prose);
    flow.Skip(line * 0.8);

    if (content.recommendation) {
        flow.AddHeading(Tr("Recommended settings"), HeadingPoints);
        flow.AddTable(feeder::RecommendedSettingsTable(input, *content.recommendation), 0, ProsePoints);
        flow.AddProse(Text(feeder::RecommendedMarginText(input, *content.recommendation)), prose);
        flow.Skip(line * 0.8);
    }

    // The profile in the room left, as wide as the page allows.
    const feeder::PageSize drawingSize;
    const qreal aspect = drawingSize.height / drawingSize.width;
    qreal width = flow.Width();
    qreal height = width * aspect;
    if (height > flow.Left()) {
        height = std::max(flow.Left(), 0.0);
        width = height / aspect;
    }
    flow.Add({PageItem::Kind::Picture, QRectF((flow.Width() - width) / 2, flow.Y(), width, height), QFont(),
              QString(), false, false});
}

}  // namespace

std::vector<ReportPage> LayOutReport(QPaintDevice &device, const QSizeF &pageSize,
                                     const ReportContent &content)
{
    PageFlow flow(device, pageSize);
    AddFirstPage(flow, content);
    flow.NewPage();
    flow.AddHeading(Tr("The check in full"), HeadingPoints);
    AddBlocks(flow,
              feeder::FeederReportBlocks(content.feeder.name, content.feeder.input, content.feeder.result));
    if (content.recommendation)
        AddBlocks(flow, feeder::RecommendationReportBlocks(content.feeder.input, *content.recommendation));
    std::vector<ReportPage> pages = flow.Pages();

    // Every page footed with the feeder's name and its number.
    const QFont footer = Face(FooterPoints);
    const QFontMetricsF metrics(footer, &device);
    const QString name = QString::fromUtf8(content.feeder.name.data(), qsizetype(content.feeder.name.size()));
    const qreal top = pageSize.height() - metrics.lineSpacing();
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const QString number = Tr("Page %1 of %2").arg(k + 1).arg(pages.size());
        const qreal numberWidth = metrics.horizontalAdvance(number);
        pages[k].push_back({PageItem::Kind::Text,
                            QRectF(pageSize.width() - numberWidth, top, numberWidth, metrics.lineSpacing()),
                            footer, number, true, false});
        const qreal room = pageSize.width() - numberWidth - 4 * metrics.horizontalAdvance(u'0');
        pages[k].push_back({PageItem::Kind::Text, QRectF(0, top, room, metrics.lineSpacing()), footer,
                            metrics.elidedText(name, Qt::ElideMiddle, room), false, false});
    }
    return pages;
}

int PrintReport(QPagedPaintDevice &device, const ReportContent &content)
{
    const std::vector<ReportPage> pages =
        LayOutReport(device, QSizeF(device.width(), device.height()), content);
    const int pageCount = int(pages.size());
    const QPageRanges ranges = device.pageRanges();
    std::vector<int> printed;
    for (int number = 1; number <= pageCount; ++number)
        if (ranges.isEmpty() || ranges.contains(number))
            printed.push_back(number);
    if (printed.empty())
        return 0;
    const feeder::Drawing drawing =
        feeder::LayOutProfile(content.feeder.name, content.feeder.input, content.feeder.result).drawing;

    QPainter painter;
    if (!painter.begin(&device))
        throw VantrelError("the pages could not be started");
    for (std::size_t k = 0; k < printed.size(); ++k) {
        const int number = printed[k];
        if (k > 0 && !device.newPage()) {
            painter.end();
            throw VantrelError("page " + std::to_string(number) + " could not be started");
        }
        for (const PageItem &item : pages[std::size_t(number - 1)]) {
            if (item.kind == PageItem::Kind::Picture) {
                const qreal scale = item.box.width() / drawing.width;
                painter.save();
                painter.translate(item.box.topLeft());
                painter.scale(scale, scale);
                PaintDrawing(painter, drawing);
                painter.restore();
                continue;
            }
            painter.setFont(item.font);
            painter.setPen(Qt::black);
            painter.drawText(item.box, Qt::AlignVCenter | (item.alignRight ? Qt::AlignRight : Qt::AlignLeft),
                             item.text);
        }
    }
    painter.end();
    return int(printed.size());
}

}  // namespace vantrel::feeder_window
