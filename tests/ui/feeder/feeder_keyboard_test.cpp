// The feeder window from the keyboard alone: Tab and Shift+Tab go round
// every control and come back, a table or list being one stop, only one
// control says it has the focus, and the undo keys work from any field.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "cases_table.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_window_driver.h"
#include "list_editor.h"
#include "page_switcher.h"
#include "profile_view.h"
#include "recommendation_dialog.h"
#include "sections_model.h"
#include "sections_panel.h"

using namespace vantrel;
using feeder::SectionColumn;

namespace {

// The control the focus is in: an item view for the editor of one of its
// cells, else the widget itself.
QWidget *ControlOf(QWidget *widget)
{
    for (QWidget *up = widget; up; up = up->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(up);
            view && view != widget && view->viewport()->isAncestorOf(widget))
            return view;
    return widget;
}

QString Name(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->accessibleName();
    return QString::fromLatin1(widget->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(name));
}

// Every control of the window Tab should stop at: shown, enabled, taking
// the focus from Tab (Qt takes that from the radio buttons of a group but
// the checked one), and not the editor of a cell.
QList<QWidget *> TabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisibleTo(window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy() && ControlOf(widget) == widget)
            stops << widget;
    return stops;
}

// The widgets of the window whose accessible objects say they have the
// focus, each as the control it belongs to (a cell as its view).
QSet<QWidget *> ControlsClaimingFocus(QAccessibleInterface *node, int depth = 0)
{
    QSet<QWidget *> claiming;
    if (!node || depth > 40)
        return claiming;
    if (node->state().focused) {
        QAccessibleInterface *owner = node;
        while (owner && !owner->object()) owner = owner->parent();
        // A widget that hands its focus on (a scroll area's viewport, a
        // button box) claims it for the widget it hands it to.
        QWidget *widget = owner ? qobject_cast<QWidget *>(owner->object()) : nullptr;
        while (widget && widget->focusProxy()) widget = widget->focusProxy();
        if (widget)
            claiming << widget;
    }
    for (int i = 0; i < node->childCount(); ++i) claiming |= ControlsClaimingFocus(node->child(i), depth + 1);
    return claiming;
}

// The stops of one round from `start`, Tab (or Shift+Tab) pressed on the
// focus widget each time, until the focus comes back to `start`; at each
// stop the one control that has the focus is the one that says so. Empty,
// with `trouble` said, when the focus has not come back after every stop
// twice over.
QList<QWidget *> Round(QWidget *window, QWidget *start, bool back, QStringList &trouble)
{
    const int limit = 2 * int(TabStops(window).size()) + 2;
    start->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QList<QWidget *> stops{start};
    for (int press = 0; press < limit; ++press) {
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        QWidget *now = ControlOf(QApplication::focusWidget());
        const QSet<QWidget *> claiming = ControlsClaimingFocus(QAccessible::queryAccessibleInterface(window));
        if (claiming != QSet<QWidget *>{now}) {
            QStringList names;
            for (QWidget *widget : claiming) names << Name(widget);
            trouble << QStringLiteral("with the focus in %1, these say they have it: %2")
                           .arg(Name(now), names.join(QStringLiteral(", ")));
        }
        if (now == start)
            return stops;
        stops << now;
    }
    QStringList names;
    for (QWidget *widget : stops.mid(stops.size() - 5)) names << Name(widget);
    trouble.prepend(QStringLiteral("%1 %2 times from %3 never came back to it; the last stops: %4")
                        .arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"))
                        .arg(limit)
                        .arg(Name(start), names.join(QStringLiteral(", "))));
    return {};
}

// Both rounds from `start`: every stop of the window reached once each way,
// the one round the other backwards.
void ExpectRoundsBothWays(QWidget *window, QWidget *start)
{
    QStringList trouble;
    const QList<QWidget *> forth = Round(window, start, false, trouble);
    const QList<QWidget *> back = Round(window, start, true, trouble);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble.join(QLatin1Char('\n'))));
    for (QWidget *stop : TabStops(window)) {
        QVERIFY2(forth.count(stop) == 1, qPrintable(Name(stop) + QStringLiteral(" going forth")));
        QVERIFY2(back.count(stop) == 1, qPrintable(Name(stop) + QStringLiteral(" going back")));
    }
    QList<QWidget *> backwards{forth.front()};
    for (auto stop = forth.size() - 1; stop > 0; --stop) backwards << forth[stop];
    QCOMPARE(back, backwards);
}

}  // namespace

class FeederKeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tabGoesRoundEveryControlBothWays();
    void theArrowKeysChooseThePage();
    void tabGoesOnOutOfACellBeingEdited_data();
    void tabGoesOnOutOfACellBeingEdited();
    void theRecommendationsDialogGoesRoundToo();
    void whatIsChosenInAListStaysChosenWithTheFocusElsewhere();
    void theUndoKeysReachTheWindowFromAFieldWithNothingToUndo_data();
    void theUndoKeysReachTheWindowFromAFieldWithNothingToUndo();
    void inAFieldBeingTypedIntoTheUndoKeysUndoTheTypingFirst();

private:
    std::unique_ptr<FeederWindowDriver> m_driver;
};

void FeederKeyboardTest::init()
{
    m_driver = std::make_unique<FeederWindowDriver>();
}

void FeederKeyboardTest::cleanup()
{
    if (m_driver)
        VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(*m_driver);
    m_driver.reset();
}

// The window's order: the form's page buttons (one stop, the page shown)
// and the page's fields, the profile, the tables' page buttons and the
// table shown, and round again.
void FeederKeyboardTest::tabGoesRoundEveryControlBothWays()
{
    FeederWindowDriver &driver = *m_driver;
    QWidget *window = &driver.Window();
    // The lists and tables with a current item, as after use.
    driver->Sections()->Table()->setCurrentIndex(driver->Sections()->Model()->index(1, 2));
    QTableView *levels = driver->Form()->LoadLevels()->Table();
    levels->setCurrentIndex(levels->model()->index(2, 0));
    QAbstractButton *formPages = driver->Form()->Pages()->Button(0);
    QAbstractButton *tablePages = driver->Tables()->Button(0);
    QList<QWidget *> stops = TabStops(window);
    for (QWidget *documented :
         {static_cast<QWidget *>(formPages), static_cast<QWidget *>(driver->Form()->FirstField()),
          static_cast<QWidget *>(driver->Profile()), static_cast<QWidget *>(tablePages),
          static_cast<QWidget *>(driver->Sections()->Table())})
        QVERIFY2(stops.contains(documented), qPrintable(Name(documented)));
    QStringList trouble;
    const QList<QWidget *> round = Round(window, formPages, false, trouble);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble.join(QLatin1Char('\n'))));
    QCOMPARE(round.mid(0, 2), (QList<QWidget *>{formPages, driver->Form()->FirstField()}));
    QVERIFY(round.indexOf(driver->Profile()) < round.indexOf(tablePages));
    QCOMPARE(round.indexOf(driver->Sections()->Table()), round.indexOf(tablePages) + 1);
    QCOMPARE(round.back(), static_cast<QWidget *>(driver->Sections()->Table()));
    ExpectRoundsBothWays(window, driver->Form()->FirstField());
    if (QTest::currentTestFailed())
        return;
    // From inside a table too.
    ExpectRoundsBothWays(window, driver->Sections()->Table());
    if (QTest::currentTestFailed())
        return;
    // The loads' page, its lists one stop each, and with a distance for the
    // load centre (a field more, and the other radio button the group's stop).
    driver.Click(driver->Form()->Pages()->Button(1));
    stops = TabStops(window);
    for (QWidget *documented :
         {static_cast<QWidget *>(levels), static_cast<QWidget *>(driver->Form()->PowerFactors()->Table())})
        QVERIFY2(stops.contains(documented), qPrintable(Name(documented)));
    ExpectRoundsBothWays(window, levels);
    if (QTest::currentTestFailed())
        return;
    driver.Click(driver.Find<QRadioButton>(QStringLiteral("A distance")));
    QVERIFY(driver.Edit(QStringLiteral("Distance (mi)"))->isEnabled());
    // The cases' page and the report's.
    driver.Click(driver->Tables()->Button(1));
    QVERIFY(TabStops(window).contains(driver->Cases()));
    ExpectRoundsBothWays(window, driver->Cases());
    if (QTest::currentTestFailed())
        return;
    driver.Click(driver->Form()->Pages()->Button(2));
    ExpectRoundsBothWays(window, driver.Edit(QStringLiteral("Title")));
}

