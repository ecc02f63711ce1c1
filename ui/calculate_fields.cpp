#include "calculate_fields.h"

#include <QLineEdit>

#include "main_form.h"
#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"

namespace vantrel {

std::string FormCalculateFields::SpacingABText()
{
    return m_form.CondAspacingCB->Text().toStdString();
}

std::string FormCalculateFields::SpacingBCText()
{
    return m_form.CondBspacingCB->Text().toStdString();
}

std::string FormCalculateFields::SpacingACText()
{
    return m_form.CondCspacingCB->Text().toStdString();
}

int FormCalculateFields::ConductorTypeIndex()
{
    return m_form.CondTypeRG->ItemIndex();
}

int FormCalculateFields::CopperSizeIndex()
{
    return m_form.CondCuCB->ItemIndex();
}

int FormCalculateFields::AcsrSizeIndex()
{
    return m_form.CondAlCB->ItemIndex();
}

int FormCalculateFields::FrequencyIndex()
{
    return m_form.LineFreqRG->ItemIndex();
}

int FormCalculateFields::ConnectionIndex()
{
    return m_form.SysConnRG->ItemIndex();
}

std::string FormCalculateFields::VoltPrimaryText()
{
    return m_form.VoltPriEd->text().toStdString();
}

std::string FormCalculateFields::CtPrimaryText()
{
    return m_form.CurrPriEd->text().toStdString();
}

std::string FormCalculateFields::VoltSecondaryText()
{
    return m_form.VoltSecEd->text().toStdString();
}

std::string FormCalculateFields::LineLengthText()
{
    return m_form.LineLengthEd->text().toStdString();
}

void FormCalculateFields::SetReactanceCaption(const std::string &caption)
{
    m_form.ReactLbl->SetCaption(QString::fromStdString(caption));
}

void FormCalculateFields::SetResistanceCaption(const std::string &caption)
{
    m_form.ResLbl->SetCaption(QString::fromStdString(caption));
}

void FormCalculateFields::SetResistanceAboveShown(bool shown)
{
    m_form.RhiLbl->setVisible(shown);
}

void FormCalculateFields::SetReactanceAboveShown(bool shown)
{
    m_form.XhiLbl->setVisible(shown);
}

void FormCalculateFields::SetResistanceBelowShown(bool shown)
{
    m_form.RloLbl->setVisible(shown);
}

void FormCalculateFields::SetReactanceBelowShown(bool shown)
{
    m_form.XloLbl->setVisible(shown);
}

void FormCalculateFields::SetStatusText(const std::string &text)
{
    m_form.StatusLine->SetSimpleText(QString::fromStdString(text));
}

}  // namespace vantrel
