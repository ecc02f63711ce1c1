/*
 * Shows a network's map and lets it be zoomed, panned, read and chosen from by pointer or
 * keyboard. Work is cached in stages: the picture laid out from result, level, zoom and focus; the
 * transform that fits its page to the widget; the image painted from both; and its grey copy.
 * Setters and input events change the state and call Relayout or update(); EnsureLayout and
 * EnsureImage rebuild the stages when next needed. Buses are held as indexes into the current
 * result, so SetNetwork drops them when the buses change. A click and Return both end in Choose.
 */
#include "network_map_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing_painter.h"
#include "feeder_number_text.h"
#include "network_map_readout.h"
#include "network_tree_places.h"
#include "picture_overlay.h"

namespace vantrel::feeder_window {

namespace {

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// The marks are drawn on the picture's white paper whatever the desktop's
// colours, so they take the picture's own.
const QColor SelectedRing(0x11, 0x11, 0x11);
const QColor ReadRing(0x00, 0x72, 0xB2);

// How near the pointer must come to a bus to read it, in widget pixels.
constexpr qreal HitRadius = 8;
// A press that moves less than this is a click, not a drag.
constexpr qreal ClickSlack = 4;
// 1 is the whole network fitted, so the map is not zoomed out past it. From there the nineteenth
// step of 1.25 would pass 64 and is cut to it.
constexpr double LeastZoom = 1;
constexpr double MostZoom = 64;
// One wheel notch or one + or -.
constexpr double ZoomStep = 1.25;
// Buses one Page Down or Page Up walks over.
constexpr std::size_t WalkJump = 10;
// One Ctrl+arrow, in widget pixels.
constexpr qreal PanStep = 60;

// Same names in the same order, which is what lets bus indexes carry over from one result to the
// next. Voltages and coordinates are not compared.
bool SameBuses(const feeder::NetworkResult &a, const feeder::NetworkResult &b)
{
    if (a.buses.size() != b.buses.size())
        return false;
    for (std::size_t i = 0; i < a.buses.size(); ++i)
        if (a.buses[i].name != b.buses[i].name)
            return false;
    return true;
}

}  // namespace

NetworkMapView::NetworkMapView(QWidget *parent) : QWidget(parent)
{
    // Without tracking, moves would arrive just while a button is down and no bus could be read by
    // pointing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background first, so paintEvent has to cover the widget itself:
    // the image is filled with the window colour before the page is drawn on it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Map"));
    setStatusTip(
        tr("Point at a bus, or use the arrow keys and Home, to read its voltages; the wheel or + and - "
           "zoom, a drag or Ctrl+arrows pan, 0 fits the network"));
    UpdateDescription();
}

NetworkMapView::~NetworkMapView() = default;

void NetworkMapView::SetNetwork(std::string name, std::shared_ptr<const feeder::NetworkResult> result,
                                std::size_t sourceBus)
{
    if (!result) {
        ClearNetwork();
        return;
    }
    // Compared before m_result is replaced below. When the buses and source are the same, as after
    // a new check of one study, the zoom, focus, level, selection and readout are kept.
    const bool same = m_result && SameBuses(*m_result, *result) && m_source == sourceBus;
    m_name = std::move(name);
    m_result = std::move(result);
    // Held to a bus that exists, or 0 when there are none.
    m_source = std::min(sourceBus, m_result->buses.empty() ? 0 : m_result->buses.size() - 1);
    m_stale = false;
    if (!same) {
        // Tree places are laid out for a network without coordinates; empty ones tell
        // UpdateDescription that the map is not drawn as a tree. The keyboard's walk follows the
        // tree either way.
        m_treePlaces = feeder::HasCoordinates(*m_result) ? std::vector<feeder::PagePoint>{}
                                                         : feeder::TreePlaces(*m_result, m_source);
        m_walk = BusWalk(*m_result, m_source);
        m_level.reset();
        m_zoom = 1;
        m_focus.reset();
        m_selected.reset();
        m_hoverBus.reset();
        m_keyBus.reset();
    }
    // The same buses may come with fewer levels, and a kept index must not run past them.
    if (m_level && *m_level >= m_result->levels.size())
        m_level.reset();
    Relayout();
}

void NetworkMapView::ClearNetwork()
{
    m_result.reset();
    m_name.clear();
    m_treePlaces.clear();
    m_walk.clear();
    m_level.reset();
    m_zoom = 1;
    m_focus.reset();
    m_stale = false;
    // Picking ends here without PickingCancelled, so an owner that shows a hint has to take it
    // down itself.
    m_picking = false;
    m_selected.reset();
    m_hoverBus.reset();
    m_keyBus.reset();
    UpdateCursor();
    Relayout();
}

void NetworkMapView::SetLevel(int level)
{
    std::optional<std::size_t> chosen;
    // -1, an index past the end, or no network at all becomes "none chosen", for which Level()
    // answers with the heaviest.
    if (m_result && level >= 0 && std::size_t(level) < m_result->levels.size())
        chosen = std::size_t(level);
    // Relayout throws the picture away, so choosing the same level again is stopped here.
    if (chosen == m_level)
        return;
    m_level = chosen;
    Relayout();
}

int NetworkMapView::Level() const
{
    if (!m_result || m_result->levels.empty())
        return -1;
    return int(m_level.value_or(feeder::HeaviestLevel(*m_result)));
}

void NetworkMapView::SetSelectedBus(const QString &name)
{
    // An empty or unknown name gives no bus and so clears the selection. BusSelected is not
    // emitted, so a window that answers that signal by calling this does not go round in circles.
    const std::optional<std::size_t> bus = BusNamed(name);
    if (bus == m_selected)
        return;
    m_selected = bus;
    // The window's choice (a row of its tables) is taken to on the map.
    if (bus)
        KeepInView(*bus);
    UpdateDescription();
    update();
}

QString NetworkMapView::SelectedBus() const
{
    return m_selected ? BusName(*m_selected) : QString();
}

void NetworkMapView::SetPicking(bool picking)
{
    if (picking == m_picking)
        return;
    m_picking = picking;
    UpdateCursor();
    UpdateDescription();
    update();
}

void NetworkMapView::SetStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    UpdateCursor();
    UpdateDescription();
    update();
}

