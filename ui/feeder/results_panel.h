#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace vantrel::feeder_window {

struct GoodCheck;
struct DraftCheck;

// The check's results as the report gives them:
//   R and X: the whole-volt settings with their limit marks, and the values
//     before rounding:  "3 V"  "(3.28 V before rounding)";  ">24 V" when limited
//   the settings on the control, when the feeder gives them, in the
//     report's words: "Settings on the control (regulator.compensator): R -3 V,
//     X 6 V. Both cases below use these."
//   the verdict, in one plain line (with a note before it for a level whose
//     relay voltage lies outside the band), as the report closes.
// While the feeder as it stands cannot be checked the last good results stay,
// greyed, under a line that says so; before any check succeeded there are
// none, and the line says why. The cases of each load level are CasesTable's.
class ResultsPanel : public QWidget {
    Q_OBJECT

public:
    explicit ResultsPanel(QWidget *parent = nullptr);

    void ShowCheck(const DraftCheck &check);

    QLabel *Resistance() const { return m_resistance; }
    QLabel *ResistanceBefore() const { return m_resistanceBefore; }
    QLabel *Reactance() const { return m_reactance; }
    QLabel *ReactanceBefore() const { return m_reactanceBefore; }
    QLabel *OnControl() const { return m_onControl; }
    QLabel *Verdict() const { return m_verdict; }
    QLabel *State() const { return m_state; }
    bool IsStale() const { return m_stale; }

private:
    void SetStale(bool stale);

    QLabel *m_state;
    QLabel *m_resistance;
    QLabel *m_resistanceBefore;
    QLabel *m_reactance;
    QLabel *m_reactanceBefore;
    QLabel *m_limitNote;
    QLabel *m_onControl;
    QLabel *m_verdict;
    QWidget *m_results;
    bool m_stale = false;
    std::shared_ptr<const GoodCheck> m_shown;  // filled in once for each result
};

}  // namespace vantrel::feeder_window
