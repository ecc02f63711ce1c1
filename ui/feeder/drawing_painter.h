#pragma once

#include <QImage>
#include <QPen>

#include "profile_drawing.h"

class QPainter;

namespace vantrel::feeder_window {

// Paints a drawing (profile_drawing.h) in its page units, as the SVG writer
// writes it, so that the window, the PNG and the print show the picture
// vantrel-feeder --svg writes. The caller's transform maps page units onto
// its device: none for a window at the drawing's size, a scale for a page.
// Pens follow SVG's defaults (flat caps and mitred joins unless round),
// dash lists are in page units whatever the pen's width, and text is in the
// drawing's font families at its pixel size:
//   a LineShape {86,520 -> 690,520, #2f6f2f, 1.5, "10 5"}
//     -> a line 1.5 wide of dashes 10 long with gaps of 5
//   a TextShape {690,115, End, 12, "upper limit 126 V", halo}
//     -> the text ending at x 690 on the baseline y 115, over a white outline 3 wide
//   ClipShape{true} ... ClipShape{false}
//     -> what lies between is cut at the drawing's plot rectangle
// The painter's state is as it was afterwards.
void PaintDrawing(QPainter &painter, const feeder::Drawing &drawing);

// A drawing's pen as PaintDrawing strokes with it: Qt measures dashes in
// pen widths, the drawing in page units.
//   {#0072B2, 2.5, "10 5", round} -> width 2.5, pattern {4, 2}, round caps and joins
QPen DrawingPen(const feeder::Pen &pen);

// The drawing as an image of `scale` device pixels to the page unit, with
// that device pixel ratio, on the drawing's paper:
//   the default 980 x 600 profile at 2 -> a 1960 x 1200 image
QImage DrawingImage(const feeder::Drawing &drawing, qreal scale);

}  // namespace vantrel::feeder_window
