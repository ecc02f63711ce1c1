#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "failure_of.h"
#include "network_basis.h"
#include "network_file.h"
#include "study_draft.h"
#include "study_place.h"

template <typename T>
class QFutureWatcher;

namespace vantrel::feeder_window {

// Where the network window's check stands. `good` is the last check that
// went through, kept (greyed by the views) while the study as it stands is
// being checked or cannot be; `current` says it is of the study as it
// stands. `failure` is the fault of the study as it stands, with the place
// it points at.
//   after an edit:          pending, not current, no failure; good: the last one
//   its check went through: current, good: of this study
//   its check failed:       not current, failure "regulators.reg1.resistance: must be ...", place
//                           BankOption "reg1" Resistance; good: the last one
struct NetworkCheckState {
    std::shared_ptr<const NetworkCheck> good;
    bool current = false;
    bool pending = false;
    std::optional<Failure> failure;
    feeder::StudyPlace place;
};

// One bank's settings put to use at once (the recommendation's).
struct BankSettingsUse {
    std::string bank;
    int resistance_V = 0;
    int reactance_V = 0;
    double setVoltage_V = 120;
};

// The network window's document: the study as typed (StudyDraft), the
// script's network it studies (read once, NetworkBasis), the study's file,
// the undo stack and the check. Every edit is one undo command; every
// change of the study, done, undone or redone, is checked again off the
// window's thread (CheckStudy). Only the newest study's check is ever
// taken: a check still running when the study changes again is let finish
// and thrown away, and then the newest study is checked; at most one runs
// at a time.
//   EditBank("reg1", Resistance, "3") -> "regulators": {"reg1": {"resistance": 3}}; pending
//   ... its check arrives             -> current, CheckChanged
//   EditBank("reg1", Resistance, "")  -> the bank's entry goes (nothing of it is left)
class NetworkDocument : public QObject {
    Q_OBJECT

public:
    explicit NetworkDocument(char decimalSeparator, QObject *parent = nullptr);
    ~NetworkDocument() override;

    bool IsOpen() const { return m_basis != nullptr; }
    const feeder::StudyDraft &Draft() const { return m_draft; }
    const NetworkBasis *Basis() const { return m_basis.get(); }
    QUndoStack *UndoStack() { return &m_undo; }
    char DecimalSeparator() const { return m_separator; }

    const QString &ScriptPath() const { return m_scriptPath; }
    // The study's file, empty for a script opened alone and not yet saved.
    const QString &StudyPath() const { return m_studyPath; }
    // The name the writers head their outputs with, as vantrel-feeder run
    // in the file's folder names it: the study file's name, or, before the
    // study is first saved, the script's:
    //   "/a/peak.feeder.json" -> "peak.feeder.json";  a script alone "/a/ieee13.dss" -> "ieee13.dss"
    QString StudyName() const;
    bool IsModified() const { return !m_undo.isClean(); }

    const NetworkCheckState &Check() const { return m_check; }

    // Another network in place of this one (File > Open): nothing to undo,
    // nothing modified; checked at once.
    void Reset(OpenedNetwork opened);
    // The study is about to be saved as `path`: its "network" names the
    // script from there (ScriptFromStudy). Not an edit.
    void SetStudyPath(const QString &path);
    // The study was saved: unmodified from here on.
    void MarkSaved();

    // A bank's option as typed, one undo step; nothing when it is the same.
    // Numbers as TypedField takes them (the user's separator or '.'); the
    // load centre as typed, trimmed. The bank is named as the study names
    // it, or, when it does not yet, as the script first spells it; emptied
    // of every option it leaves the study.
    void EditBank(const std::string &bank, feeder::BankOption option, const QString &typed);
    // The study's load levels as typed, numbers between spaces or ';' (and
    // ',' where the decimal separator is '.'); empty: the defaults:
    //   "0.3 1" -> "load_levels": [0.3, 1];   "" -> none (0.25, 0.5, 1)
    void EditLoadLevels(const QString &typed);
    // The low (0) or high (1) limit as typed. The study gives both or
    // neither: the other, when empty, takes its default; emptied, a limit
    // is its default again, and both at their defaults leave the study:
    //   EditLimit(0, "115") -> "limits": [115, 126];  then EditLimit(0, "") -> no limits
    void EditLimit(int end, const QString &typed);
    // "loads" or "nodes"; "free" or "fixed"; empty: the default.
    void EditVoltages(const std::string &voltages);
    void EditControls(const std::string &controls);
    // Every bank's settings at once, one undo step ("Use these settings").
    void UseSettings(const std::vector<BankSettingsUse> &settings);

    // The load levels as the Study page shows them:  {0.25, 0.5, 1} -> "0.25 0.5 1".
    QString LoadLevelsText() const;
    // The bank's options in the study, or nothing when the study does not name it.
    const feeder::BankDraft *BankOf(const std::string &bank) const;

Q_SIGNALS:
    void DraftChanged();
    void DraftReset();
    void CheckChanged();
    void FileChanged();

private:
    friend class StudyCommand;
    struct Outcome;

    void Change(feeder::StudyDraft after, const QString &what);
    void Apply(const feeder::StudyDraft &draft);
    void Recheck();
    void StartCheck();
    void Checked(std::uint64_t generation, const Outcome &outcome);

    feeder::StudyDraft m_draft;
    std::shared_ptr<const NetworkBasis> m_basis;
    QString m_scriptPath;
    QString m_studyPath;
    QUndoStack m_undo;
    char m_separator;
    NetworkCheckState m_check;
    std::uint64_t m_generation = 0;  // of the study as it stands
    bool m_running = false;
};

}  // namespace vantrel::feeder_window
