#include "results_panel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "draft_check.h"
#include "fault_look.h"
#include "feeder_number_text.h"
#include "feeder_report_writer.h"
#include "setting_mark.h"
#include "verdict_text.h"

#include <string>
#include <vector>

namespace vantrel::feeder_window {

namespace {

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QString BeforeRounding(Extended volts)
{
    return Text("(" + feeder::FixedText(static_cast<double>(volts), 2) + " V before rounding)");
}

// A label whose text changes is given no accessible name: a screen reader
// then reads the text itself, and Qt announces each new text (NameChanged)
// only while the name is empty. What the value is goes in the description.
QLabel *ValueLabel(const QString &what)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleDescription(what);
    return label;
}

}  // namespace

ResultsPanel::ResultsPanel(QWidget *parent)
    : QWidget(parent),
      m_state(new QLabel),
      m_resistance(ValueLabel(tr("R setting"))),
      m_resistanceBefore(ValueLabel(tr("R before rounding"))),
      m_reactance(ValueLabel(tr("X setting"))),
      m_reactanceBefore(ValueLabel(tr("X before rounding"))),
      m_source(ValueLabel(tr("Where the settings come from"))),
      m_loadCentre(ValueLabel(tr("The load centre's settings"))),
      m_limitNote(new QLabel),
      m_notes(ValueLabel(tr("Warnings and notes"))),
      m_verdict(ValueLabel(tr("Verdict"))),
      m_results(new QWidget)
{
    StyleFaultLine(m_state);
    m_state->setAccessibleDescription(tr("State of the results"));
    m_state->hide();

    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    for (QLabel *setting : {m_resistance, m_reactance}) setting->setFont(big);
    // R and X on one line, each with its value before rounding when it has
    // one, their source after them and the load centre's beside.
    auto *settings = new QHBoxLayout;
    settings->setSpacing(8);
    const auto addSetting = [&](const QString &name, QLabel *value, QLabel *before) {
        auto *label = new QLabel(name);
        label->setFont(big);
        settings->addWidget(label);
        settings->addWidget(value);
        settings->addWidget(before);
        settings->addSpacing(12);
    };
    addSetting(tr("R"), m_resistance, m_resistanceBefore);
    addSetting(tr("X"), m_reactance, m_reactanceBefore);
    QFont sourceFont = font();
    sourceFont.setBold(true);
    m_source->setFont(sourceFont);
    settings->addWidget(m_source);
    settings->addSpacing(16);
    m_loadCentre->setWordWrap(true);
    settings->addWidget(m_loadCentre, 1);
    settings->addStretch();
    m_limitNote->setText(Text(DialLimitNote()));
    m_limitNote->setWordWrap(true);
    m_limitNote->hide();

    StyleFaultLine(m_notes);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notes->setAccessibleDescription(tr("Warnings and notes"));
    m_notes->hide();
    m_verdict->setWordWrap(true);
    QFont verdictFont = font();
    verdictFont.setBold(true);
    m_verdict->setFont(verdictFont);

    auto *results = new QVBoxLayout(m_results);
    results->setContentsMargins(0, 0, 0, 0);
    results->addLayout(settings);
    results->addWidget(m_limitNote);
    results->addWidget(m_notes);
    results->addWidget(m_verdict);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    layout->addWidget(m_results);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void ResultsPanel::ShowCheck(const DraftCheck &check)
{
    if (!check.good) {
        m_state->setText(tr("No results: %1").arg(Text(check.text)));
        m_state->show();
        m_results->hide();
        m_shown.reset();
        return;
    }
    m_results->show();
    if (check.current) {
        m_state->hide();
    } else {
        m_state->setText(
            tr("The results below are for the feeder as it last could be checked: %1").arg(Text(check.text)));
        m_state->show();
    }
    SetStale(!check.current);
    if (m_shown == check.good)
        return;
    m_shown = check.good;

    const feeder::FeederInput &input = check.good->input;
    const feeder::FeederResult &result = check.good->result;
    const CompSettings &settings = result.settings;
    const feeder::SettingsInUse &inUse = result.settingsInUse;
    const std::string resistance =
        SettingText(settings.ResistanceSetting, settings.ResistanceAbove, settings.ResistanceBelow);
    const std::string reactance =
        SettingText(settings.ReactanceSetting, settings.ReactanceAbove, settings.ReactanceBelow);
    const QString resistanceBefore = BeforeRounding(settings.Resistance);
    const QString reactanceBefore = BeforeRounding(settings.Reactance);
    if (inUse.given) {
        m_resistance->setText(Text(std::to_string(inUse.resistance_V) + " V"));
        m_reactance->setText(Text(std::to_string(inUse.reactance_V) + " V"));
        m_source->setText(tr("on the control"));
        m_loadCentre->setText(tr("For the load centre: R %1 %2, X %3 %4")
                                  .arg(Text(resistance), resistanceBefore, Text(reactance), reactanceBefore));
    } else {
        m_resistance->setText(Text(resistance));
        m_reactance->setText(Text(reactance));
        m_source->setText(tr("for the load centre"));
        m_loadCentre->clear();
    }
    m_resistanceBefore->setText(inUse.given ? QString() : resistanceBefore);
    m_reactanceBefore->setText(inUse.given ? QString() : reactanceBefore);
    m_resistanceBefore->setVisible(!inUse.given);
    m_reactanceBefore->setVisible(!inUse.given);
    m_loadCentre->setVisible(inUse.given);
    m_limitNote->setVisible(settings.ResistanceAbove || settings.ResistanceBelow || settings.ReactanceAbove ||
                            settings.ReactanceBelow);

    // The verdict is the last line; what comes before it, the warnings and notes.
    std::vector<std::string> lines = feeder::VerdictLines(input, result);
    m_verdict->setText(lines.empty() ? QString() : Text(lines.back()));
    m_holds = result.verdict.holds;
    ColourLines();
    QString notes;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + Text(lines[i]);
    m_notes->setText(notes);
    m_notes->setVisible(!notes.isEmpty());
}

// The warnings in the fault colour, and a verdict that the settings do not
// hold; greyed with the rest while the results are not current.
void ResultsPanel::ColourLines()
{
    StyleFaultLine(m_notes);
    QPalette verdict;
    if (!m_holds)
        verdict.setColor(QPalette::WindowText, FaultTextColour(verdict));
    m_verdict->setPalette(verdict);
    if (m_stale) {
        m_notes->setPalette(GreyedPalette(m_notes->palette()));
        m_verdict->setPalette(GreyedPalette(m_verdict->palette()));
    }
}

void ResultsPanel::SetStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    m_results->setPalette(stale ? GreyedPalette(palette()) : QPalette());
    ColourLines();
    m_results->setAccessibleDescription(
        stale ? tr("Greyed: the results of the feeder as it last could be checked") : QString());
}

}  // namespace vantrel::feeder_window
