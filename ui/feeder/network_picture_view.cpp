/*
 * Shows one drawing scaled to fit the widget and reads values off it under the pointer or by
 * keyboard. The drawing is rendered once into a cached image together with the page-to-widget
 * transform; the readout, the ring round the marked bus and the focus frame are painted over that
 * image on each repaint. Pointer positions and key steps both become page coordinates and end in
 * ReadAtPage, which alone sets the readout. Readouts need a drawing and axes, and are withheld
 * while the view is stale.
 */
#include "network_picture_view.h"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "drawing_painter.h"
#include "feeder_number_text.h"

namespace vantrel::feeder_window {

NetworkPictureView::NetworkPictureView(const QString &emptyText, QWidget *parent)
    : QWidget(parent), m_emptyText(emptyText)
{
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show no readout.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(emptyText);
}

// Axes and points are kept from before, so a drawing with another scale needs SetAxes and
// SetPoints as well. The description is set here because ReadAtPage touches it only when the
// readout text changes.
void NetworkPictureView::SetDrawing(feeder::Drawing drawing)
{
    m_drawing = std::move(drawing);
    setAccessibleDescription(QString::fromStdString(m_drawing->title));
    Invalidate();
}

void NetworkPictureView::ClearDrawing()
{
    m_drawing.reset();
    m_axes.reset();
    setAccessibleDescription(m_emptyText);
    Invalidate();
}

void NetworkPictureView::SetEmptyText(const QString &text)
{
    m_emptyText = text;
    if (!m_drawing)
        setAccessibleDescription(text);
    update();
}

void NetworkPictureView::SetStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    Invalidate();
}

// The image stays, since axes only affect how positions are read; the readout goes because it was
// worked out on the old ones.
void NetworkPictureView::SetAxes(std::optional<Axes> axes)
{
    m_axes = axes;
    ReadAtPage(std::nullopt);
}

void NetworkPictureView::SetPoints(std::vector<Point> points)
{
    m_points = std::move(points);
    ReadAtPage(std::nullopt);
}

void NetworkPictureView::SetMarkedBus(const QString &bus)
{
    m_markedBus = bus;
    update();
}

// EnsureImage comes first because a resize drops the image, and the transform is only recomputed
// along with a new one.
QPointF NetworkPictureView::WidgetPoint(const QPointF &page)
{
    EnsureImage();
    return m_pageToWidget.map(page);
}

void NetworkPictureView::Invalidate()
{
    m_image = QImage();
    m_keyMiles.reset();
    ReadAtPage(std::nullopt);
    update();
}

// The readout survives a resize: its position is held in page units and mapped afresh when
// painted.
void NetworkPictureView::resizeEvent(QResizeEvent *)
{
    m_image = QImage();
}

