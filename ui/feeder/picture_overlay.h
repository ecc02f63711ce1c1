#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QWidget;

namespace vantrel::feeder_window {

// What the profile and the network map draw over their pictures, alike in
// both: the greyed picture, a note, the readout box and the focus frame.
// They are drawn on the picture's white paper whatever the desktop's
// colours, so they take the picture's own.
inline const QColor ReadoutInk(0x11, 0x11, 0x11);
inline const QColor ReadoutPaper(255, 255, 255, 240);
inline const QColor ReadoutEdge(0x77, 0x77, 0x77);

// The picture in grey, faded towards white: still readable, plainly not
// current. Same size and pixel ratio as `image`.
QImage Greyed(const QImage &image);

// A note's box at (0, 0), for the caller to place: 20 px wider and 10 px
// taller than `note` in `font`.
QRect NoteBox(const QFont &font, const QString &note);

// `note` centred in `box`, on the readout's paper in its edge. Leaves the
// painter's pen and brush set to the ink and the paper.
void PaintNoteBox(QPainter &painter, const QRect &box, const QString &note);

// Lines of a readout, the first in bold, the others each after a swatch
// `swatchWidth` pixels wide (0: none), a short line in `swatchPen(k)` for
// line k (1 for the second line).
struct ReadoutBox {
    QStringList lines;
    int swatchWidth = 0;
    std::function<QPen(qsizetype k)> swatchPen;
};

// Paints `readout` in a box beside `at`: `gap` pixels to its right or, where
// that leaves no room before `widgetWidth` - 2, to its left (never left of
// 2); its middle level with `at`, kept between 2 and `bottom` - 2.
void PaintReadoutBox(QPainter &painter, const QFont &font, const ReadoutBox &readout, QPointF at, qreal gap,
                     int widgetWidth, int bottom);

// The keyboard focus frame, 2 px in the highlight colour inside the rect.
void PaintFocusFrame(QPainter &painter, const QWidget &widget);

}  // namespace vantrel::feeder_window