// Left and Right on a page button show the page before or after, the
// focus going with them.
void FeederKeyboardTest::theArrowKeysChooseThePage()
{
    FeederWindowDriver &driver = *m_driver;
    feeder_window::PageSwitcher *pages = driver->Form()->Pages();
    pages->Button(0)->setFocus(Qt::TabFocusReason);
    driver.Key(Qt::Key_Right);
    QCOMPARE(pages->CurrentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pages->Button(1)));
    QVERIFY(driver->Form()->LoadLevels()->isVisibleTo(&driver.Window()));
    driver.Key(Qt::Key_Right);
    driver.Key(Qt::Key_Right);  // the last page stays
    QCOMPARE(pages->CurrentIndex(), 2);
    driver.Key(Qt::Key_Left);
    QCOMPARE(pages->CurrentIndex(), 1);
    // Tab goes into the page shown.
    driver.Key(Qt::Key_Tab);
    QCOMPARE(ControlOf(QApplication::focusWidget()),
             static_cast<QWidget *>(driver->Form()->PowerFactors()->Table()));
}

void FeederKeyboardTest::tabGoesOnOutOfACellBeingEdited_data()
{
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// A typed cell is handed over, and the focus goes on as from the table.
void FeederKeyboardTest::tabGoesOnOutOfACellBeingEdited()
{
    QFETCH(bool, back);
    FeederWindowDriver &driver = *m_driver;
    QTableView *table = driver->Sections()->Table();
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(0, int(SectionColumn::Length)));
    driver.Key(Qt::Key_F2);
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("3"));
    driver.Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(driver->Document().Draft().sections.at(0).length_mi.text, std::string("3"));
    // Before the table, its page's button; after it, round to the form's.
    QCOMPARE(QApplication::focusWidget(), back ? static_cast<QWidget *>(driver->Tables()->Button(0))
                                               : static_cast<QWidget *>(driver->Form()->Pages()->Button(0)));

    // The list of load levels likewise.
    QTableView *levels = driver->Form()->LoadLevels()->Table();
    QVERIFY(driver.Reveal(levels));
    levels->setFocus(Qt::TabFocusReason);
    levels->setCurrentIndex(levels->model()->index(0, 0));
    driver.Key(Qt::Key_F2);
    edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, driver.Dec(QStringLiteral("0.3")));
    driver.Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(driver->Document().ShownLoadLevels().at(0).text, std::string("0.3"));
    QVERIFY(!driver->Form()->PowerFactors()->RemoveButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(),
             // The one power factor cannot be removed: its button is no stop.
             back ? static_cast<QWidget *>(driver->Form()->PowerFactors()->AddButton())
                  : static_cast<QWidget *>(driver->Form()->LoadLevels()->AddButton()));
}

void FeederKeyboardTest::theRecommendationsDialogGoesRoundToo()
{
    FeederWindowDriver &driver = *m_driver;
    driver.Trigger(QStringLiteral("recommend"));
    feeder_window::RecommendationDialog *dialog = driver->Recommendation();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    ExpectRoundsBothWays(dialog, dialog->KeepSetVoltage());
    dialog->close();
}

// The cell or level clicked is what the commands act on after the focus
// has gone to a field or a button, and what the focus comes back to; only
// it no longer says it has the focus.
void FeederKeyboardTest::whatIsChosenInAListStaysChosenWithTheFocusElsewhere()
{
    FeederWindowDriver &driver = *m_driver;
    QWidget *window = &driver.Window();
    QTableView *table = driver->Sections()->Table();
    driver.Trigger(QStringLiteral("addRow"));
    driver.TypeIntoCell(1, SectionColumn::LoadKva, QStringLiteral("450"));
    const QModelIndex cell = table->model()->index(1, int(SectionColumn::LoadKva));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    driver.Settle();
    QCOMPARE(ControlsClaimingFocus(QAccessible::queryAccessibleInterface(window)), QSet<QWidget *>{table});
    QLineEdit *setVoltage = driver.Edit(QStringLiteral("Set voltage (V)"));
    driver.Click(setVoltage);
    QCOMPARE(ControlsClaimingFocus(QAccessible::queryAccessibleInterface(window)),
             QSet<QWidget *>{setVoltage});
    driver.Trigger(QStringLiteral("insertRow"));  // from the Edit menu: before the row chosen
    QCOMPARE(driver->Document().SectionCount(), std::size_t(3));
    QCOMPARE(driver->Document().Draft().sections.at(2).load_kva.text, std::string("450"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
    QCOMPARE(table->currentIndex(), table->model()->index(1, int(SectionColumn::Length)));
    driver.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    driver.Key(Qt::Key_Tab);
    QCOMPARE(table->currentIndex(), table->model()->index(1, int(SectionColumn::Length)));

    QTableView *levels = driver->Form()->LoadLevels()->Table();
    QVERIFY(driver.Reveal(levels));
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, {},
                      levels->visualRect(levels->model()->index(1, 0)).center());
    driver.Settle();
    driver.Key(Qt::Key_Escape);  // the click opened the level for typing
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(levels));
    driver.Key(Qt::Key_Tab);
    QPushButton *add = driver->Form()->LoadLevels()->AddButton();
    QCOMPARE(ControlsClaimingFocus(QAccessible::queryAccessibleInterface(window)), QSet<QWidget *>{add});
    driver.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(levels->currentIndex(), levels->model()->index(1, 0));
    driver.Click(driver->Form()->LoadLevels()->RemoveButton());
    std::vector<std::string> shown;
    for (const feeder::DraftField &level : driver->Document().ShownLoadLevels()) shown.push_back(level.text);
    QCOMPARE(shown, (std::vector<std::string>{"0.25", "1"}));
}

