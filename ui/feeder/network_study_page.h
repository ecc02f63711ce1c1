#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantrel::feeder_window {

class NetworkDocument;

// The Study page: the load levels (numbers between spaces; empty for
// the defaults 0.25 0.5 1), the limits on the 120 V base (empty for 114
// and 126), which voltages count (the loads' or every node's) and whether
// the controls move (free) or stay at the script's taps (fixed). Each
// field edits the document when it is left or chosen, one undo step; the
// study's fault at one of them marks it with the engine's message.
class NetworkStudyPage : public QWidget {
    Q_OBJECT

public:
    explicit NetworkStudyPage(NetworkDocument &document, QWidget *parent = nullptr);

    QLineEdit *LoadLevels() const { return m_levels; }
    QLineEdit *Limit(int end) const { return end == 0 ? m_low : m_high; }
    QComboBox *Voltages() const { return m_voltages; }
    QComboBox *Controls() const { return m_controls; }

private:
    void Show();
    void ShowMarks();
    QString Shown(const std::string &text) const;

    NetworkDocument &m_document;
    QLineEdit *m_levels;
    QLineEdit *m_low;
    QLineEdit *m_high;
    QComboBox *m_voltages;
    QComboBox *m_controls;
    QLabel *m_fault;
};

}  // namespace vantrel::feeder_window
