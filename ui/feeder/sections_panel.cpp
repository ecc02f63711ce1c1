#include "sections_panel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "column_widths.h"
#include "current_item_keeper.h"
#include "draft_check.h"
#include "draft_place.h"
#include "fault_look.h"
#include "feeder_document.h"
#include "place_labels.h"
#include "section_delegate.h"
#include "sections_model.h"

namespace vantrel::feeder_window {

namespace {

bool InTable(const feeder::DraftPlace &place)
{
    using feeder::DraftPlaceKind;
    return place.kind == DraftPlaceKind::Sections || place.kind == DraftPlaceKind::SectionRow ||
           place.kind == DraftPlaceKind::SectionCell || place.kind == DraftPlaceKind::SectionSpacings;
}

}  // namespace

SectionsPanel::SectionsPanel(FeederDocument &document, QWidget *parent)
    : QWidget(parent),
      m_document(document),
      m_model(new SectionsModel(document, this)),
      m_table(new QTableView),
      m_fault(new QLabel),
      m_pasteFaults(new QLabel)
{
    m_table->setModel(m_model);
    m_table->setItemDelegate(new SectionDelegate(m_table));
    m_table->setAccessibleName(tr("Sections"));
    m_table->setStatusTip(tr("The feeder's sections from the regulator outward, one a row"));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // One Tab stop, its cells walked with the arrow keys: Tab from cell to
    // cell would go round the table and never out of it.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_current = new CurrentItemKeeper(m_table);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    FitColumnsToText(*m_table);

    StyleFaultLine(m_fault);
    // Named by its text, which a screen reader then reads and is told of when it changes.
    m_fault->setAccessibleDescription(tr("Fault of the sections"));
    m_fault->hide();
    StyleFaultLine(m_pasteFaults);
    m_pasteFaults->setAccessibleDescription(tr("Cells the paste did not take"));
    m_pasteFaults->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_fault);
    layout->addWidget(m_pasteFaults);

    connect(&document, &FeederDocument::CheckChanged, this, [this] { ShowCheck(); });
    connect(&document, &FeederDocument::PasteMarksChanged, this, [this] { ShowPasteMarks(); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SectionsPanel::ChoiceChanged);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SectionsPanel::ChoiceChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SectionsPanel::ChoiceChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SectionsPanel::ChoiceChanged);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &SectionsPanel::ChoiceChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        FitColumnsToText(*m_table);
        Q_EMIT ChoiceChanged();
    });
    ShowCheck();
}

std::vector<std::size_t> SectionsPanel::ChosenRows() const
{
    std::set<std::size_t> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        rows.insert(std::size_t(index.row()));
    const QModelIndex current = m_current->Current();
    if (rows.empty() && current.isValid())
        rows.insert(std::size_t(current.row()));
    return {rows.begin(), rows.end()};
}

std::vector<std::size_t> SectionsPanel::WholeRows() const
{
    std::vector<std::size_t> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(std::size_t(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool SectionsPanel::HasRows() const
{
    return m_model->rowCount() > 0;
}

void SectionsPanel::GoToRow(std::size_t row)
{
    const QModelIndex cell = m_model->index(int(row), int(feeder::SectionColumn::Length));
    m_table->setCurrentIndex(cell);
    m_table->scrollTo(cell);
    m_table->setFocus(Qt::OtherFocusReason);
}

void SectionsPanel::InsertRow()
{
    const QModelIndex current = m_current->Current();
    const std::size_t row = current.isValid() ? std::size_t(current.row()) : 0;
    std::vector<feeder::SectionDraft> rows{
        m_document.NewSectionLike(current.isValid() ? std::optional(row) : std::nullopt)};
    m_document.InsertSections(row, std::move(rows));
    GoToRow(row);
}

void SectionsPanel::AddRow()
{
    const std::size_t count = m_document.SectionCount();
    std::vector<feeder::SectionDraft> rows{
        m_document.NewSectionLike(count > 0 ? std::optional(count - 1) : std::nullopt)};
    m_document.InsertSections(count, std::move(rows));
    GoToRow(count);
}

void SectionsPanel::DeleteRows()
{
    const std::vector<std::size_t> rows = ChosenRows();
    if (rows.empty())
        return;
    m_document.RemoveSections(rows);
    if (HasRows())
        GoToRow(std::min(rows.front(), m_document.SectionCount() - 1));
}

bool SectionsPanel::CanMove(int by) const
{
    const std::vector<std::size_t> rows = ChosenRows();
    if (rows.empty())
        return false;
    return by < 0 ? rows.front() > 0 : rows.back() + 1 < m_document.SectionCount();
}

void SectionsPanel::MoveRows(int by)
{
    // The block from the first chosen row to the last moves as one.
    const std::vector<std::size_t> rows = ChosenRows();
    if (rows.empty() || !CanMove(by))
        return;
    const std::size_t first = rows.front();
    const std::size_t count = rows.back() - first + 1;
    const int column = m_current->Current().isValid() ? m_current->Current().column() : 0;
    m_document.MoveSections(first, count, by);
    const std::size_t newFirst = by < 0 ? first - 1 : first + 1;
    QItemSelection moved(m_model->index(int(newFirst), 0),
                         m_model->index(int(newFirst + count - 1), m_model->columnCount() - 1));
    m_table->selectionModel()->setCurrentIndex(
        m_model->index(int(by < 0 ? newFirst : newFirst + count - 1), column), QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}

QString SectionsPanel::CopyRows() const
{
    return QString::fromStdString(m_document.SectionsText(ChosenRows()));
}

std::size_t SectionsPanel::PasteRows(const QString &text)
{
    const QModelIndex current = m_current->Current();
    const std::size_t at = current.isValid() ? std::size_t(current.row()) : m_document.SectionCount();
    std::vector<std::size_t> whole = WholeRows();
    const std::size_t first = whole.empty() ? at : whole.front();
    const std::size_t pasted = m_document.PasteSections(text.toStdString(), at, std::move(whole));
    QItemSelection rows(m_model->index(int(first), 0),
                        m_model->index(int(first + pasted - 1), m_model->columnCount() - 1));
    m_table->selectionModel()->setCurrentIndex(m_model->index(int(first), 0), QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    return pasted;
}

void SectionsPanel::ShowPasteMarks()
{
    const auto &marks = m_document.PasteMarks();
    QStringList cells;
    constexpr qsizetype MostNamed = 4;
    for (const FeederDocument::PasteMark &mark : marks) {
        if (cells.size() == MostNamed)
            break;
        cells << QString::fromStdString(mark.text);
    }
    QString text;
    if (!marks.empty()) {
        text = marks.size() == 1
                   ? tr("A pasted cell is marked: %1").arg(cells.front())
                   : tr("%1 pasted cells are marked: %2").arg(marks.size()).arg(cells.join(u"; "));
        if (qsizetype(marks.size()) > MostNamed)
            text += tr("; and %1 more").arg(qsizetype(marks.size()) - MostNamed);
    }
    if (m_pasteFaults->text() != text)
        m_pasteFaults->setText(text);
    m_pasteFaults->setVisible(!marks.empty());
}

void SectionsPanel::ShowCheck()
{
    const DraftCheck &check = m_document.Check();
    const bool shown = !check.current && InTable(check.place);
    QString text;
    if (shown) {
        text = QString::fromStdString(check.text);
    }
    if (m_fault->text() != text)
        m_fault->setText(text);
    m_fault->setVisible(shown);
}

}  // namespace vantrel::feeder_window
