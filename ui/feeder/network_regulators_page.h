#pragma once

#include <QWidget>

#include <cstddef>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vantrel::feeder_window {

class NetworkBanksModel;

// A field's typing, once it has gone into the study, forgotten by the
// field: Ctrl+Z then undoes the study's edit.
void ForgetTyping(QLineEdit *edit);
class NetworkDocument;

// The Regulators page: the table of banks and their units
// (NetworkBanksModel) over the chosen bank's options as the study gives
// them: its load centre, chosen from the network's buses, and its R, X,
// set voltage and band, each empty for the script's own (shown in the
// field's placeholder). Choosing a row of the table chooses its bank. Each
// field edits the document when it is left (Return or Tab) or chosen, one
// undo step; a fault of the study at one of them marks it with the
// engine's message.
class NetworkRegulatorsPage : public QWidget {
    Q_OBJECT

public:
    explicit NetworkRegulatorsPage(NetworkDocument &document, QWidget *parent = nullptr);

    QTableView *Table() const { return m_table; }
    QComboBox *BankBox() const { return m_bank; }
    QComboBox *LoadCentreBox() const { return m_loadCentre; }
    QPushButton *PickButton() const { return m_pick; }
    QLineEdit *Field(int option) const;  // feeder::BankOption Resistance .. Bandwidth

    // The bank chosen, into NetworkBasis::banks; none without banks.
    int ChosenBank() const;
    void ChooseBank(int bank);
    // A bus picked on the map: the chosen bank's load centre.
    void PickLoadCentre(const QString &bus);

Q_SIGNALS:
    // The bus a row's load centre names, for the map to mark.
    void BusSelected(const QString &bus);
    // "Pick on map": the chosen bank's load centre to be clicked on the map.
    void PickingAsked();

private:
    void Rebuild();
    void ShowBank();
    void ShowMarks();
    std::string BankName() const;
    void Edited(int option);

    NetworkDocument &m_document;
    NetworkBanksModel *m_model;
    QTableView *m_table;
    QComboBox *m_bank;
    QComboBox *m_loadCentre;
    QPushButton *m_pick;
    QLineEdit *m_fields[4] = {};
    QLabel *m_fault;
};

}  // namespace vantrel::feeder_window
