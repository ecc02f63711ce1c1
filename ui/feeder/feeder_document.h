#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draft_check.h"
#include "draft_commands.h"
#include "draft_place.h"
#include "draft_reader.h"
#include "feeder_draft.h"
#include "section_line.h"

namespace vantrel::feeder_window {

// The feeder window's document: the feeder as typed (FeederDraft), its file,
// the undo stack and the last check. The views observe it and edit it only
// through the functions below; every edit that changes the feeder is one
// undo command, and every change of the feeder, done, undone or redone, is
// checked at once by the engine (DraftJson -> ReadFeeder -> CheckFeeder with
// profiles), which then signals CheckChanged:
//   EditField(ct_primary, "400 A")  -> the draft holds "400 A"; Check():
//       current false, "regulator.ct_primary: must be a number", place CtPrimary
//   EditField(ct_primary, " 400 ")  -> "400"; Check(): current, the results
//   UndoStack()->undo()             -> "400 A" again, and its message
// Commands keep only what they change (a field's two texts, the rows moved,
// inserted or removed), so an edit of a long feeder copies none of it.
class FeederDocument : public QObject {
    Q_OBJECT

public:
    // `decimalSeparator` is the user's, which typed numbers may use besides '.'.
    explicit FeederDocument(char decimalSeparator, QObject *parent = nullptr);
    ~FeederDocument() override;

    const feeder::FeederDraft &Draft() const { return m_draft; }
    QUndoStack *UndoStack() { return &m_undo; }
    char DecimalSeparator() const { return m_separator; }

    // The file, empty before the feeder is first saved, and its name as the
    // window shows it and the writers head their outputs with:
    //   "/home/ann/two-section-wye.json" -> "two-section-wye.json";  "" -> "Untitled"
    const QString &FilePath() const { return m_filePath; }
    QString FileName() const;
    bool IsModified() const { return !m_undo.isClean(); }

    const DraftCheck &Check() const { return m_check; }

    // A new feeder in place of this one (File > New, Open): nothing to undo,
    // nothing modified, no results of the old feeder kept; checked at once.
    void Reset(feeder::FeederDraft draft, const QString &filePath);
    // The feeder was saved as `filePath`: unmodified from here on.
    void MarkSaved(const QString &filePath);

    // The engineer typed `typed` into the field at `place` (FieldAt); it is
    // kept as TypedField makes it. A load level of a feeder without its own
    // list starts the list from the engine's default levels.
    void EditField(const feeder::DraftPlace &place, const QString &typed);

    // A row switched to another kind of line (WithLineKind), the numbers
    // seen kept.
    void SetLineKind(std::size_t row, feeder::LineKind kind);

    // The report's heading (ReportField places) likewise: the first field
    // typed brings "report" in, and with all three emptied it goes, unless its
    // file gave it fields of its own.
    // The settings already on the control (the places CompensatorResistance
    // and CompensatorReactance) also go through EditField: the first of them
    // typed brings the compensator in, and with both emptied it goes, unless
    // its file gave it fields of its own:
    //   no compensator, EditField(R, "3")  -> "compensator": {"resistance": 3}
    //   then EditField(R, "")              -> no compensator
    // R, X and the set voltage at once, as one undo step (the recommended
    // settings put to use):
    //   UseSettings(-3, 6, 120.5) -> "compensator": {"resistance": -3, "reactance": 6},
    //                                "set_voltage": 120.5
    void UseSettings(int resistance_V, int reactance_V, double setVoltage_V);

    // The load centre at the far end ("end"), or at a distance: the one
    // the last check found, so the results stay, for the engineer to change.
    void SetLoadCentreAtEnd(bool atEnd);

    // The load model as a whole, one undo step; nothing when it is the same:
    //   no load_model, SetLoadModel({"constant-power"}) -> "load_model": "constant-power"
    //   then SetLoadModel({})                            -> no load_model again (linear, the default)
    //   SetLoadModel({"", [{"0.2"}, {"0.3"}, {"0.5"}]}) -> "load_model": {"zip": [0.2, 0.3, 0.5]}
    void SetLoadModel(feeder::LoadModelDraft model);

    // The load levels: the list the window shows (the engine's defaults
    // while the feeder has none of its own), one more level at the end as
    // typed, or one fewer. ShownLoadLevels gives each level's multiplier,
    // ShownLevelDrafts each level whole (with its own power factor, which
    // EditField of LoadLevelPowerFactor edits).
    std::vector<feeder::DraftField> ShownLoadLevels() const;
    std::vector<feeder::LoadLevelDraft> ShownLevelDrafts() const;
    bool HasOwnLoadLevels() const { return m_draft.loadLevels.has_value(); }
    void AddLoadLevel(const QString &typed);
    void RemoveLoadLevel(std::size_t index);

