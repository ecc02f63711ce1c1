#pragma once

#include <string>

namespace vantrel {

// The little the arrangement and conductor-type rules need of the window's
// controls. The window implements these over its widgets; tests implement
// them with records, so that the order of every call can be checked.

// A control the rules grey out and bring back (labels, lists, spacing boxes).
class SwitchableControl {
public:
    virtual ~SwitchableControl() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

// A control whose selected item the rules read: 0-based, -1 for none.
class IndexedControl {
public:
    virtual ~IndexedControl() = default;
    virtual int ItemIndex() const = 0;
};

// A spacing combo box. Its item index and its text are separate:
//   index 0, text "99";  SelectIndex(0) -> index 0, text "99" (same index: nothing happens)
//   index 0, text "99";  SelectIndex(2) -> index 2, text "30" (the item's text)
//   index 2, text "30";  SetText("120") -> index 2, text "120" (any text, in the list or not)
//   SetText with the text already shown changes nothing.
class SpacingBox : public SwitchableControl, public IndexedControl {
public:
    virtual void SelectIndex(int index) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string &text) = 0;
};

}  // namespace vantrel
