#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "network_basis.h"
#include "network_document.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace vantrel::feeder_window {

// The Results page of the last good check: the verdict, one plain line
// per load level (NetworkLevelVerdictText); a sortable table of the lowest
// and highest voltages, overall and in each zone, per level (bus, phase,
// load, value, zone), a row chosen naming its bus (BusSelected); and
// Recommend, for one bank or every bank in turn, run off the window's
// thread on the check of the study as it stands, showing the
// recommendation writer's text (AppendBankReport for one bank,
// AppendBanksReport for all), with "Use these settings" putting the
// recommended settings into the study as one undo step. Greyed, under a
// line that says why, while the check is not of the study as it stands; a
// recommendation of an older study is put away.
class NetworkResultsPage : public QWidget {
    Q_OBJECT

public:
    explicit NetworkResultsPage(NetworkDocument &document, QWidget *parent = nullptr);
    ~NetworkResultsPage() override;

    QLabel *Verdict() const { return m_verdict; }
    QLabel *State() const { return m_state; }
    QTableView *Extremes() const { return m_table; }
    QComboBox *RecommendFor() const { return m_recommendFor; }
    QPushButton *RecommendButton() const { return m_recommend; }
    QPlainTextEdit *RecommendationText() const { return m_text; }
    QPushButton *UseButton() const { return m_use; }
    bool Recommending() const { return m_running; }

    // A bus chosen elsewhere (the map): the first row of the voltages at it
    // chosen, without telling BusSelected again; none when it has none.
    void ShowBus(const QString &bus);

    void Recommend();
    void UseRecommendation();

Q_SIGNALS:
    void BusSelected(const QString &bus);

private:
    struct Recommended;
    void Show();
    void Recommended_(std::shared_ptr<const NetworkCheck> check, int bank, std::shared_ptr<Recommended> done);

    NetworkDocument &m_document;
    QLabel *m_state;
    QLabel *m_verdict;
    QStandardItemModel *m_model;
    QSortFilterProxyModel *m_sorted;
    QTableView *m_table;
    QComboBox *m_recommendFor;
    QPushButton *m_recommend;
    QPlainTextEdit *m_text;
    QPushButton *m_use;
    QLabel *m_useNote;
    bool m_running = false;
    bool m_showingBus = false;
    const NetworkCheck *m_shown = nullptr;
    std::shared_ptr<Recommended> m_recommendation;
};

}  // namespace vantrel::feeder_window
