#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string>

#include "draft_json.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_program.h"
#include "feeder_svg_writer.h"
#include "feeder_window_driver.h"
#include "list_editor.h"
#include "page_switcher.h"
#include "profile_layout.h"
#include "profile_view.h"
#include "results_panel.h"
#include "sections_model.h"
#include "sections_panel.h"
#include "shown_results.h"

using namespace vantrel;
using namespace Qt::Literals::StringLiterals;
using feeder::SectionColumn;

namespace {

// The feeder a new window starts with, written out by hand.
const std::string StarterJson =
    R"({"regulator": {"connection": "wye", "ct_primary": 400, "volt_primary": 7620, "volt_secondary": 120,
                      "frequency": 60, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120,
                      "steps": 16, "step_percent": 0.625},
        "power_factor": 0.9, "load_levels": [0.25, 0.5, 1], "limits": [114, 126], "load_centre": "end",
        "sections": [{"length": 2, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60],
                      "load_kva": 1200, "load": "uniform"}]})";

// The starter feeder with `from` replaced by `to` (each once).
std::string Starter(const std::vector<std::pair<std::string, std::string>> &changes = {})
{
    // The changes are made in turn, each on the text the earlier ones left, and each replaces only
    // the first match. So `from` must be long enough to meet its own key first.
    std::string json = StarterJson;
    for (const auto &[from, to] : changes) {
        const std::size_t at = json.find(from);
        // A pattern that no longer matches must stop the run: skipped, it would leave the starter
        // feeder unchanged and the test would expect the wrong thing.
        if (at == std::string::npos)
            qFatal("the starter feeder has no %s", from.c_str());
        json.replace(at, from.size(), to);
    }
    return json;
}

// Two rows as a spreadsheet puts them on the clipboard, ten cells each: length, conductor, size,
// three spacings, r, x, load and load kind. The empty cells keep their tabs, so the "own" row has
// five tabs between "own" and 0.306.
const std::string TwoSectionRows =
    "2.5\tacsr\t336.4 MCM\t30\t30\t60\t\t\t1200\tuniform\n"
    "1.0\town\t\t\t\t\t0.306\t0.62\t300\tend\n";
// The same two rows as the engine reads them. There are no square brackets around them, so that
// the text can stand in for one section inside the starter's list. The row with its own impedance
// names no conductor.
const std::string TwoSectionSections =
    R"({"length": 2.5, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60], "load_kva": 1200,
        "load": "uniform"},
       {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 300, "load": "end"})";
// Starter looks this up as plain text, so it must match the section in StarterJson character for
// character, line break and indentation included. Change one and the other must follow.
const std::string StarterSection =
    R"({"length": 2, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60],
                      "load_kva": 1200, "load": "uniform"})";

// One case of the field-by-field test: `act` makes the edit in the window and `changes` makes the
// same edit to the starter's JSON. Empty `changes` mean that the steps end at the starter feeder's
// own results.
struct Edit {
    const char *name;
    std::function<void(FeederWindowDriver &)> act;
    std::vector<std::pair<std::string, std::string>> changes;
};

void TypeField(FeederWindowDriver &driver, const QString &label, const QString &text)
{
    driver.TypeInto(driver.Edit(label), text);
}

// A cell of one of the form's lists typed over, as the keyboard does it.
void EditItem(FeederWindowDriver &driver, feeder_window::ListEditor *editor, int row, int column,
              const QString &text)
{
    QTableView *list = editor->Table();
    QVERIFY(driver.Reveal(list));
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(row, column));
    QTest::keyClick(list, Qt::Key_F2);
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    driver.Settle();
}

void EditLevel(FeederWindowDriver &driver, int row, const QString &text)
{
    EditItem(driver, driver->Form()->LoadLevels(), row, 0, text);
}

// Add clicked, the new row typed into and left with Return.
void AddItem(FeederWindowDriver &driver, feeder_window::ListEditor *editor, const QString &text)
{
    QVERIFY(driver.Reveal(editor->AddButton()));
    driver.Click(editor->AddButton());
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    driver.Settle();
}

void ChooseModel(FeederWindowDriver &driver, const QString &item)
{
    driver.ChooseItem(driver.Find<QComboBox>(u"Load model"_s), item);
}

// ZIP chosen, and its shares typed in the user's decimals.
void TypeShares(FeederWindowDriver &driver, const QString &z, const QString &i, const QString &p)
{
    // ZIP comes first because the shares cannot be found under another model. The choice and the
    // three shares are four separate steps on the undo stack.
    ChooseModel(driver, u"ZIP"_s);
    TypeField(driver, u"Z"_s, driver.Dec(z));
    TypeField(driver, u"I"_s, driver.Dec(i));
    TypeField(driver, u"P"_s, driver.Dec(p));
}

