// Odd input that the storm of user actions found mishandled, driven as the
// user did it.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "window_driver.h"

using namespace vantrel;

namespace {

const QString Emoji = QStringLiteral("\U0001F600");  // two UTF-16 units

// Types each character as one key, as an input method delivers it: a
// character beyond the Basic Multilingual Plane comes as one key event.
void TypeCharacters(QWidget *into, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

}  // namespace

class OddInputWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver> w;

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
    }

    void cleanup()
    {
        VERIFY_DRIVER_ENDED_CLEANLY(*w);
        w.reset();
    }

    // The line length holds at most 5 characters; a character that does not
    // fit whole is refused whole, never cut in two.
    void lineLengthHoldsWholeCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("emoji typed into the last place")
            << QStringLiteral("29.0") + Emoji << QString() << QStringLiteral("29.0");
        QTest::newRow("emoji typed where it fits")
            << QStringLiteral("123") + Emoji << QString() << QStringLiteral("123") + Emoji;
        QTest::newRow("two emoji") << Emoji + Emoji << QString() << Emoji + Emoji;
        QTest::newRow("emoji pasted into the last place")
            << QStringLiteral("1234") << Emoji + QStringLiteral("5") << QStringLiteral("1234");
    }

    void lineLengthHoldsWholeCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QLineEdit *edit = w->Form().LineLengthEd;
        w->Click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        TypeCharacters(edit, typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit->text(), shown);
    }

    // What the user sees in the field is what the error message quotes.
    void errorQuotesTheLineLengthAsShown()
    {
        QLineEdit *edit = w->Form().LineLengthEd;
        w->Click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        TypeCharacters(edit, QStringLiteral("abcd") + Emoji);
        w->Tab();
        QCOMPARE(w->Boxes().TakeTexts(),
                 QStringList{QStringLiteral("Vantrel: 'abcd' is not a valid floating point value.")});
        QCOMPARE(edit->text(), QStringLiteral("abcd"));
    }
};

QTEST_MAIN(OddInputWindowTest)
#include "odd_input_window_test.moc"
