#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

#include "profile_drawing.h"

namespace vantrel::feeder_window {

// A network's picture (its profile, or the map until the map's own view
// stands in its place) as vantrel-feeder draws it, scaled to fit the
// widget and painted once per size and picture:
//   SetDrawing(profile)  -> the picture, current
//   SetStale(true)       -> the same picture greyed: the last good one, while
//                           the study as it stands is checked or cannot be
//   ClearDrawing()       -> the empty text until the next SetDrawing
// With axes (SetAxes: the profile's), the pointer over the plot, or the
// keyboard (Left and Right a hundredth of the length, Page Up and Page Down
// a tenth, Home and End, Escape to put it away), reads the distance and
// the voltage at that point, and names the node drawn nearest it within
// 10 pixels (SetPoints; the keyboard reads the node nearest its distance):
//   "0.750 mi, 126.78 V" ... "675.2 at 0.750 mi: 126.78 V at load level 1"
// the readout then leads the accessible description, so that a screen
// reader says it. A bus marked (SetMarkedBus: the one chosen in a table
// or on the map) has its points ringed.
class NetworkPictureView : public QWidget {
    Q_OBJECT

public:
    explicit NetworkPictureView(const QString &emptyText, QWidget *parent = nullptr);

    void SetDrawing(feeder::Drawing drawing);
    void ClearDrawing();
    // What the view says while it has no picture.
    void SetEmptyText(const QString &text);
    void SetStale(bool stale);
    // A node at d miles and v volts stands at x = left + (right - left) d / length_mi,
    // y = bottom - (bottom - top) (v - voltsLow) / (voltsHigh - voltsLow).
    struct Axes {
        double length_mi = 1;
        double voltsLow = 0;
        double voltsHigh = 1;
    };
    void SetAxes(std::optional<Axes> axes);
    // The picture's nodes, in page units, each with its bus and what the readout says of it.
    struct Point {
        QPointF page;
        QString bus;
        QString text;
    };
    void SetPoints(std::vector<Point> points);
    void SetMarkedBus(const QString &bus);
    QString MarkedBus() const { return m_markedBus; }

    bool HasDrawing() const { return m_drawing.has_value(); }
    bool IsStale() const { return m_stale; }
    const feeder::Drawing *Drawing() const { return m_drawing ? &*m_drawing : nullptr; }
    // "1.250 mi, 118.42 V", or empty when nothing is read.
    QString Readout() const { return m_readout; }
    // Where a point of the picture stands in the widget, as laid out for its present size.
    QPointF WidgetPoint(const QPointF &page);

    QSize sizeHint() const override { return {640, 420}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Invalidate();
    void EnsureImage();
    void ReadAtPage(std::optional<QPointF> page);
    void ReadAtMiles(double miles);

    QString m_emptyText;
    std::optional<feeder::Drawing> m_drawing;
    std::optional<Axes> m_axes;
    std::vector<Point> m_points;
    QString m_markedBus;
    bool m_stale = false;
    QTransform m_pageToWidget;
    QImage m_image;
    QString m_readout;
    std::optional<double> m_readoutPageX;
    std::optional<double> m_keyMiles;
};

}  // namespace vantrel::feeder_window