const std::vector<Edit> &Edits()
{
    static const std::vector<Edit> edits = {
        {"CT primary",
         [](auto &d) { TypeField(d, u"CT primary (A)"_s, u"300"_s); },
         {{R"("ct_primary": 400)", R"("ct_primary": 300)"}}},
        {"connection",
         [](auto &d) { d.ChooseItem(d.template Find<QComboBox>(u"Connection"_s), u"delta-lag"_s); },
         {{R"("connection": "wye")", R"("connection": "delta-lag")"}}},
        {"primary voltage",
         [](auto &d) { TypeField(d, u"Primary voltage (V)"_s, u"7200"_s); },
         {{R"("volt_primary": 7620)", R"("volt_primary": 7200)"}}},
        {"secondary voltage",
         [](auto &d) { TypeField(d, u"Secondary voltage (V)"_s, u"115"_s); },
         {{R"("volt_secondary": 120)", R"("volt_secondary": 115)"}}},
        {"frequency",
         [](auto &d) { TypeField(d, u"Frequency (Hz)"_s, u"50"_s); },
         {{R"("frequency": 60)", R"("frequency": 50)"}}},
        {"frequency emptied, its default",
         [](auto &d) { TypeField(d, u"Frequency (Hz)"_s, u""_s); },
         {{R"("frequency": 60, )", ""}}},
        {"set voltage",
         [](auto &d) { TypeField(d, u"Set voltage (V)"_s, u"121"_s); },
         {{R"("set_voltage": 122)", R"("set_voltage": 121)"}}},
        {"bandwidth",
         [](auto &d) { TypeField(d, u"Bandwidth (V)"_s, u"3"_s); },
         {{R"("bandwidth": 2)", R"("bandwidth": 3)"}}},
        {"source voltage",
         [](auto &d) { TypeField(d, u"Source voltage (V)"_s, u"118"_s); },
         {{R"("source_voltage": 120)", R"("source_voltage": 118)"}}},
        {"steps", [](auto &d) { TypeField(d, u"Steps"_s, u"8"_s); }, {{R"("steps": 16)", R"("steps": 8)"}}},
        // Two taps each way reach 121.5 V at most: the ideal outputs lie above them, and the taps run out.
        {"taps that run out",
         [](auto &d) { TypeField(d, u"Steps"_s, u"2"_s); },
         {{R"("steps": 16)", R"("steps": 2)"}}},
        {"step percent",
         [](auto &d) { TypeField(d, u"Step (%)"_s, u"0.75"_s); },
         {{R"("step_percent": 0.625)", R"("step_percent": 0.75)"}}},
        {"settings on the control",
         [](auto &d) {
             TypeField(d, u"Compensator R (V)"_s, u"-3"_s);
             TypeField(d, u"Compensator X (V)"_s, u"6"_s);
         },
         {{R"("step_percent": 0.625})",
           R"("step_percent": 0.625, "compensator": {"resistance": -3, "reactance": 6}})"}}},
        // Both emptied again, the feeder has no settings on its control.
        {"settings on the control taken off",
         [](auto &d) {
             TypeField(d, u"Compensator R (V)"_s, u"-3"_s);
             TypeField(d, u"Compensator X (V)"_s, u"6"_s);
             TypeField(d, u"Compensator R (V)"_s, u""_s);
             TypeField(d, u"Compensator X (V)"_s, u""_s);
         },
         {}},
        {"power factor in the user's decimals",
         [](auto &d) { EditItem(d, d->Form()->PowerFactors(), 0, 0, d.Dec(u"0.85"_s)); },
         {{R"("power_factor": 0.9)", R"("power_factor": 0.85)"}}},
        {"a second power factor",
         [](auto &d) { AddItem(d, d->Form()->PowerFactors(), d.Dec(u"0.8"_s)); },
         {{R"("power_factor": 0.9)", R"("power_factor": [0.9, 0.8])"}}},
        {"a second power factor, then the first removed",
         [](auto &d) {
             AddItem(d, d->Form()->PowerFactors(), d.Dec(u"0.8"_s));
             QTableView *list = d->Form()->PowerFactors()->Table();
             list->setCurrentIndex(list->model()->index(0, 0));
             d.Click(d->Form()->PowerFactors()->RemoveButton());
         },
         {{R"("power_factor": 0.9)", R"("power_factor": 0.8)"}}},
        {"the second of two power factors edited",
         [](auto &d) {
             AddItem(d, d->Form()->PowerFactors(), d.Dec(u"0.8"_s));
             EditItem(d, d->Form()->PowerFactors(), 1, 0, d.Dec(u"0.95"_s));
         },
         {{R"("power_factor": 0.9)", R"("power_factor": [0.9, 0.95])"}}},
        {"a level's own power factor",
         [](auto &d) { EditItem(d, d->Form()->LoadLevels(), 1, 1, d.Dec(u"0.8"_s)); },
         {{"[0.25, 0.5, 1]", R"([0.25, {"level": 0.5, "power_factor": 0.8}, 1])"}}},
        {"a level's own power factor typed and taken away",
         [](auto &d) {
             EditItem(d, d->Form()->LoadLevels(), 1, 1, d.Dec(u"0.8"_s));
             EditItem(d, d->Form()->LoadLevels(), 1, 1, u""_s);
         },
         {}},
        {"tap law, Type B",
         [](auto &d) { d.ChooseItem(d.template Find<QComboBox>(u"Tap law"_s), u"Type B"_s); },
         {{R"("step_percent": 0.625})", R"("step_percent": 0.625, "tap_law": "type-b"})"}}},
        // Proportional chosen again is the default, which the file need not name.
        {"tap law, Type B and back",
         [](auto &d) {
             d.ChooseItem(d.template Find<QComboBox>(u"Tap law"_s), u"Type B"_s);
             d.ChooseItem(d.template Find<QComboBox>(u"Tap law"_s), u"proportional"_s);
         },
         {}},
        {"load level edited",
         [](auto &d) { EditLevel(d, 1, d.Dec(u"0.75"_s)); },
         {{"[0.25, 0.5, 1]", "[0.25, 0.75, 1]"}}},
        {"load level added",
         [](auto &d) { AddItem(d, d->Form()->LoadLevels(), d.Dec(u"1.25"_s)); },
         {{"[0.25, 0.5, 1]", "[0.25, 0.5, 1, 1.25]"}}},
        {"report heading",
         [](auto &d) {
             TypeField(d, u"Title"_s, u"Main St."_s);
             TypeField(d, u"Prepared by"_s, u"A. Lee"_s);
         },
         {{R"("load_centre": "end")",
           R"("load_centre": "end", "report": {"title": "Main St.", "prepared_by": "A. Lee"})"}}},
        {"load level removed",
         [](auto &d) {
             QTableView *list = d->Form()->LoadLevels()->Table();
             list->setCurrentIndex(list->model()->index(0, 0));
             d.Click(d->Form()->LoadLevels()->RemoveButton());
         },
         {{"[0.25, 0.5, 1]", "[0.5, 1]"}}},
        {"lower limit",
         [](auto &d) { TypeField(d, u"Lower limit (V)"_s, u"116"_s); },
         {{"[114, 126]", "[116, 126]"}}},
        {"upper limit",
         [](auto &d) { TypeField(d, u"Upper limit (V)"_s, u"123"_s); },
         {{"[114, 126]", "[114, 123]"}}},
        {"load centre at a distance",
         [](auto &d) {
             d.Click(d.template Find<QRadioButton>(u"A distance"_s));
             TypeField(d, u"Distance (mi)"_s, d.Dec(u"1.5"_s));
         },
         {{R"("load_centre": "end")", R"("load_centre": 1.5)"}}},
        {"load model, constant current",
         [](auto &d) { ChooseModel(d, u"constant current"_s); },
         {{R"("load_centre": "end")", R"("load_centre": "end", "load_model": "constant-current")"}}},
        {"load model, constant power",
         [](auto &d) { ChooseModel(d, u"constant power"_s); },
         {{R"("load_centre": "end")", R"("load_centre": "end", "load_model": "constant-power")"}}},
        {"load model, constant impedance",
         [](auto &d) { ChooseModel(d, u"constant impedance"_s); },
         {{R"("load_centre": "end")", R"("load_centre": "end", "load_model": "constant-impedance")"}}},
        // Linear chosen again is the default, which the file need not name.
        {"load model, constant power and back to linear",
         [](auto &d) {
             ChooseModel(d, u"constant power"_s);
             ChooseModel(d, u"linear"_s);
         },
         {}},
        {"load model, ZIP shares typed",
         [](auto &d) { TypeShares(d, u"0.2"_s, u"0.3"_s, u"0.5"_s); },
         {{R"("load_centre": "end")", R"("load_centre": "end", "load_model": {"zip": [0.2, 0.3, 0.5]})"}}},
        // A named model becomes ZIP as its one share, so the results stay.
        {"load model, constant power then ZIP",
         [](auto &d) {
             ChooseModel(d, u"constant power"_s);
             ChooseModel(d, u"ZIP"_s);
         },
         {{R"("load_centre": "end")", R"("load_centre": "end", "load_model": {"zip": [0, 0, 1]})"}}},
        {"load model, ZIP then constant impedance",
         [](auto &d) {
             TypeShares(d, u"0.2"_s, u"0.3"_s, u"0.5"_s);
             ChooseModel(d, u"constant impedance"_s);
         },
         {{R"("load_centre": "end")", R"("load_centre": "end", "load_model": "constant-impedance")"}}},
        {"spread-load lumps under constant power",
         [](auto &d) {
             ChooseModel(d, u"constant power"_s);
             TypeField(d, u"Spread-load lumps"_s, u"3"_s);
         },
         {{R"("load_centre": "end")",
           R"("load_centre": "end", "load_model": "constant-power", "spread_lumps": 3)"}}},
        {"section length",
         [](auto &d) { d.TypeIntoCell(0, SectionColumn::Length, u"3"_s); },
         {{R"("length": 2)", R"("length": 3)"}}},
        {"spacing",
         [](auto &d) { d.TypeIntoCell(0, SectionColumn::SpacingAB, u"36"_s); },
         {{"[30, 30, 60]", "[36, 30, 60]"}}},
        {"load",
         [](auto &d) { d.TypeIntoCell(0, SectionColumn::LoadKva, u"900"_s); },
         {{R"("load_kva": 1200)", R"("load_kva": 900)"}}},
        {"size",
         [](auto &d) { d.ChooseInCell(0, SectionColumn::Size, u"477.0 MCM"_s); },
         {{R"("size": "336.4 MCM")", R"("size": "477.0 MCM")"}}},
        {"load kind",
         [](auto &d) { d.ChooseInCell(0, SectionColumn::LoadKind, u"at the end"_s); },
         {{R"("load": "uniform")", R"("load": "end")"}}},
        // The tables' r and x become the row's own: the results stay.
        {"conductor to an own impedance",
         [](auto &d) { d.ChooseInCell(0, SectionColumn::Conductor, u"own impedance"_s); },
         {{R"("conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60])",
           R"("r_per_mile": 0.306, "x_per_mile": 0.584)"}}},
        {"r of an own impedance",
         [](auto &d) {
             d.ChooseInCell(0, SectionColumn::Conductor, u"own impedance"_s);
             d.TypeIntoCell(0, SectionColumn::RPerMile, d.Dec(u"0.5"_s));
         },
         {{R"("conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60])",
           R"("r_per_mile": 0.5, "x_per_mile": 0.584)"}}},
        {"conductor to copper, then a copper size",
         [](auto &d) {
             d.ChooseInCell(0, SectionColumn::Conductor, u"copper"_s);
             d.ChooseInCell(0, SectionColumn::Size, u"4/0 AWG"_s);
         },
         {{R"("conductor": "acsr", "size": "336.4 MCM")", R"("conductor": "copper", "size": "4/0 AWG")"}}},
    };
    return edits;
}

