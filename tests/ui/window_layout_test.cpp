// The window as it first appears: layout, starting state, menus, speed bar,
// names for screen readers, tab order, scrolling.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <memory>

#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/framed_group.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"
#include "platform/speed_button.h"
#include "window_driver.h"

using namespace vantrel;

// Qt Test calls init and cleanup around each test function and, where a function has a matching
// _data slot, around each of its rows. A window changed by one row is therefore never seen by the
// next.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private:
    // Filled by init and emptied by cleanup; the helpers below may be used only in between.
    std::unique_ptr<WindowDriver> w;

    // Searches all levels below the form and gives null when no widget has that object name.
    QWidget *Named(const QString &name) const { return w->Form().findChild<QWidget *>(name); }
    // Turns a design measure into pixels at the form's scale, with halves rounded away from zero:
    // at a scale of 1.5, 81 becomes 121.5 and then 122. Expected values must go through here, or
    // they hold only at a scale of 1.
    int Scaled(int design) const { return static_cast<int>(std::lround(design * w->Form().Scale())); }
    QStringList VisibleItems(QMenu *menu) const
    {
        QStringList items;
        for (QAction *item : menu->actions())
            if (item->isVisible())
                items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return items;
    }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<WindowDriver>();
        // The constructor cannot fail a test, so its result is checked here. A failure keeps the
        // test function itself from running.
        QVERIFY(w->Shown());
    }

    void cleanup()
    {
        // Has to come before the reset, since it reads the driver. When it fails it returns from
        // cleanup at once, and the old driver is then destroyed by the assignment in the next
        // init.
        VERIFY_DRIVER_ENDED_CLEANLY(*w);
        w.reset();
    }

    void placedAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onWindow");  // else relative to its group box
        QTest::addColumn<QRect>("design");   // width -1: a label, sized by its text
        // The name serves both as the row's tag in the test output and as the object name to look
        // up, so it must match the form's object name exactly.
        const auto row = [](const char *name, bool onWindow, int x, int y, int width, int height) {
            QTest::newRow(name) << QString::fromUtf8(name) << onWindow << QRect(x, y, width, height);
        };
        row("SpeedBar", true, 0, 0, 421, 33);
        row("SysConnRG", true, 8, 40, 201, 97);
        row("CondArrangRG", true, 216, 40, 193, 97);
        row("RegRatingGB", true, 8, 144, 201, 113);
        row("CondSpacingGB", true, 216, 144, 193, 113);
        row("LineFreqRG", true, 8, 264, 81, 57);
        row("LineLengthGB", true, 96, 264, 113, 57);
        row("CondTypeRG", true, 216, 264, 193, 57);
        row("CalcGB", true, 8, 328, 201, 73);
        row("CondSizeGB", true, 216, 328, 193, 73);
        // From here on the positions count from the control's direct parent, so equal numbers in
        // different groups do not mean the same place on the window.
        row("SpeedButton5", false, 8, 4, 25, 25);
        row("Label4", false, 8, 24, -1, -1);
        row("Label5", false, 8, 56, -1, -1);
        row("Label6", false, 8, 88, -1, -1);
        row("CurrPriEd", false, 144, 20, 41, 21);
        row("VoltPriEd", false, 128, 52, 57, 21);
        row("VoltSecEd", false, 128, 84, 57, 21);
        row("Label1", false, 22, 24, -1, -1);
        row("CondBlabl", false, 22, 56, -1, -1);
        row("CondClabl", false, 22, 88, -1, -1);
        row("CondAspacingCB", false, 64, 20, 81, 21);
        row("CondBspacingCB", false, 64, 52, 81, 21);
        row("CondCspacingCB", false, 64, 84, 81, 21);
        row("LineLengthEd", false, 36, 18, 41, 21);
        row("CalcBtn", false, 16, 28, 57, 25);
        row("Label8", false, 88, 24, -1, -1);
        row("Label9", false, 88, 48, -1, -1);
        // RhiLbl and RloLbl share one place, as do XhiLbl and XloLbl. All four are hidden at the
        // start, but a hidden widget still has a position to check.
        row("RhiLbl", false, 148, 24, -1, -1);
        row("RloLbl", false, 148, 24, -1, -1);
        row("ResLbl", false, 160, 24, -1, -1);
        row("XhiLbl", false, 148, 48, -1, -1);
        row("XloLbl", false, 148, 48, -1, -1);
        row("ReactLbl", false, 160, 48, -1, -1);
        row("CopperLbl", false, 16, 18, -1, -1);
        row("AlumLbl", false, 16, 50, -1, -1);
        row("CondCuCB", false, 96, 14, 89, 21);
        row("CondAlCB", false, 96, 46, 89, 21);
    }

    void placedAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(bool, onWindow);
        QFETCH(QRect, design);
        QWidget *control = Named(name);
        QVERIFY(control);
        // Positions on the window count from the top left of the client area
        // below the menu bar, where the speed bar starts.
        const QPoint at = onWindow ? control->mapTo(w->Form().centralWidget(), QPoint(0, 0)) : control->pos();
        QCOMPARE(at, QPoint(Scaled(design.x()), Scaled(design.y())));
        // A width of -1 leaves the size unchecked, because a label's size follows its text and
        // font. The position is compared for these rows too.
        if (design.width() >= 0)
            QCOMPARE(control->size(), QSize(Scaled(design.width()), Scaled(design.height())));
    }

    void statusLineAlongTheBottom()
    {
        TVantrelMainForm &form = w->Form();
        QCOMPARE(form.StatusLine->height(), Scaled(23));
        QCOMPARE(form.StatusLine->width(), form.width());
        // QRect::bottom() is the last row inside the rectangle, hence the 1: a central widget at y
        // 20 with height 410 has its bottom at 429, and the status line starts at 430.
        QCOMPARE(form.StatusLine->y(), form.centralWidget()->geometry().bottom() + 1);
        // 410 is the speed bar's 33 plus the 377 of the page below it, the page size that the
        // resizing test checks.
        QCOMPARE(form.StatusLine->y() - form.centralWidget()->y(), Scaled(410));
        QVERIFY(form.StatusLine->isSizeGripEnabled());
        QCOMPARE(form.StatusLine->SimpleText(), QString());
    }

    // Each caption ends before the control beside it, in whatever font the
    // window found; group captions fit their frames.
    void captionsAreNotClipped_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("neighbour");
        const auto row = [](const char *label, const char *neighbour) {
            QTest::newRow(label) << QString::fromUtf8(label) << QString::fromUtf8(neighbour);
        };
        row("Label4", "CurrPriEd");
        row("Label5", "VoltPriEd");
        row("Label6", "VoltSecEd");
        row("Label1", "CondAspacingCB");
        row("CondBlabl", "CondBspacingCB");
        row("CondClabl", "CondCspacingCB");
        row("Label8", "RhiLbl");
        row("Label9", "XhiLbl");
        row("CopperLbl", "CondCuCB");
        row("AlumLbl", "CondAlCB");
    }

    void captionsAreNotClipped()
    {
        QFETCH(QString, label);
        QFETCH(QString, neighbour);
        // The cast gives null both for a missing widget and for one that is not a label, so one
        // check covers both.
        auto *caption = qobject_cast<QLabel *>(Named(label));
        QVERIFY(caption);
        // The end of the text is worked out from the font, not from the label's width, which may
        // be larger or smaller than its text. The two x values can be compared only when both
        // controls have the same parent, which a new row must respect.
        const int textRight = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
        QVERIFY2(textRight <= Named(neighbour)->x(),
                 qPrintable(QStringLiteral("text ends at %1, %2 starts at %3")
                                .arg(textRight)
                                .arg(neighbour)
                                .arg(Named(neighbour)->x())));
    }

    void groupCaptionsAndButtonsFit()
    {
        for (auto *group : w->Form().findChildren<FramedGroup *>()) {
            // The 8 is added in plain pixels and does not grow with the form's scale, unlike the
            // title's width, which follows the font.
            const int captionEnd = 8 + group->fontMetrics().horizontalAdvance(group->title());
            QVERIFY2(captionEnd <= group->width(), qPrintable(group->objectName()));
            // Only direct children are taken, so each button is measured as part of the group that
            // holds it. A group without radio buttons passes this loop untouched.
            for (auto *button : group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
        const QPushButton *calc = w->Form().CalcBtn;
        QVERIFY(calc->fontMetrics().horizontalAdvance(calc->text()) + 6 <= calc->width());
    }

    void diagnosticLineFitsTheStatusLine()
    {
        const QLabel *line = w->Form().StatusLine->findChild<QLabel *>();
        QVERIFY(line);
        // The sample text is only measured and never shown, so the status line stays empty. If the
        // program's line gets a new field or more digits, this sample has to grow with it.
        const QString longest =
            QStringLiteral("r = 0.085 ohms/mi; x = 0.567 ohms/mi; k = 17.30; d (cond. spacing) = 60");
        QVERIFY(line->fontMetrics().horizontalAdvance(longest) + line->indent() <= line->width());
    }

    // Nothing may be clicked or typed before these checks: the focus and the empty results hold
    // only for an untouched window.
    void startingState()
    {
        TVantrelMainForm &form = w->Form();
        QCOMPARE(form.windowTitle(), QStringLiteral("Vantrel"));
        QCOMPARE(form.CurrPriEd->text(), QStringLiteral("200"));
        QCOMPARE(form.VoltPriEd->text(), QStringLiteral("7200"));
        QCOMPARE(form.VoltSecEd->text(), QStringLiteral("120"));
        QCOMPARE(form.LineLengthEd->text(), w->Dec(QStringLiteral("0.100")));
        // All three lists have the same eight entries and start on the first, although only the A
        // to B list can be used at first.
        for (ComboBox *spacing : {form.CondAspacingCB, form.CondBspacingCB, form.CondCspacingCB}) {
            QCOMPARE(spacing->ItemIndex(), 0);
            QCOMPARE(spacing->Text(), QStringLiteral("18"));
            QCOMPARE(spacing->count(), 8);
        }
        QVERIFY(form.CondAspacingCB->isEnabled() && form.Label1->isEnabled());
        // These follow from the first choice in the arrangement and conductor type groups: one
        // spacing is enough, and copper is chosen, so the aluminum list is greyed although it
        // already has a selected size.
        for (QWidget *greyed :
             std::initializer_list<QWidget *>{form.CondBspacingCB, form.CondCspacingCB, form.CondBlabl,
                                              form.CondClabl, form.AlumLbl, form.CondAlCB})
            QVERIFY2(!greyed->isEnabled(), qPrintable(greyed->objectName()));
        QVERIFY(form.CondCuCB->isEnabled() && form.CopperLbl->isEnabled());
        QCOMPARE(form.CondCuCB->Text(), QStringLiteral("1000 MCM"));
        QCOMPARE(form.CondCuCB->count(), 17);
        // Index 16 is the last of the 17 entries. The blank at its end belongs to the expected
        // text, and trimming it on either side alone would fail the test.
        QCOMPARE(form.CondCuCB->itemText(16), QStringLiteral("8 AWG "));
        QCOMPARE(form.CondAlCB->Text(), QStringLiteral("1272.0 MCM"));
        QCOMPARE(form.CondAlCB->count(), 15);
        for (RadioGroup *group : {form.SysConnRG, form.CondArrangRG, form.LineFreqRG, form.CondTypeRG})
            QCOMPARE(group->ItemIndex(), 0);
        QCOMPARE(form.SysConnRG->Button(3)->text(), QStringLiteral("Delta Lead"));
        QCOMPARE(form.CondArrangRG->Button(1)->text(), QStringLiteral("Symmetrical Triangular"));
        QCOMPARE(form.CondTypeRG->Button(1)->text(), QStringLiteral("Aluminum - Steel Reinforced"));
        // An empty result is a single blank, not an empty string. The Enter key test relies on the
        // same blank to show that nothing was calculated.
        QCOMPARE(form.ResLbl->text(), QStringLiteral(" "));
        QCOMPARE(form.ReactLbl->text(), QStringLiteral(" "));
        // isVisible() is also false for a child of a hidden window. Since init has made sure the
        // form is shown, a false here speaks for the mark itself.
        for (QLabel *mark : {form.RhiLbl, form.RloLbl, form.XhiLbl, form.XloLbl}) QVERIFY(!mark->isVisible());
        for (QLabel *bold : {form.RhiLbl, form.RloLbl, form.XhiLbl, form.XloLbl, form.ResLbl, form.ReactLbl})
            QVERIFY(bold->font().bold());
        QVERIFY(!form.Label8->font().bold());
        QCOMPARE(form.StatusLine->SimpleText(), QString());
        QVERIFY(!ShowDetail);
        // The first control in the tab order has the focus without any click.
        QCOMPARE(w->FocusName(), QStringLiteral("SysConnRG[0]"));
        QVERIFY(!form.CalcBtn->isDefault() && !form.CalcBtn->autoDefault());
        QCOMPARE(form.RegRatingGB->title(), QStringLiteral(" Voltage Regulator Ratings "));
    }

    void menusShowOnlyWhatIsInUse()
    {
        TVantrelMainForm &form = w->Form();
        QStringList titles;
        for (QAction *heading : form.MainMenu->actions()) titles << heading->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
        auto *file = form.MainMenu->actions().at(0)->menu();
        auto *help = form.MainMenu->actions().at(1)->menu();
        // The comparison takes in order and number as well as wording, so an extra visible item or
        // separator fails it.
        QCOMPARE(VisibleItems(file), QStringList{QStringLiteral("E&xit")});
        QCOMPARE(VisibleItems(help), (QStringList{QStringLiteral("&Contents"), QStringLiteral("&About...")}));
        // The hidden items exist, greyed, with their captions.
        QCOMPARE(file->actions().size(), 9);
        QCOMPARE(help->actions().size(), 5);
        QCOMPARE(form.FileSaveAsItem->text(), QStringLiteral("Save &As..."));
        QCOMPARE(form.FilePrintSetupItem->text(), QStringLiteral("P&rint Setup..."));
        QCOMPARE(form.HelpSearchItem->text(), QStringLiteral("&Search for Help On..."));
        for (QAction *hidden :
             {form.FileNewItem, form.FileOpenItem, form.FileSaveItem, form.FileSaveAsItem, form.FilePrintItem,
              form.FilePrintSetupItem, form.HelpSearchItem, form.HelpHowToUseItem})
            QVERIFY(!hidden->isEnabled());
        // Goes through both menus whole, hidden entries included, so a shortcut given to any item
        // fails with that item's caption.
        for (QAction *item : file->actions() + help->actions())
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
    }

    void speedBarShowsOnlyExit()
    {
        TVantrelMainForm &form = w->Form();
        QVERIFY(form.SpeedButton5->isVisible());
        for (SpeedButton *hidden :
             {form.SpeedButton1, form.SpeedButton2, form.SpeedButton3, form.SpeedButton4})
            QVERIFY(!hidden->isVisible());
        // Without a focus policy the button is no stop for Tab, which is why SpeedButton5 is
        // missing from the expected tab orders.
        QCOMPARE(form.SpeedButton5->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form.SpeedButton5->toolTip(), QStringLiteral("Exit"));
        QCOMPARE(form.SpeedButton5->statusTip(), QString());
        QVERIFY(!form.SpeedButton5->autoRaise());
        // Both halves of the picture, the background see-through.
        const QImage normal = form.SpeedButton5->icon().pixmap(20, 20, QIcon::Normal).toImage();
        const QImage greyed = form.SpeedButton5->icon().pixmap(20, 20, QIcon::Disabled).toImage();
        // Checked before the pixel is read, because the size decides which coordinates exist. Row
        // 19 is the last of 20, so (0, 19) is the bottom left corner.
        QCOMPARE(normal.size(), QSize(20, 20));
        QCOMPARE(qAlpha(normal.pixel(0, 19)), 0);
        QVERIFY(normal != greyed);
        QCOMPARE(form.SpeedBar->frameShadow(), QFrame::Raised);
    }

    void typingASixthCharacterIntoTheLineLengthIsRefused()
    {
        // The text goes in key by key, so the edit can refuse a single character: of the six in
        // "12.345" the last is dropped and "12.34" stays. Dec is applied to both texts, so the
        // test also holds where the separator is a comma.
        w->TypeInto(w->Form().LineLengthEd, w->Dec(QStringLiteral("12.345")));
        QCOMPARE(w->Form().LineLengthEd->text(), w->Dec(QStringLiteral("12.34")));
    }

    void enterDoesNotCalculateAndEscapeDoesNotClose()
    {
        w->Click(w->Form().CurrPriEd);
        // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
        // separately, so each is sent.
        QTest::keyClick(w->Form().CurrPriEd, Qt::Key_Return);
        QTest::keyClick(w->Form().CurrPriEd, Qt::Key_Enter);
        QTest::keyClick(w->Form().CurrPriEd, Qt::Key_Escape);
        // Lets queued events run first, so that a close or a calculation set off by the keys would
        // show in the checks below.
        w->Settle();
        QCOMPARE(w->Form().ResLbl->text(), QStringLiteral(" "));
        QVERIFY(w->Form().isVisible());
    }

    // Screen readers and automation find each input by the words that name
    // it on screen.
    void inputsCarryTheirOnScreenNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("accessibleName");
        const auto row = [](const char *control, const char *name) {
            QTest::newRow(control) << QString::fromUtf8(control) << QString::fromUtf8(name);
        };
        row("CurrPriEd", "Current Transformer Primary");
        row("VoltPriEd", "Voltage - Primary (V)");
        row("VoltSecEd", "Voltage - Secondary (V)");
        row("LineLengthEd", "Line Length (miles)");
        row("CondAspacingCB", "A to B");
        row("CondBspacingCB", "B to C");
        row("CondCspacingCB", "A to C");
        row("CondCuCB", "Copper");
        row("CondAlCB", "Aluminum");
        row("SysConnRG", "System Connection");
        row("CondArrangRG", "Conductor Arrangement");
        row("LineFreqRG", "Frequency");
        row("CondTypeRG", "Conductor Type");
        row("CalcBtn", "Calculate");
        row("SpeedButton5", "Exit");
    }

    void inputsCarryTheirOnScreenNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, accessibleName);
        QWidget *input = Named(control);
        // An explicit accessible name is optional here, but one that is set must be the expected
        // one. Where it is empty, the comparison is of two empty strings, and the check through
        // the accessibility interface decides.
        QCOMPARE(input->accessibleName(), input->accessibleName().isEmpty() ? QString() : accessibleName);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(input);
        QVERIFY(reader);
        if (qobject_cast<QComboBox *>(input)) {
            // On Linux Qt reads a combo box's value as its name and gives its
            // label through the "labelled by" relation.
            QCOMPARE(input->accessibleName(), accessibleName);
            QStringList labels;
            // Each relation pairs another element with the kind of relation. The names of the
            // labelling elements are gathered, and one match among them is enough.
            for (const auto &relation : reader->relations(QAccessible::Label))
                labels << relation.first->text(QAccessible::Name);
            QVERIFY2(labels.contains(accessibleName), qPrintable(labels.join(QStringLiteral(", "))));
        } else {
            QCOMPARE(reader->text(QAccessible::Name), accessibleName);
        }
    }

    void labelsAreReadAsTheyShow()
    {
        TVantrelMainForm &form = w->Form();
        // The result label starts as a blank, so it gets a real text first. This also shows that
        // the name read out follows a caption changed at run time.
        form.ResLbl->SetCaption(QStringLiteral("12"));
        for (QLabel *label : {static_cast<QLabel *>(form.ResLbl), static_cast<QLabel *>(form.Label4)}) {
            // An explicit name would take the place of the label's text for a screen reader and
            // would stay the same when the caption changes.
            QVERIFY(label->accessibleName().isEmpty());
            QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), label->text());
        }
        QVERIFY(form.StatusLine->accessibleName().isEmpty());
    }

    void tabVisitsTheControlsInOrder_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<int>("conductorType");
        QTest::addColumn<QStringList>("order");
        // The stops shared by all rows. The number in brackets is the button Tab lands on, which
        // is the checked one of its group, so it changes with the choices made in a row.
        const QStringList head = {QStringLiteral("SysConnRG[0]"),  QStringLiteral("CurrPriEd"),
                                  QStringLiteral("VoltPriEd"),     QStringLiteral("VoltSecEd"),
                                  QStringLiteral("LineFreqRG[0]"), QStringLiteral("LineLengthEd"),
                                  QStringLiteral("CalcBtn")};
        QTest::newRow("B and C greyed, copper")
            << 0 << 0
            << head + QStringList{QStringLiteral("CondArrangRG[0]"), QStringLiteral("CondAspacingCB"),
                                  QStringLiteral("CondTypeRG[0]"), QStringLiteral("CondCuCB")};
        // Arrangement 3 enables all three spacing lists, which makes 13 stops; the other two rows
        // have 11, because greyed controls are skipped.
        QTest::newRow("other arrangement, aluminum")
            << 3 << 1
            << head + QStringList{QStringLiteral("CondArrangRG[3]"), QStringLiteral("CondAspacingCB"),
                                  QStringLiteral("CondBspacingCB"),  QStringLiteral("CondCspacingCB"),
                                  QStringLiteral("CondTypeRG[1]"),   QStringLiteral("CondAlCB")};
        QTest::newRow("flat spacing")
            << 2 << 0
            << head + QStringList{QStringLiteral("CondArrangRG[2]"), QStringLiteral("CondAspacingCB"),
                                  QStringLiteral("CondTypeRG[0]"), QStringLiteral("CondCuCB")};
    }

    void tabVisitsTheControlsInOrder()
    {
        QFETCH(int, arrangement);
        QFETCH(int, conductorType);
        QFETCH(QStringList, order);
        TVantrelMainForm &form = w->Form();
        // Choice 0 is already set in a new window, so it needs no click.
        if (arrangement != 0)
            w->ChooseRadio(form.CondArrangRG, arrangement);
        if (conductorType != 0)
            w->ChooseRadio(form.CondTypeRG, conductorType);
        // The choices above moved the focus, so this click returns it to the first stop, where
        // both lists start.
        w->Click(form.SysConnRG->Button(0));

        QStringList forward{w->FocusName()};
        // One Tab per stop, with the starting name noted beforehand, gives one name more than
        // there are stops: 11 stops give 12 names, and the last must be the first again. This
        // proves that the order wraps round with no extra stop.
        for (int i = 0; i < order.size(); ++i) {
            w->Tab();
            forward << w->FocusName();
        }
        QCOMPARE(forward, order + QStringList{order.first()});

        // Needs no new click, since the forward round has just ended on the first stop.
        QStringList backward{w->FocusName()};
        for (int i = 0; i < order.size(); ++i) {
            w->BackTab();
            backward << w->FocusName();
        }
        QStringList reversed{order.first()};
        // Stops A, B, C are expected backward as A, C, B, A. The index takes the signed type of
        // size(), so it can fall below zero and end the loop.
        for (auto i = order.size() - 1; i >= 0; --i) reversed << order[i];
        QCOMPARE(backward, reversed);
    }

    void shrinkingScrollsAndEnlargingStretchesOnlyTheBars()
    {
        TVantrelMainForm &form = w->Form();
        auto *scroller = form.findChild<QScrollArea *>();
        QVERIFY(scroller);
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        const QRect groupAtStart = form.CalcGB->geometry();

        // Plain pixels, not design units: smaller than the page in both directions, so both scroll
        // bars are needed.
        form.resize(300, 250);
        w->Settle();
        // Scroll bars appear only once the layout has caught up with the new size, so this check
        // is retried; the other bar can then be checked directly.
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());

        form.resize(700, 650);
        w->Settle();
        // The bars take the whole new width and keep their heights. The width is retried for the
        // same reason as the scroll bar above.
        QTRY_COMPARE(form.SpeedBar->width(), 700);
        QCOMPARE(form.StatusLine->width(), 700);
        QCOMPARE(form.StatusLine->height(), Scaled(23));
        QCOMPARE(form.SpeedBar->height(), Scaled(33));
        // This geometry counts from the page that holds the group, so it would not notice the page
        // itself moving or growing. The two checks after it pin the page to its design size and to
        // the top left corner, which rules out stretching, centring and a leftover scroll offset.
        QCOMPARE(form.CalcGB->geometry(), groupAtStart);
        QCOMPARE(form.CalcGB->parentWidget()->size(), QSize(Scaled(421), Scaled(377)));
        QCOMPARE(form.CalcGB->parentWidget()->pos(), QPoint(0, 0));
    }
};

// Supplies main() with a QApplication and runs the test slots in the order they are declared. The
// .moc include after it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
