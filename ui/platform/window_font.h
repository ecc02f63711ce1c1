#pragma once

#include <QFont>

namespace vantrel {

// The window's font: "MS Sans Serif" at a character height of 11 pixels where
// it exists; otherwise a font with close widths (Liberation Sans, which Arial
// also maps to), at the same pixel height and so independent of the dpi.
// Where the font found sets the design's captions wider than they were laid
// out, its letter spacing is tightened by that ratio, so that each caption
// keeps clear of the field beside it ("Current Transformer Primary" takes
// 140 pixels in Liberation Sans against 130 designed; tightened, 134).
QFont WindowFont();

// How much wider than designed `font` sets the window's captions: 1.0 for
// the design font, about 1.05 for Liberation Sans, 1.17 for DejaVu Sans.
double CaptionWidthRatio(const QFont &font);

// The layout is designed for a text height of 13 pixels. A font that
// measures taller scales every position and size by its height over 13; a
// shorter one leaves the layout as designed, since a lower text height says
// nothing about narrower captions.
//   height 13 -> 1.0    height 12 -> 1.0    height 14 -> 14/13    height 26 -> 2.0
double LayoutScale(const QFont &font);
double LayoutScaleForTextHeight(int textHeight);

}  // namespace vantrel
