// The window's layout: every control built with its name, caption, items,
// position, size and starting state, in design pixels scaled to the font.

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <string_view>

#include "conductor_tables.h"
#include "main_form.h"
#include "platform/application_hint.h"
#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/framed_group.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"
#include "platform/speed_button.h"
#include "platform/whole_characters.h"
#include "platform/window_font.h"

// The speed buttons' pictures, compiled in as XPM data.
#include "images/exit.xpm"
#include "images/open.xpm"
#include "images/print.xpm"
#include "images/printsetup.xpm"
#include "images/save.xpm"

namespace vantrel {

namespace {

// The design's client area: the speed bar across the top, the groups below
// it, the status line across the bottom (all in design pixels).
constexpr int ClientWidth = 421;
// Group tops in this layout are measured from the top of the client area, but the canvas begins
// below the speed bar, so each group subtracts this height: a designed top of 40 becomes 7 on the
// canvas.
constexpr int SpeedBarHeight = 33;
constexpr int StatusLineTop = 410;
constexpr int StatusLineHeight = 23;
// The screen position goes to move() as it stands, unlike the sizes, which pass through Scaled().
constexpr int ScreenLeft = 231;
constexpr int ScreenTop = 112;

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Item i is SpacingSteps[i], so a box index is also an index into that table as long as nothing
// here is sorted or skipped.
QStringList SpacingItems()
{
    QStringList items;
    for (const std::int32_t inches : SpacingSteps) items << QString::number(inches);
    return items;
}

// N is deduced, so size tables of different lengths share this code. The items keep the table's
// order, so a box index matches a table index.
template <std::size_t N>
QStringList SizeItems(const std::array<std::string_view, N> &names)
{
    QStringList items;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    for (const std::string_view name : names)
        items << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return items;
}

// The menu owns the returned action. Hidden items are still created, so the form's pointers to
// them are valid. The hints used here have no "|", so the whole text becomes the status tip.
QAction *AddItem(QMenu *menu, const char *name, const char *caption, bool shown, bool enabled,
                 const char *hint)
{
    QAction *item = menu->addAction(Text(caption));
    item->setObjectName(Text(name));
    item->setVisible(shown);
    item->setEnabled(enabled);
    SetItemHint(item, Text(hint));
    return item;
}

// Separators start hidden, whatever `enabled` says; that flag only sets the enabled state.
void AddSeparator(QMenu *menu, const char *name, bool enabled)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(Text(name));
    separator->setVisible(false);
    separator->setEnabled(enabled);
}

}  // namespace

// Rounds to the nearest pixel, halves away from zero: at a scale of 1.5, 33 gives 49.5 and so 50.
// m_scale must hold its final value before any control is built, since nothing here rescales a
// control later.
int TVantrelMainForm::Scaled(int designPixels) const
{
    return static_cast<int>(std::lround(designPixels * m_scale));
}