// The window shows what the report of `json` says, in colour, and its
// profile is the one laid out from the same check.
void ExpectShowsTheCheckOf(FeederWindowDriver &driver, const std::string &json)
{
    // The engine is run here directly on the text, apart from the window. A message means that the
    // expected JSON itself is refused, and the comparison below would have nothing to go by.
    const EngineView engine = Engine(json);
    QVERIFY2(engine.message.empty(), engine.message.c_str());
    const ShownResults expected = FromReport(engine.report);
    // Both sides are brought to the same type, one from the engine's report and one read back from
    // the widgets, so a single comparison covers all that ShownResults holds.
    const ShownResults shown = FromWindow(driver.Window());
    QVERIFY2(shown == expected,
             qPrintable(Describe(shown) + QStringLiteral("\n   expected ") + Describe(expected)));
    QVERIFY(!driver->Results()->IsStale());
    QCOMPARE(driver->CheckStatus()->text(), QStringLiteral("The feeder checks."));
    feeder_window::ProfileView &view = *driver->Profile();
    QVERIFY(view.HasProfile() && !view.IsStale());
    // The layout depends on the page size, so the expected picture is laid out at the view's
    // present width and height; at another size the same feeder would give other coordinates. The
    // title is "Untitled" because the documents checked here have no file name.
    const feeder::ProfilePicture expectedPicture =
        feeder::LayOutProfile("Untitled", engine.input, engine.result,
                              feeder::PageSize{double(view.width()), double(view.height())});
    // The drawings are compared as SVG text, which takes in their shapes, places and colours at
    // once.
    QCOMPARE(QString::fromStdString(feeder::DrawingSvg(view.Picture()->drawing)),
             QString::fromStdString(feeder::DrawingSvg(expectedPicture.drawing)));
}

// Gives the first label that contains the text and is not hidden within the window, or null. A
// hidden label that still holds an old message does not count.
QLabel *VisibleLabelSaying(FeederWindowDriver &driver, const QString &text)
{
    for (QLabel *label : driver->findChildren<QLabel *>())
        if (label->isVisibleTo(&driver.Window()) && label->text().contains(text))
            return label;
    return nullptr;
}

}  // namespace

class FeederEditingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensWithTheStarterFeederChecked();
    void editingEachKindOfFieldUpdatesTheResults_data();
    void editingEachKindOfFieldUpdatesTheResults();
    void aFieldTheEngineRefusesIsMarkedAndTheLastResultsGreyed();
    void aCellTheEngineRefusesIsMarkedInTheTable();
    void zipSharesTheEngineRefusesAreMarkedAtTheShares();
    void loadModelStepsUndoAndRedoOneByOne();
    void pastedRowsReplaceTheRowsChosenWhole();
    void aPastedHeadingIsSkippedAndRowsGoBeforeTheCurrentOne();
    void addOpensAnEmptyRowThatIsAddedOnlyOnceTyped_data();
    void addOpensAnEmptyRowThatIsAddedOnlyOnceTyped();
    void aPowerFactorTheEngineRefusesIsMarkedAtItsItem();
    void theWarningsStandOverTheVerdict();
    void thePastedWordsTheTableShowsAreTaken();
    void eachPastedCellNotTakenIsMarked();
    void aMalformedPasteIsRefusedAndChangesNothing();
    void copiedRowsAreTheSpreadsheetsText();
    void undoAndRedoGoBackAndForthOverEditsPastesAndMoves();
    void rowCommandsChangeTheFeeder();
    void everyControlIsNamedAsItsLabelReads();
    void theArgumentsAskForTheFeederWindow_data();
    void theArgumentsAskForTheFeederWindow();
    void theWindowGoesQuietlyWithAFieldBeingTypedInto();

private:
    // Owned for one test or one data row at a time, so that no edit, undo step or selection
    // carries over into the next.
    std::unique_ptr<FeederWindowDriver> m_driver;
};

