/*
 * Shows a study's regulator banks as a table with one row per unit, and holds no cell contents of
 * its own. Rebuild fixes the rows and the number of level columns; data then works out a cell when
 * a view asks, the editable settings from the draft with the script behind it, the results from
 * the last good check. Signals from the document keep the table up to date: a full reset when its
 * shape may change, dataChanged when only contents do. An edit takes the way round, from setData
 * to the document and back as such a signal.
 */
#include "network_banks_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "fault_look.h"
#include "feeder_number_text.h"
#include "network_document.h"

namespace vantrel::feeder_window {

namespace {

// QString::number already writes the minus, so only a tap above zero needs a sign put before it: 5
// -> "+5", 0 -> "0", -3 -> "-3".
QString Signed(int tap)
{
    return tap > 0 ? QStringLiteral("+%1").arg(tap) : QString::number(tap);
}

QString Number(double value)
{
    return QString::fromStdString(feeder::InputText(value));
}

// A value of 24 flagged as above reads ">24", flagged as below "<24", and plain "24" with neither
// flag; above wins if both are set.
QString WholeVolts(const CompSettings &settings, bool resistance)
{
    const int value = resistance ? settings.ResistanceSetting : settings.ReactanceSetting;
    const bool above = resistance ? settings.ResistanceAbove : settings.ReactanceAbove;
    const bool below = resistance ? settings.ResistanceBelow : settings.ReactanceBelow;
    return (above ? QStringLiteral(">") : below ? QStringLiteral("<") : QString()) + QString::number(value);
}

}  // namespace

NetworkBanksModel::NetworkBanksModel(NetworkDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
    // A reset may bring another network with other banks, so the rows are made anew. An edit
    // leaves the basis alone, and there a Refresh is enough and keeps the views' selection.
    connect(&m_document, &NetworkDocument::DraftReset, this, &NetworkBanksModel::Rebuild);
    connect(&m_document, &NetworkDocument::DraftChanged, this, &NetworkBanksModel::Refresh);
    connect(&m_document, &NetworkDocument::CheckChanged, this, [this] {
        // The last good check decides how many level columns there are, and dataChanged cannot
        // announce new or vanished columns. Going from three levels to two takes the table from 22
        // columns to 18 and needs a reset; with the count unchanged the contents are refreshed.
        const auto &good = m_document.Check().good;
        const std::size_t levels = good ? good->result.levels.size() : 0;
        if (levels != m_levels)
            Rebuild();
        else
            Refresh();
    });
    // The document may have been opened before this model was made, and its earlier signals were
    // not heard.
    Rebuild();
}

void NetworkBanksModel::Rebuild()
{
    // Both m_rows and m_levels must change between the begin and end calls, as rowCount and
    // columnCount read them and views rely on the two staying put outside a reset.
    beginResetModel();
    m_rows.clear();
    // Without an open network there is no basis, and the table is left with no rows.
    if (const NetworkBasis *basis = m_document.Basis())
        for (std::size_t bank = 0; bank < basis->banks.size(); ++bank)
            for (std::size_t unit = 0; unit < basis->banks[bank].bank.units.size(); ++unit)
                m_rows.push_back({bank, unit, basis->banks[bank].bank.units[unit]});
    const auto &good = m_document.Check().good;
    m_levels = good ? good->result.levels.size() : 0;
    endResetModel();
}

// Reports the whole table as changed, since one edit can alter text, font, colour and tooltip in
// many cells. Without rows there is no last cell to name, so nothing is sent.
void NetworkBanksModel::Refresh()
{
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int NetworkBanksModel::rowCount(const QModelIndex &parent) const
{
    // A cell of a table has no children, so a valid parent gives zero, here and for the columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int NetworkBanksModel::columnCount(const QModelIndex &parent) const
{
    // Three levels give 10 + 3 * 4 = 22 columns.
    return parent.isValid() ? 0 : FirstLevelColumn + int(m_levels) * ColumnsPerLevel;
}

std::size_t NetworkBanksModel::BankOfRow(int row) const
{
    // Throws std::out_of_range for a row the table does not have, so callers must pass a present
    // one; UnitOfRow does the same.
    return m_rows.at(std::size_t(row)).bank;
}

std::size_t NetworkBanksModel::UnitOfRow(int row) const
{
    return m_rows.at(std::size_t(row)).control;
}

// Gives the row of the bank's first unit, as Rebuild adds a bank's units in order, or -1 when the
// bank has no row.
int NetworkBanksModel::FirstRowOf(std::size_t bank) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].bank == bank)
            return int(row);
    return -1;
}

