#pragma once

#include <string>

#include "field_checks.h"
#include "rule_controls.h"

class QLineEdit;
class QWidget;

namespace vantrel {

class ComboBox;
class RadioGroup;

// The window's widgets seen through the small interfaces the checks and
// rules are written against. Texts cross as UTF-8.

class EditField : public CheckedEdit {
public:
    explicit EditField(QLineEdit *edit) : m_edit(edit) {}
    std::string Text() const override;
    void SetText(const std::string &text) override;

private:
    QLineEdit *m_edit;
};

// Warnings go to MessageDlg, owned by the window.
class WarningDialog : public WarningBox {
public:
    explicit WarningDialog(QWidget *owner) : m_owner(owner) {}
    void ShowWarning(const std::string &message) override;

private:
    QWidget *m_owner;
};

class WidgetSwitch : public SwitchableControl {
public:
    explicit WidgetSwitch(QWidget *widget) : m_widget(widget) {}
    void SetEnabled(bool enabled) override;

private:
    QWidget *m_widget;
};

class RadioGroupIndex : public IndexedControl {
public:
    explicit RadioGroupIndex(const RadioGroup *group) : m_group(group) {}
    int ItemIndex() const override;

private:
    const RadioGroup *m_group;
};

class ComboSpacingBox : public SpacingBox {
public:
    explicit ComboSpacingBox(ComboBox *box) : m_box(box) {}
    int ItemIndex() const override;
    void SelectIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string &text) override;
    void SetEnabled(bool enabled) override;

private:
    ComboBox *m_box;
};

}  // namespace vantrel
