#include "drawing_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <variant>

namespace vantrel::feeder_window {

using namespace vantrel::feeder;

namespace {

// SVG's default, with SVG's rule beyond it (Qt::SvgMiterJoin): a bevel,
// where Qt's own miter join would cut the tip off at the limit.
constexpr qreal SvgMiterLimit = 4;
constexpr qreal HaloWidth = 3;
// How far, in device pixels, a polyline may pass from a point it leaves
// out: a tenth of a pixel changes no pixel by more than antialiasing's own
// rounding.
constexpr double UnseenDeviation = 0.1;
// Device pixels to the page unit up to which a flattened halo is smooth
// enough: a screen of twice the usual density.
constexpr qreal ScreenScale = 2;
// Segments of a round polyline stroked at once (see PolylineShape).
constexpr qsizetype RunLength = 32;

QColor Colour(const feeder::Colour &colour)
{
    return QColor(static_cast<int>(colour.Red()), static_cast<int>(colour.Green()),
                  static_cast<int>(colour.Blue()));
}

// {12, 4, 3, 4} in page units -> Qt's pattern in units of the pen's width.
// An odd list is repeated, as SVG does, so that dashes and gaps alternate.
QList<qreal> DashPattern(const feeder::Dashes &dashes, qreal width)
{
    QList<qreal> pattern;
    for (std::size_t i = 0; i < dashes.Count(); ++i) pattern << dashes.Length(i) / width;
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
        qpen.setJoinStyle(Qt::SvgMiterJoin);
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

// The points without those that lie within `tolerance` of the straight
// line through the points kept either side of them (Douglas and Peucker).
// A long feeder's profile bends a little at every section end; Qt's stroker
// turns each bend into a round join of its own, which costs far more than
// the bend shows.
QPolygonF Simplified(const std::vector<PagePoint> &points, double tolerance)
{
    if (points.size() < 3)
        return Polygon(points);
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const PagePoint &a = points[first];
        const double dx = points[last].x - a.x;
        const double dy = points[last].y - a.y;
        const double length = std::hypot(dx, dy);
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t k = first + 1; k < last; ++k) {
            const double ux = points[k].x - a.x;
            const double uy = points[k].y - a.y;
            const double away = length > 0 ? std::abs(dx * uy - dy * ux) / length : std::hypot(ux, uy);
            if (away > farthest) {
                farthest = away;
                at = k;
            }
        }
        if (at != first && farthest > tolerance) {
            keep[at] = true;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
    QPolygonF polygon;
    for (std::size_t k = 0; k < points.size(); ++k)
        if (keep[k])
            polygon << QPointF(points[k].x, points[k].y);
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

struct HaloText {
    QPainterPath letters;
    QPainterPath outline;  // the letters' edges stroked HaloWidth wide
    // The same without its overlaps and with its curves flattened: a
    // fifth of the elements and a tenth of the time to fill on the
    // screen, and flat enough at a screen's scale though not at a
    // printer's.
    QPainterPath flatOutline;
};

// A text's letters and halo as paths, kept: stroking the outlines of
// letters costs more than all the rest of a profile's texts together, and
// the haloed labels (the limits) stay the same from one check to the next.
const HaloText &Haloed(const QFont &font, const QString &text)
{
    constexpr std::size_t MostKept = 64;
    static std::mutex guard;
    static std::map<std::pair<QString, QString>, HaloText> kept;
    const std::lock_guard<std::mutex> lock(guard);
    const std::pair<QString, QString> key{font.key(), text};
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() >= MostKept)
            kept.clear();
        HaloText halo;
        halo.letters.addText(QPointF(0, 0), font, text);
        QPainterPathStroker stroker;
        stroker.setWidth(HaloWidth);
        stroker.setJoinStyle(Qt::SvgMiterJoin);
        stroker.setMiterLimit(SvgMiterLimit);
        halo.outline = stroker.createStroke(halo.letters);
        halo.flatOutline = halo.outline.simplified();
        found = kept.emplace(key, std::move(halo)).first;
    }
    return found->second;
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
        QPen pen = DrawingPen(line.pen);
        const qreal devicePerPage = std::sqrt(std::abs(m_painter.deviceTransform().determinant()));
        const QPolygonF points = devicePerPage > 0 ? Simplified(line.points, UnseenDeviation / devicePerPage)
                                                   : Polygon(line.points);
        if (!line.pen.round || points.size() <= RunLength) {
            m_painter.setPen(pen);
            m_painter.drawPolyline(points);
            return;
        }
        // In runs that share their end points: Qt fills one long stroke as
        // one shape, at a cost that grows faster than its length. Where two
        // runs meet, their round caps cover what a round join would, and
        // each run's dashes go on from where the last one's stopped.
        const qreal width = pen.widthF();
        qreal travelled = 0;
        for (qsizetype first = 0; first + 1 < points.size(); first += RunLength) {
            const qsizetype count = std::min<qsizetype>(RunLength + 1, points.size() - first);
            pen.setDashOffset(travelled / width);
            m_painter.setPen(pen);
            m_painter.drawPolyline(points.constData() + first, int(count));
            for (qsizetype k = first + 1; k < first + count; ++k)
                travelled += QLineF(points[k - 1], points[k]).length();
        }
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
        const SizedFont &sized = Font(shape.size, shape.bold);
        const QFont &font = sized.font;
        const QString text = QString::fromUtf8(shape.text.data(), static_cast<qsizetype>(shape.text.size()));
        // SVG's text-anchor places the whole advance of the text.
        const qreal advance = sized.metrics.horizontalAdvance(text);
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
            const HaloText &halo = Haloed(font, text);
            const QPaintEngine *engine = m_painter.paintEngine();
            const bool onScreen = engine && engine->type() == QPaintEngine::Raster &&
                                  m_painter.deviceTransform().m11() <= ScreenScale;
            m_painter.translate(shift, 0);
            m_painter.fillPath(onScreen ? halo.flatOutline : halo.outline, Qt::white);
            m_painter.fillPath(halo.letters, fill);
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
    struct SizedFont {
        QFont font;
        QFontMetricsF metrics;
    };

    // A drawing has a handful of text sizes and hundreds of texts; a font
    // made anew for each would be matched anew each time.
    const SizedFont &Font(int size, bool bold)
    {
        const int key = size * 2 + (bold ? 1 : 0);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            QFont font = m_font;
            font.setPixelSize(size);
            font.setBold(bold);
            found = m_fonts.emplace(key, SizedFont{font, QFontMetricsF(font)}).first;
        }
        return found->second;
    }

    QPainter &m_painter;
    const Drawing &m_drawing;
    QFont m_font;
    std::map<int, SizedFont> m_fonts;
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
