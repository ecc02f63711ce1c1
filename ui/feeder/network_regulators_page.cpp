/*
 * Turns the study's bank options into a form, and changes in that form back into document edits.
 * The bank box is the shared state: its index is the index into the basis's banks, and the fields,
 * the load centre and the fault marks all go by it. An edit goes to the document under BankName,
 * and the document's signals bring the page up to date: a reset draft refills the boxes, a changed
 * draft refills the fields, a new check moves the marks.
 */
#include "network_regulators_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "column_widths.h"
#include "draft_numbers.h"
#include "fault_look.h"
#include "feeder_number_text.h"
#include "labelled_row.h"
#include "network_banks_model.h"
#include "network_document.h"

namespace vantrel::feeder_window {

namespace {

// The fields' options, in their order on the page.
constexpr feeder::BankOption FieldOptions[4] = {feeder::BankOption::Resistance, feeder::BankOption::Reactance,
                                                feeder::BankOption::SetVoltage,
                                                feeder::BankOption::Bandwidth};

int FieldIndex(feeder::BankOption option)
{
    for (int i = 0; i < 4; ++i)
        if (FieldOptions[i] == option)
            return i;
    return -1;
}

}  // namespace

void ForgetTyping(QLineEdit *edit)
{
    // Once the edit is the study's, Ctrl+Z is the study's undo, not the
    // field's own (UndoKeysFromFields gives the field its typing back while
    // it has any): setText forgets the field's history.
    if (edit->isUndoAvailable() || edit->isRedoAvailable()) {
        // setText also moves the cursor to the end, so its place is kept and put back.
        const int cursor = edit->cursorPosition();
        edit->setText(edit->text());
        edit->setCursorPosition(cursor);
    }
}

NetworkRegulatorsPage::NetworkRegulatorsPage(NetworkDocument &document, QWidget *parent)
    : QWidget(parent),
      m_document(document),
      m_model(new NetworkBanksModel(document, this)),
      m_table(new QTableView(this)),
      m_bank(new QComboBox(this)),
      m_loadCentre(new QComboBox(this)),
      m_pick(new QPushButton(tr("Pic&k on map"), this)),
      m_fault(new QLabel(this))
{
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table (qt-notes 12: a table otherwise keeps the focus).
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->setAccessibleName(tr("Regulators"));

    auto *form = new QFormLayout;
    const auto labelled = [this, form](const QString &label, QWidget *field) {
        AddLabelledRow(this, form, label, field);
    };
    labelled(tr("&Bank"), m_bank);
    labelled(tr("&Load centre"), m_loadCentre);
    m_pick->setAccessibleName(tr("Pick on map"));
    m_pick->setToolTip(tr("Click the bank's load centre on the map"));
    form->addRow(QString(), m_pick);
    connect(m_pick, &QPushButton::clicked, this, &NetworkRegulatorsPage::PickingAsked);
    // These labels run in the order of FieldOptions: index i ties label, field and option
    // together, so 2 is the set voltage here, there and in ShowBank's arrays.
    const QString names[4] = {tr("&R (V)"), tr("&X (V)"), tr("&Set voltage (V)"), tr("Ban&d (V)")};
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new QLineEdit(this);
        labelled(names[i], m_fields[i]);
        connect(m_fields[i], &QLineEdit::editingFinished, this, [this, i] { Edited(i); });
    }
    StyleFaultLine(m_fault);
    m_fault->hide();

    auto *editor = new QWidget(this);
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addLayout(form);
    editorLayout->addWidget(m_fault);
    editorLayout->addStretch();
    editor->setMaximumWidth(360);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(editor);

