// The window's event handlers. Each one runs for the events WireEvents
// binds to it; an error it raises ends it where it stands and is shown by
// the error guard of the wiring.

#include <QFileDialog>
#include <QLineEdit>

#include "arrangement_rule.h"
#include "calculate_fields.h"
#include "calculate_handler.h"
#include "conductor_type_rule.h"
#include "control_adapters.h"
#include "field_checks.h"
#include "main_form.h"
#include "platform/application_hint.h"
#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/error_guard.h"
#include "platform/print_dialogs.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"

namespace vantrel {

namespace {

void RunCheck(TVantrelMainForm &form, CheckedField field, QLineEdit *edit)
{
    EditField text(edit);
    WarningDialog warning(&form);
    RunFieldCheck(field, text, warning, form.DecimalSeparator());
}

void Run(const std::function<void()> &command)
{
    if (command)
        command();
}

}  // namespace

void TVantrelMainForm::FormCreate()
{
    m_appHint.OnHint = Guarded(this, [this] { ShowHint(); });
    CondAspacingCB->SelectIndex(0);
    CondBspacingCB->SelectIndex(0);
    CondCspacingCB->SelectIndex(0);
    CondCuCB->SelectIndex(0);
    CondAlCB->SelectIndex(0);
    ShowDetail = false;
}

void TVantrelMainForm::ShowHint()
{
    if (StatusLine->SimpleText() != m_appHint.Hint())
        StatusLine->SetSimpleText(m_appHint.Hint());
}

void TVantrelMainForm::StatusLineDblClick()
{
    ShowDetail = true;
}

void TVantrelMainForm::FileNew() {}

void TVantrelMainForm::FileSave() {}

void TVantrelMainForm::RunDialog(QWidget *dialog)
{
    // Nothing is opened, saved or printed: whether the user confirms is of
    // no consequence.
    if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->exec();
}

QPrinter *TVantrelMainForm::Printer()
{
    if (!m_printer) {
        m_printDialogs = &PrintDialogs();
        m_printer = m_printDialogs->newPrinter();
    }
    return m_printer;
}

void TVantrelMainForm::FileOpen()
{
    if (!OpenDialog)
        OpenDialog = new QFileDialog(this);
    RunDialog(OpenDialog);
}

void TVantrelMainForm::FileSaveAs()
{
    if (!SaveDialog) {
        SaveDialog = new QFileDialog(this);
        SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    }
    RunDialog(SaveDialog);
}

void TVantrelMainForm::FilePrint()
{
    if (!PrintDialog)
        PrintDialog = PrintDialogs().newPrintDialog(Printer(), this);
    RunDialog(PrintDialog);
}

void TVantrelMainForm::FilePrintSetup()
{
    if (!PrintSetupDialog)
        PrintSetupDialog = PrintDialogs().newPageSetupDialog(Printer(), this);
    RunDialog(PrintSetupDialog);
}

void TVantrelMainForm::FileExit()
{
    close();
}

void TVantrelMainForm::SetHelpCommands(HelpCommands commands)
{
    m_help = std::move(commands);
}

void TVantrelMainForm::HelpContents()
{
    Run(m_help.contents);
}

void TVantrelMainForm::HelpSearch()
{
    Run(m_help.search);
}

void TVantrelMainForm::HelpHowToUse()
{
    Run(m_help.howToUse);
}

void TVantrelMainForm::HelpAbout()
{
    Run(m_help.about);
}

void TVantrelMainForm::CurrPriEdExit()
{
    RunCheck(*this, CheckedField::CtPrimary, CurrPriEd);
}

void TVantrelMainForm::VoltPriEdExit()
{
    RunCheck(*this, CheckedField::VoltPrimary, VoltPriEd);
}

void TVantrelMainForm::VoltSecEdExit()
{
    RunCheck(*this, CheckedField::VoltSecondary, VoltSecEd);
}

void TVantrelMainForm::LineLengthEdEnter()
{
    RunCheck(*this, CheckedField::LineLength, LineLengthEd);
}

void TVantrelMainForm::CondArrangRGClick()
{
    const RadioGroupIndex arrangement(CondArrangRG);
    ComboSpacingBox a(CondAspacingCB), b(CondBspacingCB), c(CondCspacingCB);
    WidgetSwitch bLabel(CondBlabl), cLabel(CondClabl);
    ApplyArrangementOnClick({arrangement, a, b, c, bLabel, cLabel});
}

void TVantrelMainForm::CondArrangRGExit()
{
    const RadioGroupIndex arrangement(CondArrangRG);
    ComboSpacingBox a(CondAspacingCB), b(CondBspacingCB), c(CondCspacingCB);
    WidgetSwitch bLabel(CondBlabl), cLabel(CondClabl);
    ApplyArrangementOnExit({arrangement, a, b, c, bLabel, cLabel});
}

void TVantrelMainForm::CondTypeRGClick()
{
    const RadioGroupIndex type(CondTypeRG);
    WidgetSwitch copperLabel(CopperLbl), copperList(CondCuCB), acsrLabel(AlumLbl), acsrList(CondAlCB);
    ApplyConductorType({type, copperLabel, copperList, acsrLabel, acsrList});
}

void TVantrelMainForm::CalcBtnClick()
{
    FormCalculateFields fields(*this);
    RunCalculation(fields, ShowDetail, m_separator);
}

}  // namespace vantrel
