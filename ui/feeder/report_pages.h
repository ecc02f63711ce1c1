#pragma once

#include <QString>

#include <vector>

#include "good_check_view.h"

class QPagedPaintDevice;

namespace vantrel::feeder_window {

// The report's lines on pages of at most `rows` lines of at most `columns`
// characters. A paragraph (lines between blank lines) that fits on a page
// but not on what is left of this one starts the next; a longer one runs
// on. A line too long goes on in the next, indented by four spaces; a page
// starts with no blank line. With rows 4:
//   "A\nB\n\nC1\nC2\nC3\n\nD\n" -> {{"A", "B"}, {"C1", "C2", "C3"}, {"D"}}
//   "A\n\nB\n"                  -> {{"A", "", "B"}}
// With columns 10, "0123456789abcdef" -> "0123456789", "    abcdef".
std::vector<std::vector<QString>> ReportPages(const QString &report, int columns, int rows);

// Paints the feeder's report (AppendFeederReport) on `device` in a
// monospaced font, small enough for the widest line to fit where it can,
// page after page, then its profile (LayOutProfile's default page) alone on
// a last page, turned to landscape where the device allows it, scaled to
// fit. Every page is footed with the feeder's name and "Page 2 of 3". Only
// the pages in the device's page ranges are painted, when it has any (a
// print dialog's "Pages 2-3"). Returns the number of pages painted. Raises
// VantrelError with the reason alone, for the caller to say what failed:
//   a device that cannot be painted on -> "the pages could not be started"
//   a device that refuses a new page   -> "page 3 could not be started"
int PrintReport(QPagedPaintDevice &device, const GoodCheckView &feeder);

}  // namespace vantrel::feeder_window
