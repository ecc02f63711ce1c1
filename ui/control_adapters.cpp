#include "control_adapters.h"

#include <QLineEdit>

#include "platform/combo_box.h"
#include "platform/message_dlg.h"
#include "platform/radio_group.h"

namespace vantrel {

std::string EditField::Text() const
{
    return m_edit->text().toStdString();
}

void EditField::SetText(const std::string &text)
{
    m_edit->setText(QString::fromStdString(text));
}

void WarningDialog::ShowWarning(const std::string &message)
{
    MessageDlg(m_owner, QString::fromStdString(message));
}

void WidgetSwitch::SetEnabled(bool enabled)
{
    m_widget->setEnabled(enabled);
}

int RadioGroupIndex::ItemIndex() const
{
    return m_group->ItemIndex();
}

int ComboSpacingBox::ItemIndex() const
{
    return m_box->ItemIndex();
}

void ComboSpacingBox::SelectIndex(int index)
{
    m_box->SelectIndex(index);
}

std::string ComboSpacingBox::Text() const
{
    return m_box->Text().toStdString();
}

void ComboSpacingBox::SetText(const std::string &text)
{
    m_box->SetText(QString::fromStdString(text));
}

void ComboSpacingBox::SetEnabled(bool enabled)
{
    m_box->setEnabled(enabled);
}

}  // namespace vantrel
