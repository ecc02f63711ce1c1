/*
 * Drives a feeder window with synthetic clicks and keys, and notes a missing control or list item
 * in m_trouble instead of failing there. An action finds its target, sends its events and ends in
 * Settle(), which runs what is queued and makes the window active again. The notes go unseen until
 * TakeTrouble() is called, so a test has to ask for them at its end. Work on table cells starts
 * with GoToCell(), which uses Reveal() to turn to the table's page.
 */
#include "feeder_window_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "feeder_document.h"
#include "page_switcher.h"
#include "sections_model.h"
#include "sections_panel.h"

using namespace vantrel;
using feeder_window::FeederWindow;

namespace {

// The handler that was in place before, and at the same time the sign that QuietPlatformNotes is
// installed.
QtMessageHandler g_nextHandler = nullptr;

// The offscreen platform says for every window that it cannot pass size
// hints on; that is no news about the program.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

}  // namespace

FeederWindowDriver::FeederWindowDriver(const QString &startFile)
{
    // Installed once per process. A second installation would hand back QuietPlatformNotes as the
    // handler before it, and a message passed on would then call itself without end.
    if (!g_nextHandler)
        g_nextHandler = qInstallMessageHandler(QuietPlatformNotes);
    // The settings file lies in m_folder, which is declared before m_window and so exists by now
    // and outlives the window.
    m_window = std::make_unique<FeederWindow>(
        std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat), startFile);
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get(), 1000)) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            m_trouble << QStringLiteral("the window did not become active");
    }
}

FeederWindowDriver::~FeederWindowDriver()
{
    // A window with unsaved changes asks before it closes; a test's end is no user's.
    m_window->Document().UndoStack()->setClean();
    m_window.reset();
}

// Where the system writes a decimal comma, "0.625" becomes "0,625". All points are replaced, so
// the text may hold one only as its decimal mark.
QString FeederWindowDriver::Dec(const QString &text) const
{
    QString written = text;
    return written.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

void FeederWindowDriver::Settle()
{
    QCoreApplication::processEvents();
    // A box that opened and closed may have taken the activation with it, and without it keys and
    // focus go astray. A window that is no longer visible cannot become active and is left alone.
    if (m_window->isVisible() && !m_window->isActiveWindow()) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            m_trouble << QStringLiteral("the window did not become active again");
    }
    QCoreApplication::processEvents();
}

// Goes through the page switchers and clicks the button of the page that holds the widget. If that
// button is itself on a page not shown, the method first calls itself for the button, so nested
// pages open from the outside in.
bool FeederWindowDriver::Reveal(QWidget *widget)
{
    if (widget->isVisibleTo(m_window.get()))
        return true;
    for (auto *pages : m_window->findChildren<feeder_window::PageSwitcher *>()) {
        const int page = pages->IndexOf(widget);
        if (page < 0 || page == pages->CurrentIndex())
            continue;
        QAbstractButton *button = pages->Button(page);
        if (!button->isVisibleTo(m_window.get()) && !Reveal(button))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // Asked afresh, since a widget may still be hidden on the page that is now shown.
    return widget->isVisibleTo(m_window.get());
}

void FeederWindowDriver::Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    Settle();
}

void FeederWindowDriver::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target, key, modifiers);
    Settle();
}

void FeederWindowDriver::TypeInto(QLineEdit *edit, const QString &text)
{
    if (!edit) {
        m_trouble << QStringLiteral("no such edit");
        return;
    }
    Click(edit);
    // With the old text selected, typing "3" over "12" gives "3" and not "123". An empty text has
    // no keys to send, hence Delete. Tab then moves the focus on, which ends the editing as it
    // does for a user.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
}

void FeederWindowDriver::ChooseItem(QComboBox *box, const QString &item)
{
    // A null box and an item that is not in the list both come out as -1 and are noted the same
    // way.
    const int target = box ? box->findText(item) : -1;
    if (target < 0) {
        m_trouble << QStringLiteral("no item %1").arg(item);
        return;
    }
    box->setFocus(Qt::TabFocusReason);
    // Alt+Down opens the list; Down alone would change the current item.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QWidget *popup = box->view();
    if (!popup->isVisible()) {
        m_trouble << QStringLiteral("the list did not open");
        return;
    }
    // This moves the highlight only. Return then chooses the item and closes the list.
    box->view()->setCurrentIndex(box->model()->index(target, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    Settle();
}

void FeederWindowDriver::GoToCell(int row, feeder::SectionColumn column)
{
    QTableView *table = m_window->Sections()->Table();
    Reveal(table);
    const QModelIndex cell = table->model()->index(row, int(column));
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(cell);
    table->scrollTo(cell);
    Settle();
}

void FeederWindowDriver::TypeIntoCell(int row, feeder::SectionColumn column, const QString &text)
{
    GoToCell(row, column);
    QTableView *table = m_window->Sections()->Table();
    // F2 opens the editor on the cell's text; it is typed over as a whole.
    QTest::keyClick(table, Qt::Key_F2);
    // The table makes the editor itself, and it is reached here through the focus it takes on
    // opening. A cell that opened no editor, or one with a list, fails the cast.
    QWidget *editor = QApplication::focusWidget();
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit) {
        m_trouble << QStringLiteral("no editor in row %1, column %2").arg(row).arg(int(column));
        return;
    }
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
}

void FeederWindowDriver::ChooseInCell(int row, feeder::SectionColumn column, const QString &item)
{
    GoToCell(row, column);
    QTableView *table = m_window->Sections()->Table();
    QTest::keyClick(table, Qt::Key_F2);
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    if (!box) {
        m_trouble << QStringLiteral("no list in row %1, column %2").arg(row).arg(int(column));
        return;
    }
    // The list opens by itself.
    QTRY_VERIFY_WITH_TIMEOUT(box->view()->isVisible(), 2000);
    const int target = box->findText(item);
    if (target < 0) {
        m_trouble << QStringLiteral("no item %1").arg(item);
        // Closes the open list, so it does not stay over the window for the steps that follow.
        QTest::keyClick(box->view(), Qt::Key_Escape);
        return;
    }
    box->view()->setCurrentIndex(box->model()->index(target, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    Settle();
}

void FeederWindowDriver::Trigger(const QString &action)
{
    QAction *found = m_window->Action(action);
    // A user could not choose a disabled action, so it counts as trouble just as a missing one
    // does.
    if (!found || !found->isEnabled()) {
        m_trouble << QStringLiteral("action %1 missing or disabled").arg(action);
        return;
    }
    found->trigger();
    Settle();
}

QStringList FeederWindowDriver::TakeTrouble()
{
    // The swap leaves m_trouble empty, so a second call reports just what came in between.
    QStringList trouble;
    trouble.swap(m_trouble);
    return trouble;
}
