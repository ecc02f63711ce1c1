#pragma once

#include <QFont>
#include <QRect>

namespace vantrel {

// The font the program's forms are laid out for: "MS Sans Serif" at a
// character height of 11 pixels, or, where that face is missing, Liberation
// Sans, whose widths come closest to it.
QFont FormFont();

// Scales a designed length by the font's text height over the designed 13,
// rounding to the nearest pixel, halves away from zero:
//   (319, 12) -> 294   (141, 12) -> 130   (33, 13) -> 33   (13, 12) -> 12
int ScaleLength(int designed, int textHeight);
QRect ScaleRect(const QRect &designed, int textHeight);

// The text height of a font, as the layout scaling measures it.
int TextHeight(const QFont &font);

}  // namespace vantrel
