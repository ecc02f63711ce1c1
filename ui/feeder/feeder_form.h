#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel::feeder {
struct DraftPlace;
}

namespace vantrel::feeder_window {

class FeederDocument;
class FieldBinder;
class LoadLevelsEditor;

// The feeder's fields outside the sections table, in two groups:
//   Regulator: Connection, CT primary (A), Primary voltage (V), Secondary
//     voltage (V), Frequency (Hz), Set voltage (V), Bandwidth (V), Source
//     voltage (V), Steps, Step (%), Compensator R (V), Compensator X (V) (the
//     settings already on the control; empty: none);
//   Loads and limits: Power factor, Load levels, Load model (linear, the
//     default; constant current, power or impedance; ZIP, with its Z, I and
//     P shares in a row shown only then), Spread-load lumps (empty: 20),
//     Lower limit (V), Upper limit (V), Load centre (the far end, or a
//     Distance (mi)).
// Under the Regulator group's fields, the Recommend button, which the
// window ties to its command.
// A field the engine has a default for shows it as a placeholder while it
// is empty. Under each field a line, shown only then, carries the engine's
// message when the last check points at that field; a fault of the feeder
// as a whole, or of a field the form does not show, is said above both
// groups. Every control is named for a screen reader as its label reads.
// A further field is one more row: AddEditRow(group's form, label, place).
class FeederForm : public QWidget {
    Q_OBJECT

public:
    explicit FeederForm(FeederDocument &document, QWidget *parent = nullptr);

    LoadLevelsEditor *LoadLevels() const { return m_loadLevels; }
    // The control the window starts in: the regulator's connection.
    QWidget *FirstField() const { return m_firstField; }
    QLabel *FeederFault() const { return m_feederFault; }
    QPushButton *RecommendButton() const { return m_recommend; }
    // What is typed into the field that has the focus, to the document.
    void CommitTyping();

private:
    QGroupBox *BuildRegulatorGroup();
    QGroupBox *BuildLoadsGroup();
    QLineEdit *AddEditRow(QFormLayout *form, const QString &label, const feeder::DraftPlace &place,
                          const QString &placeholder = QString(), const QString &tip = QString());
    QLabel *AddMessageRow(QFormLayout *form);
    void AddLoadCentreRows(QFormLayout *form);
    void AddLoadModelRows(QFormLayout *form);  // load_model_rows.cpp
    void ShowFeederFault();

    FeederDocument &m_document;
    FieldBinder *m_binder;
    LoadLevelsEditor *m_loadLevels = nullptr;
    QLabel *m_feederFault;
    QWidget *m_firstField = nullptr;
    QPushButton *m_recommend = nullptr;
};

}  // namespace vantrel::feeder_window