std::optional<std::size_t> NetworkMapView::ReadoutBus() const
{
    // A map that is not current gives no readout, though its keyed or hovered bus may still be
    // remembered.
    if (!m_result || m_stale)
        return std::nullopt;
    return m_keyBus ? m_keyBus : m_hoverBus;
}

QStringList NetworkMapView::ReadoutLines() const
{
    QStringList lines;
    // With no levels, Level() is -1, which as a std::size_t is past the end of any list;
    // BusReadoutLines then says "no voltage" for the bus's nodes.
    if (const std::optional<std::size_t> bus = ReadoutBus())
        for (const std::string &line : BusReadoutLines(*m_result, std::size_t(Level()), *bus))
            lines << Text(line);
    return lines;
}

std::optional<QPointF> NetworkMapView::BusPoint(const QString &name)
{
    const std::optional<std::size_t> bus = BusNamed(name);
    // Both the places and the transform may be out of date after a change of state or size, so
    // they are brought up to date before they are read.
    EnsureLayout();
    if (!bus || !m_picture || !m_picture->busPlaces[*bus])
        return std::nullopt;
    const feeder::PagePoint &at = *m_picture->busPlaces[*bus];
    const feeder::PageRect &area = m_picture->drawing.plot;
    // A bus zoomed or panned out of the plot has a place but no point on the widget, so callers
    // get nothing for it, just as for a bus without a place.
    if (at.x < area.left || at.x > area.right || at.y < area.top || at.y > area.bottom)
        return std::nullopt;
    return m_pageToWidget.map(QPointF(at.x, at.y));
}

QRectF NetworkMapView::MapArea()
{
    EnsureLayout();
    if (!m_picture)
        return {};
    const feeder::PageRect &area = m_picture->drawing.plot;
    return m_pageToWidget.mapRect(
        QRectF(area.left, area.top, area.right - area.left, area.bottom - area.top));
}

QSize NetworkMapView::sizeHint() const
{
    return {980, 700};
}

QSize NetworkMapView::minimumSizeHint() const
{
    return {280, 200};
}

void NetworkMapView::Fit()
{
    if (m_zoom == 1 && !m_focus)
        return;
    m_zoom = 1;
    m_focus.reset();
    Relayout();
}

void NetworkMapView::ZoomIn()
{
    // Zooms about the keyed bus so that it stays where it is; if it is out of view, or none is
    // keyed, about the middle of the map.
    const std::optional<QPointF> at = m_keyBus ? BusPoint(BusName(*m_keyBus)) : std::nullopt;
    ZoomAbout(at.value_or(MapArea().center()), ZoomStep);
}

