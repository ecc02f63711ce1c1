#pragma once

#include <QDate>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

#include "good_check_view.h"

class QPaintDevice;
class QPagedPaintDevice;

namespace vantrel::feeder {
struct Recommendation;
}

namespace vantrel::feeder_window {

// What the printed report is made from: the checked feeder, the
// recommendation when the engineer asked for one (and it is still the
// feeder's), and the date it is printed on.
struct ReportContent {
    GoodCheckView feeder;
    const feeder::Recommendation *recommendation = nullptr;
    QDate date;
};

// One thing on a printed page, in the device's units: a line of text in its
// font (a sentence's line, a heading, a table's cell, the footer), or the
// profile's picture.
struct PageItem {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    QRectF box;
    QFont font;
    QString text;
    bool alignRight = false;
    bool prose = false;  // a line of a sentence or paragraph
};
using ReportPage = std::vector<PageItem>;

// The report laid out on pages of `pageSize` device units, measured as
// `device` draws. Page 1 is the work-order record: a heading (the feeder
// report's title, or "Feeder check", the feeder's file, the regulator's
// name and who prepared it where the feeder gives them, and the date), the
// settings to dial (set voltage, bandwidth, R and X with where they come
// from, the tap law), the verdict with its warnings, notes and margin, the
// recommendation when there is one, and the profile, scaled to the room
// left. Then the whole report as vantrel-feeder writes it
// (FeederReportBlocks), and the recommendation's (RecommendationReportBlocks):
// headings, sentences wrapped to the page, and tables in columns, each
// number column aligned on the right; a table longer than a page goes on
// with its heading row again. Sentences are in a proportional face of 10
// points, tables of 9 points (smaller, to 6.5 points, only for one too wide
// for the page), and every page is footed with the feeder's name and
// "Page 2 of 3".
std::vector<ReportPage> LayOutReport(QPaintDevice &device, const QSizeF &pageSize,
                                     const ReportContent &content);

// Paints the report (LayOutReport) on `device`, page after page. Only the
// pages in the device's page ranges are painted, when it has any (a print
// dialog's "Pages 2-3"). Returns the number of pages painted. Raises
// VantrelError with the reason alone, for the caller to say what failed:
//   a device that cannot be painted on -> "the pages could not be started"
//   a device that refuses a new page   -> "page 3 could not be started"
int PrintReport(QPagedPaintDevice &device, const ReportContent &content);

}  // namespace vantrel::feeder_window