QVariant NetworkBanksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case Bank:
            return tr("Bank");
        case Unit:
            return tr("Unit");
        case Phases:
            return tr("Phases");
        case Resistance:
            return tr("R (V)");
        case Reactance:
            return tr("X (V)");
        case SetVoltage:
            return tr("Set voltage (V)");
        case Bandwidth:
            return tr("Band (V)");
        case LoadCentre:
            return tr("Load centre");
        case CentreResistance:
            return tr("Load-centre R (V)");
        case CentreReactance:
            return tr("Load-centre X (V)");
        default:
            break;
    }
    // From here on the section belongs to a level, four columns to each. Section 15 gives (15 -
    // 10) / 4 = 1, the second level, and (15 - 10) % 4 = 1, its relay voltage. If the check has no
    // such level, the heading uses the level's number counted from one.
    const auto &good = m_document.Check().good;
    const int level = (section - FirstLevelColumn) / ColumnsPerLevel;
    const QString at = good && std::size_t(level) < good->result.levels.size()
                           ? Number(good->result.levels[std::size_t(level)].level)
                           : QString::number(level + 1);
    switch ((section - FirstLevelColumn) % ColumnsPerLevel) {
        case 0:
            return tr("Set tap at %1").arg(at);
        case 1:
            return tr("Relay (V) at %1").arg(at);
        case 2:
            return tr("In band at %1").arg(at);
        default:
            return tr("Rests at %1").arg(at);
    }
}

// Gives a setting as the table shows it and tells through `override` whether the study supplies
// it, which data turns into the bold font and the tooltip. The basis is used without a test, so
// callers must first make sure there is one.
QString NetworkBanksModel::SettingText(const Row &row, int column, bool &override) const
{
    const NetworkBasis &basis = *m_document.Basis();
    const feeder::BankPlan &plan = basis.banks[row.bank];
    const feeder::BankDraft *draft = m_document.BankOf(plan.bank.name);
    // The row holds an index into the network's controls, and that control's `input` leads on to
    // the script's own entry. The basis is read here, not the check's network, because the latter
    // has the study's overrides applied.
    const feeder::RegControlInput &script =
        basis.network.input.regControls[basis.network.controls[row.control].input];
    // An empty field counts as no override: a bank that the study names only for its reactance
    // still shows the script's resistance.
    const auto shown = [&](const feeder::DraftField *field, double value) {
        override = field && !field->Empty();
        return override ? QString::fromStdString(field->text) : Number(value);
    };
    switch (column) {
        case Resistance:
            return shown(draft ? &draft->resistance_V : nullptr, script.r_V);
        case Reactance:
            return shown(draft ? &draft->reactance_V : nullptr, script.x_V);
        case SetVoltage:
            return shown(draft ? &draft->setVoltage_V : nullptr, script.vreg_V);
        case Bandwidth:
            return shown(draft ? &draft->bandwidth_V : nullptr, script.band_V);
        case LoadCentre:
            // The script has no load centre to fall back on, so there is nothing to override and
            // the cell is blank without a draft.
            override = false;
            return draft ? QString::fromStdString(draft->loadCentre.text) : QString();
        default:
            override = false;
            return {};
    }
}

QString NetworkBanksModel::CheckText(const Row &row, int column) const
{
    // An outdated check is still shown here; data greys it by its `current` flag.
    const auto &good = m_document.Check().good;
    if (!good)
        return {};
    if (column == Phases) {
        return row.control < good->result.controls.size()
                   ? QString::fromStdString(good->result.controls[row.control].phases)
                   : QString();
    }
    if (column == CentreResistance || column == CentreReactance) {
        if (row.bank >= good->settings.banks.size() || !good->settings.banks[row.bank].loadCentre)
            return {};
        const feeder::BankLoadCentre &centre = *good->settings.banks[row.bank].loadCentre;
        if (row.unitInBank >= centre.units.size())
            return {};
        // Settings shared by the whole bank go before those of the single unit, so each unit's row
        // then shows the same pair.
        return WholeVolts(centre.shared ? *centre.shared : centre.units[row.unitInBank].settings,
                          column == CentreResistance);
    }
    // The columns before FirstLevelColumn have been dealt with by now, here or in data, so the
    // subtraction cannot go below zero before the cast to an unsigned type.
    const std::size_t level = std::size_t(column - FirstLevelColumn) / ColumnsPerLevel;
    if (level >= good->result.levels.size() || row.control >= good->result.levels[level].controls.size())
        return {};
    const feeder::ControlLevel &control = good->result.levels[level].controls[row.control];
    switch ((column - FirstLevelColumn) % ColumnsPerLevel) {
        case 0:
            return Signed(control.setTap);
        case 1:
            return QString::fromStdString(feeder::FixedText(control.relay_V, 2));
        case 2:
            return control.inBand ? tr("yes") : tr("no");
        default:
            // Both ends of the range are needed. With either one absent the cell says why: "fixed"
            // when the controls are fixed, else "nowhere". Ends of -2 and 0 read "-2 to 0", and
            // two equal ends are written once.
            if (!control.restingLow || !control.restingHigh)
                return good->result.fixedControls ? tr("fixed") : tr("nowhere");
            if (*control.restingLow == *control.restingHigh)
                return Signed(*control.restingLow);
            return tr("%1 to %2").arg(Signed(*control.restingLow), Signed(*control.restingHigh));
    }
}

