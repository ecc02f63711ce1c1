#include "feeder_document.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <utility>

#include "draft_commands.h"
#include "draft_fields.h"
#include "draft_numbers.h"
#include "failure_of.h"
#include "feeder_check.h"
#include "feeder_number_text.h"
#include "place_labels.h"
#include "sections_tsv.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

QString RowsText(std::size_t count)
{
    return count == 1 ? FeederDocument::tr("1 row") : FeederDocument::tr("%1 rows").arg(count);
}

}  // namespace

FeederDocument::FeederDocument(char decimalSeparator, QObject *parent)
    : QObject(parent), m_separator(decimalSeparator)
{
    // One check for each step done, undone or redone, a step of several
    // commands (a paste over rows) included, and none while it is halfway.
    connect(&m_undo, &QUndoStack::indexChanged, this, [this] {
        if (!m_resetting)
            Recheck();
    });
    connect(&m_undo, &QUndoStack::cleanChanged, this, &FeederDocument::FileChanged);
    Recheck();
}

FeederDocument::~FeederDocument()
{
    // The commands refer to this document; they go first, unheard.
    m_undo.disconnect(this);
    m_undo.clear();
}

QString FeederDocument::FileName() const
{
    return m_filePath.isEmpty() ? tr("Untitled") : QFileInfo(m_filePath).fileName();
}

void FeederDocument::Reset(feeder::FeederDraft draft, const QString &filePath)
{
    Q_EMIT AboutToReset();
    m_resetting = true;
    m_undo.clear();
    m_resetting = false;
    m_draft = std::move(draft);
    m_filePath = filePath;
    m_pasteMarks.clear();
    m_check = DraftCheck();
    Q_EMIT DraftReset();
    Recheck();
    Q_EMIT FileChanged();
}

void FeederDocument::MarkSaved(const QString &filePath)
{
    const bool renamed = filePath != m_filePath;
    m_filePath = filePath;
    m_undo.setClean();
    // The writers head the results with the file's name.
    if (renamed)
        Recheck();
    Q_EMIT FileChanged();
}

void FeederDocument::EditField(const feeder::DraftPlace &place, const QString &typed)
{
    const std::string text = typed.toStdString();
    feeder::DraftField after = feeder::TypedField(place, text, m_separator);
    if (place.kind == feeder::DraftPlaceKind::LoadLevel) {
        std::vector<feeder::LoadLevelDraft> levels = ShownLevelDrafts();
        if (place.index >= levels.size() || (m_draft.loadLevels && levels[place.index].level == after))
            return;
        levels[place.index].level = std::move(after);
        SetLoadLevels(std::move(levels), tr("Edit %1").arg(PlaceText(place)));
        return;
    }
    if (place.kind == feeder::DraftPlaceKind::LoadLevelPowerFactor) {
        std::vector<feeder::LoadLevelDraft> levels = ShownLevelDrafts();
        if (place.index >= levels.size() || levels[place.index].powerFactor == after)
            return;
        levels[place.index].powerFactor = std::move(after);
        SetLoadLevels(std::move(levels), tr("Edit %1").arg(PlaceText(place)));
        return;
    }
    if (place.kind == feeder::DraftPlaceKind::ReportField) {
        EditReport(place.reportField, std::move(after), tr("Edit %1").arg(PlaceText(place)));
        return;
    }
    if (place.kind == feeder::DraftPlaceKind::RegulatorField &&
        (place.regulatorField == feeder::RegulatorField::CompensatorResistance ||
         place.regulatorField == feeder::RegulatorField::CompensatorReactance)) {
        EditCompensator(place.regulatorField, std::move(after), tr("Edit %1").arg(PlaceText(place)));
        return;
    }
    const feeder::DraftField *before = feeder::FieldAt(m_draft, place);
    if (!before || *before == after)
        return;
    m_undo.push(
        new FieldCommand(*this, place, *before, std::move(after), tr("Edit %1").arg(PlaceText(place))));
}

namespace {

// The compensator with one of its settings as typed; none once nothing of
// it is left.
std::optional<feeder::CompensatorDraft> WithSetting(std::optional<feeder::CompensatorDraft> compensator,
                                                    feeder::RegulatorField field, feeder::DraftField typed)
{
    feeder::CompensatorDraft changed = compensator.value_or(feeder::CompensatorDraft());
    (field == feeder::RegulatorField::CompensatorResistance ? changed.resistance_V : changed.reactance_V) =
        std::move(typed);
    if (changed.resistance_V.Empty() && changed.reactance_V.Empty() && changed.kept.empty())
        return std::nullopt;
    return changed;
}

}  // namespace