void NetworkMapView::ZoomOut()
{
    const std::optional<QPointF> at = m_keyBus ? BusPoint(BusName(*m_keyBus)) : std::nullopt;
    ZoomAbout(at.value_or(MapArea().center()), 1 / ZoomStep);
}

void NetworkMapView::ZoomAbout(QPointF widgetPoint, double factor)
{
    EnsureLayout();
    if (!m_picture)
        return;
    const double zoom = std::clamp(m_zoom * factor, LeastZoom, MostZoom);
    // At either end of the range nothing changes, and the picture is not laid out again.
    if (zoom == m_zoom)
        return;
    // The page point under `widgetPoint` stands, at zoom z about focus f,
    // for the fitted point f + (q - c) / z; it stays where it is when the
    // focus moves with the zoom.
    const feeder::PageRect &area = m_picture->drawing.plot;
    const QPointF centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const QPointF q = m_pageToWidget.inverted().map(widgetPoint);
    const QPointF focus = m_focus ? QPointF(m_focus->x, m_focus->y) : centre;
    const QPointF fitted = focus + (q - centre) / m_zoom;
    // Along x, with centre 500, focus 500 and zoom 1, the page point 700 stands for the fitted
    // point 700. At zoom 2 the focus becomes 700 - 200 / 2 = 600, and the point is drawn at 500 +
    // (700 - 600) * 2 = 700, where it was.
    const QPointF moved = fitted - (q - centre) / zoom;
    m_zoom = zoom;
    m_focus = feeder::PagePoint{moved.x(), moved.y()};
    Relayout();
}

void NetworkMapView::PanBy(QPointF widgetDelta)
{
    EnsureLayout();
    // A widget without width or height has a scale of 0, by which the step below would divide.
    if (!m_picture || m_pageToWidget.m11() <= 0)
        return;
    const feeder::PageRect &area = m_picture->drawing.plot;
    const QPointF centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const QPointF focus = m_focus ? QPointF(m_focus->x, m_focus->y) : centre;
    // Pixels over the page's scale are page units, and those over the zoom are fitted units: 60
    // pixels at scale 0.5 and zoom 4 move the focus by 30. It is subtracted because the map goes
    // with the delta and the focus the other way.
    const QPointF moved = focus - widgetDelta / m_pageToWidget.m11() / m_zoom;
    m_focus = feeder::PagePoint{moved.x(), moved.y()};
    Relayout();
}

void NetworkMapView::Relayout()
{
    // Dropped before BusAt below, which lays the map out again and must find the new places.
    // Callers set the zoom, focus and level first for the same reason. References into the old
    // picture end here.
    m_picture.reset();
    m_image = QImage();
    m_greyImage = QImage();
    // The bus under a pointer that stood still while the map moved under it.
    if (m_pointer && !m_keyBus)
        m_hoverBus = BusAt(*m_pointer);
    UpdateDescription();
    update();
}

void NetworkMapView::EnsureLayout()
{
    if (!m_result)
        return;
    if (!m_picture) {
        feeder::NetworkMapChoice choice;
        choice.level = m_level;
        choice.places = m_treePlaces;
        choice.source = m_source;
        choice.busNames = true;
        choice.scale = true;
        choice.zoom = m_zoom;
        choice.focus = m_focus;
        m_picture = feeder::LayOutNetworkMapPicture(m_name, *m_result, choice);
        // A default QSize is not valid and so differs from the widget's size, which makes the next
        // step work out the transform for the new page.
        m_transformSize = QSize();
    }
    if (m_transformSize != size()) {
        m_transformSize = size();
        const feeder::Drawing &drawing = m_picture->drawing;
        // The whole page fits and is centred: a page of 500 by 500 in a widget of 1000 by 700
        // takes the scale 1.4, is 700 wide, and leaves 150 on either side.
        const qreal scale = std::min(width() / drawing.width, height() / drawing.height);
        m_pageToWidget = QTransform::fromTranslate((width() - drawing.width * scale) / 2,
                                                   (height() - drawing.height * scale) / 2)
                             .scale(scale, scale);
        m_image = QImage();
        m_greyImage = QImage();
    }
}