    // activated comes when the user chooses, not from setCurrentIndex, so Rebuild and ShowBank can
    // fill the boxes without setting off an edit or a jump in the table.
    connect(m_bank, &QComboBox::activated, this, [this] {
        ShowBank();
        const int row = m_model->FirstRowOf(std::size_t(ChosenBank()));
        if (row >= 0)
            m_table->selectRow(row);
    });
    connect(m_loadCentre, &QComboBox::activated, this, [this](int index) {
        const QString bus = index <= 0 ? QString() : m_loadCentre->itemText(index);
        if (ChosenBank() >= 0)
            m_document.EditBank(BankName(), feeder::BankOption::LoadCentre, bus);
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    return;
                const int bank = int(m_model->BankOfRow(current.row()));
                if (bank != ChosenBank()) {
                    m_bank->setCurrentIndex(bank);
                    ShowBank();
                }
                if (!m_loadCentre->currentText().isEmpty() && m_loadCentre->currentIndex() > 0)
                    Q_EMIT BusSelected(m_loadCentre->currentText());
            });
    connect(&m_document, &NetworkDocument::DraftReset, this, &NetworkRegulatorsPage::Rebuild);
    connect(&m_document, &NetworkDocument::DraftChanged, this, &NetworkRegulatorsPage::ShowBank);
    connect(&m_document, &NetworkDocument::CheckChanged, this, [this] {
        ShowMarks();
        FitColumnsToText(*m_table);
    });
    setTabOrder(m_table, m_bank);
    setTabOrder(m_bank, m_loadCentre);
    setTabOrder(m_loadCentre, m_pick);
    setTabOrder(m_pick, m_fields[0]);
    for (int i = 0; i + 1 < 4; ++i) setTabOrder(m_fields[i], m_fields[i + 1]);
    Rebuild();
}

QLineEdit *NetworkRegulatorsPage::Field(int option) const
{
    const int i = FieldIndex(feeder::BankOption(option));
    return i < 0 ? nullptr : m_fields[i];
}

int NetworkRegulatorsPage::ChosenBank() const
{
    return m_bank->count() == 0 ? -1 : m_bank->currentIndex();
}

// setCurrentIndex does not emit activated, so the fields have to be refilled here; the table's
// selection stays where it was.
void NetworkRegulatorsPage::ChooseBank(int bank)
{
    m_bank->setCurrentIndex(bank);
    ShowBank();
}

// Prefers the name as the draft spells it over the network's, so that an edit goes under the name
// the study already uses; without a basis or a bank it is empty.
std::string NetworkRegulatorsPage::BankName() const
{
    const NetworkBasis *basis = m_document.Basis();
    const int bank = ChosenBank();
    if (!basis || bank < 0)
        return {};
    if (const feeder::BankDraft *draft = m_document.BankOf(basis->banks[std::size_t(bank)].bank.name))
        return draft->name;
    return basis->banks[std::size_t(bank)].bank.name;
}

void NetworkRegulatorsPage::PickLoadCentre(const QString &bus)
{
    if (ChosenBank() >= 0)
        m_document.EditBank(BankName(), feeder::BankOption::LoadCentre, bus);
}

// Fills both boxes afresh from the basis and goes back to the first bank. Item i of the bank box
// must be basis bank i, since ChosenBank is used directly as that index; in the load centre box
// "None" shifts the buses by one, so bus 4 is item 5.
void NetworkRegulatorsPage::Rebuild()
{
    m_bank->clear();
    m_loadCentre->clear();
    const NetworkBasis *basis = m_document.Basis();
    if (basis) {
        for (const feeder::BankPlan &plan : basis->banks)
            m_bank->addItem(QString::fromStdString(plan.bank.name));
        m_loadCentre->addItem(tr("None"));
        for (const feeder::NetworkBus &bus : basis->network.buses)
            m_loadCentre->addItem(QString::fromStdString(bus.name));
    }
    const bool any = m_bank->count() > 0;
    for (QWidget *field : {static_cast<QWidget *>(m_bank), static_cast<QWidget *>(m_loadCentre),
                           static_cast<QWidget *>(m_pick)})
        field->setEnabled(any);
    for (QLineEdit *field : m_fields) field->setEnabled(any);
    if (any)
        m_bank->setCurrentIndex(0);
    ShowBank();
    FitColumnsToText(*m_table);
}

