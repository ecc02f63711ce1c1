#include "column_widths.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace vantrel::feeder_window {

void FitColumnsToText(QTableView &table, int rows)
{
    const QAbstractItemModel *model = table.model();
    if (!model)
        return;
    QHeaderView &header = *table.horizontalHeader();
    const QFontMetrics cell = table.fontMetrics();
    const QFontMetrics heading = header.fontMetrics();
    // The item's text margins each side, and the header's sort indicator room.
    const int cellPadding =
        2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 6;
    const int headingPadding = 2 * table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 6;
    const int shown = std::min(rows, model->rowCount());
    for (int column = 0; column < model->columnCount(); ++column) {
        int width =
            heading.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) + headingPadding;
        for (int row = 0; row < shown; ++row)
            width = std::max(
                width, cell.horizontalAdvance(model->index(row, column).data().toString()) + cellPadding);
        // The stretched last column already fills what is left; sized down
        // to its text, the header would stretch it again, and the view
        // repaint itself a second time for each fit.
        const bool stretched = header.stretchLastSection() && column == model->columnCount() - 1;
        if (stretched ? width > header.sectionSize(column) : width != header.sectionSize(column))
            header.resizeSection(column, width);
    }
}

}  // namespace vantrel::feeder_window
