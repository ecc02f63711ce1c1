// The feeder window's room: at 1024 x 700 every field of every page and
// the peak level's rows are in sight without scrolling; the window opens
// sized to the screen, and where it was left.
#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "cases_table.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_window_driver.h"
#include "list_editor.h"
#include "page_switcher.h"
#include "profile_view.h"
#include "results_panel.h"
#include "sections_panel.h"

using namespace vantrel;
using namespace Qt::Literals::StringLiterals;
using feeder_window::FeederWindow;

namespace {

// Whether the whole of `widget` lies inside what `area` shows.
bool InSight(QWidget *widget, QWidget *area)
{
    // Both rectangles are in the coordinates of `area`, so `area` must be an ancestor of `widget`
    // for mapTo to hold. A widget clipped on one edge counts as out of sight, since contains()
    // asks for the whole box.
    const QRect shown = area->rect();
    const QRect box(widget->mapTo(area, QPoint(0, 0)), widget->size());
    return shown.contains(box);
}

// The form's controls an engineer types into or chooses from.
QList<QWidget *> Fields(QWidget *page)
{
    QList<QWidget *> fields;
    // findChildren goes down through every level, so controls inside group boxes and nested
    // layouts are found too. isVisibleTo(page) leaves out those hidden within the page itself,
    // whatever the state of the window around it.
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(page))
            continue;
        // A line edit that is part of a combo box or an open cell editor is not a field of its
        // own: the combo box or the list around it is measured instead. An editor usually sits in
        // the view's viewport, hence the look at the grandparent too. That grandparent is
        // dereferenced, so `page` must have a parent widget, as the widget of a scroll area has.
        if (qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget->parentWidget()) &&
            !widget->parentWidget()->inherits("QAbstractItemView") &&
            !widget->parentWidget()->parentWidget()->inherits("QAbstractItemView"))
            fields << widget;
        else if (qobject_cast<QComboBox *>(widget) || qobject_cast<QRadioButton *>(widget) ||
                 qobject_cast<feeder_window::ListEditor *>(widget) || qobject_cast<QAbstractButton *>(widget))
            fields << widget;
    }
    return fields;
}

}  // namespace

class FeederLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot ending in _data before the slot of the same name, which then runs once
    // for each row.
    void everythingIsInSightWithoutScrolling_data();
    void everythingIsInSightWithoutScrolling();
    void theFirstSizeFollowsTheScreen_data();
    void theFirstSizeFollowsTheScreen();
    void aNewWindowIsSizedToTheScreen();
    void theWindowOpensWhereItWasLeft();
    void aFeederOpenedWithAFaultShowsItsPage();
};

void FeederLayoutTest::everythingIsInSightWithoutScrolling_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024 x 700") << QSize(1024, 700);
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
}

void FeederLayoutTest::everythingIsInSightWithoutScrolling()
{
    QFETCH(QSize, size);
    FeederWindowDriver driver(QStringLiteral(VANTREL_SOURCE_DIR "/docs/examples/two-section-wye.json"));
    driver->resize(size);
    driver.Settle();
    // A window whose layout needs more room would refuse the smaller size and stay larger. Without
    // this check the rest could pass at a size other than the row's.
    QCOMPARE(driver->size(), size);
    feeder_window::PageSwitcher *pages = driver->Form()->Pages();
    for (int page = 0; page < pages->Count(); ++page) {
        // Each page is brought up by its own button before it is measured, since the geometry of a
        // page not yet shown may not have been laid out.
        driver.Click(pages->Button(page));
        auto *scroll = qobject_cast<QScrollArea *>(pages->Page(page));
        QVERIFY(scroll);
        // A scroll bar whose maximum is 0 has no range: the page's content is no taller than the
        // viewport.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        const QList<QWidget *> fields = Fields(scroll->widget());
        // Without this, a page on which no field was found would pass the loop below with nothing
        // checked.
        QVERIFY(!fields.isEmpty());
        // On failure the message gives the page, the field's accessible name, its position and
        // size in the viewport, and the viewport's size, which is enough to see which edge it
        // crosses.
        for (QWidget *field : fields)
            QVERIFY2(InSight(field, scroll->viewport()),
                     qPrintable(pages->Button(page)->text() + u": "_s + field->accessibleName() + u" "_s +
                                QString::number(field->mapTo(scroll->viewport(), QPoint(0, 0)).x()) + u","_s +
                                QString::number(field->mapTo(scroll->viewport(), QPoint(0, 0)).y()) + u" "_s +
                                QString::number(field->width()) + u"x"_s + QString::number(field->height()) +
                                u" in "_s + QString::number(scroll->viewport()->width()) + u"x"_s +
                                QString::number(scroll->viewport()->height())));
    }
    // Every column of the sections, Load kind the last.
    QTableView *sections = driver->Sections()->Table();
    QVERIFY(driver.Reveal(sections));
    QHeaderView *header = sections->horizontalHeader();
    const int last = sections->model()->columnCount() - 1;
    // The right edge of the last column is its position plus its width: at 600 and 80 wide it ends
    // at 680, which passes in a viewport of 680 and fails in one of 679.
    QVERIFY2(
        header->sectionViewportPosition(last) + header->sectionSize(last) <= sections->viewport()->width(),
        qPrintable(QString::number(header->sectionViewportPosition(last) + header->sectionSize(last))));
    QCOMPARE(sections->horizontalScrollBar()->maximum(), 0);
    // The peak level's two rows, ideal and set.
    feeder_window::CasesTable *cases = driver->Cases();
    QVERIFY(driver.Reveal(cases));
    // The count is fixed first because the loop below takes rows 4 and 5, counted from 0, as the
    // last two. A row added to the table must change both.
    QCOMPARE(cases->rowCount(), 6);
    for (int row = 4; row < 6; ++row) {
        // visualRect is in the viewport's coordinates, so it can be compared with the viewport's
        // rectangle directly. The cell in column 0 stands for its row.
        const QRect cell = cases->visualRect(cases->model()->index(row, 0));
        QVERIFY2(cases->viewport()->rect().contains(cell), qPrintable(QString::number(row)));
    }
    QVERIFY(InSight(driver->Results()->Resistance(), &driver.Window()));
    QVERIFY(InSight(driver->Results()->Verdict(), &driver.Window()));
    // The fields and tables must not win their room by squeezing the profile, which keeps at least
    // 250 pixels of height.
    QVERIFY(driver->Profile()->height() >= 250);
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver);
}

