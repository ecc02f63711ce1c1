#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "draft_place.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantrel::feeder_window {

class FeederDocument;
struct DraftCheck;

// Ties the form's controls to the document's fields: a control shows its
// field as the draft holds it, hands the document what the engineer typed
// or chose, and carries the fault mark when the last check points at it,
// the engine's message shown in the label beside it.
//   edit bound to ct_primary: the engineer types "400 A" and Tab
//     -> EditField(ct_primary, "400 A"); the check refuses it; the edit is
//        tinted and its label says "CT primary: must be a number" (DraftCheck::text)
class FieldBinder : public QObject {
    Q_OBJECT

public:
    // Shows or hides a message label (and the room it takes in its layout).
    using ShowLabel = std::function<void(QLabel *label, bool shown)>;

    FieldBinder(FeederDocument &document, ShowLabel showLabel, QObject *parent = nullptr);

    // A field typed into: taken when editing finishes (Return, Tab, leaving it).
    void BindEdit(QLineEdit *edit, const feeder::DraftPlace &place, QLabel *message);
    // A field chosen from a list of `values`, shown as they are or as
    // `labels` word them; a text the list does not hold (from a file) is
    // shown as an extra item after them. With `emptyIs`, an empty field
    // (the engine's default) shows that item, and choosing it empties the
    // field again:
    //   tap law {"proportional", "type-b"} as {"proportional", "Type B"}, emptyIs 0:
    //     "" shows "proportional"; "Type B" chosen -> "type-b"; "proportional" chosen -> ""
    void BindChoice(QComboBox *box, const feeder::DraftPlace &place, const std::vector<std::string> &values,
                    QLabel *message, const QStringList &labels = {}, int emptyIs = -1);
    // A control the form keeps up to date itself (`refresh`, run when a
    // field that `covers` changes), marked for the places it `covers`.
    using Covers = std::function<bool(const feeder::DraftPlace &place)>;
    void BindOther(QWidget *control, Covers covers, QLabel *message, std::function<void()> refresh,
                   std::function<void()> commit = {});

    // Hands the document what is typed into the control that has the focus
    // (or holds it, for a control of several fields),
    // as leaving it would: before a command that saves, exports or closes.
    void CommitFocused();

    // Marks the control the check's fault points at, clearing every other
    // mark; returns whether a bound control shows it.
    bool ShowFault(const DraftCheck &check);
    // The control marked now, or none.
    QWidget *MarkedControl() const { return m_marked; }

private:
    struct Binding {
        Covers covers;
        QWidget *control = nullptr;
        QLabel *message = nullptr;
        std::function<void()> refresh;
        std::function<void()> commit;  // the typed text to the document; none for lists
    };
    void Refresh(const feeder::DraftPlace &place);
    void RefreshAll();

    FeederDocument &m_document;
    ShowLabel m_showLabel;
    std::vector<Binding> m_bindings;
    QWidget *m_marked = nullptr;
};

}  // namespace vantrel::feeder_window
