// What a screen reader reads of the feeder window: every label as it is
// shown, after a check, after each kind of fault and after a save.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <functional>

#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_window_driver.h"
#include "recommendation_dialog.h"
#include "results_panel.h"
#include "sections_panel.h"

using namespace vantrel;
using feeder::SectionColumn;
using feeder_window::FeederWindow;

namespace {

const QString Example = QStringLiteral(VANTREL_SOURCE_DIR "/docs/examples/two-section-wye.json");

// The name Qt's accessibility layer gives for a widget, which the tests compare with the text on
// screen. A widget without an interface yields "(nothing)", so the comparison fails with a
// readable value instead of a null pointer being followed.
QString ReadAs(QWidget *widget)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
    return read ? read->text(QAccessible::Name) : QStringLiteral("(nothing)");
}

// Every label shown in the window that a screen reader reads otherwise
// than it is shown, or that has an accessible name of its own: Qt announces
// a label's new text (NameChanged) only while its name is empty.
QStringList MisreadLabels(QWidget *window)
{
    QStringList misread;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // isVisibleTo() asks whether the label would show if the window did, so labels on a page
        // that is not chosen are left out whatever the state of the window itself.
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        const QString read = ReadAs(label);
        // A label that shows "Ready" and has the accessible name "Ready" reads right for now and
        // is listed all the same, because its next text would go unannounced.
        if (read != label->text() || !label->accessibleName().isEmpty())
            misread << QStringLiteral("shown '%1', read '%2'").arg(label->text(), read);
    }
    return misread;
}

// The labels a scenario must show, each by what it is.
using ShownLabels = std::function<QList<QLabel *>(FeederWindowDriver &driver)>;

// One row of the table: `act` brings a new window into a state, then `shown` picks the labels that
// must be visible in it. `shown` runs second, so it may look labels up by a text that `act`
// brought about.
struct Scenario {
    std::function<void(FeederWindowDriver &driver)> act;
    ShownLabels shown;
};

// The field is found by its accessible name, which also turns to its page. When there is none,
// Edit() gives null, TypeInto() notes that as trouble, and cleanup() fails the test.
void TypeField(FeederWindowDriver &driver, const QString &label, const QString &text)
{
    driver.TypeInto(driver.Edit(label), text);
}

// The label under the form's field that says `message`.
QLabel *LabelSaying(FeederWindowDriver &driver, const QString &message)
{
    // The whole text must match, not a part of it. Null means that no visible label says so, which
    // the test turns into a failure before it uses the pointer.
    for (QLabel *label : driver->Form()->findChildren<QLabel *>())
        if (label->text() == message && label->isVisibleTo(&driver.Window()))
            return label;
    return nullptr;
}

}  // namespace

// Qt Test stores and fetches a row's values by their meta-type, so addColumn() and QFETCH need
// this. It must stand outside the unnamed namespace that holds Scenario.
Q_DECLARE_METATYPE(Scenario)

class FeederScreenReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyLabelIsReadAsItIsShown_data();
    void everyLabelIsReadAsItIsShown();
    void aPassingMessageInTheStatusBarIsRead();
    void theRecommendationsStateIsRead();

private:
    std::unique_ptr<FeederWindowDriver> m_driver;
};

// Qt Test calls this before each data row as well as before each plain test, so a scenario never
// sees what another one typed.
void FeederScreenReaderTest::init()
{
    m_driver = std::make_unique<FeederWindowDriver>();
}

void FeederScreenReaderTest::cleanup()
{
    // Trouble the driver noted on the way becomes a failure here. The macro returns from cleanup()
    // when it fails, which skips the reset below; the old window then lives until init() puts the
    // next one in its place or the test object goes.
    if (m_driver)
        VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(*m_driver);
    m_driver.reset();
}

