#include "main_form.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QToolButton>

#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/decimal_separator.h"
#include "platform/error_guard.h"
#include "platform/focus_router.h"
#include "platform/framed_group.h"
#include "platform/print_dialogs.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"
#include "platform/speed_button.h"
#include "platform/window_font.h"

namespace vantrel {

TVantrelMainForm *VantrelMainForm = nullptr;
bool ShowDetail = false;

TVantrelMainForm::TVantrelMainForm(QWidget *parent, SeparatorSource decimalSeparator)
    : QMainWindow(parent),
      m_separatorSource(decimalSeparator ? std::move(decimalSeparator)
                                         : SeparatorSource(UserDecimalSeparator))
{
    setObjectName(QStringLiteral("VantrelMainForm"));
    setWindowTitle(QStringLiteral("Vantrel"));
    ReadDecimalSeparator();
    m_scale = LayoutScale(WindowFont());
    // Made first, so that it goes first when the window is destroyed and no
    // handler runs over half-destroyed controls.
    m_router = new FocusRouter(this);

    CreateMenus();
    CreateSpeedBar();
    CreateClientArea();
    CreateRatingControls();
    CreateLineControls();
    CreateCalculateControls();
    CreateSpacingControls();
    CreateSizeControls();
    CreateStatusLine();
    SetTabOrder();
    SetAccessibleNames();
    WireEvents();
    SizeWindow();
    FormCreate();
    // Where the focus goes when the window first becomes active.
    SysConnRG->Button(SysConnRG->ItemIndex())->setFocus();
}

TVantrelMainForm::~TVantrelMainForm()
{
    // The print dialogs refer to the printer; they go first.
    delete PrintDialog;
    delete PrintSetupDialog;
    if (m_printer)
        m_printDialogs->deletePrinter(m_printer);
    if (VantrelMainForm == this)
        VantrelMainForm = nullptr;
}

void TVantrelMainForm::ReadDecimalSeparator()
{
    const std::string separator = m_separatorSource();
    m_separator = separator.empty() ? std::string(".") : separator;
}

void TVantrelMainForm::SetTabOrder()
{
    QList<QWidget *> chain;
    const auto addGroup = [&chain](RadioGroup *group) {
        for (int i = 0; i < group->Count(); ++i) chain << group->Button(i);
    };
    addGroup(SysConnRG);
    chain << CurrPriEd << VoltPriEd << VoltSecEd;
    addGroup(LineFreqRG);
    chain << LineLengthEd << CalcBtn;
    addGroup(CondArrangRG);
    chain << CondAspacingCB << CondBspacingCB << CondCspacingCB;
    addGroup(CondTypeRG);
    chain << CondCuCB << CondAlCB;
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TVantrelMainForm::SetAccessibleNames()
{
    // Each input control is named by the label or caption that names it on
    // screen; labels and results keep their changing text as what is read.
    const auto captionOf = [](const QString &caption) { return caption.trimmed(); };
    CurrPriEd->setAccessibleName(Label4->text());
    VoltPriEd->setAccessibleName(Label5->text());
    VoltSecEd->setAccessibleName(Label6->text());
    LineLengthEd->setAccessibleName(captionOf(LineLengthGB->title()));
    CondAspacingCB->setAccessibleName(Label1->text());
    CondBspacingCB->setAccessibleName(CondBlabl->text());
    CondCspacingCB->setAccessibleName(CondClabl->text());
    CondCuCB->setAccessibleName(CopperLbl->text());
    CondAlCB->setAccessibleName(AlumLbl->text());
    // Screen readers on Linux name a combo box by the label that points at
    // it. Without an access key in its caption a buddy changes nothing else:
    // no shortcut, and a click on the label still does nothing.
    const std::pair<QLabel *, QWidget *> labelled[] = {
        {Label4, CurrPriEd},      {Label5, VoltPriEd},         {Label6, VoltSecEd},
        {Label1, CondAspacingCB}, {CondBlabl, CondBspacingCB}, {CondClabl, CondCspacingCB},
        {CopperLbl, CondCuCB},    {AlumLbl, CondAlCB}};
    for (const auto &[label, field] : labelled) label->setBuddy(field);
    for (RadioGroup *group : {SysConnRG, CondArrangRG, LineFreqRG, CondTypeRG})
        group->setAccessibleName(captionOf(group->title()));
}

void TVantrelMainForm::WireEvents()
{
    using Handler = void (TVantrelMainForm::*)();
    const auto guarded = [this](Handler handler) {
        return Guarded(this, [this, handler] { (this->*handler)(); });
    };
    const auto onClick = [this, &guarded](auto *sender, auto signal, Handler handler) {
        connect(sender, signal, this, guarded(handler));
    };

    for (QWidget *control : std::initializer_list<QWidget *>{
             SysConnRG, CurrPriEd, VoltPriEd, VoltSecEd, LineFreqRG, LineLengthEd, CalcBtn, CondArrangRG,
             CondAspacingCB, CondBspacingCB, CondCspacingCB, CondTypeRG, CondCuCB, CondAlCB})
        m_router->AddControl(control);
    for (QWidget *group :
         std::initializer_list<QWidget *>{RegRatingGB, CondSpacingGB, LineLengthGB, CalcGB, CondSizeGB})
        m_router->AddGroup(group);

    m_router->OnExit(CurrPriEd, guarded(&TVantrelMainForm::CurrPriEdExit));
    m_router->OnExit(VoltPriEd, guarded(&TVantrelMainForm::VoltPriEdExit));
    m_router->OnExit(VoltSecEd, guarded(&TVantrelMainForm::VoltSecEdExit));
    m_router->OnEnter(LineLengthEd, guarded(&TVantrelMainForm::LineLengthEdEnter));
    m_router->OnExit(LineLengthEd, guarded(&TVantrelMainForm::LineLengthEdEnter));
    m_router->OnExit(CondArrangRG, guarded(&TVantrelMainForm::CondArrangRGExit));
    m_router->OnExit(CondAspacingCB, guarded(&TVantrelMainForm::CondArrangRGClick));
    CondArrangRG->OnClick = guarded(&TVantrelMainForm::CondArrangRGClick);
    CondAspacingCB->OnClick = guarded(&TVantrelMainForm::CondArrangRGClick);
    CondTypeRG->OnClick = guarded(&TVantrelMainForm::CondTypeRGClick);
    StatusLine->OnDblClick = guarded(&TVantrelMainForm::StatusLineDblClick);

    onClick(CalcBtn, &QPushButton::clicked, &TVantrelMainForm::CalcBtnClick);
    onClick(SpeedButton5, &QToolButton::clicked, &TVantrelMainForm::FileExit);
    onClick(SpeedButton1, &QToolButton::clicked, &TVantrelMainForm::FileOpen);
    onClick(SpeedButton2, &QToolButton::clicked, &TVantrelMainForm::FileSave);
    onClick(SpeedButton3, &QToolButton::clicked, &TVantrelMainForm::FilePrint);
    onClick(SpeedButton4, &QToolButton::clicked, &TVantrelMainForm::FilePrintSetup);
    onClick(FileNewItem, &QAction::triggered, &TVantrelMainForm::FileNew);
    onClick(FileOpenItem, &QAction::triggered, &TVantrelMainForm::FileOpen);
    onClick(FileSaveItem, &QAction::triggered, &TVantrelMainForm::FileSave);
    onClick(FileSaveAsItem, &QAction::triggered, &TVantrelMainForm::FileSaveAs);
    onClick(FilePrintItem, &QAction::triggered, &TVantrelMainForm::FilePrint);
    onClick(FilePrintSetupItem, &QAction::triggered, &TVantrelMainForm::FilePrintSetup);
    onClick(FileExitItem, &QAction::triggered, &TVantrelMainForm::FileExit);
    onClick(HelpContentsItem, &QAction::triggered, &TVantrelMainForm::HelpContents);
    onClick(HelpSearchItem, &QAction::triggered, &TVantrelMainForm::HelpSearch);
    onClick(HelpHowToUseItem, &QAction::triggered, &TVantrelMainForm::HelpHowToUse);
    onClick(HelpAboutItem, &QAction::triggered, &TVantrelMainForm::HelpAbout);
}

bool TVantrelMainForm::event(QEvent *event)
{
    // Qt announces the status tip of whatever the pointer enters or leaves,
    // and of the highlighted menu item; that is the application hint.
    if (event->type() == QEvent::StatusTip) {
        m_appHint.Set(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TVantrelMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QMainWindow::changeEvent(event);
}

}  // namespace vantrel