void NetworkPictureView::EnsureImage()
{
    if (!m_drawing || size().isEmpty() || !m_image.isNull())
        return;
    const feeder::Drawing &drawing = *m_drawing;
    // The smaller ratio keeps the whole page visible and undistorted, with the spare room split
    // evenly. A 600 by 400 page in a 1200 by 1000 widget gets min(2, 2.5) = 2, so it fills 1200 by
    // 800 and starts 100 down.
    const qreal scale = std::min(width() / drawing.width, height() / drawing.height);
    m_pageToWidget =
        QTransform()
            .translate((width() - drawing.width * scale) / 2, (height() - drawing.height * scale) / 2)
            .scale(scale, scale);
    const qreal pixelRatio = devicePixelRatioF();
    // The image is sized in device pixels to stay sharp on high-density screens, while its pixel
    // ratio lets the painter keep using widget coordinates.
    m_image = QImage((QSizeF(size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(pixelRatio);
    m_image.fill(palette().color(QPalette::Window));
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_pageToWidget);
    PaintDrawing(painter, drawing);
    painter.end();
    if (m_stale)
        m_image = m_image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
    m_image.setDevicePixelRatio(pixelRatio);
}

void NetworkPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_drawing) {
        painter.drawText(rect(), Qt::AlignCenter, m_emptyText);
        return;
    }
    EnsureImage();
    painter.drawImage(QPointF(0, 0), m_image);
    if (m_readoutPageX && !m_readout.isEmpty()) {
        const feeder::PageRect &plot = m_drawing->plot;
        const QPointF top = m_pageToWidget.map(QPointF(*m_readoutPageX, plot.top));
        const QPointF bottom = m_pageToWidget.map(QPointF(*m_readoutPageX, plot.bottom));
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
        painter.drawLine(top, bottom);
        const QRectF box =
            painter.boundingRect(QRectF(top + QPointF(6, 4), QSizeF(400, 40)), Qt::AlignLeft, m_readout);
        painter.fillRect(box.adjusted(-3, -2, 3, 2), palette().color(QPalette::ToolTipBase));
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(box, Qt::AlignLeft, m_readout);
    }
    // One bus can have several points, and each match gets a ring. The rings are not in the cached
    // image, so SetMarkedBus needs only a repaint.
    if (!m_markedBus.isEmpty() && !m_stale) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        for (const Point &point : m_points)
            if (point.bus.compare(m_markedBus, Qt::CaseInsensitive) == 0)
                painter.drawEllipse(m_pageToWidget.map(point.page), 6, 6);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

// Turns a page position into the readout, or clears it when given nothing or a point outside the
// plot. Both axes are linear: with 5 miles across a plot from x 100 to 600, x 300 reads 5 * 200 /
// 500 = 2 miles. Page y grows downwards, so volts are measured up from the bottom edge.
void NetworkPictureView::ReadAtPage(std::optional<QPointF> page)
{
    QString readout;
    m_readoutPageX.reset();
    if (page && m_drawing && m_axes && !m_stale) {
        const feeder::PageRect &plot = m_drawing->plot;
        if (page->x() >= plot.left && page->x() <= plot.right && page->y() >= plot.top &&
            page->y() <= plot.bottom && plot.right > plot.left && plot.bottom > plot.top) {
            const double miles = m_axes->length_mi * (page->x() - plot.left) / (plot.right - plot.left);
            const double volts = m_axes->voltsLow + (m_axes->voltsHigh - m_axes->voltsLow) *
                                                        (plot.bottom - page->y()) / (plot.bottom - plot.top);
            readout = tr("%1 mi, %2 V")
                          .arg(QString::fromStdString(feeder::FixedText(miles, 3)),
                               QString::fromStdString(feeder::FixedText(volts, 2)));
            m_readoutPageX = page->x();
            // The node drawn nearest, within 10 pixels on the screen.
            const qreal scale = m_pageToWidget.m11() > 0 ? m_pageToWidget.m11() : 1;
            // Distances are compared in page units, so the screen limit is divided by the scale:
            // at scale 2 it is 5 units. It shrinks with each closer point, leaving the nearest
            // one's text in place of the interpolated values.
            qreal nearest = 10 / scale;
            for (const Point &point : m_points) {
                const qreal off = QLineF(point.page, *page).length();
                if (off <= nearest) {
                    nearest = off;
                    readout = point.text;
                }
            }
        }
    }
    // Updating the description only on a change spares assistive technology a notice for every
    // pointer move.
    if (readout != m_readout) {
        m_readout = readout;
        const QString title = m_drawing ? QString::fromStdString(m_drawing->title) : m_emptyText;
        setAccessibleDescription(readout.isEmpty() ? title : readout + QStringLiteral("; ") + title);
    }
    update();
}

void NetworkPictureView::ReadAtMiles(double miles)
{
    if (!m_drawing || !m_axes)
        return;
    miles = std::clamp(miles, 0.0, m_axes->length_mi);
    // The distance asked for is remembered, not that of the node found, so repeated steps move on
    // evenly even where nodes lie far apart.
    m_keyMiles = miles;
    const feeder::PageRect &plot = m_drawing->plot;
    const double x = plot.left + (plot.right - plot.left) * miles / m_axes->length_mi;
    // With the nodes known, the keyboard reads the node drawn nearest that
    // distance (the first of those at it), so that it names a real voltage.
    const Point *nearest = nullptr;
    for (const Point &point : m_points)
        if (!nearest || std::abs(point.page.x() - x) < std::abs(nearest->page.x() - x))
            nearest = &point;
    // Without nodes the middle height is used, as ReadAtPage needs a point inside the plot.
    ReadAtPage(nearest ? nearest->page : QPointF(x, (plot.top + plot.bottom) / 2));
}

void NetworkPictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing)
        return;
    EnsureImage();
    // The pointer takes over from the keyboard, so the next Right starts again at the beginning.
    m_keyMiles.reset();
    ReadAtPage(m_pageToWidget.inverted().map(event->position()));
}

// A readout set by keyboard stays when the pointer leaves.
void NetworkPictureView::leaveEvent(QEvent *)
{
    if (!m_keyMiles)
        ReadAtPage(std::nullopt);
}

void NetworkPictureView::keyPressEvent(QKeyEvent *event)
{
    if (!m_drawing || !m_axes || m_stale) {
        QWidget::keyPressEvent(event);
        return;
    }
    const double length = m_axes->length_mi;
    const double at = m_keyMiles.value_or(0);
    switch (event->key()) {
        case Qt::Key_Left:
            ReadAtMiles(at - length / 100);
            break;
        case Qt::Key_Right:
            // The first Right shows the start itself; later ones advance a hundredth of the
            // length, 0.05 miles on a 5 mile plot. Steps past either end are clamped in
            // ReadAtMiles.
            ReadAtMiles(m_keyMiles ? at + length / 100 : 0);
            break;
        case Qt::Key_PageUp:
            ReadAtMiles(at - length / 10);
            break;
        case Qt::Key_PageDown:
            ReadAtMiles(at + length / 10);
            break;
        case Qt::Key_Home:
            ReadAtMiles(0);
            break;
        case Qt::Key_End:
            ReadAtMiles(length);
            break;
        case Qt::Key_Escape:
            // Escape is used up only while a keyed readout is showing; otherwise it passes to the
            // base class, so a parent can act on it.
            if (!m_keyMiles) {
                QWidget::keyPressEvent(event);
                return;
            }
            m_keyMiles.reset();
            ReadAtPage(std::nullopt);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

}  // namespace vantrel::feeder_window
