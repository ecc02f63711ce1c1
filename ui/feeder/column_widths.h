#pragma once

class QTableView;

namespace vantrel::feeder_window {

// Sets each column of a table as wide as its heading or the widest text
// of its first `rows` rows, with the cell's margins: what
// resizeColumnsToContents gives for plain text, without laying out every
// cell through the style first (which costs a window's start-up dearly).
// A last column the header stretches is only ever widened: it fills the
// rest of the table anyway. Columns already as wide are left alone, so a
// fit that changes nothing does not lay the view out again.
void FitColumnsToText(QTableView &table, int rows = 50);

}  // namespace vantrel::feeder_window
