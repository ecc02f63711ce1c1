#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>

#include "draft_json.h"
#include "fault_message.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_reader.h"
#include "feeder_window_driver.h"
#include "recommendation.h"
#include "recommendation_dialog.h"
#include "results_panel.h"
#include "shown_results.h"
#include "vantrel_error.h"

using namespace vantrel;

namespace {

const QString SourceRoot = QStringLiteral(VANTREL_SOURCE_DIR);

QString ExamplePath(const QString &name)
{
    return SourceRoot + QStringLiteral("/docs/examples/") + name;
}

// What vantrel-feeder --recommend prints after the check's report: from
// "Recommended settings" to the end, without the last line's end.
QString CommandLineRecommendation(const QString &file, bool keepSetVoltage)
{
    QStringList arguments{QStringLiteral("--recommend"), file};
    if (keepSetVoltage)
        arguments.prepend(QStringLiteral("--keep-set-voltage"));
    QProcess process;
    process.start(QStringLiteral(VANTREL_FEEDER_PROGRAM), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("vantrel-feeder failed: ") + QString::fromUtf8(process.readAllStandardError());
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("\nRecommended settings\n"));
    if (at < 0)
        return QStringLiteral("no recommendation in: ") + out;
    out = out.mid(at + 1);
    while (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out;
}

feeder_window::RecommendationDialog &Dialog(FeederWindowDriver &driver)
{
    return *driver->Recommendation();
}

}  // namespace

class FeederRecommendationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theRecommendationIsWhatVantrelFeederPrints_data();
    void theRecommendationIsWhatVantrelFeederPrints();
    void usingTheSettingsIsOneStepToUndo();
    void aChangedFeederGreysTheRecommendationUntilItIsSearchedAgain();
    void aFeederTheSearchCannotWorkOnGetsTheEnginesMessage();
    void aFeederThatCannotBeCheckedCannotBeSearched();
    void aSettingOnTheControlAloneIsMarkedAtTheOther();

private:
    std::unique_ptr<FeederWindowDriver> m_driver;
};

void FeederRecommendationTest::init()
{
    m_driver = std::make_unique<FeederWindowDriver>();
}

void FeederRecommendationTest::cleanup()
{
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(*m_driver);
    m_driver.reset();
}

void FeederRecommendationTest::theRecommendationIsWhatVantrelFeederPrints_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("keepSetVoltage");
    for (const QString &name : QDir(SourceRoot + QStringLiteral("/docs/examples"))
                                   .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", set voltage kept"))) << name << true;
    }
}

// Through the button or the menu, the window shows the words vantrel-feeder
// --recommend prints for the same file.
void FeederRecommendationTest::theRecommendationIsWhatVantrelFeederPrints()
{
    FeederWindowDriver &driver = *m_driver;
    QFETCH(QString, file);
    QFETCH(bool, keepSetVoltage);
    QVERIFY(driver->OpenFile(ExamplePath(file)));
    driver.Settle();
    Dialog(driver).KeepSetVoltage()->setChecked(keepSetVoltage);
    if (keepSetVoltage)
        driver.Trigger(QStringLiteral("recommend"));
    else
        driver.Click(driver->Form()->RecommendButton());
    QVERIFY(Dialog(driver).isVisible());
    QCOMPARE(Dialog(driver).Report()->toPlainText(),
             CommandLineRecommendation(ExamplePath(file), keepSetVoltage));
    QVERIFY(!Dialog(driver).State()->isVisibleTo(&Dialog(driver)));
    QVERIFY(Dialog(driver).UseButton()->isEnabled());
    Dialog(driver).close();
}

