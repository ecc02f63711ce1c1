// The conductor arrangement and the conductor type as the user works them:
// radio buttons, the A-to-B list, typing under "Other", the size lists.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/radio_group.h"
#include "window_driver.h"

using namespace vantrel;

namespace {

// What the spacing group shows: B's text, C's text, and whether B, C and
// their labels can be used.
enum class Use { Disabled, Enabled, Mixed };

// The defaulted comparison covers both texts and the usability, so one QCOMPARE checks all three.
struct SpacingView {
    QString b;
    QString c;
    Use use;
    bool operator==(const SpacingView &other) const = default;
};

// QCOMPARE finds this overload through the namespace of SpacingView and prints its result on a
// mismatch. The returned array is allocated on the heap and released by the test library.
char *toString(const SpacingView &view)
{
    const char *use = view.use == Use::Enabled ? "enabled" : view.use == Use::Disabled ? "disabled" : "mixed";
    return QTest::toString(QStringLiteral("B '%1', C '%2', %3").arg(view.b, view.c, QString::fromUtf8(use)));
}

constexpr Use Off = Use::Disabled;
constexpr Use On = Use::Enabled;

}  // namespace

// Lets SpacingView be a column of test data; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SpacingView)

class ArrangementWindowTest : public QObject {
    Q_OBJECT

private:
    // Created anew for each test and each data row, so no choice carries over from one to the
    // next.
    std::unique_ptr<WindowDriver> w;