// Shows the chosen bank as the draft has it, with the script's values as placeholders behind empty
// fields. It runs after each draft change, also one that began in these fields, so it writes a
// field just when its text differs.
void NetworkRegulatorsPage::ShowBank()
{
    const NetworkBasis *basis = m_document.Basis();
    const int bank = ChosenBank();
    if (!basis || bank < 0) {
        for (QLineEdit *field : m_fields) field->clear();
        ShowMarks();
        return;
    }
    const feeder::BankPlan &plan = basis->banks[std::size_t(bank)];
    const feeder::BankDraft *draft = m_document.BankOf(plan.bank.name);
    // The first unit's control stands for the whole bank here, so a bank needs at least one unit;
    // the unit leads to a control, and the control to its place in the script's input.
    const feeder::RegControlInput &script =
        basis->network.input.regControls[basis->network.controls[plan.bank.units.front()].input];
    const double scripts[4] = {script.r_V, script.x_V, script.vreg_V, script.band_V};
    for (int i = 0; i < 4; ++i) {
        const feeder::DraftField *field = nullptr;
        if (draft) {
            const feeder::DraftField *options[4] = {&draft->resistance_V, &draft->reactance_V,
                                                    &draft->setVoltage_V, &draft->bandwidth_V};
            field = options[i];
        }
        QString text = field ? QString::fromStdString(field->text) : QString();
        // A point in the text is shown as the document's separator: with a comma, 2.5 reads 2,5. A
        // field with keptJson set is shown exactly as it is held.
        if (m_document.DecimalSeparator() != '.' && !(field && field->keptJson))
            text.replace(QLatin1Char('.'), QLatin1Char(m_document.DecimalSeparator()));
        // Writing the same text again would throw the cursor to the end and drop the field's undo
        // history.
        if (m_fields[i]->text() != text)
            m_fields[i]->setText(text);
        QString placeholder = QString::fromStdString(feeder::InputText(scripts[i]));
        if (m_document.DecimalSeparator() != '.')
            placeholder.replace(QLatin1Char('.'), QLatin1Char(m_document.DecimalSeparator()));
        m_fields[i]->setPlaceholderText(tr("%1 (the script's)").arg(placeholder));
    }
    const QString centre = draft ? QString::fromStdString(draft->loadCentre.text) : QString();
    // MatchFixedString ignores case, so a study's "bus7" finds the network's "BUS7"; a name not
    // found gives -1.
    int item = centre.isEmpty() ? 0 : m_loadCentre->findText(centre, Qt::MatchFixedString);
    if (item < 0) {
        // A bus the network lacks, as the study names it: shown, so that its fault is seen where it is.
        m_loadCentre->addItem(centre);
        // The added name stays in the box until Rebuild clears it, so a later call finds it and
        // adds no second one.
        item = m_loadCentre->count() - 1;
    }
    m_loadCentre->setCurrentIndex(item);
    ShowMarks();
}

// Places the check's fault as closely as it can: on the field or load centre it names, else on the
// bank box, with the message under the fields. A fault in another of the network's banks shows
// nothing here until that bank is chosen.
void NetworkRegulatorsPage::ShowMarks()
{
    const NetworkCheckState &check = m_document.Check();
    const NetworkBasis *basis = m_document.Basis();
    const int bank = ChosenBank();
    const auto named = [&check](const std::string &name) {
        return QString::fromStdString(check.place.bank)
                   .compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0;
    };
    const bool here = check.failure && basis && bank >= 0 && !check.place.bank.empty() &&
                      named(basis->banks[std::size_t(bank)].bank.name);
    // A bank the study names that the network lacks has no row: its fault is said under the fields.
    bool elsewhere = check.failure && basis && !check.place.bank.empty();
    // Stays true when no bank of the network bears the name: with banks reg1 and reg2, a fault at
    // "REG2" clears it and one at "reg9" does not.
    if (elsewhere)
        for (const feeder::BankPlan &plan : basis->banks) elsewhere = elsewhere && !named(plan.bank.name);
    const bool atOption = here && check.place.field == feeder::StudyField::BankOption;
    const QString message = check.failure ? QString::fromStdString(check.failure->message) : QString();
    for (int i = 0; i < 4; ++i)
        MarkControl(m_fields[i], atOption && check.place.option == FieldOptions[i], message);
    MarkControl(m_loadCentre, atOption && check.place.option == feeder::BankOption::LoadCentre, message);
    MarkControl(m_bank, here && !atOption, message);
    m_fault->setText(here || elsewhere ? message : QString());
    m_fault->setVisible(here || elsewhere);
}

void NetworkRegulatorsPage::Edited(int i)
{
    if (ChosenBank() < 0)
        return;
    m_document.EditBank(BankName(), FieldOptions[i], m_fields[i]->text());
    // Done after the edit, and needed even when ShowBank has just run: that leaves a field with
    // matching text alone, typing history included.
    ForgetTyping(m_fields[i]);
}

}  // namespace vantrel::feeder_window