// "Use these settings" puts the recommended R, X and set voltage on the
// feeder, which the window then checks; one Undo gives back the feeder
// and its results as they were, and Redo the settings again.
void FeederRecommendationTest::usingTheSettingsIsOneStepToUndo()
{
    FeederWindowDriver &driver = *m_driver;
    const QString path = ExamplePath(QStringLiteral("two-section-wye.json"));
    QVERIFY(driver->OpenFile(path));
    driver.Settle();
    const feeder::FeederDraft before = driver->Document().Draft();
    const ShownResults shownBefore = FromWindow(driver.Window());
    const feeder::Recommendation expected =
        feeder::RecommendSettings(feeder::ReadFeeder(FileBytes(path).toStdString()));

    driver.Trigger(QStringLiteral("recommend"));
    driver.Click(Dialog(driver).UseButton());
    QVERIFY(!Dialog(driver).isVisible());
    QVERIFY(driver->isWindowModified());
    QCOMPARE(driver->Document().UndoStack()->count(), 1);

    const std::string json = feeder::DraftJson(driver->Document().Draft());
    const feeder::FeederInput used = feeder::ReadFeeder(json);
    QVERIFY(used.regulator.compensator.has_value());
    QCOMPARE(used.regulator.compensator->resistance_V, expected.recommended.resistance_V);
    QCOMPARE(used.regulator.compensator->reactance_V, expected.recommended.reactance_V);
    QCOMPARE(used.regulator.setVoltage_V, expected.recommended.setVoltage_V);
    QCOMPARE(driver.Edit(QStringLiteral("Compensator R (V)"))->text(),
             QString::number(expected.recommended.resistance_V));
    QCOMPARE(driver.Edit(QStringLiteral("Compensator X (V)"))->text(),
             QString::number(expected.recommended.reactance_V));
    QCOMPARE(driver.Edit(QStringLiteral("Set voltage (V)"))->text(), QStringLiteral("120.5"));
    const EngineView engine = Engine(json, "two-section-wye.json");
    QVERIFY2(engine.message.empty(), engine.message.c_str());
    QCOMPARE(FromWindow(driver.Window()), FromReport(engine.report));
    // The headline is what the check uses, from the control, the load centre's beside it.
    const feeder_window::ResultsPanel &results = *driver->Results();
    QCOMPARE(results.Resistance()->text(), QStringLiteral("-3 V"));
    QCOMPARE(results.Reactance()->text(), QStringLiteral("6 V"));
    QCOMPARE(results.Source()->text(), QStringLiteral("on the control"));
    QVERIFY(results.LoadCentre()->isVisibleTo(&driver.Window()));
    QCOMPARE(results.LoadCentre()->text(),
             QStringLiteral(
                 "For the load centre: R 3 V (3.28 V before rounding), X 6 V (6.30 V before rounding)"));
    QVERIFY(!results.ResistanceBefore()->isVisibleTo(&driver.Window()));

    driver.Trigger(QStringLiteral("undo"));
    QVERIFY(driver->Document().Draft() == before);
    QCOMPARE(FromWindow(driver.Window()), shownBefore);
    QVERIFY(driver.Edit(QStringLiteral("Compensator R (V)"))->text().isEmpty());
    QCOMPARE(driver.Edit(QStringLiteral("Set voltage (V)"))->text(), QStringLiteral("122"));
    QVERIFY(!driver->isWindowModified());

    driver.Trigger(QStringLiteral("redo"));
    QCOMPARE(feeder::DraftJson(driver->Document().Draft()), json);
    QCOMPARE(FromWindow(driver.Window()), FromReport(engine.report));
}

void FeederRecommendationTest::aChangedFeederGreysTheRecommendationUntilItIsSearchedAgain()
{
    FeederWindowDriver &driver = *m_driver;
    driver.Trigger(QStringLiteral("recommend"));
    feeder_window::RecommendationDialog &dialog = Dialog(driver);
    QVERIFY(dialog.UseButton()->isEnabled());
    const QString found = dialog.Report()->toPlainText();

    driver.TypeInto(driver.Edit(QStringLiteral("Bandwidth (V)")), QStringLiteral("3"));
    QVERIFY(dialog.IsStale());
    QVERIFY(!dialog.UseButton()->isEnabled());
    QCOMPARE(dialog.State()->text(),
             QStringLiteral("The feeder has changed since these settings were found: recommend again."));
    QCOMPARE(dialog.Report()->toPlainText(), found);

    driver.Click(dialog.AgainButton());
    QVERIFY(!dialog.IsStale());
    QVERIFY(dialog.UseButton()->isEnabled());
    QVERIFY(dialog.Report()->toPlainText().contains(QStringLiteral("(bandwidth 3 V as given)")));
    dialog.close();
}

