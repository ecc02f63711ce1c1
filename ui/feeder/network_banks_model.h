#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "network_basis.h"
#include "study_draft.h"

namespace vantrel::feeder_window {

class NetworkDocument;

// The Regulators page's table: one row per unit of each bank, from the
// source outwards. The settings (R, X, set voltage, band) are the study's
// overrides where it has them (shown in bold), else the script's; the
// load centre is the study's; the load-centre settings and each level's set
// tap, relay voltage, in band and resting range come from the last good
// check (greyed while it is not the study's as it stands). A bank the
// study's fault points at is tinted, its message in the row's tooltip.
//   IEEE 13, no study: "reg1" "reg1" "1" "3" "9" "122" "2" "" "" "" ..., at load level 1 "+10" "122.13" "yes"
//   "+9 to +11"
// The settings and the load centre are edited in place as well, for the
// row's whole bank (the study gives a bank's units one of each): what is
// typed goes to the document as the Regulators page's fields send it, and
// a cell left as it showed changes nothing:
//   setData(row of reg2, X, "7")                  -> EditBank("reg1", Reactance, "7")
//   setData(row of reg1, R, "3"), the script's 3 -> nothing
class NetworkBanksModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Bank,
        Unit,
        Phases,
        Resistance,
        Reactance,
        SetVoltage,
        Bandwidth,
        LoadCentre,
        CentreResistance,
        CentreReactance,
        FirstLevelColumn
    };
    static constexpr int ColumnsPerLevel = 4;  // set tap, relay voltage, in band, resting range

    explicit NetworkBanksModel(NetworkDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The bank (into NetworkBasis::banks) and the unit (into Network::controls) of a row.
    std::size_t BankOfRow(int row) const;
    std::size_t UnitOfRow(int row) const;
    int FirstRowOf(std::size_t bank) const;

private:
    struct Row {
        std::size_t bank = 0;
        std::size_t unitInBank = 0;
        std::size_t control = 0;
    };
    void Rebuild();
    void Refresh();
    QString SettingText(const Row &row, int column, bool &override) const;
    QString CheckText(const Row &row, int column) const;

    NetworkDocument &m_document;
    std::vector<Row> m_rows;
    std::size_t m_levels = 0;
};

}  // namespace vantrel::feeder_window