    SpacingView Shown()
    {
        TVantrelMainForm &form = w->Form();
        // Counts the usable ones among the two boxes and two labels: 4 is enabled, 0 is disabled
        // and 1 to 3 is mixed. No test expects the mixed state, so a label out of step with its
        // box fails the comparison.
        int enabled = 0;
        for (QWidget *part : std::initializer_list<QWidget *>{form.CondBspacingCB, form.CondCspacingCB,
                                                              form.CondBlabl, form.CondClabl})
            enabled += part->isEnabled() ? 1 : 0;
        return {form.CondBspacingCB->Text(), form.CondCspacingCB->Text(),
                enabled == 4   ? Use::Enabled
                : enabled == 0 ? Use::Disabled
                               : Use::Mixed};
    }
    void Arrange(int arrangement) { w->ChooseRadio(w->Form().CondArrangRG, arrangement); }
    // Takes the item's index, not its value. Where the tests state A's text, item n reads 18 + 6n:
    // item 2 is 30 and item 7 is 60.
    void ChooseA(int item) { w->ChooseItem(w->Form().CondAspacingCB, item); }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
    }

    void cleanup()
    {
        // Has to come before the reset, as it still needs the driver.
        VERIFY_DRIVER_ENDED_CLEANLY(*w);
        w.reset();
    }

    void arrangementSetsBAndC_data()
    {
        QTest::addColumn<int>("aItem");
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<SpacingView>("shown");
        QTest::newRow("single phase, A 60")
            << 7 << 0 << SpacingView{QStringLiteral("60"), QStringLiteral("60"), Off};
        QTest::newRow("symmetrical triangular, A 24")
            << 1 << 1 << SpacingView{QStringLiteral("24"), QStringLiteral("24"), Off};
        QTest::newRow("flat, A 18") << 0 << 2 << SpacingView{QStringLiteral("18"), QStringLiteral("36"), Off};
        // The doubled value 120 is expected as text even though C has no such item.
        QTest::newRow("flat, A 60 beyond C's list")
            << 7 << 2 << SpacingView{QStringLiteral("60"), QStringLiteral("120"), Off};
        // B and C already follow A to 42 before "Other" is chosen; the switch only enables them
        // and keeps their values.
        QTest::newRow("other, A 42") << 4 << 3 << SpacingView{QStringLiteral("42"), QStringLiteral("42"), On};
    }

    void arrangementSetsBAndC()
    {
        QFETCH(int, aItem);
        QFETCH(int, arrangement);
        QFETCH(SpacingView, shown);
        // A is set first, so the switch of arrangement is what has to apply the rule.
        // changingAAppliesTheRuleAtOnce covers the opposite order.
        ChooseA(aItem);
        Arrange(arrangement);
        QCOMPARE(Shown(), shown);
    }

    void changingAAppliesTheRuleAtOnce_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<SpacingView>("shown");
        QTest::newRow("symmetrical triangular")
            << 1 << SpacingView{QStringLiteral("30"), QStringLiteral("30"), Off};
        QTest::newRow("flat") << 2 << SpacingView{QStringLiteral("30"), QStringLiteral("60"), Off};
        // A goes from 18 to 30, while B and C stay at the 18 they had when "Other" was chosen.
        QTest::newRow("other leaves B and C")
            << 3 << SpacingView{QStringLiteral("18"), QStringLiteral("18"), On};
    }

    void changingAAppliesTheRuleAtOnce()
    {
        QFETCH(int, arrangement);
        QFETCH(SpacingView, shown);
        Arrange(arrangement);
        ChooseA(2);  // the focus stays in A
        // Proves that the rule took effect on the choice itself and did not wait for the focus to
        // leave A.
        QCOMPARE(w->FocusName(), QStringLiteral("CondAspacingCB"));
        QCOMPARE(Shown(), shown);
    }

    void keyboardChoicesApplyTheRuleToo()
    {
        TVantrelMainForm &form = w->Form();
        // The click puts the focus into the group. Each Down then goes to the button reached so
        // far, so the selection moves from 0 to 1 to 2.
        w->Click(form.CondArrangRG->Button(0));
        QTest::keyClick(form.CondArrangRG->Button(0), Qt::Key_Down);
        QTest::keyClick(form.CondArrangRG->Button(1), Qt::Key_Down);
        QCOMPARE(form.CondArrangRG->ItemIndex(), 2);
        w->Tab();
        QCOMPARE(w->FocusName(), QStringLiteral("CondAspacingCB"));
        // Down on the closed list moves A from 18 to 24, so flat spacing must give 24 and 48.
        QTest::keyClick(form.CondAspacingCB, Qt::Key_Down);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("24"), QStringLiteral("48"), Off}));
    }

    void otherFreesWhatFlatSpacingLeft()
    {
        TVantrelMainForm &form = w->Form();
        // A at 36 under flat spacing makes C 72, and "Other" must keep that doubled value while
        // making it editable.
        ChooseA(3);
        Arrange(2);
        Arrange(3);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("36"), QStringLiteral("72"), On}));
        w->TypeInto(form.CondBspacingCB, QStringLiteral("40"));
        w->TypeInto(form.CondCspacingCB, QStringLiteral("abc"));
        // A new choice in A must not touch what was typed, not even a text that is no number.
        ChooseA(6);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("40"), QStringLiteral("abc"), On}));
        QCOMPARE(w->Boxes().TakeTexts(), QStringList());  // nothing checks B and C
    }

    void leavingOtherReplacesTypedSpacings()
    {
        TVantrelMainForm &form = w->Form();
        Arrange(3);
        w->TypeInto(form.CondBspacingCB, QStringLiteral("40"));
        w->TypeInto(form.CondCspacingCB, QStringLiteral("99999"));
        // Leaving "Other" overwrites both typed texts with A's 18.
        Arrange(0);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("18"), QStringLiteral("18"), Off}));
        // Coming back to "Other" shows the values in force at that moment; the typed ones are not
        // restored.
        Arrange(3);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("18"), QStringLiteral("18"), On}));
    }

    // C keeps its item index under flat spacing while it shows the doubled
    // value; going back to "all equal" must still bring it to A's value.
    void flatBackToEqualSpacings()
    {
        // A and C both stand at item 0 here although C shows 36, so comparing indexes alone would
        // wrongly take C as up to date.
        Arrange(2);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("18"), QStringLiteral("36"), Off}));
        Arrange(1);
        QCOMPARE(Shown(), (SpacingView{QStringLiteral("18"), QStringLiteral("18"), Off}));
    }

    void passingThroughTheGroupChangesNothing_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::newRow("single phase") << 0;
        QTest::newRow("flat") << 2;
        QTest::newRow("other") << 3;
    }

    void passingThroughTheGroupChangesNothing()
    {
        QFETCH(int, arrangement);
        TVantrelMainForm &form = w->Form();
        // With A at 60, flat spacing shows 120 in C. Having no item behind it, that text is the
        // easiest to lose when the focus passes through.
        ChooseA(7);
        Arrange(arrangement);
        const SpacingView before = Shown();
        w->Calculate();  // changes no spacing
        w->Tab();        // into the arrangement group
        w->Tab();        // into A
        w->Tab();        // out of A
        w->BackTab();
        w->BackTab();
        // Takes the focus out of the spacing and arrangement controls, so that anything done on
        // leaving them has happened before the comparison.
        w->Click(form.CurrPriEd);
        QCOMPARE(Shown(), before);
    }

    void lettersInBAreReportedOnlyByTheCalculation()
    {
        TVantrelMainForm &form = w->Form();
        Arrange(3);
        w->TypeInto(form.CondBspacingCB, QStringLiteral("4x"));
        w->Tab();
        // Leaving the field must raise no box; the text is first judged when Calculate converts
        // it.
        QCOMPARE(w->Boxes().TakeTexts(), QStringList());
        w->Calculate();
        QCOMPARE(w->Boxes().TakeTexts(),
                 QStringList{QStringLiteral("Vantrel: '4x' is not a valid integer value.")});
        // No calculation has succeeded in this window yet, so both labels must still hold their
        // starting single space.
        QCOMPARE(form.ResLbl->text(), QStringLiteral(" "));
        QCOMPARE(form.ReactLbl->text(), QStringLiteral(" "));
    }

    // The copper list drops down below its box, eight rows at a time.
    void sizeListShowsEightRowsAtATime()
    {
        TVantrelMainForm &form = w->Form();
        QTest::mouseClick(form.CondCuCB, Qt::LeftButton);
        QAbstractItemView *list = form.CondCuCB->view();
        // The popup may take a few event loop rounds to appear, so the check is repeated until it
        // does or the time runs out.
        QTRY_VERIFY(list->isVisible());
        const int rows = form.CondCuCB->count();
        int whole = 0;
        // A row counts only if its whole rectangle lies within the viewport; rows cut off at the
        // edge or scrolled out of view do not.
        for (int row = 0; row < rows; ++row)
            if (list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0))))
                ++whole;
        QCOMPARE(whole, 8);
        // Both positions are in screen coordinates. A list opened upwards would start above the
        // top edge of the box and fail.
        QVERIFY(list->window()->geometry().top() >= form.CondCuCB->mapToGlobal(QPoint(0, 0)).y());
        // The popup is closed and waited for, so that it is not still open when cleanup checks the
        // driver.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        w->Settle();
    }

    void conductorTypeSwitchesListsAndKeepsEachChoice()
    {
        TVantrelMainForm &form = w->Form();
        w->ChooseItem(form.CondCuCB, 5);
        QCOMPARE(form.CondCuCB->Text(), QStringLiteral("350 MCM"));

        w->ChooseRadio(form.CondTypeRG, 1);
        QVERIFY(!form.CondCuCB->isEnabled() && !form.CopperLbl->isEnabled());
        QVERIFY(form.CondAlCB->isEnabled() && form.AlumLbl->isEnabled());
        // This is the aluminium list's starting item, as nothing has been chosen in it yet.
        QCOMPARE(form.CondAlCB->Text(), QStringLiteral("1272.0 MCM"));
        w->ChooseItem(form.CondAlCB, 3);

        w->ChooseRadio(form.CondTypeRG, 0);
        QVERIFY(form.CondCuCB->isEnabled() && form.CopperLbl->isEnabled());
        QVERIFY(!form.CondAlCB->isEnabled() && !form.AlumLbl->isEnabled());
        QCOMPARE(form.CondCuCB->Text(), QStringLiteral("350 MCM"));
        // The disabled list must go on showing its own choice, untouched by the switch to copper.
        QCOMPARE(form.CondAlCB->Text(), QStringLiteral("556.5 MCM"));

        // A second switch to aluminium shows that the choice survives the full round trip as well.
        w->ChooseRadio(form.CondTypeRG, 1);
        QCOMPARE(form.CondAlCB->Text(), QStringLiteral("556.5 MCM"));
    }
};

QTEST_MAIN(ArrangementWindowTest)
#include "arrangement_window_test.moc"