Qt::ItemFlags NetworkBanksModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Relies on the enum keeping Resistance to LoadCentre side by side, as do data and the Options
    // table in setData.
    if (index.isValid() && index.column() >= Resistance && index.column() <= LoadCentre)
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool NetworkBanksModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_document.Basis() ||
        std::size_t(index.row()) >= m_rows.size())
        return false;
    const Row &row = m_rows[std::size_t(index.row())];
    bool override = false;
    // Compared with what the cell shows, so that opening an editor and leaving it does not turn
    // the script's value into an override. Clearing an override does differ, and sends the empty
    // text that removes it.
    const QString shown = SettingText(row, index.column(), override);
    const QString typed = value.toString().trimmed();
    if (typed == shown)
        return false;
    // Must stay in the order of the columns from Resistance on: SetVoltage is column 5, and 5 - 3
    // = 2 picks the third entry.
    static constexpr feeder::BankOption Options[] = {
        feeder::BankOption::Resistance, feeder::BankOption::Reactance, feeder::BankOption::SetVoltage,
        feeder::BankOption::Bandwidth, feeder::BankOption::LoadCentre};
    const std::string &name = m_document.Basis()->banks[row.bank].bank.name;
    const feeder::BankDraft *draft = m_document.BankOf(name);
    // No dataChanged is sent here: the document emits DraftChanged for a real change, and that
    // ends in Refresh.
    m_document.EditBank(draft ? draft->name : name, Options[index.column() - Resistance], typed);
    return true;
}

QVariant NetworkBanksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_rows.size() || !m_document.Basis())
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    const NetworkBasis &basis = *m_document.Basis();
    const feeder::BankPlan &plan = basis.banks[row.bank];
    const NetworkCheckState &check = m_document.Check();
    // Bank names are matched without regard to case, as the document matches them. An empty name
    // in the place means the fault points at no bank, and then no row is tinted.
    const bool faulted = check.failure && !check.place.bank.empty() &&
                         QString::fromStdString(check.place.bank)
                                 .compare(QString::fromStdString(plan.bank.name), Qt::CaseInsensitive) == 0;
    const int column = index.column();
    const bool fromDraft = column >= Resistance && column <= LoadCentre;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            // The name stands only on the bank's first row, so its further units read as belonging
            // to it.
            if (column == Bank)
                return row.unitInBank == 0 ? QString::fromStdString(plan.bank.name) : QString();
            if (column == Unit)
                return QString::fromStdString(
                    basis.network.input.regControls[basis.network.controls[row.control].input].name);
            bool override = false;
            if (fromDraft)
                return SettingText(row, column, override);
            return CheckText(row, column);
        }
        case Qt::FontRole: {
            bool override = false;
            // Called for `override` alone; the text is dropped.
            if (fromDraft)
                SettingText(row, column, override);
            if (!override)
                return {};
            QFont font = QApplication::font();
            font.setBold(true);
            return font;
        }
        case Qt::ForegroundRole:
            // Only columns filled from the check are greyed. Bank, unit and settings are true of
            // the study as it stands even while a check is pending.
            if (!fromDraft && column > Unit && !check.current)
                return GreyedPalette(QApplication::palette()).color(QPalette::Text);
            return {};
        case Qt::BackgroundRole:
            if (faulted)
                return FaultTint(QApplication::palette());
            return {};
        case Qt::ToolTipRole:
            if (faulted)
                return QString::fromStdString(check.failure->message);
            // The load centre is left out, as it is never the script's.
            if (fromDraft && column != LoadCentre) {
                bool override = false;
                SettingText(row, column, override);
                return override ? tr("The study's; the script gives another") : tr("The script's");
            }
            return {};
        case Qt::TextAlignmentRole:
            if (column >= Resistance && column != LoadCentre)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

}  // namespace vantrel::feeder_window
