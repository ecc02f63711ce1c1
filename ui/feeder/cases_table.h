#pragma once

#include <QTableWidget>

#include <memory>

namespace vantrel::feeder_window {

struct GoodCheck;
struct DraftCheck;

// The ideal and set cases of every (level, power factor) pair, two rows a
// pair, the pair in the first column of its ideal row and the report's
// columns after it, cell for cell as the report prints them (CaseCells),
// then what the report says under each pair's table (LevelNotes): the taps
// the control may rest on, which the verdict judges, and the regulator's
// current in the set case, in amperes and as a share of the CT's rating,
// on the set row:
//   "0.25" "ideal" "-"  "122.23" "122.00" ... "yes" "-"   ""         ""     ""
//   ""     "set"   "+3" "122.25" "122.03" ... "yes" "yes" "+2 to +4" "16.4" "4.1 %"
// An ideal output beyond the taps' is marked in the fault colour, its
// accessible description saying so ("above the highest tap's output: no
// tap reaches it"). The pair's notes in full are the tooltip of its rows. Greyed, with the
// last good results, while the feeder cannot be checked; empty before any
// check succeeded.
class CasesTable : public QTableWidget {
    Q_OBJECT

public:
    explicit CasesTable(QWidget *parent = nullptr);

    void ShowCheck(const DraftCheck &check);
    bool IsStale() const { return m_stale; }

    // The ideal row's output, and the columns after the report's.
    enum Column { OutputColumn = 3, RestsOn = 11, Current, CtShare };

private:
    std::shared_ptr<const GoodCheck> m_shown;
    bool m_stale = false;
};

}  // namespace vantrel::feeder_window