void FeederEditingTest::init()
{
    m_driver = std::make_unique<FeederWindowDriver>();
}

void FeederEditingTest::cleanup()
{
    if (m_driver)
        VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(*m_driver);
    m_driver.reset();
}

void FeederEditingTest::opensWithTheStarterFeederChecked()
{
    FeederWindowDriver &driver = *m_driver;
    ExpectShowsTheCheckOf(driver, Starter());
    QVERIFY(!driver->isWindowModified());
    // "[*]" is Qt's place for the modified mark. windowTitle() returns the text as it was set, so
    // the mark stays in the string whether or not the window is modified.
    QCOMPARE(driver->windowTitle(), QStringLiteral("Untitled[*] - Vantrel Feeder Check"));
}

void FeederEditingTest::editingEachKindOfFieldUpdatesTheResults_data()
{
    // Only the case's index goes through the data table; the action is a std::function, which the
    // test fetches from Edits() itself.
    QTest::addColumn<int>("edit");
    for (std::size_t i = 0; i < Edits().size(); ++i) QTest::newRow(Edits()[i].name) << int(i);
}

void FeederEditingTest::editingEachKindOfFieldUpdatesTheResults()
{
    FeederWindowDriver &driver = *m_driver;
    QFETCH(int, edit);
    const Edit &change = Edits()[std::size_t(edit)];
    change.act(driver);
    ExpectShowsTheCheckOf(driver, Starter(change.changes));
    // True also of the cases that end where they began, such as linear chosen again: the window
    // counts the steps taken, not the difference in the feeder.
    QVERIFY(driver->isWindowModified());
    // Undone, the starter feeder's results come back.
    while (driver->Document().UndoStack()->canUndo()) driver->Document().UndoStack()->undo();
    ExpectShowsTheCheckOf(driver, Starter());
}

void FeederEditingTest::aFieldTheEngineRefusesIsMarkedAndTheLastResultsGreyed()
{
    FeederWindowDriver &driver = *m_driver;
    const ShownResults before = FromWindow(driver.Window());
    QLineEdit *ct = driver.Edit(QStringLiteral("CT primary (A)"));
    driver.TypeInto(ct, QStringLiteral("abc"));

    // The command line names the field by its path, the window by its label.
    QCOMPARE(Engine(Starter({{R"("ct_primary": 400)", R"("ct_primary": "abc")"}})).message,
             std::string("regulator.ct_primary: must be a number"));
    const QString message = QStringLiteral("CT primary: must be a number");
    QCOMPARE(ct->text(), QStringLiteral("abc"));
    QCOMPARE(ct->accessibleDescription(), message);
    QVERIFY(ct->testAttribute(Qt::WA_SetPalette));
    QLabel *beside = VisibleLabelSaying(driver, message);
    QVERIFY(beside);
    QCOMPARE(driver->CheckStatus()->text(), QStringLiteral("Cannot check the feeder: ") + message);
    QVERIFY(driver->Results()->IsStale());
    QVERIFY(driver->Profile()->IsStale());
    QCOMPARE(FromWindow(driver.Window()), before);
    QVERIFY(!driver->Action(QStringLiteral("exportSvg"))->isEnabled());

    driver.TypeInto(ct, QStringLiteral("400"));
    ExpectShowsTheCheckOf(driver, Starter());
    QVERIFY(ct->accessibleDescription().isEmpty());
    QVERIFY(!ct->testAttribute(Qt::WA_SetPalette));
    QVERIFY(!beside->isVisibleTo(&driver.Window()));
}

void FeederEditingTest::aCellTheEngineRefusesIsMarkedInTheTable()
{
    FeederWindowDriver &driver = *m_driver;
    // Copper has no 336.4 MCM: the switch leaves the size for the engineer to choose.
    driver.ChooseInCell(0, SectionColumn::Conductor, QStringLiteral("copper"));
    const std::string message =
        Engine(Starter({{R"("conductor": "acsr", "size": "336.4 MCM", )", R"("conductor": "copper", )"}}))
            .message;
    QVERIFY(!message.empty());
    QCOMPARE(message, std::string("sections[0].size: missing"));
    QCOMPARE(driver->Document().Check().message, message);
    feeder_window::SectionsModel *model = driver->Sections()->Model();
    const QModelIndex size = model->index(0, int(SectionColumn::Size));
    QVERIFY(size.data(feeder_window::SectionsModel::FaultRole).toBool());
    QCOMPARE(size.data(Qt::ToolTipRole).toString(), QStringLiteral("Row 1, Size: missing"));
    QVERIFY(
        !model->index(0, int(SectionColumn::Length)).data(feeder_window::SectionsModel::FaultRole).toBool());
    QCOMPARE(driver->Sections()->Fault()->text(), QStringLiteral("Row 1, Size: missing"));
    QVERIFY(driver->Sections()->Fault()->isVisibleTo(&driver.Window()));
    QVERIFY(driver->Results()->IsStale());

    driver.ChooseInCell(0, SectionColumn::Size, QStringLiteral("4/0 AWG"));
    QVERIFY(!size.data(feeder_window::SectionsModel::FaultRole).toBool());
    QVERIFY(!driver->Sections()->Fault()->isVisibleTo(&driver.Window()));
}

void FeederEditingTest::zipSharesTheEngineRefusesAreMarkedAtTheShares()
{
    FeederWindowDriver &driver = *m_driver;
    QVERIFY(!driver.Find<QWidget>(u"ZIP shares"_s));
    TypeShares(driver, u"0.5"_s, u"0.5"_s, u"0.5"_s);
    auto *shares = driver.Find<QWidget>(u"ZIP shares"_s);
    QVERIFY(shares);
    QCOMPARE(Engine(Starter({{R"("load_centre": "end")",
                              R"("load_centre": "end", "load_model": {"zip": [0.5, 0.5, 0.5]})"}}))
                 .message,
             std::string("load_model.zip: the shares must add up to 1"));
    const QString message = u"ZIP shares: the shares must add up to 1"_s;
    QCOMPARE(shares->accessibleDescription(), message);
    QVERIFY(shares->testAttribute(Qt::WA_SetPalette));
    QVERIFY(!driver.Find<QComboBox>(u"Load model"_s)->testAttribute(Qt::WA_SetPalette));
    QLabel *beside = VisibleLabelSaying(driver, message);
    QVERIFY(beside);
    QCOMPARE(driver->CheckStatus()->text(), u"Cannot check the feeder: "_s + message);
    QVERIFY(driver->Results()->IsStale());

    TypeField(driver, u"P"_s, u"0"_s);
    ExpectShowsTheCheckOf(driver,
                          Starter({{R"("load_centre": "end")",
                                    R"("load_centre": "end", "load_model": {"zip": [0.5, 0.5, 0]})"}}));
    QVERIFY(shares->accessibleDescription().isEmpty());
    QVERIFY(!beside->isVisibleTo(&driver.Window()));

    // A name no choice is, as a file may give it, is marked at the list.
    feeder::FeederDraft draft = driver->Document().Draft();
    draft.loadModel = feeder::LoadModelDraft();
    draft.loadModel.name = "constant power";
    driver->Document().Reset(draft, QString());
    driver.Settle();
    auto *box = driver.Find<QComboBox>(u"Load model"_s);
    QCOMPARE(box->currentText(), u"constant power"_s);
    QCOMPARE(box->currentIndex(), 5);
    const QString nameMessage = QString::fromStdString(
        Engine(
            Starter({{R"("load_centre": "end")", R"("load_centre": "end", "load_model": "constant power")"}}))
            .message);
    QVERIFY(nameMessage.startsWith(u"load_model: "_s));
    const QString nameText = u"Load model: "_s + nameMessage.mid(12);
    QCOMPARE(box->accessibleDescription(), nameText);
    QVERIFY(VisibleLabelSaying(driver, nameText));
    QVERIFY(!driver.Find<QWidget>(u"ZIP shares"_s));
    ChooseModel(driver, u"constant power"_s);
    QCOMPARE(box->count(), 5);
    ExpectShowsTheCheckOf(
        driver,
        Starter({{R"("load_centre": "end")", R"("load_centre": "end", "load_model": "constant-power")"}}));
}