void FeederKeyboardTest::theUndoKeysReachTheWindowFromAFieldWithNothingToUndo_data()
{
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
}

// The steps: Set voltage typed as 121, Tab, and the keys in
// Bandwidth, which has nothing of its own to undo.
void FeederKeyboardTest::theUndoKeysReachTheWindowFromAFieldWithNothingToUndo()
{
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);
    FeederWindowDriver &driver = *m_driver;
    QLineEdit *setVoltage = driver.Edit(QStringLiteral("Set voltage (V)"));
    QLineEdit *bandwidth = driver.Edit(QStringLiteral("Bandwidth (V)"));
    const QString before = setVoltage->text();
    QVERIFY(before != QStringLiteral("121"));
    driver.TypeInto(setVoltage, QStringLiteral("121"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bandwidth));
    QUndoStack &undo = *driver->Document().UndoStack();
    QCOMPARE(undo.index(), 1);

    driver.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.index(), 0);
    QCOMPARE(setVoltage->text(), before);
    QCOMPARE(driver->Document().Draft().regulator.setVoltage_V.text, before.toStdString());
    QVERIFY(!driver->isWindowModified());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bandwidth));

    driver.Key(Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
    QCOMPARE(undo.index(), 1);
    QCOMPARE(setVoltage->text(), QStringLiteral("121"));
    QVERIFY(driver->isWindowModified());
}

void FeederKeyboardTest::inAFieldBeingTypedIntoTheUndoKeysUndoTheTypingFirst()
{
    FeederWindowDriver &driver = *m_driver;
    QLineEdit *bandwidth = driver.Edit(QStringLiteral("Bandwidth (V)"));
    const QString bandwidthBefore = bandwidth->text();
    driver.TypeInto(bandwidth, QStringLiteral("3"));
    QUndoStack &undo = *driver->Document().UndoStack();
    QCOMPARE(undo.index(), 1);
    QLineEdit *setVoltage = driver.Edit(QStringLiteral("Set voltage (V)"));
    const QString before = setVoltage->text();
    driver.Click(setVoltage);
    setVoltage->selectAll();
    QTest::keyClicks(setVoltage, QStringLiteral("121"));
    const feeder::FeederDraft typedNotLeft = driver->Document().Draft();

    // The typing goes back first, the window's feeder untouched...
    for (int press = 0; press < 10 && setVoltage->isUndoAvailable(); ++press) {
        driver.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undo.index(), 1);
        QVERIFY(driver->Document().Draft() == typedNotLeft);
    }
    QVERIFY(!setVoltage->isUndoAvailable());
    QCOMPARE(setVoltage->text(), before);
    // ...then the window's last change, the focus staying in the field.
    driver.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.index(), 0);
    QCOMPARE(bandwidth->text(), bandwidthBefore);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(setVoltage));
    // Redo likewise: the field's typing, then the window's change.
    for (int press = 0; press < 10 && setVoltage->isRedoAvailable(); ++press) {
        driver.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(undo.index(), 0);
    }
    QCOMPARE(setVoltage->text(), QStringLiteral("121"));
    driver.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(undo.index(), 1);
    QCOMPARE(bandwidth->text(), QStringLiteral("3"));
}

QTEST_MAIN(FeederKeyboardTest)
#include "feeder_keyboard_test.moc"