void FeederLayoutTest::theFirstSizeFollowsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    // The rows agree with nine tenths of the screen, at most 1600 x 1000, at least 1024 x 700, and
    // no more than the screen. Here 1920 x 1040 gives 1728 x 936, and the width is cut to 1600.
    QTest::newRow("a wide screen") << QSize(1920, 1040) << QSize(1600, 936);
    QTest::newRow("a large one") << QSize(2560, 1400) << QSize(1600, 1000);
    QTest::newRow("a small one") << QSize(1280, 800) << QSize(1152, 720);
    // Nine tenths would be 921 x 630, below the least size, so the window takes 1024 x 700, here
    // the whole screen.
    QTest::newRow("the window's own size") << QSize(1024, 700) << QSize(1024, 700);
    // The screen wins over the least size: 1024 x 700 does not fit, so the window is as large as
    // the screen.
    QTest::newRow("smaller still") << QSize(800, 600) << QSize(800, 600);
}

void FeederLayoutTest::theFirstSizeFollowsTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QCOMPARE(FeederWindow::SizeForScreen(screen), window);
}

void FeederLayoutTest::aNewWindowIsSizedToTheScreen()
{
    FeederWindowDriver driver;
    // The available geometry leaves out panels and task bars, so it can be smaller than the
    // screen's full size.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // On a screen narrower than the window can be, the window's least.
    QCOMPARE(driver->size(),
             FeederWindow::SizeForScreen(available.size()).expandedTo(driver->minimumSizeHint()));
    // From 1024 pixels of width up, the size must be exactly the one for the screen. This fails if
    // the window's minimum size hint grows past it, which the comparison above would let through.
    QVERIFY(available.size().width() < 1024 ||
            driver->size() == FeederWindow::SizeForScreen(available.size()));
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver);
}

// Closed, the window keeps its size and place and the panes' sizes; the
// next opens so.
void FeederLayoutTest::theWindowOpensWhereItWasLeft()
{
    // The settings go to a file in a temporary folder, so the test neither reads nor changes the
    // user's own.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"settings.ini"_s);
    QList<int> panes;
    {
        // The inner block ends the first window before the file is read again, so the second one
        // can take its state only from what was saved.
        FeederWindow window(std::make_unique<QSettings>(file, QSettings::IniFormat));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 1100 x 760 is none of the sizes expected in the rows above for a new window, so a
        // default size there cannot pass for a restored one.
        window.resize(1100, 760);
        window.move(40, 30);
        QCoreApplication::processEvents();
        auto *splitter = window.findChild<QSplitter *>();
        QVERIFY(splitter);
        QList<int> sizes = splitter->sizes();
        // What one pane gains the other loses, so the total stays the same and the splitter has no
        // need to share out a difference.
        sizes[0] += 30;
        sizes[1] -= 30;
        splitter->setSizes(sizes);
        // The sizes are read back because the splitter may adjust those asked for, for instance to
        // a pane's minimum.
        panes = splitter->sizes();
        // close() returns false if the window refuses to close.
        QVERIFY(window.close());
    }
    QVERIFY(QSettings(file, QSettings::IniFormat).contains(u"window/geometry"_s));
    FeederWindow again(std::make_unique<QSettings>(file, QSettings::IniFormat));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.size(), QSize(1100, 760));
    QCOMPARE(again.findChild<QSplitter *>()->sizes(), panes);
}

// The fault of a feeder opened lies on the loads' page, which is shown and
// marked; the regulator's page is not.
void FeederLayoutTest::aFeederOpenedWithAFaultShowsItsPage()
{
    FeederWindowDriver driver;
    const QString file =
        QStringLiteral(VANTREL_SOURCE_DIR "/tests/cli/feeder_golden/power_factor_zero/input.json");
    QVERIFY(QFile::exists(file));
    // A feeder with a fault in its values still opens; only the check of it fails.
    QVERIFY(driver->OpenFile(file));
    feeder_window::PageSwitcher *pages = driver->Form()->Pages();
    // Pages count from 0, and no button has been clicked: opening the file alone has switched to
    // the second page.
    QCOMPARE(pages->CurrentIndex(), 1);
    QVERIFY(pages->IsMarked(1));
    QVERIFY(!pages->IsMarked(0));
    QCOMPARE(pages->Button(1)->toolTip(), u"Power factor: must be greater than 0 and at most 1"_s);
    // Visible to the window, not just to its page: on a page that is not the current one this
    // would be false.
    QVERIFY(driver->Form()->PowerFactors()->isVisibleTo(&driver.Window()));
    VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver);
}

QTEST_MAIN(FeederLayoutTest)
#include "feeder_layout_test.moc"