void FeederEditingTest::loadModelStepsUndoAndRedoOneByOne()
{
    FeederWindowDriver &driver = *m_driver;
    TypeShares(driver, u"0.2"_s, u"0.3"_s, u"0.5"_s);
    TypeField(driver, u"Spread-load lumps"_s, u"4"_s);
    QUndoStack &undo = *driver->Document().UndoStack();
    QStringList steps;
    for (int i = 0; i < undo.count(); ++i) steps << undo.text(i);
    QCOMPARE(steps, (QStringList{u"Edit Load model"_s, u"Edit Load model"_s, u"Edit Load model"_s,
                                 u"Edit Load model"_s, u"Edit Spread-load lumps"_s}));
    const auto withModel = [](const std::string &model) {
        return Starter({{R"("load_centre": "end")", R"("load_centre": "end", )" + model}});
    };
    // The states from the newest back: [0] has everything, [1] is one undo earlier, without the
    // lumps.
    const std::vector<std::string> after = {
        withModel(R"("load_model": {"zip": [0.2, 0.3, 0.5]}, "spread_lumps": 4)"),
        withModel(R"("load_model": {"zip": [0.2, 0.3, 0.5]})"),
    };
    ExpectShowsTheCheckOf(driver, after[0]);
    driver.Trigger(u"undo"_s);
    ExpectShowsTheCheckOf(driver, after[1]);
    QCOMPARE(driver.Edit(u"Spread-load lumps"_s)->text(), QString());
    driver.Trigger(u"undo"_s);  // P emptied: the engine asks for it
    QCOMPARE(driver.Edit(u"P"_s)->text(), QString());
    // Typed in the user's decimals, the share comes back with a point after the undo, because the
    // field is then filled from the draft.
    QCOMPARE(driver.Edit(u"I"_s)->text(), u"0.3"_s);  // as the file holds it
    QVERIFY(!driver->Document().Check().current);
    // Three more undos take back I, Z and the choice of ZIP. With the two above that makes five,
    // the number of redos below.
    driver.Trigger(u"undo"_s);
    driver.Trigger(u"undo"_s);
    driver.Trigger(u"undo"_s);  // ZIP chosen: back to linear, the shares hidden
    QCOMPARE(driver.Find<QComboBox>(u"Load model"_s)->currentText(), u"linear"_s);
    QVERIFY(!driver.Find<QWidget>(u"ZIP shares"_s));
    ExpectShowsTheCheckOf(driver, Starter());
    QVERIFY(!driver->isWindowModified());
    for (int i = 0; i < 5; ++i) driver.Trigger(u"redo"_s);
    QCOMPARE(driver.Find<QComboBox>(u"Load model"_s)->currentText(), u"ZIP"_s);
    QCOMPARE(driver.Edit(u"P"_s)->text(), u"0.5"_s);
    ExpectShowsTheCheckOf(driver, after[0]);
}

void FeederEditingTest::pastedRowsReplaceTheRowsChosenWhole()
{
    FeederWindowDriver &driver = *m_driver;
    QApplication::clipboard()->setText(QString::fromStdString(TwoSectionRows));
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects the rows whole, and the paste then takes their place: one row goes and two
    // come. With only a current cell, the rows are put in before it instead.
    driver.Key(Qt::Key_A, Qt::ControlModifier);
    driver.Key(Qt::Key_V, Qt::ControlModifier);
    ExpectShowsTheCheckOf(driver, Starter({{StarterSection, TwoSectionSections}}));
    // Removing the old row and adding the new ones is a single step, so one undo brings the old
    // row back.
    QCOMPARE(driver->Document().UndoStack()->count(), 1);
    QCOMPARE(driver->Document().UndoStack()->undoText(), QStringLiteral("Paste 2 rows"));
}

void FeederEditingTest::aPastedHeadingIsSkippedAndRowsGoBeforeTheCurrentOne()
{
    FeederWindowDriver &driver = *m_driver;
    // The heading ends in "\r\n" and the rows in "\n": both line ends must be read, and a stray
    // "\r" must not keep the heading from being known.
    QApplication::clipboard()->setText(
        QStringLiteral(
            "Length (mi)\tConductor\tSize\tA-B (in)\tB-C (in)\tA-C (in)\tr (ohm/mi)\tx (ohm/mi)\tLoad "
            "(kVA)\tLoad kind\r\n") +
        QString::fromStdString(TwoSectionRows));
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(0, int(SectionColumn::Length)));
    driver.Trigger(QStringLiteral("pasteRows"));
    ExpectShowsTheCheckOf(driver, Starter({{StarterSection, TwoSectionSections + ", " + StarterSection}}));
}

void FeederEditingTest::addOpensAnEmptyRowThatIsAddedOnlyOnceTyped_data()
{
    QTest::addColumn<bool>("levels");
    QTest::newRow("load levels") << true;
    QTest::newRow("power factors") << false;
}