// Coordinates are relative to the widget's parent. Each value is rounded on its own, so a far edge
// can land a pixel off its scaled position: at 1.5, top 111 and height 113 become 167 and 170,
// ending at 337, while 224 alone scales to 336.
void TVantrelMainForm::Place(QWidget *widget, int left, int top, int width, int height) const
{
    widget->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

// Takes no size, because the label measures its own caption; only the position is scaled.
AutoSizeLabel *TVantrelMainForm::MakeLabel(const char *name, const QString &caption, QWidget *parent,
                                           int left, int top, bool bold)
{
    auto *label = new AutoSizeLabel(caption, parent);
    label->setObjectName(Text(name));
    // Starting from the label's own font keeps the family and size and changes only the weight.
    // The font change makes the label measure itself again, so the wider bold text fits.
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(Scaled(left), Scaled(top));
    return label;
}

void TVantrelMainForm::CreateMenus()
{
    // menuBar() creates the window's menu bar on the first call and returns the same one
    // afterwards. SizeWindow() needs this pointer, so the menus must be built before it runs.
    MainMenu = menuBar();
    MainMenu->setObjectName(Text("MainMenu"));

    QMenu *fileMenu = MainMenu->addMenu(Text("&File"));
    fileMenu->setObjectName(Text("FileMenu"));
    FileNewItem = AddItem(fileMenu, "FileNewItem", "&New", false, false, "Create a new file");
    FileOpenItem = AddItem(fileMenu, "FileOpenItem", "&Open...", false, false, "Open an existing file");
    FileSaveItem = AddItem(fileMenu, "FileSaveItem", "&Save", false, false, "Save current file");
    FileSaveAsItem = AddItem(fileMenu, "FileSaveAsItem", "Save &As...", false, false,
                             "Save current file under a new name");
    AddSeparator(fileMenu, "N1", false);
    FilePrintItem = AddItem(fileMenu, "FilePrintItem", "&Print", false, false, "Print current file");
    // The mnemonic is R because "&Print" in the same menu already uses P.
    FilePrintSetupItem =
        AddItem(fileMenu, "FilePrintSetupItem", "P&rint Setup...", false, false, "Change printer setup");
    AddSeparator(fileMenu, "N4", true);
    FileExitItem = AddItem(fileMenu, "FileExitItem", "E&xit", true, true, "Exit this application");

    QMenu *helpMenu = MainMenu->addMenu(Text("&Help"));
    helpMenu->setObjectName(Text("HelpMenu"));
    HelpContentsItem =
        AddItem(helpMenu, "HelpContentsItem", "&Contents", true, true, "Display the help contents screen");
    HelpSearchItem = AddItem(helpMenu, "HelpSearchItem", "&Search for Help On...", false, false,
                             "Search help file for a topic");
    HelpHowToUseItem = AddItem(helpMenu, "HelpHowToUseItem", "&How to Use Help", false, false,
                               "Help on using the help system");
    AddSeparator(helpMenu, "N3", true);
    HelpAboutItem = AddItem(helpMenu, "HelpAboutItem", "&About...", true, true, "Show program information");
}

// Builds the bar and its picture buttons. It must run before CreateClientArea(), which puts the
// bar into the window's column.
void TVantrelMainForm::CreateSpeedBar()
{
    // Made without a parent; the layout in CreateClientArea() gives it one, and with that an
    // owner.
    SpeedBar = new QFrame;
    SpeedBar->setObjectName(Text("SpeedBar"));
    SpeedBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SpeedBar->setLineWidth(1);
    SpeedBar->setFixedHeight(Scaled(SpeedBarHeight));

    // One row for each button. `member` is the address of the form's pointer, which the loop fills
    // in once the button is set up.
    struct Design {
        SpeedButton **member;
        const char *name;
        const char *const *picture;
        int left;
        bool shown;
        const char *hint;
    };
    // Positions are absolute, so a hidden button leaves its place empty and the others do not move
    // up. Each hint ends in "|", which gives a tooltip but an empty status text.
    const Design buttons[] = {
        {&SpeedButton5, "SpeedButton5", exit_xpm, 8, true, "Exit|"},
        {&SpeedButton1, "SpeedButton1", open_xpm, 40, false, "Open|"},
        {&SpeedButton2, "SpeedButton2", save_xpm, 68, false, "Save|"},
        {&SpeedButton3, "SpeedButton3", print_xpm, 96, false, "Print|"},
        {&SpeedButton4, "SpeedButton4", printsetup_xpm, 124, false, "Print Setup|"},
    };
    for (const Design &design : buttons) {
        auto *button = new SpeedButton(design.picture, SpeedBar);
        button->setObjectName(Text(design.name));
        Place(button, design.left, 4, 25, 25);
        SetControlHint(button, Text(design.hint));
        // The button is given a picture and no caption, so the tooltip's words also serve as its
        // name for screen readers. Splitting first keeps the "|" out of that name.
        button->setAccessibleName(SplitHint(Text(design.hint)).shortPart);
        button->setVisible(design.shown);
        *design.member = button;
    }
}

// Needs SpeedBar to exist already, and must run before the methods that build the groups, because
// they use m_canvas as parent.
void TVantrelMainForm::CreateClientArea()
{
    // The groups sit on a canvas of the designed size that scrolls when the
    // window is made smaller; the speed bar and the status line stay
    // outside it and alone stretch with the window.
    m_canvas = new QWidget;
    m_canvas->setObjectName(Text("ClientArea"));
    // Controls created on the canvas inherit this font, so labels measure their captions in it.
    m_canvas->setFont(WindowFont());
    // The height is 410 - 33 = 377 design pixels, the space between the speed bar and the status
    // line.
    m_canvas->setFixedSize(Scaled(ClientWidth), Scaled(StatusLineTop - SpeedBarHeight));

    m_scrollArea = new QScrollArea;
    m_scrollArea->setObjectName(Text("ClientScroller"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // The scroll area must not stretch or shrink the canvas, since the groups have fixed positions
    // on it.
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setWidget(m_canvas);

    auto *client = new QWidget;
    auto *column = new QVBoxLayout(client);
    // Without margins or spacing the canvas starts directly under the bar, and the heights
    // SizeWindow() adds up leave nothing out.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(SpeedBar);
    // The stretch factor of 1 gives all spare height to the scroll area; the bar's height is
    // fixed.
    column->addWidget(m_scrollArea, 1);
    setCentralWidget(client);
}

void TVantrelMainForm::CreateRatingControls()
{
    SysConnRG =
        new RadioGroup(Text(" System Connection "),
                       {Text("Single Phase"), Text("Wye"), Text("Delta Lag"), Text("Delta Lead")}, m_canvas);
    SysConnRG->setObjectName(Text("SysConnRG"));
    Place(SysConnRG, 8, 40 - SpeedBarHeight, 201, 97);

    RegRatingGB = new FramedGroup(Text(" Voltage Regulator Ratings "), m_canvas);
    RegRatingGB->setObjectName(Text("RegRatingGB"));
    // Placed on the canvas, hence the subtraction. Controls inside the group are positioned from
    // the group's own corner and need none.
    Place(RegRatingGB, 8, 144 - SpeedBarHeight, 201, 113);
    // Labels first: the fields are drawn over them where a caption runs long.
    Label4 = MakeLabel("Label4", Text("Current Transformer Primary"), RegRatingGB, 8, 24);
    Label5 = MakeLabel("Label5", Text("Voltage - Primary (V)"), RegRatingGB, 8, 56);
    Label6 = MakeLabel("Label6", Text("Voltage - Secondary (V)"), RegRatingGB, 8, 88);

    // Same scheme as the speed buttons' table. These hints have no "|", so the range appears both
    // as tooltip and in the status line.
    struct Design {
        QLineEdit **member;
        const char *name;
        int left, top, width;
        const char *text;
        const char *hint;
    };
    const Design fields[] = {
        {&CurrPriEd, "CurrPriEd", 144, 20, 41, "200", "50 to 1665"},
        {&VoltPriEd, "VoltPriEd", 128, 52, 57, "7200", "2500 to 19900"},
        {&VoltSecEd, "VoltSecEd", 128, 84, 57, "120", "106 to 134"},
    };
    for (const Design &design : fields) {
        auto *edit = new QLineEdit(Text(design.text), RegRatingGB);
        edit->setObjectName(Text(design.name));
        Place(edit, design.left, design.top, design.width, 21);
        SetControlHint(edit, Text(design.hint));
        *design.member = edit;
    }
}

void TVantrelMainForm::CreateLineControls()
{
    LineFreqRG = new RadioGroup(Text(" Frequency "), {Text("60 Hz"), Text("50 Hz")}, m_canvas);
    LineFreqRG->setObjectName(Text("LineFreqRG"));
    // This group ends at 8 + 81 = 89 and the next runs from 96 to 209, the same right edge as the
    // 201-wide groups in this column.
    Place(LineFreqRG, 8, 264 - SpeedBarHeight, 81, 57);

    LineLengthGB = new FramedGroup(Text(" Line Length (miles) "), m_canvas);
    LineLengthGB->setObjectName(Text("LineLengthGB"));
    Place(LineLengthGB, 96, 264 - SpeedBarHeight, 113, 57);
    // The stored text is "0.100"; written with the user's separator it is a
    // number wherever the program runs.
    LineLengthEd = new QLineEdit(Text("0") + QString::fromStdString(m_separator) + Text("100"), LineLengthGB);
    LineLengthEd->setObjectName(Text("LineLengthEd"));
    // The starting text, such as "0.100", is exactly five characters with a one-character
    // separator. setMaxLength() also cuts text already in the field, so a lower limit would
    // shorten it.
    LineLengthEd->setMaxLength(5);
    // setValidator() does not take ownership; making the field the validator's parent deletes the
    // two together.
    LineLengthEd->setValidator(new WholeCharacters(LineLengthEd));
    Place(LineLengthEd, 36, 18, 41, 21);
}

void TVantrelMainForm::CreateCalculateControls()
{
    CalcGB = new FramedGroup(Text(" Calculate Line Drop Compensation (V) "), m_canvas);
    CalcGB->setObjectName(Text("CalcGB"));
    Place(CalcGB, 8, 328 - SpeedBarHeight, 201, 73);

    Label8 = MakeLabel("Label8", Text("Resistance:"), CalcGB, 88, 24);
    Label9 = MakeLabel("Label9", Text("Reactance:"), CalcGB, 88, 48);
    // The ">" and "<" marks of a row share one position just left of the result, so at most one of
    // them should be visible at a time.
    RhiLbl = MakeLabel("RhiLbl", Text(">"), CalcGB, 148, 24, true);
    RloLbl = MakeLabel("RloLbl", Text("<"), CalcGB, 148, 24, true);
    // A single space stands in until there is a result; SetCaption() then widens the label to fit.
    ResLbl = MakeLabel("ResLbl", Text(" "), CalcGB, 160, 24, true);
    XhiLbl = MakeLabel("XhiLbl", Text(">"), CalcGB, 148, 48, true);
    XloLbl = MakeLabel("XloLbl", Text("<"), CalcGB, 148, 48, true);
    ReactLbl = MakeLabel("ReactLbl", Text(" "), CalcGB, 160, 48, true);
    // The marks start hidden, matching the blank results.
    for (QLabel *mark : {RhiLbl, RloLbl, XhiLbl, XloLbl}) mark->setVisible(false);

    CalcBtn = new QPushButton(Text("Calculate"), CalcGB);
    CalcBtn->setObjectName(Text("CalcBtn"));
    CalcBtn->setAutoDefault(false);
    CalcBtn->setDefault(false);
    Place(CalcBtn, 16, 28, 57, 25);
}

void TVantrelMainForm::CreateSpacingControls()
{
    CondArrangRG = new RadioGroup(
        Text(" Conductor Arrangement "),
        {Text("Single Phase"), Text("Symmetrical Triangular"), Text("Regular Flat Spacing"), Text("Other")},
        m_canvas);
    CondArrangRG->setObjectName(Text("CondArrangRG"));
    Place(CondArrangRG, 216, 40 - SpeedBarHeight, 193, 97);

    CondSpacingGB = new FramedGroup(Text(" Conductor Spacing (inches) "), m_canvas);
    CondSpacingGB->setObjectName(Text("CondSpacingGB"));
    Place(CondSpacingGB, 216, 144 - SpeedBarHeight, 193, 113);
    // Label tops are 4 design pixels below the tops of their boxes, here 24 against 20, to bring
    // the caption level with the boxed text. Move both together.
    Label1 = MakeLabel("Label1", Text("A to B"), CondSpacingGB, 22, 24);
    CondBlabl = MakeLabel("CondBlabl", Text("B to C"), CondSpacingGB, 22, 56);
    CondClabl = MakeLabel("CondClabl", Text("A to C"), CondSpacingGB, 22, 88);

    // The first box only offers the listed steps, while the other two also accept typed text. All
    // three leave their constructors with no item selected.
    CondAspacingCB = new ComboBox(ComboBox::Style::PickList, SpacingItems(), CondSpacingGB);
    CondAspacingCB->setObjectName(Text("CondAspacingCB"));
    Place(CondAspacingCB, 64, 20, 81, 21);
    CondBspacingCB = new ComboBox(ComboBox::Style::Editable, SpacingItems(), CondSpacingGB);
    CondBspacingCB->setObjectName(Text("CondBspacingCB"));
    Place(CondBspacingCB, 64, 52, 81, 21);
    CondCspacingCB = new ComboBox(ComboBox::Style::Editable, SpacingItems(), CondSpacingGB);
    CondCspacingCB->setObjectName(Text("CondCspacingCB"));
    Place(CondCspacingCB, 64, 84, 81, 21);

    // Only the A to B row starts usable; captions are greyed together with their boxes. The list
    // type is spelled out because labels and combo boxes have different pointer types, from which
    // no common type is deduced.
    for (QWidget *greyed :
         std::initializer_list<QWidget *>{CondBlabl, CondClabl, CondBspacingCB, CondCspacingCB})
        greyed->setEnabled(false);
}

// Builds the type choice and one size list for each type. Both lists exist from the start and
// differ in which one is enabled.
void TVantrelMainForm::CreateSizeControls()
{
    CondTypeRG = new RadioGroup(Text(" Conductor Type "),
                                {Text("Copper - Hard Drawn"), Text("Aluminum - Steel Reinforced")}, m_canvas);
    CondTypeRG->setObjectName(Text("CondTypeRG"));
    Place(CondTypeRG, 216, 264 - SpeedBarHeight, 193, 57);

    CondSizeGB = new FramedGroup(Text(" Conductor Size "), m_canvas);
    CondSizeGB->setObjectName(Text("CondSizeGB"));
    Place(CondSizeGB, 216, 328 - SpeedBarHeight, 193, 73);
    CopperLbl = MakeLabel("CopperLbl", Text("Copper"), CondSizeGB, 16, 18);
    AlumLbl = MakeLabel("AlumLbl", Text("Aluminum"), CondSizeGB, 16, 50);

    CondCuCB = new ComboBox(ComboBox::Style::PickList, SizeItems(CopperSizeNames), CondSizeGB);
    CondCuCB->setObjectName(Text("CondCuCB"));
    Place(CondCuCB, 96, 14, 89, 21);
    CondAlCB = new ComboBox(ComboBox::Style::PickList, SizeItems(AcsrSizeNames), CondSizeGB);
    CondAlCB->setObjectName(Text("CondAlCB"));
    Place(CondAlCB, 96, 46, 89, 21);

    // The copper list starts enabled and the aluminum list greyed, so a different starting type
    // needs both pairs changed.
    AlumLbl->setEnabled(false);
    CondAlCB->setEnabled(false);
}

void TVantrelMainForm::CreateStatusLine()
{
    // The status line had the system's small status font, about as wide as
    // the window's. Here the system font is a size larger and much wider, and
    // would cut the diagnostic line short, so the line takes the window font.
    StatusLine = new SimpleStatusBar(this);
    StatusLine->setFont(WindowFont());
    StatusLine->setObjectName(Text("StatusLine"));
    // The fixed height takes effect at once, so SizeWindow() can read it before the window is laid
    // out.
    StatusLine->setFixedHeight(Scaled(StatusLineHeight));
    setStatusBar(StatusLine);
}

// Runs last, after the menus, the speed bar, the canvas and the status line exist, because it
// reads a height from each. At a scale of 1 the parts below the menu bar add up to 33 + 377 + 23 =
// 433.
void TVantrelMainForm::SizeWindow()
{
    // The designed client area below the menu bar, whatever heights this
    // platform gives the menu bar and the status line.
    const int height =
        MainMenu->sizeHint().height() + SpeedBar->height() + m_canvas->height() + StatusLine->height();
    // The menu bar contributes its size hint, because it has no fixed height and may not be laid
    // out yet.
    resize(Scaled(ClientWidth), height);
    move(ScreenLeft, ScreenTop);
}

}  // namespace vantrel
