// The range checks of the four typed fields, run as the user leaves (and,
// for the line length, enters) a field. Runs under a "." and a "," locale;
// texts with a "." are typed with the user's separator.

#include <QLineEdit>
#include <QTest>
#include <memory>

#include "window_driver.h"

using namespace vantrel;

// A text is typed into a field of the main form, the focus is moved on by Tab, Shift+Tab or a
// click, and the message boxes that came up are compared along with the text left in the field. A
// number out of range is replaced once its warning is closed, while a text that is no number is
// reported and stays as typed. TakeTexts hands over the boxes seen so far and forgets them, so a
// test takes them at the points where it wants to tell one step from the next. The driver made in
// init and dropped in cleanup holds the form, so no typed text passes from one test or data row to
// another.
class FieldChecksWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver> w;

    QLineEdit *Field(const QString &name) { return w->Form().findChild<QLineEdit *>(name); }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before every data row too, so a row starts from the form's starting
        // texts.
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
    }

    void cleanup()
    {
        // The check reads the driver, so it has to come before the reset.
        VERIFY_DRIVER_ENDED_CLEANLY(*w);
        w.reset();
    }

    void leavingAFieldChecksIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");     // "." stands for the user's separator
        QTest::addColumn<QString>("box");       // "" for none
        QTest::addColumn<QString>("leftText");  // "." stands for the user's separator
        // The values must follow the order of the columns above. They share one type, so Qt cannot
        // notice two that are swapped.
        const auto row = [](const char *name, const char *field, const char *typed, const char *box,
                            const char *left) {
            QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(typed)
                                << QString::fromUtf8(box) << QString::fromUtf8(left);
        };
        const char *ct = "CurrPriEd";
        const char *vp = "VoltPriEd";
        const char *vs = "VoltSecEd";
        const char *len = "LineLengthEd";
        row("current lowest", ct, "50", "", "50");
        row("current highest", ct, "1665", "", "1665");
        // The limits themselves pass, and a number outside them is replaced by the nearer one: 49
        // becomes 50 and 1666 becomes 1665.
        row("current below", ct, "49", "Warning: Minimum current rating is 50A.", "50");
        row("current above", ct, "1666", "Warning: Maximum current rating is 1665A.", "1665");
        row("current zero", ct, "0", "Warning: Minimum current rating is 50A.", "50");
        row("current negative", ct, "-5", "Warning: Minimum current rating is 50A.", "50");
        // A text that passes is not rewritten from its number: the blanks stay, and so does $C8,
        // which is hexadecimal for 200.
        row("current with leading blanks", ct, "  200", "", "  200");
        row("current in hexadecimal", ct, "$C8", "", "$C8");
        row("current with a trailing blank", ct, "200 ", "Vantrel: '%1' is not a valid integer value.",
            "200 ");
        row("current fractional", ct, "200.5", "Vantrel: '%1' is not a valid integer value.", "200.5");
        row("current empty", ct, "", "Vantrel: '%1' is not a valid integer value.", "");
        row("primary lowest", vp, "2500", "", "2500");
        row("primary highest", vp, "19900", "", "19900");
        row("primary below", vp, "2499", "Warning: Minimum primary voltage rating is 2500V.", "2500");
        row("primary above", vp, "19901", "Warning: Maximum primary voltage rating is 19900V.", "19900");
        row("primary letters", vp, "7k2", "Vantrel: '%1' is not a valid integer value.", "7k2");
        row("secondary lowest", vs, "106", "", "106");
        row("secondary highest", vs, "134", "", "134");
        row("secondary below", vs, "105", "Warning: Minimum secondary voltage rating is 106 V.", "106");
        row("secondary above", vs, "135", "Warning: Maximum secondary voltage rating is 134 V.", "134");
        // One more than the largest signed 32-bit integer, so it is reported as no integer rather
        // than as above 134.
        row("secondary beyond 32 bits", vs, "2147483648", "Vantrel: '%1' is not a valid integer value.",
            "2147483648");
        row("length highest", len, "100", "", "100");
        row("length tiny", len, "0.001", "", "0.001");
        row("length with blanks", len, " 2 ", "", " 2 ");
        // There is no smallest length to fall back to, as 0.001 passes, so zero and negative
        // lengths are replaced by 0.1.
        row("length zero", len, "0", "Warning: Line length must be greater than zero.", "0.1");
        row("length negative zero", len, "-0", "Warning: Line length must be greater than zero.", "0.1");
        row("length negative", len, "-1", "Warning: Line length must be greater than zero.", "0.1");
        // A separator without digits counts as zero, not as a text that is no number.
        row("length only the separator", len, ".", "Warning: Line length must be greater than zero.", "0.1");
        row("length above", len, "100.1", "Warning: Line length must be less than 100.", "100");
        // Read as 1000, hence the warning about the upper limit.
        row("length in exponent form", len, "1e3", "Warning: Line length must be less than 100.", "100");
    }

    void leavingAFieldChecksIt()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, leftText);
        QLineEdit *edit = Field(field);
        QVERIFY(edit);
        QString shownWhileUp;
        // Keeps the field's text as it is while a box is open. With no box it stays empty, so it
        // is compared just for rows that expect one.
        w->Boxes().WhileUp = [&] { shownWhileUp = edit->text(); };

        w->TypeInto(edit, w->Dec(typed));
        QCOMPARE(w->Boxes().TakeTexts(), QStringList());  // entering the field passed
        w->Tab();

        // An error quotes the field's whole text: "%1" in a row.
        const QString expectedBox = box.contains(QStringLiteral("%1")) ? box.arg(w->Dec(typed)) : box;
        // No box means an empty list. A list holding one empty string would not compare equal to
        // it.
        QCOMPARE(w->Boxes().TakeTexts(), expectedBox.isEmpty() ? QStringList() : QStringList{expectedBox});
        QCOMPARE(edit->text(), w->Dec(leftText));
        if (!box.isEmpty())
            QCOMPARE(shownWhileUp, w->Dec(typed));  // replaced only once the box is closed
        // Even a failed check lets the focus go on, so Tab must not end where it began.
        QVERIFY2(w->FocusName() != field, "the focus was sent back to the field");
    }

    // The line length is checked on the way in as well, so a text that is no
    // number is reported each time the focus passes through the field.
    void lineLengthIsCheckedOnEnterAndExit()
    {
        TVantrelMainForm &form = w->Form();
        // The field is entered with its valid starting text, so this step adds no message.
        w->TypeInto(form.LineLengthEd, QStringLiteral("abc"));
        w->Tab();
        w->BackTab();
        // The three messages come from Tab leaving the field, Shift+Tab entering it and this click
        // leaving it again.
        w->Click(form.CurrPriEd);
        const QString message = QStringLiteral("Vantrel: 'abc' is not a valid floating point value.");
        QCOMPARE(w->Boxes().TakeTexts(), (QStringList{message, message, message}));
        QCOMPARE(form.LineLengthEd->text(), QStringLiteral("abc"));
    }

    void startingTextsPassTheirChecks()
    {
        TVantrelMainForm &form = w->Form();
        // CurrPriEd stands at both ends of the list so that the last click makes the focus leave
        // LineLengthEd, which runs its exit check.
        for (QLineEdit *edit :
             {form.CurrPriEd, form.VoltPriEd, form.VoltSecEd, form.LineLengthEd, form.CurrPriEd})
            w->Click(edit);
        QCOMPARE(w->Boxes().TakeTexts(), QStringList());
        // The trailing zeros show that the text was left alone: a number written back could have
        // come out as 0.1.
        QCOMPARE(form.LineLengthEd->text(), w->Dec(QStringLiteral("0.100")));
    }

    void aPointIsNoSeparatorUnderACommaLocale()
    {
        if (w->Separator() != QStringLiteral(","))
            QSKIP("only where the decimal separator is a comma");
        // Typed without Dec, which would turn the point into the comma of this locale.
        w->TypeInto(w->Form().LineLengthEd, QStringLiteral("0.5"));
        w->Tab();
        QCOMPARE(w->Boxes().TakeTexts(),
                 QStringList{QStringLiteral("Vantrel: '0.5' is not a valid floating point value.")});
    }

    // Moving between windows is no move between fields.
    void aBoxOfAnotherFieldDoesNotCheckThisOne()
    {
        TVantrelMainForm &form = w->Form();
        w->TypeInto(form.CurrPriEd, QStringLiteral("1"));
        w->TypeInto(form.VoltPriEd, QStringLiteral("1"));  // the click leaves CurrPriEd: one warning
        QCOMPARE(w->Boxes().TakeTexts(),
                 QStringList{QStringLiteral("Warning: Minimum current rating is 50A.")});
        // VoltPriEd holds 1, below its minimum of 2500. A check started by the activation would
        // therefore show a warning and change the text, and the two comparisons below would catch
        // it.
        form.activateWindow();
        w->Settle();
        QCOMPARE(w->Boxes().TakeTexts(), QStringList());
        QCOMPARE(form.VoltPriEd->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(FieldChecksWindowTest)
#include "field_checks_window_test.moc"