// Add opens a row for typing: nothing is added and nothing marked while it
// is open; left empty it goes, left typed it is one step.
void FeederEditingTest::addOpensAnEmptyRowThatIsAddedOnlyOnceTyped()
{
    QFETCH(bool, levels);
    FeederWindowDriver &driver = *m_driver;
    feeder_window::ListEditor *editor =
        levels ? driver->Form()->LoadLevels() : driver->Form()->PowerFactors();
    QVERIFY(driver.Reveal(editor));
    QAbstractItemModel *model = editor->Table()->model();
    const int before = model->rowCount();
    const feeder::FeederDraft draft = driver->Document().Draft();
    driver.Click(editor->AddButton());
    QCOMPARE(model->rowCount(), before + 1);
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(driver->Document().Draft() == draft);
    QCOMPARE(driver->Document().UndoStack()->count(), 0);
    QVERIFY(driver->Document().Check().current);
    QVERIFY(!driver->Results()->IsStale());
    QVERIFY(!model->index(before, 0).data(Qt::BackgroundRole).isValid());

    // Left empty (Escape, or Tab away), the row goes and nothing changed.
    driver.Key(Qt::Key_Escape);
    QTRY_COMPARE(model->rowCount(), before);
    QVERIFY(driver->Document().Draft() == draft);
    driver.Click(editor->AddButton());
    QCOMPARE(model->rowCount(), before + 1);
    driver.Key(Qt::Key_Tab);
    QTRY_COMPARE(model->rowCount(), before);
    QCOMPARE(driver->Document().UndoStack()->count(), 0);
    QVERIFY(!driver->isWindowModified());

    // Typed and left, it is added, one step to undo.
    driver.Click(editor->AddButton());
    edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QTest::keyClicks(edit, driver.Dec(levels ? u"1.25"_s : u"0.8"_s));
    driver.Key(Qt::Key_Tab);
    QCOMPARE(model->rowCount(), before + 1);
    QCOMPARE(model->index(before, 0).data().toString(), levels ? u"1.25"_s : u"0.8"_s);
    QCOMPARE(driver->Document().UndoStack()->count(), 1);
    ExpectShowsTheCheckOf(driver,
                          levels ? Starter({{"[0.25, 0.5, 1]", "[0.25, 0.5, 1, 1.25]"}})
                                 : Starter({{R"("power_factor": 0.9)", R"("power_factor": [0.9, 0.8])"}}));
    driver.Trigger(u"undo"_s);
    QCOMPARE(model->rowCount(), before);
    ExpectShowsTheCheckOf(driver, Starter());
    // A text the engine refuses is marked once the row is left.
    driver.Click(editor->AddButton());
    QTest::keyClicks(qobject_cast<QLineEdit *>(QApplication::focusWidget()), u"abc"_s);
    driver.Key(Qt::Key_Return);
    QVERIFY(!driver->Document().Check().current);
    QVERIFY(model->index(before, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model->index(before, 0).data(Qt::ToolTipRole).toString(),
             levels ? u"Load level 4: must be a number"_s : u"Power factor 2: must be a number"_s);
}

// Each power factor and each level's own is marked where the engine points,
// in the form's words; the page holding it is marked too.
void FeederEditingTest::aPowerFactorTheEngineRefusesIsMarkedAtItsItem()
{
    FeederWindowDriver &driver = *m_driver;
    feeder_window::ListEditor *factors = driver->Form()->PowerFactors();
    EditItem(driver, factors, 0, 0, u"1.2"_s);
    QAbstractItemModel *model = factors->Table()->model();
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
             u"Power factor: must be greater than 0 and at most 1"_s);
    QCOMPARE(driver->CheckStatus()->text(),
             u"Cannot check the feeder: Power factor: must be greater than 0 and at most 1"_s);
    QVERIFY(driver->Form()->Pages()->IsMarked(1));
    QVERIFY(!driver->Form()->Pages()->IsMarked(0));
    EditItem(driver, factors, 0, 0, driver.Dec(u"0.9"_s));
    QVERIFY(!driver->Form()->Pages()->IsMarked(1));
    AddItem(driver, factors, u"0"_s);
    QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString(),
             u"Power factor 2: must be greater than 0 and at most 1"_s);
    QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
    EditItem(driver, factors, 1, 0, driver.Dec(u"0.8"_s));
    QVERIFY(driver->Document().Check().current);

    feeder_window::ListEditor *levels = driver->Form()->LoadLevels();
    EditItem(driver, levels, 2, 1, u"2"_s);
    QAbstractItemModel *levelModel = levels->Table()->model();
    QCOMPARE(levelModel->index(2, 1).data(Qt::ToolTipRole).toString(),
             u"Load level 3, power factor: must be greater than 0 and at most 1"_s);
    QVERIFY(!levelModel->index(2, 0).data(Qt::BackgroundRole).isValid());
    // Every edit one step.
    QCOMPARE(driver->Document().UndoStack()->count(), 5);
}

// A trap the feeder fell into is said over the verdict, which stays.
void FeederEditingTest::theWarningsStandOverTheVerdict()
{
    FeederWindowDriver &driver = *m_driver;
    TypeField(driver, u"Primary voltage (V)"_s, u"12470"_s);
    ExpectShowsTheCheckOf(driver, Starter({{R"("volt_primary": 7620)", R"("volt_primary": 12470)"}}));
    QLabel *notes = driver->Results()->Notes();
    QVERIFY(notes->isVisibleTo(&driver.Window()));
    QCOMPARE(
        notes->text(),
        u"Warning: for a wye regulator give the phase-to-neutral voltage: 12470 V line to line is 7200 V."_s);
    QVERIFY(driver->Results()->Verdict()->text().startsWith(u"Verdict: "_s));
    TypeField(driver, u"Primary voltage (V)"_s, u"7620"_s);
    QVERIFY(!notes->isVisibleTo(&driver.Window()));
}

// The table's own words pasted back, the conductor in capitals, under a
// heading spelled otherwise than the columns' titles: the same feeder.
void FeederEditingTest::thePastedWordsTheTableShowsAreTaken()
{
    FeederWindowDriver &driver = *m_driver;
    QApplication::clipboard()->setText(QStringLiteral(
        "LENGTH [miles]\tconductor\tSIZE\tAB\tBC\tAC\tR, ohm/mi\tx (Ohms/Mile)\tload kVA\tLOAD KIND\n"
        "2.5\tACSR\t336.4 mcm\t30\t30\t60\t0.306\t0.584\t1200\tspread evenly\n"
        "1.0\tOwn Impedance\t\t\t\t\t0.306\t0.62\t300\tat the end\n"));
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    driver.Key(Qt::Key_A, Qt::ControlModifier);
    driver.Key(Qt::Key_V, Qt::ControlModifier);
    ExpectShowsTheCheckOf(driver, Starter({{StarterSection, TwoSectionSections}}));
    QVERIFY(driver->Document().PasteMarks().empty());
    QVERIFY(!driver->Sections()->PasteFaults()->isVisibleTo(&driver.Window()));
    QCOMPARE(driver->statusBar()->currentMessage(), QStringLiteral("Pasted 2 rows"));
    // What the table shows is what was pasted.
    feeder_window::SectionsModel *model = driver->Sections()->Model();
    QCOMPARE(model->index(0, int(SectionColumn::LoadKind)).data().toString(),
             QStringLiteral("spread evenly"));
    QCOMPARE(model->index(0, int(SectionColumn::Size)).data().toString(), QStringLiteral("336.4 MCM"));
    QCOMPARE(model->index(1, int(SectionColumn::Conductor)).data().toString(),
             QStringLiteral("own impedance"));
}

