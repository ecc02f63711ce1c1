#include "draft_commands.h"

#include <utility>

#include "feeder_document.h"

namespace vantrel::feeder_window {

FieldCommand::FieldCommand(FeederDocument &document, const feeder::DraftPlace &place,
                           feeder::DraftField before, feeder::DraftField after, const QString &text,
                           QUndoCommand *parent)
    : QUndoCommand(text, parent),
      m_document(document),
      m_place(place),
      m_before(std::move(before)),
      m_after(std::move(after))
{
}

void FieldCommand::undo()
{
    m_document.ApplyField(m_place, m_before);
}

void FieldCommand::redo()
{
    m_document.ApplyField(m_place, m_after);
}

RowCommand::RowCommand(FeederDocument &document, std::size_t row, feeder::SectionDraft before,
                       feeder::SectionDraft after, const QString &text)
    : QUndoCommand(text),
      m_document(document),
      m_row(row),
      m_before(std::move(before)),
      m_after(std::move(after))
{
}

void RowCommand::undo()
{
    m_document.ApplyRow(m_row, m_before);
}

void RowCommand::redo()
{
    m_document.ApplyRow(m_row, m_after);
}

InsertRowsCommand::InsertRowsCommand(FeederDocument &document, std::size_t row,
                                     std::vector<feeder::SectionDraft> rows, const QString &text,
                                     QUndoCommand *parent)
    : QUndoCommand(text, parent),
      m_document(document),
      m_row(row),
      m_count(rows.size()),
      m_rows(std::move(rows))
{
}

void InsertRowsCommand::undo()
{
    m_rows = m_document.ApplyRemove(m_row, m_count);
}

void InsertRowsCommand::redo()
{
    m_document.ApplyInsert(m_row, m_rows);
}

RemoveRowsCommand::RemoveRowsCommand(FeederDocument &document, std::size_t row, std::size_t count,
                                     const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent), m_document(document), m_row(row), m_count(count)
{
}

void RemoveRowsCommand::undo()
{
    m_document.ApplyInsert(m_row, m_rows);
}

void RemoveRowsCommand::redo()
{
    m_rows = m_document.ApplyRemove(m_row, m_count);
}

MoveRowsCommand::MoveRowsCommand(FeederDocument &document, std::size_t first, std::size_t count, int by,
                                 const QString &text)
    : QUndoCommand(text), m_document(document), m_first(first), m_count(count), m_by(by)
{
}

void MoveRowsCommand::undo()
{
    m_document.ApplyMove(m_by < 0 ? m_first - 1 : m_first + 1, m_count, -m_by);
}

void MoveRowsCommand::redo()
{
    m_document.ApplyMove(m_first, m_count, m_by);
}

LoadLevelsCommand::LoadLevelsCommand(FeederDocument &document, Levels before, Levels after,
                                     const QString &text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after))
{
}

void LoadLevelsCommand::undo()
{
    m_document.ApplyLoadLevels(m_before);
}

void LoadLevelsCommand::redo()
{
    m_document.ApplyLoadLevels(m_after);
}

CompensatorCommand::CompensatorCommand(FeederDocument &document, Compensator before, Compensator after,
                                       const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent), m_document(document), m_before(std::move(before)), m_after(std::move(after))
{
}

void CompensatorCommand::undo()
{
    m_document.ApplyCompensator(m_before);
}

void CompensatorCommand::redo()
{
    m_document.ApplyCompensator(m_after);
}

LoadModelCommand::LoadModelCommand(FeederDocument &document, feeder::LoadModelDraft before,
                                   feeder::LoadModelDraft after, const QString &text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after))
{
}

void LoadModelCommand::undo()
{
    m_document.ApplyLoadModel(m_before);
}

void LoadModelCommand::redo()
{
    m_document.ApplyLoadModel(m_after);
}

}  // namespace vantrel::feeder_window