void FeederScreenReaderTest::everyLabelIsReadAsItIsShown_data()
{
    QTest::addColumn<Scenario>("scenario");
    // The labels expected whenever a check yields results. Rows that show more capture this lambda
    // by value, since a Scenario outlives this function, and append to the list it returns.
    const auto results = [](FeederWindowDriver &d) {
        feeder_window::ResultsPanel *r = d->Results();
        return QList<QLabel *>{r->Resistance(), r->Reactance(), r->Source(), r->Verdict(), d->CheckStatus()};
    };
    // Nothing is done here: the window must show results as soon as it opens.
    QTest::newRow("the feeder checks") << Scenario{[](FeederWindowDriver &) {}, results};
    QTest::newRow("settings on the control")
        << Scenario{[](FeederWindowDriver &d) {
                        TypeField(d, QStringLiteral("Compensator R (V)"), QStringLiteral("3"));
                        TypeField(d, QStringLiteral("Compensator X (V)"), QStringLiteral("6"));
                    },
                    [results](FeederWindowDriver &d) { return results(d) << d->Results()->LoadCentre(); }};
    QTest::newRow("the settings of the load centre") << Scenario{
        [](FeederWindowDriver &) {},
        [results](FeederWindowDriver &d) {
            return results(d) << d->Results()->ResistanceBefore() << d->Results()->ReactanceBefore();
        }};
    QTest::newRow("a field the engine refuses") << Scenario{
        [](FeederWindowDriver &d) { TypeField(d, QStringLiteral("CT primary (A)"), QStringLiteral("abc")); },
        [](FeederWindowDriver &d) {
            return QList<QLabel *>{d->Results()->State(), d->Results()->Verdict(), d->CheckStatus(),
                                   LabelSaying(d, QStringLiteral("CT primary: must be a number"))};
        }};
    QTest::newRow("a cell the engine refuses") << Scenario{
        [](FeederWindowDriver &d) { d.ChooseInCell(0, SectionColumn::Conductor, QStringLiteral("copper")); },
        [](FeederWindowDriver &d) {
            return QList<QLabel *>{d->Sections()->Fault(), d->Results()->State(), d->CheckStatus()};
        }};
    QTest::newRow("a fault of the feeder as a whole") << Scenario{
        [](FeederWindowDriver &d) {
            QFile original(Example);
            QVERIFY(original.open(QIODevice::ReadOnly));
            QByteArray json = original.readAll();
            // replace() changes nothing when the text is not found, so the spacing and the 0.625
            // must match the example file exactly. Whoever reformats the example must change this
            // line too.
            json.replace("\"step_percent\": 0.625", "\"step_percent\": 0.625, \"compensator\": {\"q\": 1}");
            const QString file = d.PathOf(QStringLiteral("odd-compensator.json"));
            QFile odd(file);
            QVERIFY(odd.open(QIODevice::WriteOnly));
            QVERIFY(odd.write(json) == json.size());
            // Closing writes out what QFile still buffers; the window opens the file by its path
            // and must find it whole.
            odd.close();
            QVERIFY(d->OpenFile(file));
            d->statusBar()->clearMessage();  // "Opened ...", drawn over the check's line
        },
        [](FeederWindowDriver &d) {
            return QList<QLabel *>{d->Form()->FeederFault(), d->Results()->State(), d->CheckStatus()};
        }};
    QTest::newRow("a warning over the verdict")
        << Scenario{[](FeederWindowDriver &d) {
                        // This value brings a warning and no refusal, so the results stay and
                        // Notes() is expected along with them.
                        TypeField(d, QStringLiteral("Primary voltage (V)"), QStringLiteral("12470"));
                    },
                    [results](FeederWindowDriver &d) { return results(d) << d->Results()->Notes(); }};
    QTest::newRow("a pasted cell marked") << Scenario{
        [](FeederWindowDriver &d) {
            // One row of ten cells parted by tabs: "1", "own", four empty ones, "0.3", "0.6",
            // "300" and "spred". The number of tabs decides which column a value lands in.
            QApplication::clipboard()->setText(QStringLiteral("1\town\t\t\t\t\t0.3\t0.6\t300\tspred\n"));
            d->Sections()->Table()->setFocus(Qt::TabFocusReason);
            d.Trigger(QStringLiteral("pasteRows"));
        },
        [](FeederWindowDriver &d) {
            return QList<QLabel *>{d->Sections()->PasteFaults(), d->Sections()->Fault(),
                                   d->Results()->State()};
        }};
    QTest::newRow("no results at all")
        << Scenario{[](FeederWindowDriver &d) {
                        // The document is reset directly and not through a driver action that
                        // settles by itself, so Settle() has to follow before the labels are read.
                        d->Document().Reset(feeder::FeederDraft(), QString());
                        d.Settle();
                    },
                    [](FeederWindowDriver &d) {
                        return QList<QLabel *>{d->Results()->State(), d->CheckStatus()};
                    }};
}