void NetworkMapView::EnsureImage()
{
    EnsureLayout();
    const qreal pixelRatio = devicePixelRatioF();
    // A window moved to a screen of another pixel ratio needs a new image even at the same size.
    if (!m_picture || size().isEmpty() || (!m_image.isNull() && m_image.devicePixelRatio() == pixelRatio))
        return;
    // In device pixels, so that it stays sharp: a widget of 400 by 300 at ratio 2 gets 800 by 600.
    // With the ratio set on the image, the painter still works in widget coordinates.
    m_image = QImage((QSizeF(size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(pixelRatio);
    // Beside the page, where the widget is not of the map's proportions.
    m_image.fill(palette().color(QPalette::Window));
    QPainter painter(&m_image);
    painter.setTransform(m_pageToWidget);
    PaintDrawing(painter, m_picture->drawing);
    // The grey copy is made from this image, so an old one no longer matches.
    m_greyImage = QImage();
}

std::optional<std::size_t> NetworkMapView::BusAt(QPointF widgetPoint)
{
    EnsureLayout();
    if (!m_picture)
        return std::nullopt;
    const feeder::PageRect &area = m_picture->drawing.plot;
    std::optional<std::size_t> nearest;
    // Squared distances are compared, which spares the root: the limit is 64, and a bus exactly 8
    // pixels away is not hit.
    qreal best = HitRadius * HitRadius;
    for (std::size_t bus = 0; bus < m_picture->busPlaces.size(); ++bus) {
        const std::optional<feeder::PagePoint> &at = m_picture->busPlaces[bus];
        // Buses with no place, or zoomed out of the plot, are not drawn there and must not be hit.
        if (!at || at->x < area.left || at->x > area.right || at->y < area.top || at->y > area.bottom)
            continue;
        const QPointF d = m_pageToWidget.map(QPointF(at->x, at->y)) - widgetPoint;
        const qreal distance = d.x() * d.x() + d.y() * d.y();
        // The first of buses drawn on one spot: the one nearer the source.
        if (distance < best) {
            best = distance;
            nearest = bus;
        }
    }
    return nearest;
}

std::optional<std::size_t> NetworkMapView::BusNamed(const QString &name) const
{
    if (!m_result || name.isEmpty())
        return std::nullopt;
    // OpenDSS does not tell names apart by case, so "BUS671" finds "bus671".
    for (std::size_t bus = 0; bus < m_result->buses.size(); ++bus)
        if (Text(m_result->buses[bus].name).compare(name, Qt::CaseInsensitive) == 0)
            return bus;
    return std::nullopt;
}

QString NetworkMapView::BusName(std::size_t bus) const
{
    // Needs a network and an index within its buses; neither is checked here.
    return Text(m_result->buses[bus].name);
}

void NetworkMapView::KeyTo(std::size_t bus)
{
    // Set before KeepInView: if that pans, Relayout sees a keyed bus and leaves the hovered one
    // alone.
    m_keyBus = bus;
    KeepInView(bus);
    // KeepInView does nothing for a bus already well in view, so the description and the repaint
    // are asked for here as well.
    UpdateDescription();
    update();
}

void NetworkMapView::KeepInView(std::size_t bus)
{
    EnsureLayout();
    if (!m_picture || !m_picture->busPlaces[bus])
        return;
    const feeder::PageRect &area = m_picture->drawing.plot;
    // A copy, since the pan below throws away the picture it comes from.
    const feeder::PagePoint at = *m_picture->busPlaces[bus];
    // Inside the fit's own 20-unit margin, so that a fitted map never moves.
    const double margin = 16;
    if (at.x >= area.left + margin && at.x <= area.right - margin && at.y >= area.top + margin &&
        at.y <= area.bottom - margin)
        return;
    // Panned so that the bus stands in the middle.
    const QPointF centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    // Both points are mapped before PanBy runs, so the delta is taken on the old layout. It is the
    // way from the bus to the middle.
    PanBy(m_pageToWidget.map(centre) - m_pageToWidget.map(QPointF(at.x, at.y)));
}

void NetworkMapView::Choose(std::size_t bus)
{
    const QString name = BusName(bus);
    if (m_picking) {
        // Picking is over before the signal goes out, so a slot that starts another pick is not
        // undone on return. The bus picked does not become the selected one.
        m_picking = false;
        UpdateCursor();
        UpdateDescription();
        update();
        Q_EMIT BusPicked(name);
        return;
    }
    m_selected = bus;
    update();
    Q_EMIT BusSelected(name);
}

void NetworkMapView::UpdateCursor()
{
    // A drag comes before picking, as the map can be panned in the middle of a pick. A map that is
    // not current shows no cross, since clicks on it choose nothing.
    if (m_dragFrom)
        setCursor(Qt::ClosedHandCursor);
    else if (m_picking && !m_stale)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void NetworkMapView::UpdateDescription()
{
    if (!m_result) {
        setAccessibleDescription(tr("No network yet. Its map appears once the network is open."));
        return;
    }
    const feeder::NetworkResult &result = *m_result;
    QString description = m_stale ? tr("Not current: the last map that could be checked. ") : QString();
    if (m_picking)
        description +=
            tr("Picking the load centre: click a bus, or key to one and press Return; Escape "
               "cancels. ");
    const int level = Level();
    description +=
        tr("Map of %1: %2 buses, each line coloured by its lowest voltage at load level %3%4.")
            .arg(Text(m_name))
            .arg(result.buses.size())
            .arg(level >= 0 ? Text(feeder::InputText(result.levels[std::size_t(level)].level)) : tr("none"))
            .arg(m_treePlaces.empty() ? QString() : tr(", drawn as a tree from the source"));
    if (m_selected)
        description += u' ' + tr("Selected: bus %1.").arg(BusName(*m_selected));
    // The keyboard's readout first, as it moves.
    if (m_keyBus && !m_stale && level >= 0) {
        QStringList lines = ReadoutLines();
        // The first line is the bus's name and the rest its nodes, which gives "Bus 671 at load
        // level 1: phase 1: 116.03 V; phase 2: 117.50 V; phase 3: 114.99 V." There is a first line
        // because the bus is keyed and the map current.
        const QString bus = lines.takeFirst();
        description = tr("%1 at load level %2: %3.")
                          .arg(bus, Text(feeder::InputText(result.levels[std::size_t(level)].level)),
                               lines.join(QStringLiteral("; "))) +
                      u' ' + description;
    }
    setAccessibleDescription(description);
}

void NetworkMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_result) {
        PaintEmpty(painter);
        return;
    }
    // Hover and marks change far more often than the map, so the drawing is kept as an image and
    // the rings, note and readout are painted over it anew.
    EnsureImage();
    if (m_image.isNull())
        return;
    if (m_stale) {
        // Made once and kept until the image changes.
        if (m_greyImage.isNull())
            m_greyImage = Greyed(m_image);
        painter.drawImage(QPointF(0, 0), m_greyImage);
        PaintMarks(painter);
        PaintNote(painter, tr("Not current: the last map that could be checked"));
    } else {
        painter.drawImage(QPointF(0, 0), m_image);
        PaintMarks(painter);
        const QRect note = m_picking
                               ? PaintNote(painter, tr("Pick the load centre: click a bus (Escape cancels)"))
                               : QRect();
        // The readout comes last, over the marks, and is told where the note begins so that it can
        // stay above it; without a note it has the widget's full height.
        if (ReadoutBus())
            PaintReadout(painter, note.isNull() ? height() : note.top());
    }
    if (hasFocus())
        PaintFocusFrame(painter, *this);
}

void NetworkMapView::PaintEmpty(QPainter &painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, tr("No network yet"));
}

void NetworkMapView::PaintMarks(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps the ring of a bus near the edge inside the plot. The restore at the end lifts the
    // clip, which would otherwise cut off the note painted under the area.
    painter.setClipRect(MapArea());
    painter.setBrush(Qt::NoBrush);
    const auto ring = [&](std::size_t bus, const QColor &colour, qreal radius) {
        const std::optional<QPointF> at = BusPoint(BusName(bus));
        if (!at)
            return;
        // A white ring 5 wide under one 2.5 wide leaves 1.25 of white on either side, so the ring
        // stands out from lines of any colour.
        painter.setPen(QPen(Qt::white, 5));
        painter.drawEllipse(*at, radius, radius);
        painter.setPen(QPen(colour, 2.5));
        painter.drawEllipse(*at, radius, radius);
    };
    // With radii 10 and 6 a bus both selected and read shows two rings: the coloured parts run
    // from 8.75 to 11.25 and from 4.75 to 7.25.
    if (m_selected)
        ring(*m_selected, SelectedRing, 10);
    if (const std::optional<std::size_t> bus = ReadoutBus())
        ring(*bus, ReadRing, 6);  // none while greyed
    painter.restore();
}

QRect NetworkMapView::PaintNote(QPainter &painter, const QString &note)
{
    const QRectF area = MapArea();
    QRect placed = NoteBox(font(), note);
    // Under the map's area, where the page keeps a strip free, so that it
    // hides no bus (over the area's foot on a page shrunk too far).
    const int top = std::min(int(area.bottom()) + 4, height() - placed.height() - 2);
    // Centred under the map. In a widget 700 high with a note 24 high, an area ending at 650 puts
    // the note's top at 654; one ending at 690 would put it at 694, so it is held at 674.
    placed.moveTopLeft(QPoint(int(area.center().x()) - placed.width() / 2, top));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintNoteBox(painter, placed, note);
    painter.restore();
    return placed;
}

void NetworkMapView::PaintReadout(QPainter &painter, int above)
{
    const QStringList lines = ReadoutLines();
    if (lines.isEmpty())
        return;
    // A bus keyed to that the map cannot draw (no coordinates of its own)
    // is read in the area's corner.
    const QRectF area = MapArea();
    const std::optional<QPointF> at =
        BusPoint(BusName(*ReadoutBus())).value_or(QPointF(area.left() - 12, area.top() + 40));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Beside the bus, on whichever side has room; clear of the note under
    // the map, as far as the widget allows.
    PaintReadoutBox(painter, font(), ReadoutBox{lines, 0, {}}, *at, 16, width(), above);
    painter.restore();
}

void NetworkMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pointer stays put while the map is scaled under it. BusAt sees the new size through
    // EnsureLayout, so the transform is already the new one.
    if (m_pointer && !m_keyBus)
        m_hoverBus = BusAt(*m_pointer);
}

void NetworkMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_result) {
        // Just noted: whether this is a click or a drag is settled by the moves and the release. A
        // map that is not current takes the press too, as it can still be dragged.
        m_pressAt = event->position();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void NetworkMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of the two did the work: a second would select the
    // bus just picked, or select it again.
    event->accept();
}

void NetworkMapView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    m_pointer = at;
    // The button is looked at as well as the press, so a release that did not arrive here does not
    // leave the map dragging.
    if (m_pressAt && (event->buttons() & Qt::LeftButton)) {
        if (!m_dragFrom && QLineF(*m_pressAt, at).length() >= ClickSlack) {
            // Starts from the press and not from here, so the first pan makes up for the slack and
            // the grabbed point stays under the pointer.
            m_dragFrom = *m_pressAt;
            UpdateCursor();
        }
        if (m_dragFrom) {
            const QPointF delta = at - *m_dragFrom;
            m_dragFrom = at;
            // Relayout finds the hovered bus again from m_pointer, so the rest is not needed. A
            // keyed bus keeps its readout through a drag.
            PanBy(delta);
            return;
        }
    }
    // The pointer takes the readout over from the keyboard.
    if (m_keyBus) {
        m_keyBus.reset();
        UpdateDescription();
    }
    const std::optional<std::size_t> bus = m_result && !m_stale ? BusAt(at) : std::nullopt;
    if (bus != m_hoverBus) {
        m_hoverBus = bus;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void NetworkMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Read before the reset below, which has to come before UpdateCursor for the closed hand to
    // go.
    const bool dragged = m_dragFrom.has_value();
    m_pressAt.reset();
    m_dragFrom.reset();
    UpdateCursor();
    event->accept();
    if (dragged || m_stale)
        return;
    if (const std::optional<std::size_t> bus = BusAt(event->position()))
        Choose(*bus);
}

