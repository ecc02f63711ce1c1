#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "draft_place.h"
#include "feeder_draft.h"

namespace vantrel::feeder_window {

class FeederDocument;

// The undo steps of the feeder window, each holding only what it changes.
// They change the document through its Apply functions, which signal the
// views; the document checks the feeder once a step is done or undone.

// One field: its text before and after.
class FieldCommand : public QUndoCommand {
public:
    FieldCommand(FeederDocument &document, const feeder::DraftPlace &place, feeder::DraftField before,
                 feeder::DraftField after, const QString &text, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    feeder::DraftPlace m_place;
    feeder::DraftField m_before;
    feeder::DraftField m_after;
};

// One row as a whole (a switch of its kind of line).
class RowCommand : public QUndoCommand {
public:
    RowCommand(FeederDocument &document, std::size_t row, feeder::SectionDraft before,
               feeder::SectionDraft after, const QString &text);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    std::size_t m_row;
    feeder::SectionDraft m_before;
    feeder::SectionDraft m_after;
};

// Rows put in before `row`. The rows live in the command while undone and
// in the draft while done: neither step copies them.
class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(FeederDocument &document, std::size_t row, std::vector<feeder::SectionDraft> rows,
                      const QString &text, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    std::size_t m_row;
    std::size_t m_count;
    std::vector<feeder::SectionDraft> m_rows;
};

// `count` rows taken out from `row`, kept here until undone.
class RemoveRowsCommand : public QUndoCommand {
public:
    RemoveRowsCommand(FeederDocument &document, std::size_t row, std::size_t count, const QString &text,
                      QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    std::size_t m_row;
    std::size_t m_count;
    std::vector<feeder::SectionDraft> m_rows;
};

// A block of rows one place up (-1) or down (+1).
class MoveRowsCommand : public QUndoCommand {
public:
    MoveRowsCommand(FeederDocument &document, std::size_t first, std::size_t count, int by,
                    const QString &text);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    std::size_t m_first;
    std::size_t m_count;
    int m_by;
};

// The load levels as a whole (a short list), absent standing for the
// engine's defaults.
class LoadLevelsCommand : public QUndoCommand {
public:
    using Levels = std::optional<std::vector<feeder::LoadLevelDraft>>;
    LoadLevelsCommand(FeederDocument &document, Levels before, Levels after, const QString &text);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    Levels m_before;
    Levels m_after;
};

// The settings on the control as a whole (two fields), absent standing for
// none.
class CompensatorCommand : public QUndoCommand {
public:
    using Compensator = std::optional<feeder::CompensatorDraft>;
    CompensatorCommand(FeederDocument &document, Compensator before, Compensator after, const QString &text,
                       QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    Compensator m_before;
    Compensator m_after;
};

// The load model as a whole (its name or its ZIP shares).
class LoadModelCommand : public QUndoCommand {
public:
    LoadModelCommand(FeederDocument &document, feeder::LoadModelDraft before, feeder::LoadModelDraft after,
                     const QString &text);
    void undo() override;
    void redo() override;

private:
    FeederDocument &m_document;
    feeder::LoadModelDraft m_before;
    feeder::LoadModelDraft m_after;
};

// The power factor or the list of them, as the draft holds either.
struct PowerFactorsValue {
    feeder::DraftField one;
    std::optional<std::vector<feeder::DraftField>> list;
    friend bool operator==(const PowerFactorsValue &, const PowerFactorsValue &) = default;
};

// A part of the draft taken as a whole (the power factors, the report's
// heading), its value before and after, put back by the document's
// `apply`.
template <typename Value>
class WholeCommand : public QUndoCommand {
public:
    using Apply = void (FeederDocument::*)(const Value &);
    WholeCommand(FeederDocument &document, Apply apply, Value before, Value after, const QString &text,
                 QUndoCommand *parent = nullptr)
        : QUndoCommand(text, parent),
          m_document(document),
          m_apply(apply),
          m_before(std::move(before)),
          m_after(std::move(after))
    {
    }
    void undo() override { (m_document.*m_apply)(m_before); }
    void redo() override { (m_document.*m_apply)(m_after); }

private:
    FeederDocument &m_document;
    Apply m_apply;
    Value m_before;
    Value m_after;
};

}  // namespace vantrel::feeder_window