void FeederDocument::EditCompensator(feeder::RegulatorField field, feeder::DraftField typed,
                                     const QString &what)
{
    const std::optional<feeder::CompensatorDraft> &before = m_draft.regulator.compensator;
    std::optional<feeder::CompensatorDraft> after = WithSetting(before, field, std::move(typed));
    if (after == before)
        return;
    m_undo.push(new CompensatorCommand(*this, before, std::move(after), what));
}

void FeederDocument::EditReport(feeder::ReportField field, feeder::DraftField typed, const QString &what)
{
    const std::optional<feeder::ReportDraft> &before = m_draft.report;
    feeder::ReportDraft changed = before.value_or(feeder::ReportDraft());
    switch (field) {
        case feeder::ReportField::Title:
            changed.title = std::move(typed);
            break;
        case feeder::ReportField::Regulator:
            changed.regulator = std::move(typed);
            break;
        case feeder::ReportField::PreparedBy:
            changed.preparedBy = std::move(typed);
            break;
    }
    std::optional<feeder::ReportDraft> after;
    if (!changed.title.Empty() || !changed.regulator.Empty() || !changed.preparedBy.Empty() ||
        !changed.kept.empty())
        after = std::move(changed);
    if (after == before)
        return;
    m_undo.push(new WholeCommand<std::optional<feeder::ReportDraft>>(*this, &FeederDocument::ApplyReport,
                                                                     before, std::move(after), what));
}

void FeederDocument::UseSettings(int resistance_V, int reactance_V, double setVoltage_V)
{
    using feeder::RegulatorField;
    const auto typed = [this](RegulatorField field, const std::string &text) {
        return feeder::TypedField(feeder::RegulatorPlace(field), text, m_separator);
    };
    const std::optional<feeder::CompensatorDraft> &compensatorBefore = m_draft.regulator.compensator;
    std::optional<feeder::CompensatorDraft> compensator =
        WithSetting(compensatorBefore, RegulatorField::CompensatorResistance,
                    typed(RegulatorField::CompensatorResistance, std::to_string(resistance_V)));
    compensator = WithSetting(std::move(compensator), RegulatorField::CompensatorReactance,
                              typed(RegulatorField::CompensatorReactance, std::to_string(reactance_V)));
    const feeder::DraftPlace setPlace = feeder::RegulatorPlace(RegulatorField::SetVoltage);
    const feeder::DraftField &setBefore = m_draft.regulator.setVoltage_V;
    feeder::DraftField setAfter = typed(RegulatorField::SetVoltage, feeder::InputText(setVoltage_V));
    if (compensator == compensatorBefore && setAfter == setBefore)
        return;
    auto *step = new QUndoCommand(tr("Use the recommended settings"));
    if (compensator != compensatorBefore)
        new CompensatorCommand(*this, compensatorBefore, std::move(compensator), QString(), step);
    if (setAfter != setBefore)
        new FieldCommand(*this, setPlace, setBefore, std::move(setAfter), QString(), step);
    m_undo.push(step);
}

void FeederDocument::SetLineKind(std::size_t row, feeder::LineKind kind)
{
    if (row >= m_draft.sections.size())
        return;
    const feeder::SectionDraft &before = m_draft.sections[row];
    feeder::SectionDraft after = feeder::WithLineKind(before, kind, m_draft.regulator.frequency_Hz);
    if (after == before)
        return;
    const feeder::DraftPlace place = feeder::CellPlace(row, feeder::SectionColumn::Conductor);
    m_undo.push(new RowCommand(*this, row, before, std::move(after), tr("Edit %1").arg(PlaceText(place))));
}

void FeederDocument::SetLoadCentreAtEnd(bool atEnd)
{
    const feeder::DraftPlace place = feeder::PlaceOf(feeder::DraftPlaceKind::LoadCentre);
    const std::string &now = m_draft.loadCentre_mi.text;
    const bool isAtEnd = !m_draft.loadCentre_mi.keptJson && (now.empty() || now == "end");
    if (atEnd == isAtEnd)
        return;
    if (atEnd) {
        EditField(place, QStringLiteral("end"));
        return;
    }
    const std::string distance =
        m_check.good ? feeder::InputText(m_check.good->result.loadCentre_mi) : std::string("0");
    EditField(place, QString::fromStdString(distance));
}

void FeederDocument::SetLoadModel(feeder::LoadModelDraft model)
{
    if (model == m_draft.loadModel)
        return;
    const QString what = tr("Edit %1").arg(PlaceText(feeder::PlaceOf(feeder::DraftPlaceKind::LoadModel)));
    m_undo.push(new LoadModelCommand(*this, m_draft.loadModel, std::move(model), what));
}

