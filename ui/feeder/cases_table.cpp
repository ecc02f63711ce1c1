#include "cases_table.h"

#include <QHeaderView>

#include "column_widths.h"
#include "current_item_keeper.h"
#include "draft_check.h"
#include "fault_look.h"
#include "feeder_number_text.h"
#include "feeder_report_writer.h"
#include "verdict_text.h"

namespace vantrel::feeder_window {

namespace {

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QTableWidgetItem *Cell(const QString &text, bool alignRight)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

}  // namespace

CasesTable::CasesTable(QWidget *parent) : QTableWidget(parent)
{
    QStringList headings{tr("Load level")};
    for (const feeder::CaseColumn &column : feeder::CaseColumns) headings << Text(column.heading);
    headings << tr("Rests on") << tr("Current (A)") << tr("CT share");
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    setAccessibleName(tr("Cases by load level"));
    setStatusTip(tr("The ideal and the set case of every load level, as the report gives them"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop, its cells walked with the arrow keys: Tab from cell to
    // cell would go round the table and never out of it.
    setTabKeyNavigation(false);
    new CurrentItemKeeper(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The last column a number, kept beside the others rather than stretched away from them.
    horizontalHeader()->setStretchLastSection(false);
}

void CasesTable::ShowCheck(const DraftCheck &check)
{
    const bool stale = check.good && !check.current;
    if (stale != m_stale) {
        m_stale = stale;
        setPalette(stale ? GreyedPalette(palette()) : QPalette());
    }
    if (check.good == m_shown)
        return;
    m_shown = check.good;
    if (!m_shown) {
        setRowCount(0);
        return;
    }
    const feeder::FeederResult &result = m_shown->result;
    setRowCount(int(result.levels.size() * 2));
    int row = 0;
    for (const feeder::LevelResult &level : result.levels) {
        const auto ideal = feeder::CaseCells("ideal", level.ideal);
        const auto set = feeder::CaseCells("set", level.set);
        QString notes;
        for (const std::string &note : feeder::LevelNotes(m_shown->input, level))
            notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + Text(note);
        for (const auto *cells : {&ideal, &set}) {
            const bool isSet = cells == &set;
            setItem(row, 0, Cell(isSet ? QString() : Text(feeder::PairLabel(result, level)), true));
            for (std::size_t column = 0; column < cells->size(); ++column)
                setItem(row, int(column) + 1,
                        Cell(Text((*cells)[column]), feeder::CaseColumns[column].alignRight));
            const feeder::RestingLevel &resting = level.resting;
            setItem(row, RestsOn,
                    Cell(isSet ? (resting.inBand ? QString() : tr("nearest ")) +
                                     Text(feeder::TapsText(resting.taps))
                               : QString(),
                         false));
            setItem(row, Current,
                    Cell(isSet ? Text(feeder::FixedText(level.regulatorCurrent_A, 1)) : QString(), true));
            setItem(row, CtShare,
                    Cell(isSet ? Text(feeder::FixedText(100 * level.ctShare, 1)) + QStringLiteral(" %")
                               : QString(),
                         true));
            for (int column = 0; column < columnCount(); ++column) item(row, column)->setToolTip(notes);
            // An ideal output beyond the taps' is marked where it is shown.
            if (!isSet && level.idealReach != feeder::IdealReach::WithinTaps) {
                QTableWidgetItem *output = item(row, OutputColumn);
                output->setForeground(FaultTextColour(palette()));
                output->setData(Qt::AccessibleDescriptionRole,
                                level.idealReach == feeder::IdealReach::AboveHighestTap
                                    ? tr("above the highest tap's output: no tap reaches it")
                                    : tr("below the lowest tap's output: no tap reaches it"));
            }
            ++row;
        }
    }
    FitColumnsToText(*this);
}

}  // namespace vantrel::feeder_window
