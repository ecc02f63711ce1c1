#pragma once

#include <QTableWidget>

#include <memory>

namespace vantrel::feeder_window {

struct GoodCheck;
struct DraftCheck;

// The ideal and set cases of every load level, two rows a level, the level
// in the first column of its ideal row and the report's columns after it,
// cell for cell as the report prints them (CaseCells):
//   "0.25" "ideal" "-"  "122.23" "122.00" ... "yes" "-"
//   ""     "set"   "+3" "122.25" "122.03" ... "yes" "yes"
// Greyed, with the last good results, while the feeder cannot be checked;
// empty before any check succeeded.
class CasesTable : public QTableWidget {
    Q_OBJECT

public:
    explicit CasesTable(QWidget *parent = nullptr);

    void ShowCheck(const DraftCheck &check);
    bool IsStale() const { return m_stale; }

private:
    std::shared_ptr<const GoodCheck> m_shown;
    bool m_stale = false;
};

}  // namespace vantrel::feeder_window