// A cell the paste cannot take as its column means is pasted as it was and
// marked, each with what is wrong in the window's words, until it is put right.
void FeederEditingTest::eachPastedCellNotTakenIsMarked()
{
    FeederWindowDriver &driver = *m_driver;
    QApplication::clipboard()->setText(
        QStringLiteral("2.5\tacsr\t336.4 MCM\t30\t30\t60\t\t\t1200\tspred\n"
                       "1.0\taluminium\t\t\t\t\t0.306\t0.62\tlots\tend\n"));
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(0, 0));
    driver.Trigger(QStringLiteral("pasteRows"));
    QVERIFY(driver.Boxes().Empty());
    QCOMPARE(driver->Document().SectionCount(), std::size_t(3));
    QCOMPARE(driver->Document().UndoStack()->count(), 1);
    feeder_window::SectionsModel *model = driver->Sections()->Model();
    const auto marked = [model](int row, SectionColumn column) {
        return model->index(row, int(column)).data(feeder_window::SectionsModel::FaultRole).toBool();
    };
    const QString kind = QStringLiteral(
        "Row 1, Load kind: \"spred\" is not a load kind (expected at the end or spread evenly)");
    const QString conductor = QStringLiteral(
        "Row 2, Conductor: \"aluminium\" is not a conductor (expected copper, acsr or own impedance)");
    const QString load = QStringLiteral("Row 2, Load (kVA): \"lots\" is not a number");
    QVERIFY(marked(0, SectionColumn::LoadKind));
    QCOMPARE(model->index(0, int(SectionColumn::LoadKind)).data(Qt::ToolTipRole).toString(), kind);
    QCOMPARE(model->index(0, int(SectionColumn::LoadKind)).data().toString(), QStringLiteral("spred"));
    QVERIFY(marked(1, SectionColumn::Conductor));
    QCOMPARE(model->index(1, int(SectionColumn::Conductor)).data(Qt::ToolTipRole).toString(), conductor);
    QVERIFY(marked(1, SectionColumn::LoadKva));
    QVERIFY(!marked(0, SectionColumn::Length) && !marked(1, SectionColumn::RPerMile) &&
            !marked(2, SectionColumn::Size));
    QLabel *line = driver->Sections()->PasteFaults();
    QVERIFY(line->isVisibleTo(&driver.Window()));
    QCOMPARE(line->text(),
             QStringLiteral("3 pasted cells are marked: %1; %2; %3").arg(kind, conductor, load));
    QCOMPARE(driver->statusBar()->currentMessage(),
             QStringLiteral("Pasted 2 rows; 3 cells are marked under the table"));
    QVERIFY(!driver->Document().Check().current);

    // Put right one by one, each mark goes with its own edit.
    driver.ChooseInCell(0, SectionColumn::LoadKind, QStringLiteral("spread evenly"));
    QVERIFY(!marked(0, SectionColumn::LoadKind));
    QVERIFY(marked(1, SectionColumn::Conductor));
    QCOMPARE(line->text(), QStringLiteral("2 pasted cells are marked: %1; %2").arg(conductor, load));
    driver.ChooseInCell(1, SectionColumn::Conductor, QStringLiteral("own impedance"));
    driver.TypeIntoCell(1, SectionColumn::LoadKva, QStringLiteral("300"));
    QVERIFY(driver->Document().PasteMarks().empty());
    QVERIFY(!line->isVisibleTo(&driver.Window()));
    ExpectShowsTheCheckOf(driver, Starter({{StarterSection, TwoSectionSections + ", " + StarterSection}}));
}

void FeederEditingTest::aMalformedPasteIsRefusedAndChangesNothing()
{
    FeederWindowDriver &driver = *m_driver;
    const feeder::FeederDraft before = driver->Document().Draft();
    // The second line is one tab short and has 9 cells. The first line is well formed, but it must
    // not be pasted on its own: the paste is taken whole or not at all.
    QApplication::clipboard()->setText(
        QStringLiteral("2.5\tacsr\t336.4 MCM\t30\t30\t60\t\t\t1200\tuniform\n"
                       "1.0\town\t\t\t\t0.306\t0.62\t300\tend\n"));
    driver->Sections()->Table()->setFocus(Qt::TabFocusReason);
    driver.Trigger(QStringLiteral("pasteRows"));
    // TakeTexts gives the message boxes as title and text. Comparing the whole list also shows
    // that there was just one.
    QCOMPARE(
        driver.Boxes().TakeTexts(),
        QStringList{QStringLiteral("Paste Rows: The rows were not pasted: line 2: 9 cells, expected 10")});
    QVERIFY(driver->Document().Draft() == before);
    QCOMPARE(driver->Document().UndoStack()->count(), 0);
    QVERIFY(!driver->isWindowModified());
    ExpectShowsTheCheckOf(driver, Starter());
}

void FeederEditingTest::copiedRowsAreTheSpreadsheetsText()
{
    FeederWindowDriver &driver = *m_driver;
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    // One current cell is enough to copy its whole row, with the heading above it. r and x are
    // written out as 0.306 and 0.584 although the row takes them from the tables.
    table->setCurrentIndex(table->model()->index(0, 0));
    driver.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral(
                 "Length (mi)\tConductor\tSize\tA-B (in)\tB-C (in)\tA-C (in)\tr (ohm/mi)\tx (ohm/mi)\tLoad "
                 "(kVA)\tLoad kind\n"
                 "2\tacsr\t336.4 MCM\t30\t30\t60\t0.306\t0.584\t1200\tuniform\n"));
}

