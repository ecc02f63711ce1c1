#pragma once

#include <QString>

#include <functional>

#include "profile_drawing.h"

class QPagedPaintDevice;

namespace vantrel::feeder_window {

// What the feeder and network windows' exports write alike, each through
// SaveAtomically (whole or not at all; a failure raises VantrelError).

// The drawing at 2 pixels to the page unit, marked 192 dpi, with its title
// and "Vantrel" as the PNG's Title and Software:
//   a 980 x 600 page -> a 1960 x 1200 PNG
void SaveDrawingPng(const QString &path, const feeder::Drawing &drawing);

// A PDF titled `title`, made by "Vantrel", on the locale's paper (Letter
// where it measures in US inches, else A4) with 15 mm margins, its pages
// painted by `paint`:
//   SavePdf("/a/b.pdf", "Feeder: b", [](QPagedPaintDevice &d) { PrintReport(d, content); })
void SavePdf(const QString &path, const QString &title,
             const std::function<void(QPagedPaintDevice &)> &paint);

}  // namespace vantrel::feeder_window