void NetworkMapView::wheelEvent(QWheelEvent *event)
{
    if (!m_result || event->angleDelta().y() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // Qt gives 120 for one notch of a common wheel: 120 zooms by 1.25, 240 by 1.5625 and -120 by
    // 0.8. Finer steps from a touchpad take their share, 60 about 1.118.
    ZoomAbout(event->position(), std::pow(ZoomStep, event->angleDelta().y() / 120.0));
    event->accept();
}

void NetworkMapView::leaveEvent(QEvent *event)
{
    // Forgotten so that a later Relayout does not read a bus under a pointer that has gone.
    m_pointer.reset();
    if (m_hoverBus) {
        m_hoverBus.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

void NetworkMapView::keyPressEvent(QKeyEvent *event)
{
    // The keypad's own modifier is dropped, so its + and - and arrows work like the others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // An empty walk has no last bus, on which size() - 1 and back() below depend.
    if (!m_result || m_walk.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (modifiers == Qt::ControlModifier) {
        switch (event->key()) {
            case Qt::Key_Left:
                // The view goes the way of the arrow, so the map goes the other way: Ctrl+Left
                // moves it 60 pixels to the right.
                PanBy({PanStep, 0});
                break;
            case Qt::Key_Right:
                PanBy({-PanStep, 0});
                break;
            case Qt::Key_Up:
                PanBy({0, PanStep});
                break;
            case Qt::Key_Down:
                PanBy({0, -PanStep});
                break;
            default:
                QWidget::keyPressEvent(event);
                return;
        }
        event->accept();
        return;
    }
    // + and = share a key on most keyboards; + comes with Shift.
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
    if (!plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The walk goes on from the keyed bus, or else from the selected one; with neither, the
    // walking keys begin at the source.
    const auto walkIndex = [this]() -> std::optional<std::size_t> {
        const std::optional<std::size_t> from = m_keyBus ? m_keyBus : m_selected;
        if (!from)
            return std::nullopt;
        return std::size_t(std::find(m_walk.begin(), m_walk.end(), *from) - m_walk.begin());
    };
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomIn();
            break;
        case Qt::Key_Minus:
            ZoomOut();
            break;
        case Qt::Key_0:
        case Qt::Key_F:
            Fit();
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (m_stale)
                break;
            // Stops at the end instead of going round: in a walk of 6, index 5 gives min(6, 5) and
            // stays.
            if (const std::optional<std::size_t> at = walkIndex())
                KeyTo(m_walk[std::min(*at + 1, m_walk.size() - 1)]);
            else
                KeyTo(m_source);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (m_stale)
                break;
            // Tested before subtracting, as 0 - 1 in an unsigned index would wrap to a huge one.
            if (const std::optional<std::size_t> at = walkIndex())
                KeyTo(m_walk[*at == 0 || *at >= m_walk.size() ? 0 : *at - 1]);
            else
                KeyTo(m_source);
            break;
        case Qt::Key_PageDown:
            if (m_stale)
                break;
            // In a walk of 25, index 3 goes to 13 and index 20 stops at 24.
            if (const std::optional<std::size_t> at = walkIndex())
                KeyTo(m_walk[std::min(*at + WalkJump, m_walk.size() - 1)]);
            else
                KeyTo(m_source);
            break;
        case Qt::Key_PageUp:
            if (m_stale)
                break;
            // Index 12 goes to 2, and index 7 goes to 0 rather than below it.
            if (const std::optional<std::size_t> at = walkIndex())
                KeyTo(m_walk[*at >= m_walk.size() || *at < WalkJump ? 0 : *at - WalkJump]);
            else
                KeyTo(m_source);
            break;
        case Qt::Key_Home:
            if (!m_stale)
                KeyTo(m_source);
            break;
        case Qt::Key_End:
            if (!m_stale)
                KeyTo(m_walk.back());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return acts on the keyed bus and not on one merely selected or under the pointer.
            // The key is taken even when there is nothing to choose.
            if (m_keyBus && !m_stale)
                Choose(*m_keyBus);
            break;
        case Qt::Key_Escape:
            // Escape undoes one thing at a time: the pick, then the keyboard's readout. With
            // neither it is passed on, so that a window around the map can use it.
            if (m_picking) {
                // Off before the signal, as in Choose. SetPicking(false) by itself emits nothing,
                // so an owner that calls it gets no cancellation back.
                SetPicking(false);
                Q_EMIT PickingCancelled();
            } else if (m_keyBus) {
                m_keyBus.reset();
                UpdateDescription();
                update();
            } else {
                QWidget::keyPressEvent(event);
                return;
            }
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void NetworkMapView::focusInEvent(QFocusEvent *event)
{
    update();  // the focus frame
    QWidget::focusInEvent(event);
}

void NetworkMapView::focusOutEvent(QFocusEvent *event)
{
    // The keyboard's readout goes with the focus; a bus under the pointer can then be read again.
    if (m_keyBus) {
        m_keyBus.reset();
        UpdateDescription();
    }
    update();
    QWidget::focusOutEvent(event);
}

void NetworkMapView::changeEvent(QEvent *event)
{
    // The window's colour is painted into the image, so a new palette or font calls for a new one.
    // The layout is kept.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        m_image = QImage();
        m_greyImage = QImage();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace vantrel::feeder_window
