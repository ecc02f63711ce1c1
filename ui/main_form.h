#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "platform/application_hint.h"

class QAction;
class QDialog;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QPushButton;
class QScrollArea;
class QWidget;

namespace vantrel {

class AutoSizeLabel;
class ComboBox;
class FocusRouter;
class FramedGroup;
struct PrintDialogMaker;
class RadioGroup;
class SpeedButton;
class SimpleStatusBar;

// What the Help menu runs. The start-up code supplies the commands; an
// unset command does nothing.
struct HelpCommands {
    std::function<void()> contents;
    std::function<void()> search;
    std::function<void()> howToUse;
    std::function<void()> about;
};

// The calculator's main window. Its controls carry the names the handlers
// reach them by (also as Qt object names, for tests and automation); all
// working state lives in them. Building it runs FormCreate; showing it
// starts with the focus on the selected button of SysConnRG.
class TVantrelMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `decimalSeparator` gives the user's decimal symbol as UTF-8 text; it is
    // asked at construction and again whenever Qt announces a locale change.
    using SeparatorSource = std::function<std::string()>;
    explicit TVantrelMainForm(QWidget *parent = nullptr, SeparatorSource decimalSeparator = {});
    ~TVantrelMainForm() override;

    void SetHelpCommands(HelpCommands commands);
    const std::string &DecimalSeparator() const { return m_separator; }
    // The layout's scale: 1 for the design's text height of 13 pixels.
    double Scale() const { return m_scale; }
    const ApplicationHint &AppHint() const { return m_appHint; }

    // Handlers: each runs for the events the window wires to it and may
    // raise VantrelError, which the wiring shows in the error box.
    void FormCreate();
    void ShowHint();
    void StatusLineDblClick();
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void FilePrintSetup();
    void FileExit();
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void HelpAbout();
    void CurrPriEdExit();
    void VoltPriEdExit();
    void VoltSecEdExit();
    void LineLengthEdEnter();
    void CondArrangRGClick();
    void CondArrangRGExit();
    void CondTypeRGClick();
    void CalcBtnClick();

    // Components, in the order the design declares them.
    QMenuBar *MainMenu = nullptr;
    QAction *FileNewItem = nullptr;
    QAction *FileOpenItem = nullptr;
    QAction *FileSaveItem = nullptr;
    QAction *FileSaveAsItem = nullptr;
    QAction *FilePrintItem = nullptr;
    QAction *FilePrintSetupItem = nullptr;
    QAction *FileExitItem = nullptr;
    QAction *HelpContentsItem = nullptr;
    QAction *HelpSearchItem = nullptr;
    QAction *HelpHowToUseItem = nullptr;
    QAction *HelpAboutItem = nullptr;
    SimpleStatusBar *StatusLine = nullptr;
    QFileDialog *OpenDialog = nullptr;  // the four dialogs are made when first used
    QFileDialog *SaveDialog = nullptr;
    QDialog *PrintDialog = nullptr;       // a QPrintDialog (platform/print_dialogs.h)
    QDialog *PrintSetupDialog = nullptr;  // a QPageSetupDialog
    QFrame *SpeedBar = nullptr;
    SpeedButton *SpeedButton1 = nullptr;
    SpeedButton *SpeedButton2 = nullptr;
    SpeedButton *SpeedButton3 = nullptr;
    SpeedButton *SpeedButton4 = nullptr;
    SpeedButton *SpeedButton5 = nullptr;
    RadioGroup *SysConnRG = nullptr;
    RadioGroup *CondArrangRG = nullptr;
    RadioGroup *LineFreqRG = nullptr;
    RadioGroup *CondTypeRG = nullptr;
    FramedGroup *CondSpacingGB = nullptr;
    ComboBox *CondAspacingCB = nullptr;
    ComboBox *CondBspacingCB = nullptr;
    ComboBox *CondCspacingCB = nullptr;
    AutoSizeLabel *Label1 = nullptr;
    AutoSizeLabel *CondBlabl = nullptr;
    AutoSizeLabel *CondClabl = nullptr;
    FramedGroup *RegRatingGB = nullptr;
    QLineEdit *CurrPriEd = nullptr;
    QLineEdit *VoltPriEd = nullptr;
    QLineEdit *VoltSecEd = nullptr;
    AutoSizeLabel *Label4 = nullptr;
    AutoSizeLabel *Label5 = nullptr;
    AutoSizeLabel *Label6 = nullptr;
    FramedGroup *CalcGB = nullptr;
    QPushButton *CalcBtn = nullptr;
    AutoSizeLabel *Label8 = nullptr;
    AutoSizeLabel *Label9 = nullptr;
    AutoSizeLabel *ResLbl = nullptr;
    AutoSizeLabel *ReactLbl = nullptr;
    FramedGroup *LineLengthGB = nullptr;
    QLineEdit *LineLengthEd = nullptr;
    FramedGroup *CondSizeGB = nullptr;
    ComboBox *CondCuCB = nullptr;
    ComboBox *CondAlCB = nullptr;
    AutoSizeLabel *CopperLbl = nullptr;
    AutoSizeLabel *AlumLbl = nullptr;
    AutoSizeLabel *RhiLbl = nullptr;
    AutoSizeLabel *XhiLbl = nullptr;
    AutoSizeLabel *RloLbl = nullptr;
    AutoSizeLabel *XloLbl = nullptr;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Building steps, run in this order by the constructor.
    void CreateMenus();
    void CreateSpeedBar();
    void CreateClientArea();
    void CreateRatingControls();
    void CreateLineControls();
    void CreateCalculateControls();
    void CreateSpacingControls();
    void CreateSizeControls();
    void CreateStatusLine();
    void SetTabOrder();
    void SetAccessibleNames();
    void WireEvents();
    void SizeWindow();

    int Scaled(int designPixels) const;
    void Place(QWidget *widget, int left, int top, int width, int height) const;
    AutoSizeLabel *MakeLabel(const char *name, const QString &caption, QWidget *parent, int left, int top,
                             bool bold = false);
    void ReadDecimalSeparator();
    void RunDialog(QWidget *dialog);
    QPrinter *Printer();

    SeparatorSource m_separatorSource;
    std::string m_separator = ".";
    double m_scale = 1.0;
    FocusRouter *m_router = nullptr;
    ApplicationHint m_appHint;
    HelpCommands m_help;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_canvas = nullptr;
    const PrintDialogMaker *m_printDialogs = nullptr;  // what made m_printer
    QPrinter *m_printer = nullptr;
};

// The window the start-up code creates, once.
extern TVantrelMainForm *VantrelMainForm;

// The diagnostic mode: cleared by FormCreate, set by a double click on the
// status line, read by the Calculate command.
extern bool ShowDetail;

}  // namespace vantrel
