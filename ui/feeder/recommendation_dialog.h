#pragma once

#include <QDialog>

#include <memory>
#include <optional>

#include "recommendation_result.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrel::feeder_window {

struct GoodCheck;
class FeederDocument;

// The recommended settings for the feeder as it stands, beside the editor
// (not modal: the engineer may go on typing): RecommendSettings on the last
// check's input, the set voltage kept when asked, shown in the words of the
// recommendation's report (AppendRecommendationReport), the text
// vantrel-feeder --recommend prints after the check's report:
//   two-section-wye.json -> "Recommended settings"
//                           "  R            -3 V"
//                           "  X            6 V"
//                           "  Set voltage  120.5 V (bandwidth 2 V as given)"
//                           ... "Margin: every voltage stays at least 5.06 V inside ..."
// "Use these settings" puts R, X and the set voltage on the feeder as one
// undo step and closes the dialog. Once the feeder changes, what is shown
// is greyed and cannot be used until the search runs again ("Recommend
// Again"). A feeder the search cannot work on gets the engine's message in
// place of the settings:
//   limits 114.1 to 114.4 -> "No recommendation: Limits: no set voltage (a multiple of 0.5 V) lies
//                             between the limits"
class RecommendationDialog : public QDialog {
    Q_OBJECT

public:
    explicit RecommendationDialog(FeederDocument &document, QWidget *parent = nullptr);
    ~RecommendationDialog() override;

    // Searches on the feeder as it stands (when it checks) and shows the
    // dialog with what it found.
    void Recommend();

    QPlainTextEdit *Report() const { return m_report; }
    QLabel *State() const { return m_state; }
    QCheckBox *KeepSetVoltage() const { return m_keepSetVoltage; }
    QPushButton *UseButton() const { return m_use; }
    QPushButton *AgainButton() const { return m_again; }
    bool IsStale() const { return m_stale; }
    // The recommendation found for the feeder as it stands, or none (not
    // searched, no settings found, or the feeder changed since).
    const feeder::Recommendation *Current() const { return !m_stale && m_found ? &*m_found : nullptr; }

private:
    void UpdateState();
    void UseSettings();

    FeederDocument &m_document;
    QLabel *m_state;
    QPlainTextEdit *m_report;
    QCheckBox *m_keepSetVoltage;
    QPushButton *m_again;
    QPushButton *m_use;
    std::shared_ptr<const GoodCheck> m_searched;  // the check the settings were searched for
    std::optional<feeder::Recommendation> m_found;
    bool m_stale = false;
};

}  // namespace vantrel::feeder_window