void FeederRecommendationTest::aFeederTheSearchCannotWorkOnGetsTheEnginesMessage()
{
    FeederWindowDriver &driver = *m_driver;
    driver.TypeInto(driver.Edit(QStringLiteral("Lower limit (V)")), driver.Dec(QStringLiteral("114.1")));
    driver.TypeInto(driver.Edit(QStringLiteral("Upper limit (V)")), driver.Dec(QStringLiteral("114.4")));
    QVERIFY(driver->Document().Check().current);
    std::string message;
    try {
        feeder::RecommendSettings(driver->Document().Check().good->input);
    } catch (const feeder::FeederError &error) {
        message = feeder::FaultMessage(error);
    }
    QCOMPARE(message, std::string("limits: no set voltage (a multiple of 0.5 V) lies between the limits"));

    driver.Trigger(QStringLiteral("recommend"));
    feeder_window::RecommendationDialog &dialog = Dialog(driver);
    QCOMPARE(
        dialog.State()->text(),
        QStringLiteral("No recommendation: Limits: no set voltage (a multiple of 0.5 V) lies between the "
                       "limits"));
    QVERIFY(dialog.State()->isVisibleTo(&dialog));
    QVERIFY(dialog.Report()->toPlainText().isEmpty());
    QVERIFY(!dialog.UseButton()->isEnabled());
    dialog.close();
}

void FeederRecommendationTest::aFeederThatCannotBeCheckedCannotBeSearched()
{
    FeederWindowDriver &driver = *m_driver;
    driver.TypeInto(driver.Edit(QStringLiteral("CT primary (A)")), QStringLiteral("abc"));
    QVERIFY(!driver->Action(QStringLiteral("recommend"))->isEnabled());
    QVERIFY(!driver->Form()->RecommendButton()->isEnabled());
    driver.TypeInto(driver.Edit(QStringLiteral("CT primary (A)")), QStringLiteral("400"));
    QVERIFY(driver->Action(QStringLiteral("recommend"))->isEnabled());
    QVERIFY(driver->Form()->RecommendButton()->isEnabled());
}

// R typed alone: the engine asks for X, and the X field carries its message.
void FeederRecommendationTest::aSettingOnTheControlAloneIsMarkedAtTheOther()
{
    FeederWindowDriver &driver = *m_driver;
    driver.TypeInto(driver.Edit(QStringLiteral("Compensator R (V)")), QStringLiteral("-3"));
    const feeder_window::DraftCheck &check = driver->Document().Check();
    QVERIFY(!check.current);
    QCOMPARE(Engine(feeder::DraftJson(driver->Document().Draft())).message, check.message);
    QCOMPARE(check.message, std::string("regulator.compensator.reactance: missing"));
    QLineEdit *x = driver.Edit(QStringLiteral("Compensator X (V)"));
    QCOMPARE(x->accessibleDescription(), QStringLiteral("Compensator X: missing"));
    QCOMPARE(driver->CheckStatus()->text(),
             QStringLiteral("Cannot check the feeder: Compensator X: missing"));
    QVERIFY(driver.Edit(QStringLiteral("Compensator R (V)"))->accessibleDescription().isEmpty());

    driver.TypeInto(x, QStringLiteral("6"));
    QVERIFY(driver->Document().Check().current);
    QVERIFY(x->accessibleDescription().isEmpty());
}

QTEST_MAIN(FeederRecommendationTest)
#include "feeder_recommendation_test.moc"