std::vector<feeder::LoadLevelDraft> FeederDocument::ShownLevelDrafts() const
{
    if (m_draft.loadLevels)
        return *m_draft.loadLevels;
    std::vector<feeder::LoadLevelDraft> levels;
    for (const double level : feeder::FeederInput().loadLevels)
        levels.emplace_back(feeder::ShortestNumberText(level));
    return levels;
}

std::vector<feeder::DraftField> FeederDocument::ShownLoadLevels() const
{
    std::vector<feeder::DraftField> levels;
    for (const feeder::LoadLevelDraft &level : ShownLevelDrafts()) levels.push_back(level.level);
    return levels;
}

void FeederDocument::AddLoadLevel(const QString &typed)
{
    std::vector<feeder::LoadLevelDraft> levels = ShownLevelDrafts();
    levels.emplace_back(
        feeder::TypedField(feeder::LoadLevelPlace(levels.size()), typed.toStdString(), m_separator));
    SetLoadLevels(std::move(levels), tr("Add a load level"));
}

std::vector<feeder::DraftField> FeederDocument::ShownPowerFactors() const
{
    if (m_draft.powerFactors)
        return *m_draft.powerFactors;
    return {m_draft.powerFactor};
}

feeder::DraftPlace FeederDocument::PowerFactorPlace(std::size_t index) const
{
    if (m_draft.powerFactors)
        return feeder::PowerFactorItemPlace(index);
    return feeder::PlaceOf(feeder::DraftPlaceKind::PowerFactor);
}

void FeederDocument::AddPowerFactor(const QString &typed)
{
    std::vector<feeder::DraftField> list = ShownPowerFactors();
    list.push_back(
        feeder::TypedField(feeder::PowerFactorItemPlace(list.size()), typed.toStdString(), m_separator));
    SetPowerFactors({feeder::DraftField(), std::move(list)}, tr("Add a power factor"));
}

void FeederDocument::RemovePowerFactor(std::size_t index)
{
    std::vector<feeder::DraftField> list = ShownPowerFactors();
    if (index >= list.size() || list.size() < 2)
        return;
    list.erase(list.begin() + std::ptrdiff_t(index));
    PowerFactorsValue after;
    // One left is the feeder's one power factor, as a file gives it.
    if (list.size() == 1)
        after.one = list.front();
    else
        after.list = std::move(list);
    SetPowerFactors(std::move(after), tr("Remove power factor %1").arg(index + 1));
}

void FeederDocument::SetPowerFactors(PowerFactorsValue powerFactors, const QString &what)
{
    PowerFactorsValue before{m_draft.powerFactor, m_draft.powerFactors};
    if (powerFactors == before)
        return;
    m_undo.push(new WholeCommand<PowerFactorsValue>(*this, &FeederDocument::ApplyPowerFactors,
                                                    std::move(before), std::move(powerFactors), what));
}

void FeederDocument::RemoveLoadLevel(std::size_t index)
{
    std::vector<feeder::LoadLevelDraft> levels = ShownLevelDrafts();
    if (index >= levels.size())
        return;
    levels.erase(levels.begin() + std::ptrdiff_t(index));
    SetLoadLevels(std::move(levels), tr("Remove load level %1").arg(index + 1));
}

void FeederDocument::SetLoadLevels(std::optional<std::vector<feeder::LoadLevelDraft>> levels,
                                   const QString &what)
{
    if (levels == m_draft.loadLevels)
        return;
    m_undo.push(new LoadLevelsCommand(*this, m_draft.loadLevels, std::move(levels), what));
}

void FeederDocument::InsertSections(std::size_t row, std::vector<feeder::SectionDraft> sections)
{
    if (sections.empty())
        return;
    row = std::min(row, m_draft.sections.size());
    const QString what = tr("Insert %1").arg(RowsText(sections.size()));
    m_undo.push(new InsertRowsCommand(*this, row, std::move(sections), what));
}

namespace {

// Rows as blocks of neighbours, last block first, so that taking one out
// leaves the places of those before it as they were.
std::vector<std::pair<std::size_t, std::size_t>> BlocksFromTheEnd(std::vector<std::size_t> rows,
                                                                  std::size_t rowCount)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::lower_bound(rows.begin(), rows.end(), rowCount), rows.end());
    std::vector<std::pair<std::size_t, std::size_t>> blocks;  // first, count
    for (const std::size_t row : rows) {
        if (!blocks.empty() && blocks.back().first + blocks.back().second == row)
            ++blocks.back().second;
        else
            blocks.emplace_back(row, 1);
    }
    std::reverse(blocks.begin(), blocks.end());
    return blocks;
}

}  // namespace

