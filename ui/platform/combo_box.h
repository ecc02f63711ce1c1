#pragma once

#include <QComboBox>
#include <QStringList>
#include <functional>

namespace vantrel {

// A combo box in one of two styles: PickList (the text is always the
// selected item's) or Editable (any typed text, of any length, is kept as
// typed: no completion, no item added). Selecting an item and setting the
// text are separate operations:
//   index 0, text "99";  SelectIndex(0) -> text stays "99" (same index: nothing happens)
//   index 0, text "99";  SelectIndex(2) -> index 2, text "30"
//   SetText("120")                      -> only the text changes (Editable only)
// Code never runs OnClick; it runs once for each change of the selected
// item made by the user (mouse, keyboard, wheel).
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    enum class Style { PickList, Editable };

    ComboBox(Style style, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const { return currentIndex(); }
    void SelectIndex(int index);
    QString Text() const { return currentText(); }
    void SetText(const QString &text);

    std::function<void()> OnClick;

private:
    int m_knownIndex = -1;  // the selection the last click (or code) left
};

}  // namespace vantrel