    // The power factors as the window lists them: the draft's list, or its
    // one power factor as a list of one; and the place of each, which
    // EditField edits. One more at the end as typed makes the one power
    // factor a list; one fewer leaving one makes it the one power factor
    // again. One undo step each:
    //   "power_factor": 0.9, AddPowerFactor("0.8")  -> [0.9, 0.8]; PowerFactorPlace(1) item 1
    //   then RemovePowerFactor(0)                   -> "power_factor": 0.8; PowerFactorPlace(0) the field
    std::vector<feeder::DraftField> ShownPowerFactors() const;
    feeder::DraftPlace PowerFactorPlace(std::size_t index) const;
    void AddPowerFactor(const QString &typed);
    void RemovePowerFactor(std::size_t index);

    // Rows of the sections table. `row` counts from 0; rows past the end
    // are not touched.
    std::size_t SectionCount() const { return m_draft.sections.size(); }
    void InsertSections(std::size_t row, std::vector<feeder::SectionDraft> sections);
    void RemoveSections(std::vector<std::size_t> rows);
    // Moves rows first..first+count-1 one place up (by -1) or down (+1);
    // nothing when they are at that end already.
    void MoveSections(std::size_t first, std::size_t count, int by);
    // A new row for the engineer to fill in, taking the line and the load
    // kind of `like` (when there is such a row), with no length or load.
    feeder::SectionDraft NewSectionLike(std::optional<std::size_t> like) const;

    // Rows as tab-separated text for a spreadsheet (SectionsTsv).
    std::string SectionsText(const std::vector<std::size_t> &rows) const;
    // Pastes a spreadsheet's rows: in place of `replaced` rows when there
    // are any, where the first of them was; else before row `at` (at the
    // end when `at` is past it). One undo command. A text with a row that
    // cannot be one raises VantrelError with SectionsFromTsv's message and
    // changes nothing; so does a text with no rows ("no rows to paste").
    // Returns the number of rows pasted. The cells the paste did not take
    // as their column means (SectionsFromTsv's faults) are marked, each in
    // the window's words, until that cell is edited or the rows change:
    //   "1\tacsr\t336.4 mcm\t...\tspred" pasted at row 2
    //     -> sections[2].size "336.4 MCM", load "spred";
    //        PasteMarks(): {row 3's Load kind, "Row 3, Load kind: \"spred\" is not a load kind (...)"}
    std::size_t PasteSections(std::string_view tsv, std::size_t at, std::vector<std::size_t> replaced);
    struct PasteMark {
        feeder::DraftPlace place;  // a SectionCell
        std::string text;
    };
    const std::vector<PasteMark> &PasteMarks() const { return m_pasteMarks; }

Q_SIGNALS:
    // A field outside the sections table and the load levels.
    void FieldChanged(const feeder::DraftPlace &place);
    void LoadLevelsChanged();
    void PowerFactorsChanged();
    // As QAbstractItemModel's signals of the same names.
    void SectionsAboutToBeInserted(int first, int last);
    void SectionsInserted();
    void SectionsAboutToBeRemoved(int first, int last);
    void SectionsRemoved();
    void SectionsAboutToBeMoved(int first, int last, int destination);
    void SectionsMoved();
    void SectionChanged(int row);
    void PasteMarksChanged();
    void AboutToReset();
    void DraftReset();
    void CheckChanged();
    // The file's path, or whether the feeder has unsaved changes.
    void FileChanged();

private:
    friend class FieldCommand;
    friend class RowCommand;
    friend class InsertRowsCommand;
    friend class RemoveRowsCommand;
    friend class MoveRowsCommand;
    friend class LoadLevelsCommand;
    friend class CompensatorCommand;
    friend class LoadModelCommand;
    template <typename>
    friend class WholeCommand;

    void ApplyField(const feeder::DraftPlace &place, const feeder::DraftField &field);
    void ApplyRow(std::size_t row, const feeder::SectionDraft &section);
    void ApplyInsert(std::size_t row, std::vector<feeder::SectionDraft> &sections);  // moved in
    std::vector<feeder::SectionDraft> ApplyRemove(std::size_t row, std::size_t count);
    void ApplyMove(std::size_t first, std::size_t count, int by);
    void ApplyLoadLevels(const std::optional<std::vector<feeder::LoadLevelDraft>> &levels);
    void ApplyCompensator(const std::optional<feeder::CompensatorDraft> &compensator);
    void ApplyLoadModel(const feeder::LoadModelDraft &model);
    void ApplyPowerFactors(const PowerFactorsValue &powerFactors);
    void ApplyReport(const std::optional<feeder::ReportDraft> &report);
    void SetPowerFactors(PowerFactorsValue powerFactors, const QString &what);
    void EditReport(feeder::ReportField field, feeder::DraftField typed, const QString &what);
    void EditCompensator(feeder::RegulatorField field, feeder::DraftField typed, const QString &what);
    void SetLoadLevels(std::optional<std::vector<feeder::LoadLevelDraft>> levels, const QString &what);

    void Recheck();

    feeder::FeederDraft m_draft;
    // Reads again only what changed since the last check.
    feeder::DraftReader m_reader;
    QUndoStack m_undo;
    QString m_filePath;
    DraftCheck m_check;
    char m_separator;
    bool m_resetting = false;
    std::vector<PasteMark> m_pasteMarks;
    void ClearPasteMarks(const std::function<bool(const PasteMark &)> &which);
};

}  // namespace vantrel::feeder_window