void FeederDocument::RemoveSections(std::vector<std::size_t> rows)
{
    const auto blocks = BlocksFromTheEnd(std::move(rows), m_draft.sections.size());
    if (blocks.empty())
        return;
    std::size_t total = 0;
    for (const auto &block : blocks) total += block.second;
    auto *step = new QUndoCommand(tr("Delete %1").arg(RowsText(total)));
    for (const auto &[first, count] : blocks) new RemoveRowsCommand(*this, first, count, QString(), step);
    m_undo.push(step);
}

void FeederDocument::MoveSections(std::size_t first, std::size_t count, int by)
{
    const std::size_t rows = m_draft.sections.size();
    if (count == 0 || first + count > rows || (by < 0 && first == 0) || (by > 0 && first + count == rows) ||
        (by != -1 && by != 1))
        return;
    const QString what =
        by < 0 ? tr("Move %1 up").arg(RowsText(count)) : tr("Move %1 down").arg(RowsText(count));
    m_undo.push(new MoveRowsCommand(*this, first, count, by, what));
}

feeder::SectionDraft FeederDocument::NewSectionLike(std::optional<std::size_t> like) const
{
    feeder::SectionDraft section;
    if (!like || *like >= m_draft.sections.size())
        return section;
    const feeder::SectionDraft &model = m_draft.sections[*like];
    section.conductor = model.conductor;
    section.size = model.size;
    section.spacings_in = model.spacings_in;
    section.r_ohm_per_mi = model.r_ohm_per_mi;
    section.x_ohm_per_mi = model.x_ohm_per_mi;
    section.load = model.load;
    return section;
}

std::string FeederDocument::SectionsText(const std::vector<std::size_t> &rows) const
{
    std::vector<feeder::SectionDraft> sections;
    for (const std::size_t row : rows)
        if (row < m_draft.sections.size())
            sections.push_back(m_draft.sections[row]);
    return feeder::SectionsTsv(sections, m_draft.regulator.frequency_Hz);
}

std::size_t FeederDocument::PasteSections(std::string_view tsv, std::size_t at,
                                          std::vector<std::size_t> replaced)
{
    feeder::PastedSections pasted = feeder::SectionsFromTsv(tsv, m_separator);
    if (pasted.rows.empty())
        throw VantrelError("no rows to paste");
    const std::size_t count = pasted.rows.size();
    const auto blocks = BlocksFromTheEnd(std::move(replaced), m_draft.sections.size());
    if (!blocks.empty())
        at = blocks.back().first;
    at = std::min(at, m_draft.sections.size());
    auto *step = new QUndoCommand(tr("Paste %1").arg(RowsText(count)));
    for (const auto &[first, removed] : blocks) new RemoveRowsCommand(*this, first, removed, QString(), step);
    new InsertRowsCommand(*this, at, std::move(pasted.rows), QString(), step);
    m_undo.push(step);
    // Marked once the rows are in: putting them in clears the marks of before.
    std::vector<PasteMark> marks;
    for (const feeder::PasteFault &fault : pasted.faults) {
        const feeder::DraftPlace place = feeder::CellPlace(at + fault.row, fault.column);
        marks.push_back({place, FaultText(place, fault.what, fault.what).toStdString()});
    }
    if (!marks.empty() || !m_pasteMarks.empty()) {
        m_pasteMarks = std::move(marks);
        Q_EMIT PasteMarksChanged();
    }
    return count;
}

void FeederDocument::ClearPasteMarks(const std::function<bool(const PasteMark &)> &which)
{
    const auto kept = std::remove_if(m_pasteMarks.begin(), m_pasteMarks.end(), which);
    if (kept == m_pasteMarks.end())
        return;
    m_pasteMarks.erase(kept, m_pasteMarks.end());
    Q_EMIT PasteMarksChanged();
}

void FeederDocument::ApplyField(const feeder::DraftPlace &place, const feeder::DraftField &field)
{
    feeder::DraftField *target = feeder::FieldAt(m_draft, place);
    if (!target)
        return;
    *target = field;
    if (place.kind == feeder::DraftPlaceKind::SectionCell) {
        ClearPasteMarks([&place](const PasteMark &mark) { return mark.place == place; });
        Q_EMIT SectionChanged(int(place.row));
        return;
    }
    Q_EMIT FieldChanged(place);
}

