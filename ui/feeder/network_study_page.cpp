/*
 * Ties the study's checked settings to the document in both directions. Leaving a line or choosing
 * a list item hands its text to the document. The document's draft signals then bring the stored
 * draft back into every field through Show, while a changed check redraws just the fault marks
 * through ShowMarks. The page keeps no copy of the study, so undo, a newly opened file and typing
 * all reach the fields by the same path.
 */
#include "network_study_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "fault_look.h"
#include "labelled_row.h"
#include "network_document.h"
#include "network_regulators_page.h"

namespace vantrel::feeder_window {

namespace {

// The lists' items and what each writes; the first is the default.
const char *const VoltagesValues[] = {"loads", "nodes"};
const char *const ControlsValues[] = {"free", "fixed"};

// Gives the list position of a stored word: "fixed" in ControlsValues gives 1. Empty text counts
// as the default, item 0, and a word the list lacks gives -1, which Show turns into an extra item.
// The order of the values must stay that of the items added in the constructor.
int ItemOf(const std::string &text, const char *const (&values)[2])
{
    if (text.empty())
        return 0;
    for (int i = 0; i < 2; ++i)
        if (text == values[i])
            return i;
    return -1;
}

}  // namespace

NetworkStudyPage::NetworkStudyPage(NetworkDocument &document, QWidget *parent)
    : QWidget(parent),
      m_document(document),
      m_levels(new QLineEdit(this)),
      m_low(new QLineEdit(this)),
      m_high(new QLineEdit(this)),
      m_voltages(new QComboBox(this)),
      m_controls(new QComboBox(this)),
      m_fault(new QLabel(this))
{
    m_levels->setPlaceholderText(QStringLiteral("0.25 0.5 1"));
    m_voltages->addItems({tr("The loads'"), tr("Every node's")});
    m_controls->addItems({tr("Free: they move to rest in their bands"), tr("Fixed at the script's taps")});
    auto *form = new QFormLayout;
    const auto labelled = [this, form](const QString &label, QWidget *field) {
        AddLabelledRow(this, form, label, field);
    };
    labelled(tr("Load &levels"), m_levels);
    labelled(tr("Lo&w limit (V)"), m_low);
    labelled(tr("H&igh limit (V)"), m_high);
    labelled(tr("&Voltages checked"), m_voltages);
    labelled(tr("&Controls"), m_controls);
    StyleFaultLine(m_fault);
    m_fault->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_fault);
    layout->addStretch();

    connect(m_levels, &QLineEdit::editingFinished, this, [this] {
        m_document.EditLoadLevels(m_levels->text());
        ForgetTyping(m_levels);
    });
    connect(m_low, &QLineEdit::editingFinished, this, [this] {
        m_document.EditLimit(0, m_low->text());
        ForgetTyping(m_low);
    });
    connect(m_high, &QLineEdit::editingFinished, this, [this] {
        m_document.EditLimit(1, m_high->text());
        ForgetTyping(m_high);
    });
    // QComboBox emits activated for the user's choice and not for setCurrentIndex, so Show can set
    // the item without editing the document again. Item 2 exists just while the draft holds a word
    // the list lacks; choosing it hands that same word back.
    connect(m_voltages, &QComboBox::activated, this, [this](int item) {
        m_document.EditVoltages(item < 2 ? VoltagesValues[item] : m_document.Draft().voltages.text);
    });
    connect(m_controls, &QComboBox::activated, this, [this](int item) {
        m_document.EditControls(item < 2 ? ControlsValues[item] : m_document.Draft().controls.text);
    });
    connect(&m_document, &NetworkDocument::DraftReset, this, &NetworkStudyPage::Show);
    connect(&m_document, &NetworkDocument::DraftChanged, this, &NetworkStudyPage::Show);
    connect(&m_document, &NetworkDocument::CheckChanged, this, &NetworkStudyPage::ShowMarks);
    // The signals tell of later changes only, so the fields are filled once here.
    Show();
}

// Draft text uses a point; with a comma as the document's separator, "114.5" is shown as "114,5".
QString NetworkStudyPage::Shown(const std::string &text) const
{
    QString shown = QString::fromStdString(text);
    if (m_document.DecimalSeparator() != '.')
        shown.replace(QLatin1Char('.'), QLatin1Char(m_document.DecimalSeparator()));
    return shown;
}

void NetworkStudyPage::Show()
{
    const feeder::StudyDraft &draft = m_document.Draft();
    const QString levels = draft.loadLevels ? Shown(m_document.LoadLevelsText().toStdString()) : QString();
    // Text is set only where it differs, since setText moves the cursor to the end and clears the
    // field's own undo history.
    if (m_levels->text() != levels)
        m_levels->setText(levels);
    if (m_low->text() != Shown(draft.limits.low_V.text))
        m_low->setText(Shown(draft.limits.low_V.text));
    if (m_high->text() != Shown(draft.limits.high_V.text))
        m_high->setText(Shown(draft.limits.high_V.text));
    m_low->setPlaceholderText(Shown("114"));
    m_high->setPlaceholderText(Shown("126"));
    // A value the lists lack (a study file's own) is shown as it is, for its fault to be seen.
    const auto choose = [](QComboBox *box, const std::string &text, const char *const(&values)[2]) {
        // An extra item left by an earlier Show is removed before a new one may be added, so the
        // list never grows past three.
        int item = ItemOf(text, values);
        while (box->count() > 2) box->removeItem(2);
        if (item < 0) {
            box->addItem(QString::fromStdString(text));
            item = 2;
        }
        box->setCurrentIndex(item);
    };
    choose(m_voltages, draft.voltages.text, VoltagesValues);
    choose(m_controls, draft.controls.text, ControlsValues);
    ShowMarks();
}

void NetworkStudyPage::ShowMarks()
{
    const NetworkCheckState &check = m_document.Check();
    const QString message = check.failure ? QString::fromStdString(check.failure->message) : QString();
    // Without a failure the field is Study, which matches none of the tests below, so every mark
    // is cleared.
    const feeder::StudyField field = check.failure ? check.place.field : feeder::StudyField::Study;
    using F = feeder::StudyField;
    const bool levels = field == F::LoadLevels || field == F::LoadLevel;
    const bool limits = field == F::Limits;
    MarkControl(m_levels, levels, message);
    // A fault of the limits as a pair marks both lines; a fault of one limit marks the line at its
    // index, 0 for low and 1 for high, as in EditLimit.
    MarkControl(m_low, limits || (field == F::Limit && check.place.index == 0), message);
    MarkControl(m_high, limits || (field == F::Limit && check.place.index == 1), message);
    MarkControl(m_voltages, field == F::Voltages, message);
    MarkControl(m_controls, field == F::Controls, message);
    const bool here = levels || limits || field == F::Limit || field == F::Voltages || field == F::Controls;
    m_fault->setText(here ? message : QString());
    m_fault->setVisible(here);
}

}  // namespace vantrel::feeder_window
