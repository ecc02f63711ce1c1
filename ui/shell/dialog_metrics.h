#pragma once

#include <QRect>

namespace vantrel {

// A designed length at a layout scale (the window's rule, LayoutScale),
// rounded to the nearest pixel:
//   (319, 1.0) -> 319   (319, 14/13) -> 344   (33, 2.0) -> 66
int ScaleLength(int designed, double scale);
QRect ScaleRect(const QRect &designed, double scale);

}  // namespace vantrel
