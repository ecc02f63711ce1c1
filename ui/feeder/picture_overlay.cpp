/*
 * Paints what lies over a picture: a greyed copy, a note, a readout beside a point and a focus
 * frame. The functions share no state beyond the readout colours, and boxes are sized from font
 * metrics to fit their text. Those given a painter leave its pen and brush changed, and the
 * readout its font too, so a caller that needs the old ones must save them.
 */
#include "picture_overlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vantrel::feeder_window {

QImage Greyed(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(image.format());
    // The fill below is measured in device-independent units: an image 800 px wide at ratio 2 is
    // filled 400 units wide.
    grey.setDevicePixelRatio(image.devicePixelRatio());
    QPainter painter(&grey);
    // Alpha 115 of 255 is about 45% white, so black comes out as grey 115 and white stays white.
    painter.fillRect(QRectF(QPointF(0, 0), grey.deviceIndependentSize()), QColor(255, 255, 255, 115));
    return grey;
}

QRect NoteBox(const QFont &font, const QString &note)
{
    const QFontMetrics metrics(font);
    return {0, 0, metrics.horizontalAdvance(note) + 20, metrics.height() + 10};
}

void PaintNoteBox(QPainter &painter, const QRect &box, const QString &note)
{
    painter.setPen(ReadoutEdge);
    painter.setBrush(ReadoutPaper);
    // The half-pixel inset puts the 1 px edge on pixel centres, inside the box.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(ReadoutInk);
    painter.drawText(box, Qt::AlignCenter, note);
}

void PaintReadoutBox(QPainter &painter, const QFont &font, const ReadoutBox &readout, QPointF at, qreal gap,
                     int widgetWidth, int bottom)
{
    const QStringList &lines = readout.lines;
    if (lines.isEmpty())
        return;
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font);
    const QFontMetrics boldMetrics(bold);
    constexpr int Pad = 8;
    const int swatch = readout.swatchWidth;
    int textWidth = boldMetrics.horizontalAdvance(lines.front());
    for (qsizetype k = 1; k < lines.size(); ++k)
        textWidth = std::max(textWidth, swatch + metrics.horizontalAdvance(lines[k]));
    const int rowHeight = metrics.height() + 2;
    // Each row has 2 px of space below it, and the last row's is taken off. With a font 15 px
    // high, three lines need 3 * 17 + 16 - 2 = 65 px.
    const QSize boxSize(textWidth + 2 * Pad, rowHeight * int(lines.size()) + 2 * Pad - 2);
    qreal left = at.x() + gap;
    // With `at` at x 380, a gap of 10, a box 120 wide and a widget of 400, 390 + 120 passes 398,
    // so the box goes left to 250.
    if (left + boxSize.width() > widgetWidth - 2)
        left = at.x() - gap - boxSize.width();
    left = std::max<qreal>(2, left);
    // The inner max keeps the upper bound from falling below 2, which std::clamp does not allow; a
    // box too tall for the room starts at 2.
    const qreal top = std::clamp<qreal>(at.y() - boxSize.height() / 2.0, 2,
                                        std::max<qreal>(2, bottom - 2 - boxSize.height()));
    const QRectF box(QPointF(std::round(left), std::round(top)), boxSize);
    painter.setPen(ReadoutEdge);
    painter.setBrush(ReadoutPaper);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    qreal baseline = box.top() + Pad + metrics.ascent();
    painter.setPen(ReadoutInk);
    painter.setFont(bold);
    painter.drawText(QPointF(box.left() + Pad, baseline), lines.front());
    painter.setFont(font);
    for (qsizetype k = 1; k < lines.size(); ++k) {
        baseline += rowHeight;
        // swatchPen is called only here, so it may be empty when the width is 0 but must be set
        // otherwise. A width of 24 gives a line from 2 to 18, leaving 6 px before the text.
        if (swatch > 0) {
            painter.setPen(readout.swatchPen(k));
            const qreal middle = baseline - metrics.ascent() / 2.0 + 1;
            painter.drawLine(QPointF(box.left() + Pad + 2, middle),
                             QPointF(box.left() + Pad + swatch - 6, middle));
            painter.setPen(ReadoutInk);
        }
        painter.drawText(QPointF(box.left() + Pad + swatch, baseline), lines[k]);
    }
}

void PaintFocusFrame(QPainter &painter, const QWidget &widget)
{
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // A 2 px pen reaches 1 px to each side of its path, so the inset keeps the whole frame within
    // the widget.
    painter.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
}

}  // namespace vantrel::feeder_window
