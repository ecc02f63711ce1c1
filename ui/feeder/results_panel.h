#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace vantrel::feeder_window {

struct GoodCheck;
struct DraftCheck;

// The check's results, the settings to dial first:
//   the whole-volt R and X the check uses, large, labelled by where they
//     come from: the load centre's, with their values before rounding
//       "R  3 V (3.28 V before rounding)   X  6 V (6.30 V before rounding)   for the load centre"
//     or the settings on the control, with the load centre's beside them
//       "R  -1 V   X  20 V   on the control   For the load centre: R 7 V (7.28 V before rounding),
//        X 12 V (12.30 V before rounding)"
//     (">24 V" marks a load centre's setting the dial limits, with the
//     report's note under it);
//   the warnings and notes of the verdict (a trap the feeder fell into, a
//     level whose relay voltage the taps cannot bring into the band), then
//     the verdict itself, wherever the control rests, in the report's words
//     (in bold, and in the fault colour when the settings do not hold).
// While the feeder as it stands cannot be checked the last good results stay,
// greyed, under a line that says so; before any check succeeded there are
// none, and the line says why. The cases of each load level are CasesTable's.
class ResultsPanel : public QWidget {
    Q_OBJECT

public:
    explicit ResultsPanel(QWidget *parent = nullptr);

    void ShowCheck(const DraftCheck &check);

    // The settings the check uses, and their source.
    QLabel *Resistance() const { return m_resistance; }
    QLabel *Reactance() const { return m_reactance; }
    QLabel *Source() const { return m_source; }
    // Shown only for the load centre's: "(3.28 V before rounding)".
    QLabel *ResistanceBefore() const { return m_resistanceBefore; }
    QLabel *ReactanceBefore() const { return m_reactanceBefore; }
    // Shown only beside the settings on the control: the load centre's.
    QLabel *LoadCentre() const { return m_loadCentre; }
    QLabel *Notes() const { return m_notes; }
    QLabel *Verdict() const { return m_verdict; }
    QLabel *State() const { return m_state; }
    bool IsStale() const { return m_stale; }

private:
    void SetStale(bool stale);
    void ColourLines();

    QLabel *m_state;
    QLabel *m_resistance;
    QLabel *m_resistanceBefore;
    QLabel *m_reactance;
    QLabel *m_reactanceBefore;
    QLabel *m_source;
    QLabel *m_loadCentre;
    QLabel *m_limitNote;
    QLabel *m_notes;
    QLabel *m_verdict;
    QWidget *m_results;
    bool m_stale = false;
    bool m_holds = true;
    std::shared_ptr<const GoodCheck> m_shown;  // filled in once for each result
};

}  // namespace vantrel::feeder_window
