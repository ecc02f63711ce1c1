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
      m_limitNote(new QLabel),
      m_onControl(ValueLabel(tr("Settings on the control"))),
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
    // The heading, then R and X on one line, each with its value before rounding.
    auto *heading = new QLabel(tr("Compensator settings for the load centre"));
    auto *settings = new QHBoxLayout;
    settings->setSpacing(8);
    const auto addSetting = [&](const QString &name, QLabel *value, QLabel *before) {
        auto *label = new QLabel(name);
        label->setFont(big);
        settings->addWidget(label);
        settings->addWidget(value);
        settings->addWidget(before);
        settings->addSpacing(16);
    };
    addSetting(tr("R"), m_resistance, m_resistanceBefore);
    addSetting(tr("X"), m_reactance, m_reactanceBefore);
    settings->addStretch();
    m_limitNote->setText(Text(DialLimitNote()));
    m_limitNote->setWordWrap(true);
    m_limitNote->hide();

    m_onControl->setWordWrap(true);
    m_onControl->hide();
    m_verdict->setWordWrap(true);

    auto *results = new QVBoxLayout(m_results);
    results->setContentsMargins(0, 0, 0, 0);
    results->addWidget(heading);
    results->addLayout(settings);
    results->addWidget(m_limitNote);
    results->addWidget(m_onControl);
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
        m_state->setText(tr("The results below are for the feeder as it last could be checked: %1")
                             .arg(Text(check.text)));
        m_state->show();
    }
    SetStale(!check.current);
    if (m_shown == check.good)
        return;
    m_shown = check.good;

    const feeder::FeederInput &input = check.good->input;
    const feeder::FeederResult &result = check.good->result;
    const CompSettings &settings = result.settings;
    m_resistance->setText(
        Text(SettingText(settings.ResistanceSetting, settings.ResistanceAbove, settings.ResistanceBelow)));
    m_reactance->setText(
        Text(SettingText(settings.ReactanceSetting, settings.ReactanceAbove, settings.ReactanceBelow)));
    m_resistanceBefore->setText(BeforeRounding(settings.Resistance));
    m_reactanceBefore->setText(BeforeRounding(settings.Reactance));
    m_limitNote->setVisible(settings.ResistanceAbove || settings.ResistanceBelow || settings.ReactanceAbove ||
                            settings.ReactanceBelow);

    std::string onControl;
    feeder::AppendSettingsOnControl(onControl, result.settingsInUse);
    while (!onControl.empty() && onControl.back() == '\n') onControl.pop_back();
    m_onControl->setText(Text(onControl));
    m_onControl->setVisible(!onControl.empty());

    std::string closing;
    for (const std::string &line : feeder::VerdictLines(input, result))
        closing += (closing.empty() ? "" : "\n") + line;
    m_verdict->setText(Text(closing));
}

void ResultsPanel::SetStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    m_results->setPalette(stale ? GreyedPalette(palette()) : QPalette());
    m_results->setAccessibleDescription(
        stale ? tr("Greyed: the results of the feeder as it last could be checked") : QString());
}

}  // namespace vantrel::feeder_window
