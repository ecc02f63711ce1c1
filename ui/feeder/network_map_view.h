#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network_pictures.h"
#include "network_result.h"

namespace vantrel::feeder_window {

// The network's map as vantrel-feeder --map draws it (LayOutNetworkMapPicture,
// painted by PaintDrawing), fitted to the widget, with the source and the
// transformers marked too and each line coloured on one continuous scale
// of its lowest voltage with a colour bar for its legend (--map's five
// bins stay --map's own, exported as it draws them); a network whose script gives no bus coordinates
// is drawn as the tree from the source (TreePlaces). The window hands it
// every new check:
//   SetNetwork("ieee13.dss", result, sourceBus) -> the map at the heaviest level, current
//   SetLevel(0)          -> the lines coloured by level 0's voltages instead
//   SetStale(true)       -> the same map greyed, no readout: a recheck is on its way
//   SetSelectedBus("671") -> 671 ringed, the map panned to it if it was out
//                           of view (an unknown name, or "": no ring)
//   SetPicking(true)     -> a click on a bus (or Return on the keyed bus)
//                           emits BusPicked(name) and ends the picking;
//                           Escape ends it with PickingCancelled()
// A new result of the same network (the same buses) keeps the level, the
// zoom and the selection; another network starts afresh.
//
// Reading: the bus nearest the pointer (within 8 pixels) shows a readout
// of its name and each phase's voltage at the drawn level
// (BusReadoutLines). With the view focused, the arrow keys walk the buses
// (Right and Down to the next in BusWalk's order, Left and Up back, Page
// Down and Page Up ten at a time), Home goes to the source and End to the
// last; the readout then leads the
// accessible description, so that a screen reader says it. Return selects
// the keyed bus (BusSelected), as a click on a bus does; Escape puts the
// readout away. Tab and Shift+Tab leave the view.
//
// Moving: the wheel zooms about the pointer (the point under it stays
// under it), + and - about the keyed bus (or the middle), a drag or
// Ctrl+arrows pan, 0 or F (or Fit()) puts the whole network in view.
class NetworkMapView : public QWidget {
    Q_OBJECT

public:
    explicit NetworkMapView(QWidget *parent = nullptr);
    ~NetworkMapView() override;

    // `name` heads the picture: the script's file name, as vantrel-feeder
    // names it. The result must hold the profiles
    // (NetworkStudyOptions::profiles); `sourceBus` is where the source
    // stands (Network::sources), an index into the result's buses.
    void SetNetwork(std::string name, std::shared_ptr<const feeder::NetworkResult> result,
                    std::size_t sourceBus);
    void ClearNetwork();
    // An index into the result's levels; one out of range draws the heaviest.
    void SetLevel(int level);
    void SetSelectedBus(const QString &name);
    void SetPicking(bool picking);
    void SetStale(bool stale);

    bool HasNetwork() const { return m_result != nullptr; }
    int Level() const;  // the level drawn; -1 without a network
    QString SelectedBus() const;
    bool IsPicking() const { return m_picking; }
    bool IsStale() const { return m_stale; }
    double Zoom() const { return m_zoom; }

    // The bus the readout is about and its lines; nothing without one (and
    // while greyed).
    std::optional<std::size_t> ReadoutBus() const;
    QStringList ReadoutLines() const;
    // Where a bus is drawn, in widget coordinates; nothing for a bus not
    // drawn or outside the map's area.
    std::optional<QPointF> BusPoint(const QString &name);
    // The map's area on the widget: what the buses are drawn within.
    QRectF MapArea();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void Fit();
    void ZoomIn();
    void ZoomOut();

Q_SIGNALS:
    void BusSelected(const QString &name);
    void BusPicked(const QString &name);
    void PickingCancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Relayout();
    void EnsureLayout();
    void EnsureImage();
    std::optional<std::size_t> BusAt(QPointF widgetPoint);
    std::optional<std::size_t> BusNamed(const QString &name) const;
    QString BusName(std::size_t bus) const;
    // The map magnified by `factor` about a point of the widget.
    void ZoomAbout(QPointF widgetPoint, double factor);
    void PanBy(QPointF widgetDelta);
    void KeyTo(std::size_t bus);
    void KeepInView(std::size_t bus);
    void Choose(std::size_t bus);
    void UpdateDescription();
    void UpdateCursor();
    void PaintEmpty(QPainter &painter);
    void PaintMarks(QPainter &painter);
    // The readout, its foot above `above` (widget y) where there is room.
    void PaintReadout(QPainter &painter, int above);
    // The note under the map's area; where it went.
    QRect PaintNote(QPainter &painter, const QString &note);

    std::string m_name;
    std::shared_ptr<const feeder::NetworkResult> m_result;
    std::size_t m_source = 0;
    std::vector<feeder::PagePoint> m_treePlaces;  // empty: the script's coordinates
    std::vector<std::size_t> m_walk;
    std::optional<std::size_t> m_level;
    double m_zoom = 1;
    std::optional<feeder::PagePoint> m_focus;  // page units at zoom 1
    bool m_stale = false;
    bool m_picking = false;
    std::optional<std::size_t> m_selected;
    std::optional<std::size_t> m_hoverBus;
    std::optional<std::size_t> m_keyBus;
    std::optional<QPointF> m_pointer;
    std::optional<QPointF> m_pressAt;
    std::optional<QPointF> m_dragFrom;

    std::optional<feeder::NetworkMapPicture> m_picture;
    QTransform m_pageToWidget;
    QSize m_transformSize;
    QImage m_image;
    QImage m_greyImage;
};

}  // namespace vantrel::feeder_window
