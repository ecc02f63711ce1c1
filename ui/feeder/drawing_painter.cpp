#include "drawing_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <variant>

namespace vantrel::feeder_window {

using namespace vantrel::feeder;

namespace {

// SVG's own default; Qt's is 2, which would bevel corners SVG keeps sharp.
constexpr qreal SvgMiterLimit = 4;
constexpr qreal HaloWidth = 3;

QColor Colour(std::string_view hex)
{
    return QColor::fromString(QLatin1StringView(hex.data(), static_cast<qsizetype>(hex.size())));
}

// "12 4 3 4" in page units -> Qt's pattern in units of the pen's width. An
// odd list is repeated, as SVG does, so that dashes and gaps alternate.
QList<qreal> DashPattern(std::string_view dashes, qreal width)
{
    QList<qreal> pattern;
    QString text = QString::fromLatin1(dashes.data(), static_cast<qsizetype>(dashes.size()));
    text.replace(u',', u' ');
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double length = part.toDouble(&ok);
        if (ok && length >= 0)
            pattern << length / width;
    }
    if (pattern.size() % 2 == 1) {
        const QList<qreal> once = pattern;
        pattern << once;
    }
    return pattern;
}

}  // namespace

QPen DrawingPen(const Pen &pen)
{
    QPen qpen(Colour(pen.colour), pen.width);
    if (pen.round) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    } else {
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
        qpen.setMiterLimit(SvgMiterLimit);
    }
    if (!pen.dashes.empty() && pen.width > 0) {
        const QList<qreal> pattern = DashPattern(pen.dashes, pen.width);
        // A list of zeros draws a solid line in SVG.
        qreal sum = 0;
        for (const qreal length : pattern) sum += length;
        if (sum > 0)
            qpen.setDashPattern(pattern);
    }
    return qpen;
}

namespace {

QPolygonF Polygon(const std::vector<PagePoint> &points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PagePoint &point : points) polygon << QPointF(point.x, point.y);
    return polygon;
}

// "DejaVu Sans, Liberation Sans, sans-serif" -> the families in order; the
// generic names become the font's style hint.
QFont DrawingFont(std::string_view families)
{
    QFont font;
    QStringList names;
    const QString list = QString::fromUtf8(families.data(), static_cast<qsizetype>(families.size()));
    for (QString name : list.split(u',')) {
        name = name.trimmed();
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') &&
            name.back() == name.front())
            name = name.mid(1, name.size() - 2);
        if (name == u"sans-serif")
            font.setStyleHint(QFont::SansSerif);
        else if (name == u"serif")
            font.setStyleHint(QFont::Serif);
        else if (name == u"monospace")
            font.setStyleHint(QFont::Monospace);
        else if (!name.isEmpty())
            names << name;
    }
    if (!names.isEmpty())
        font.setFamilies(names);
    return font;
}

class ShapePainter {
public:
    ShapePainter(QPainter &painter, const Drawing &drawing)
        : m_painter(painter),
          m_drawing(drawing),
          m_font(DrawingFont(drawing.fontFamilies)),
          m_ink(Colour(drawing.ink))
    {
    }

    ~ShapePainter()
    {
        if (m_clipped)
            m_painter.restore();
    }

    ShapePainter(const ShapePainter &) = delete;
    ShapePainter &operator=(const ShapePainter &) = delete;

    void operator()(const LineShape &line)
    {
        m_painter.setPen(DrawingPen(line.pen));
        m_painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
    }

    void operator()(const RectShape &rect)
    {
        m_painter.setPen(rect.edge ? DrawingPen(*rect.edge) : QPen(Qt::NoPen));
        m_painter.setBrush(rect.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(Colour(rect.fill)));
        m_painter.drawRect(QRectF(rect.x, rect.y, rect.width, rect.height));
    }

    void operator()(const PolylineShape &line)
    {
        m_painter.setPen(DrawingPen(line.pen));
        m_painter.drawPolyline(Polygon(line.points));
    }

    void operator()(const PolygonShape &polygon)
    {
        QColor fill = Colour(polygon.fill);
        fill.setAlphaF(static_cast<float>(std::clamp(polygon.opacity, 0.0, 1.0)));
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(fill);
        m_painter.drawPolygon(Polygon(polygon.points), Qt::WindingFill);
    }

    void operator()(const TriangleShape &triangle)
    {
        QPolygonF corners;
        for (const PagePoint &corner : triangle.corners) corners << QPointF(corner.x, corner.y);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(Colour(triangle.fill));
        m_painter.drawPolygon(corners, Qt::WindingFill);
    }

    void operator()(const TextShape &shape)
    {
        QFont font = m_font;
        font.setPixelSize(shape.size);
        font.setBold(shape.bold);
        const QString text = QString::fromUtf8(shape.text.data(), static_cast<qsizetype>(shape.text.size()));
        // SVG's text-anchor places the whole advance of the text.
        const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
        const qreal shift = shape.anchor == TextAnchor::Start    ? 0
                            : shape.anchor == TextAnchor::Middle ? -advance / 2
                                                                 : -advance;
        const QColor fill = shape.fill.empty() ? m_ink : Colour(shape.fill);

        m_painter.save();
        m_painter.translate(shape.at.x, shape.at.y);
        if (shape.rotation != 0)
            m_painter.rotate(shape.rotation);  // clockwise on a y-down page, as in SVG
        if (shape.halo) {
            // SVG's paint-order="stroke": the outline first, the letters over it.
            QPainterPath path;
            path.addText(QPointF(shift, 0), font, text);
            QPen halo(Qt::white, HaloWidth);
            halo.setJoinStyle(Qt::MiterJoin);
            halo.setMiterLimit(SvgMiterLimit);
            m_painter.strokePath(path, halo);
            m_painter.fillPath(path, fill);
        } else {
            m_painter.setFont(font);
            m_painter.setPen(fill);
            m_painter.drawText(QPointF(shift, 0), text);
        }
        m_painter.restore();
    }

    void operator()(const ClipShape &clip)
    {
        if (clip.begin == m_clipped)
            return;
        if (clip.begin) {
            const PageRect &plot = m_drawing.plot;
            m_painter.save();
            m_painter.setClipRect(QRectF(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top),
                                  Qt::IntersectClip);
        } else {
            m_painter.restore();
        }
        m_clipped = clip.begin;
    }

private:
    QPainter &m_painter;
    const Drawing &m_drawing;
    QFont m_font;
    QColor m_ink;
    bool m_clipped = false;
};

}  // namespace

void PaintDrawing(QPainter &painter, const Drawing &drawing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), Colour(drawing.paper));
    {
        ShapePainter shapes(painter, drawing);
        for (const Shape &shape : drawing.shapes) std::visit(shapes, shape);
    }
    painter.restore();
}

QImage DrawingImage(const Drawing &drawing, qreal scale)
{
    QImage image(static_cast<int>(std::ceil(drawing.width * scale)),
                 static_cast<int>(std::ceil(drawing.height * scale)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Colour(drawing.paper));
    QPainter painter(&image);
    PaintDrawing(painter, drawing);
    return image;
}

}  // namespace vantrel::feeder_window