// The labels a row names are checked first, then the whole window is swept. The sweep alone would
// not do: it passes over hidden and empty labels, so a window that showed nothing would satisfy
// it.
void FeederScreenReaderTest::everyLabelIsReadAsItIsShown()
{
    QFETCH(Scenario, scenario);
    FeederWindowDriver &driver = *m_driver;
    scenario.act(driver);
    // A QVERIFY inside `act` returns from that lambda alone, so the failure has to be asked for
    // here to keep the checks below from running on a half-made state.
    if (QTest::currentTestFailed())
        return;
    for (QLabel *label : scenario.shown(driver)) {
        QVERIFY(label);
        QVERIFY2(label->isVisibleTo(&driver.Window()), qPrintable(label->accessibleDescription()));
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(ReadAs(label), label->text());
    }
    const QStringList misread = MisreadLabels(&driver.Window());
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QStringLiteral("\n"))));
}

// "Saved ..." is drawn by the status bar itself, over the check's line.
void FeederScreenReaderTest::aPassingMessageInTheStatusBarIsRead()
{
    FeederWindowDriver &driver = *m_driver;
    QVERIFY(driver->SaveTo(driver.PathOf(QStringLiteral("read.feeder.json"))));
    QStatusBar *bar = driver->statusBar();
    QCOMPARE(bar->currentMessage(), QStringLiteral("Saved read.feeder.json"));
    QCOMPARE(ReadAs(bar), bar->currentMessage());
    // Clearing the message stands in for its running out. The bar must then read as nothing, and
    // the check's own label, which the message covered, must be there again.
    bar->clearMessage();
    QVERIFY(ReadAs(bar).isEmpty());
    QVERIFY(driver->CheckStatus()->isVisibleTo(&driver.Window()));
    QCOMPARE(ReadAs(driver->CheckStatus()), QStringLiteral("The feeder checks."));
}

void FeederScreenReaderTest::theRecommendationsStateIsRead()
{
    FeederWindowDriver &driver = *m_driver;
    driver.Trigger(QStringLiteral("recommend"));
    feeder_window::RecommendationDialog *dialog = driver->Recommendation();
    QVERIFY(dialog->isVisible());
    // The dialog stays open while the form behind it is edited. The new bandwidth makes the
    // recommendation out of date, and it is this change of State() that must be read.
    TypeField(driver, QStringLiteral("Bandwidth (V)"), QStringLiteral("3"));
    QLabel *state = dialog->State();
    QVERIFY(state->isVisibleTo(dialog));
    QCOMPARE(state->text(),
             QStringLiteral("The feeder has changed since these settings were found: recommend again."));
    QCOMPARE(ReadAs(state), state->text());
    const QStringList misread = MisreadLabels(dialog);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QStringLiteral("\n"))));
    dialog->close();
}

// The tests show widgets, so they need the QApplication this macro makes. The .moc is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FeederScreenReaderTest)
#include "feeder_screen_reader_test.moc"
