#pragma once

#include <QWidget>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel::feeder {
struct DraftPlace;
}

namespace vantrel::feeder_window {

class FeederDocument;
class FieldBinder;
class ListEditor;
class PageSwitcher;

// The feeder's fields outside the sections table, on three pages:
//   Regulator: Connection, CT primary (A), Primary voltage (V), Secondary
//     voltage (V), Frequency (Hz), Set voltage (V), Bandwidth (V), Source
//     voltage (V), Steps, Step (%), Tap law (proportional, the default, or
//     Type B), Compensator R (V), Compensator X (V) (the settings already on
//     the control; empty: none), and the Recommend button, which the window
//     ties to its command;
//   Loads and limits: Power factors (a list), Load levels (each with its own
//     power factor or none), Load model (linear, the default; constant
//     current, power or impedance; ZIP, with its Z, I and P shares in a row
//     shown only then), Spread-load lumps (empty: 20), Lower limit (V), Upper
//     limit (V), Load centre (the far end, or a Distance (mi));
//   Report: Title, Regulator, Prepared by, which head the printed report.
// A field the engine has a default for shows it as a placeholder while it
// is empty. Under each field a line, shown only then, carries the fault in
// the window's words when the last check points at that field, and the
// page's tab is marked; a fault of the feeder as a whole, or of a field the
// form does not show, is said above the pages. A feeder opened with a
// fault shows the page that holds it. Every control is named for a screen
// reader as its label reads.
// A further field is one more row: AddEditRow(page's form, label, place).
class FeederForm : public QWidget {
    Q_OBJECT

public:
    explicit FeederForm(FeederDocument &document, QWidget *parent = nullptr);

    ListEditor *LoadLevels() const { return m_loadLevels; }
    ListEditor *PowerFactors() const { return m_powerFactors; }
    PageSwitcher *Pages() const { return m_pages; }
    // The control the window starts in: the regulator's connection.
    QWidget *FirstField() const { return m_firstField; }
    QLabel *FeederFault() const { return m_feederFault; }
    QPushButton *RecommendButton() const { return m_recommend; }
    // What is typed into the field that has the focus, to the document.
    void CommitTyping();
    // The page that holds `control`, shown.
    void ShowPageOf(QWidget *control);

private:
    QWidget *BuildRegulatorPage();
    QWidget *BuildLoadsPage();
    QWidget *BuildReportPage();
    QLineEdit *AddEditRow(QFormLayout *form, const QString &label, const feeder::DraftPlace &place,
                          const QString &placeholder = QString(), const QString &tip = QString());
    QLabel *AddMessageRow(QFormLayout *form);
    void AddListRow(QFormLayout *form, ListEditor *editor, const QString &label,
                    bool (*covers)(const feeder::DraftPlace &place));
    void AddLoadCentreRows(QFormLayout *form);
    void AddLoadModelRows(QFormLayout *form);  // load_model_rows.cpp
    void ShowFeederFault();
    void MarkPages();

    FeederDocument &m_document;
    FieldBinder *m_binder;
    PageSwitcher *m_pages = nullptr;
    ListEditor *m_loadLevels = nullptr;
    ListEditor *m_powerFactors = nullptr;
    QLabel *m_feederFault;
    QWidget *m_firstField = nullptr;
    QPushButton *m_recommend = nullptr;
    bool m_opened = false;  // a feeder was put in place, and its first check is to come
};

}  // namespace vantrel::feeder_window