void FeederDocument::ApplyRow(std::size_t row, const feeder::SectionDraft &section)
{
    m_draft.sections[row] = section;
    ClearPasteMarks([row](const PasteMark &mark) { return mark.place.row == row; });
    Q_EMIT SectionChanged(int(row));
}

void FeederDocument::ApplyInsert(std::size_t row, std::vector<feeder::SectionDraft> &sections)
{
    // The rows' places change: what a paste marked no longer stands where it was.
    ClearPasteMarks([](const PasteMark &) { return true; });
    const std::size_t count = sections.size();
    Q_EMIT SectionsAboutToBeInserted(int(row), int(row + count) - 1);
    auto &rows = m_draft.sections;
    rows.insert(rows.begin() + std::ptrdiff_t(row), std::make_move_iterator(sections.begin()),
                std::make_move_iterator(sections.end()));
    sections.clear();
    Q_EMIT SectionsInserted();
}

std::vector<feeder::SectionDraft> FeederDocument::ApplyRemove(std::size_t row, std::size_t count)
{
    // The rows' places change: what a paste marked no longer stands where it was.
    ClearPasteMarks([](const PasteMark &) { return true; });
    Q_EMIT SectionsAboutToBeRemoved(int(row), int(row + count) - 1);
    auto &rows = m_draft.sections;
    const auto first = rows.begin() + std::ptrdiff_t(row);
    const auto last = first + std::ptrdiff_t(count);
    std::vector<feeder::SectionDraft> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    rows.erase(first, last);
    Q_EMIT SectionsRemoved();
    return removed;
}

void FeederDocument::ApplyMove(std::size_t first, std::size_t count, int by)
{
    // The rows' places change: what a paste marked no longer stands where it was.
    ClearPasteMarks([](const PasteMark &) { return true; });
    // As QAbstractItemModel counts a move: the row the block goes before.
    const std::size_t destination = by < 0 ? first - 1 : first + count + 1;
    Q_EMIT SectionsAboutToBeMoved(int(first), int(first + count) - 1, int(destination));
    auto &rows = m_draft.sections;
    const auto begin = rows.begin() + std::ptrdiff_t(first);
    if (by < 0)
        std::rotate(begin - 1, begin, begin + std::ptrdiff_t(count));
    else
        std::rotate(begin, begin + std::ptrdiff_t(count), begin + std::ptrdiff_t(count) + 1);
    Q_EMIT SectionsMoved();
}

void FeederDocument::ApplyLoadLevels(const std::optional<std::vector<feeder::LoadLevelDraft>> &levels)
{
    m_draft.loadLevels = levels;
    Q_EMIT LoadLevelsChanged();
}

void FeederDocument::ApplyCompensator(const std::optional<feeder::CompensatorDraft> &compensator)
{
    m_draft.regulator.compensator = compensator;
    Q_EMIT FieldChanged(feeder::RegulatorPlace(feeder::RegulatorField::CompensatorResistance));
    Q_EMIT FieldChanged(feeder::RegulatorPlace(feeder::RegulatorField::CompensatorReactance));
}

void FeederDocument::ApplyLoadModel(const feeder::LoadModelDraft &model)
{
    m_draft.loadModel = model;
    Q_EMIT FieldChanged(feeder::PlaceOf(feeder::DraftPlaceKind::LoadModel));
}

void FeederDocument::ApplyPowerFactors(const PowerFactorsValue &powerFactors)
{
    m_draft.powerFactor = powerFactors.one;
    m_draft.powerFactors = powerFactors.list;
    Q_EMIT PowerFactorsChanged();
}

void FeederDocument::ApplyReport(const std::optional<feeder::ReportDraft> &report)
{
    m_draft.report = report;
    for (const feeder::ReportField field :
         {feeder::ReportField::Title, feeder::ReportField::Regulator, feeder::ReportField::PreparedBy})
        Q_EMIT FieldChanged(feeder::ReportPlace(field));
}

void FeederDocument::Recheck()
{
    const std::optional<Failure> failure = FailureOf([this] {
        auto checked = std::make_shared<GoodCheck>();
        checked->name = FileName().toStdString();
        checked->input = m_reader.Read(m_draft);
        checked->result = feeder::CheckFeeder(checked->input, feeder::CheckOptions{.profiles = true});
        m_check.good = std::move(checked);
    });
    m_check.current = !failure;
    m_check.message = failure ? failure->message : std::string();
    m_check.place = failure && failure->place ? feeder::PlaceOfFault(*failure->place) : feeder::DraftPlace();
    m_check.text = failure ? FaultText(*failure).toStdString() : std::string();
    Q_EMIT CheckChanged();
}

}  // namespace vantrel::feeder_window
