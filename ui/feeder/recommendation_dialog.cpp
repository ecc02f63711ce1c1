#include "recommendation_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <string>
#include <utility>

#include "draft_check.h"
#include "failure_of.h"
#include "fault_look.h"
#include "feeder_document.h"
#include "place_labels.h"
#include "recommendation.h"
#include "recommendation_report_writer.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

RecommendationDialog::RecommendationDialog(FeederDocument &document, QWidget *parent)
    : QDialog(parent),
      m_document(document),
      m_state(new QLabel),
      m_report(new QPlainTextEdit),
      m_keepSetVoltage(new QCheckBox(tr("Keep the set voltage"))),
      m_again(new QPushButton(tr("Recommend Again"))),
      m_use(new QPushButton(tr("Use these settings")))
{
    setWindowTitle(tr("Recommended Settings"));
    setModal(false);

    StyleFaultLine(m_state);
    // Named by its text, which a screen reader then reads and is told of when it changes.
    m_state->setAccessibleDescription(tr("State of the recommendation"));
    m_state->hide();

    // The report's columns line up only in a fixed-width font; its tables
    // are narrower than the window, its sentences wrap.
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_report->setAccessibleName(tr("Recommended settings"));
    const QFontMetrics metrics(m_report->font());
    m_report->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 90, metrics.lineSpacing() * 18);

    m_keepSetVoltage->setAccessibleName(m_keepSetVoltage->text());
    m_keepSetVoltage->setStatusTip(tr("Search R and X alone, at the regulator's set voltage"));
    m_again->setAccessibleName(m_again->text());
    m_use->setAccessibleName(m_use->text());
    m_use->setStatusTip(tr("Put R, X and the set voltage on the feeder (one step to undo)"));
    m_use->setDefault(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(m_again, QDialogButtonBox::ActionRole);
    buttons->addButton(m_use, QDialogButtonBox::AcceptRole);
    buttons->button(QDialogButtonBox::Close)
        ->setAccessibleName(buttons->button(QDialogButtonBox::Close)->text());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_use, &QPushButton::clicked, this, &RecommendationDialog::UseSettings);
    connect(m_again, &QPushButton::clicked, this, &RecommendationDialog::Recommend);
    connect(m_keepSetVoltage, &QCheckBox::toggled, this, [this] {
        if (isVisible())
            Recommend();
    });

    // Qt 6.4 has the box hand its focus to its default button, and Tab then
    // jumped from the check box past Close, which only Shift+Tab reached.
    buttons->setFocusProxy(nullptr);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(m_report, 1);
    layout->addWidget(m_keepSetVoltage);
    layout->addWidget(buttons);

    connect(&document, &FeederDocument::CheckChanged, this, &RecommendationDialog::UpdateState);
}

RecommendationDialog::~RecommendationDialog() = default;

void RecommendationDialog::Recommend()
{
    const DraftCheck &check = m_document.Check();
    m_found.reset();
    m_searched.reset();
    m_report->clear();
    if (check.current && check.good) {
        m_searched = check.good;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::optional<Failure> failure = FailureOf([this, &check] {
            feeder::RecommendOptions options;
            options.keepSetVoltage = m_keepSetVoltage->isChecked();
            m_found = feeder::RecommendSettings(check.good->input, options);
            std::string text;
            feeder::AppendRecommendationReport(text, check.good->input, *m_found);
            // The report's lines after the check's, without the blank line between.
            while (!text.empty() && text.front() == '\n') text.erase(text.begin());
            while (!text.empty() && text.back() == '\n') text.pop_back();
            m_report->setPlainText(QString::fromStdString(text));
        });
        if (failure)
            m_state->setText(tr("No recommendation: %1").arg(FaultText(*failure)));
        m_state->setVisible(failure.has_value());
        QApplication::restoreOverrideCursor();
    }
    UpdateState();
    show();
    raise();
    activateWindow();
}

void RecommendationDialog::UpdateState()
{
    const DraftCheck &check = m_document.Check();
    const bool checks = check.current && check.good;
    m_stale = !m_searched || check.good != m_searched || !check.current;
    if (m_stale) {
        m_state->setText(checks
                             ? tr("The feeder has changed since these settings were found: recommend again.")
                             : tr("The feeder cannot be checked as it stands: %1")
                                   .arg(QString::fromStdString(check.text)));
        m_state->show();
    }
    m_report->setPalette(m_stale ? GreyedPalette(palette()) : QPalette());
    m_use->setEnabled(!m_stale && m_found.has_value());
    m_again->setEnabled(checks);
    m_keepSetVoltage->setEnabled(checks);
}

void RecommendationDialog::UseSettings()
{
    if (m_stale || !m_found)
        return;
    const feeder::SettingsMargin &best = m_found->recommended;
    m_document.UseSettings(best.resistance_V, best.reactance_V, best.setVoltage_V);
    accept();
}

}  // namespace vantrel::feeder_window