void FeederEditingTest::undoAndRedoGoBackAndForthOverEditsPastesAndMoves()
{
    FeederWindowDriver &driver = *m_driver;
    const feeder::FeederDraft starter = driver->Document().Draft();
    driver.TypeInto(driver.Edit(QStringLiteral("CT primary (A)")), QStringLiteral("300"));
    QApplication::clipboard()->setText(QString::fromStdString(TwoSectionRows));
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(0, 0));
    driver.Trigger(QStringLiteral("pasteRows"));  // before the starter's row: 2.5, 1.0, 2
    table->setCurrentIndex(table->model()->index(2, 0));
    // Clears whatever the paste left selected, so that only the starter's row moves; the step's
    // text, "Move 1 row up", depends on it.
    table->selectionModel()->select(table->currentIndex(), QItemSelectionModel::ClearAndSelect);
    driver.Trigger(QStringLiteral("moveUp"));  // 2.5, 2, 1.0
    // After the move row 2 is the pasted row with its own impedance, and its load goes from 300 to
    // 450.
    driver.TypeIntoCell(2, SectionColumn::LoadKva, QStringLiteral("450"));
    // The last section leaves out "load", though the row was pasted with "end". The two match only
    // because the engine takes a missing kind as a load at the end.
    const std::string edited = Starter(
        {{R"("ct_primary": 400)", R"("ct_primary": 300)"},
         {StarterSection,
          R"({"length": 2.5, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60], "load_kva": 1200,
              "load": "uniform"}, )" +
              StarterSection +
              R"(, {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 450})"}});
    ExpectShowsTheCheckOf(driver, edited);
    const feeder::FeederDraft after = driver->Document().Draft();

    QUndoStack &undo = *driver->Document().UndoStack();
    QCOMPARE(undo.count(), 4);
    QStringList steps;
    for (int i = 0; i < undo.count(); ++i) steps << undo.text(i);
    QCOMPARE(steps, (QStringList{QStringLiteral("Edit CT primary (A)"), QStringLiteral("Paste 2 rows"),
                                 QStringLiteral("Move 1 row up"), QStringLiteral("Edit row 3, Load (kVA)")}));
    for (int i = 0; i < 4; ++i) driver.Trigger(QStringLiteral("undo"));
    // Comparing the drafts is stricter than comparing results: it also catches a field that comes
    // back in another form but gives the same numbers.
    QVERIFY(driver->Document().Draft() == starter);
    ExpectShowsTheCheckOf(driver, Starter());
    QVERIFY(!driver->isWindowModified());
    for (int i = 0; i < 4; ++i) driver.Trigger(QStringLiteral("redo"));
    QVERIFY(driver->Document().Draft() == after);
    ExpectShowsTheCheckOf(driver, edited);
}

void FeederEditingTest::rowCommandsChangeTheFeeder()
{
    FeederWindowDriver &driver = *m_driver;
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(0, 0));
    driver.Trigger(QStringLiteral("addRow"));
    // The new row takes its line from the one above and waits for a length.
    QCOMPARE(table->currentIndex(), table->model()->index(1, int(SectionColumn::Length)));
    // The engine counts sections from 0, so the second row is sections[1].
    QCOMPARE(driver->Document().Check().message, std::string("sections[1].length: missing"));
    driver.TypeIntoCell(1, SectionColumn::Length, QStringLiteral("1"));
    driver.TypeIntoCell(1, SectionColumn::LoadKva, QStringLiteral("300"));
    ExpectShowsTheCheckOf(
        driver, Starter({{StarterSection,
                          StarterSection + R"(, {"length": 1, "conductor": "acsr", "size": "336.4 MCM",
                                                          "spacings": [30, 30, 60], "load_kva": 300, "load": "uniform"})"}}));
    table->setCurrentIndex(table->model()->index(1, 0));
    driver.Trigger(QStringLiteral("moveUp"));
    ExpectShowsTheCheckOf(driver, Starter({{StarterSection,
                                            R"({"length": 1, "conductor": "acsr", "size": "336.4 MCM",
                                        "spacings": [30, 30, 60], "load_kva": 300, "load": "uniform"}, )" +
                                                StarterSection}}));
    // The current row follows the row that moved, which is now at the top and can go no higher. So
    // the delete below takes away that row and leaves the starter's.
    QVERIFY(!driver->Action(QStringLiteral("moveUp"))->isEnabled());
    driver.Trigger(QStringLiteral("deleteRows"));
    ExpectShowsTheCheckOf(driver, Starter());
    // Unlike addRow, this puts the new row before the current one, so it is sections[0] whose
    // length is missing.
    driver.Trigger(QStringLiteral("insertRow"));
    QCOMPARE(driver->Document().SectionCount(), std::size_t(2));
    QCOMPARE(driver->Document().Check().message, std::string("sections[0].length: missing"));
}

void FeederEditingTest::everyControlIsNamedAsItsLabelReads()
{
    FeederWindowDriver &driver = *m_driver;
    int labelled = 0;
    for (QFormLayout *form : driver->Form()->findChildren<QFormLayout *>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            if (!labelItem || !fieldItem || !fieldItem->widget())
                continue;
            const QString label = qobject_cast<QLabel *>(labelItem->widget())->text();
            QCOMPARE(fieldItem->widget()->accessibleName(), label);
            ++labelled;
        }
    }
    // The regulator's page, the loads and limits', the report's.
    QCOMPARE(labelled, 13 + 9 + 3);
    for (QAbstractButton *button : driver->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;  // the scroll bars' and the combo boxes' inner parts
        QCOMPARE(button->accessibleName(), QString(button->text()).remove(QLatin1Char('&')));
    }
    for (QWidget *control : driver->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&driver.Window()) || control->focusPolicy() == Qt::NoFocus ||
            qobject_cast<QAbstractButton *>(control) || control->inherits("QScrollBar") ||
            control->inherits("QTabBar") || control->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        if (control->inherits("QLineEdit") || control->inherits("QComboBox") ||
            control->inherits("QAbstractItemView") ||
            control->inherits("vantrel::feeder_window::ProfileView"))
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
    }
}

void FeederEditingTest::theArgumentsAskForTheFeederWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("feeder");
    QTest::addColumn<QString>("file");
    const QString program = QStringLiteral("vantrel");
    QTest::newRow("the calculator") << QStringList{program} << false << QString();
    QTest::newRow("another word, the calculator")
        << QStringList{program, QStringLiteral("a.json")} << false << QString();
    QTest::newRow("a new feeder") << QStringList{program, QStringLiteral("--feeder")} << true << QString();
    QTest::newRow("a file") << QStringList{program, QStringLiteral("--feeder"), QStringLiteral("a.json")}
                            << true << QStringLiteral("a.json");
    // A file counts only when it comes after --feeder. Here the feeder window is asked for, but
    // with an empty file name.
    QTest::newRow("a file before --feeder is no file")
        << QStringList{program, QStringLiteral("a.json"), QStringLiteral("--feeder")} << true << QString();
}

void FeederEditingTest::theArgumentsAskForTheFeederWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, feeder);
    QFETCH(QString, file);
    const auto request = feeder_window::FeederWindowRequest(arguments);
    // Without a request there is no file to compare, so for the calculator's rows the `file`
    // column is not read.
    QCOMPARE(request.has_value(), feeder);
    if (request)
        QCOMPARE(request->file, file);
}

// Taken down with typing not yet handed over, the field hands it over as
// the focus leaves it, and the document checks it with the window half
// gone: the window must no longer be told (the sanitizers' build sees a
// call into a window already destroyed).
void FeederEditingTest::theWindowGoesQuietlyWithAFieldBeingTypedInto()
{
    FeederWindowDriver &driver = *m_driver;
    QLineEdit *ct = driver.Edit(QStringLiteral("CT primary (A)"));
    driver.Click(ct);
    ct->selectAll();
    QTest::keyClicks(ct, QStringLiteral("300"));
    QVERIFY(ct->hasFocus());
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver);
    m_driver.reset();
}

// Supplies main() with the application object that the widgets need. The .moc file is included
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(FeederEditingTest)
#include "feeder_editing_test.moc"
