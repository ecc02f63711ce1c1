/*
 * Drives the main form with simulated mouse and keyboard input, so a test passes through the same
 * event handling as a user. The constructor shows the form and waits for it to become active; the
 * actions then send input and end in Settle, which runs queued events and takes activation back.
 * Failures while driving do not stop the test: they gather in one list, which TakeTrouble hands
 * over and empties.
 */
#include "window_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "application_setup.h"
#include "platform/combo_box.h"
#include "platform/radio_group.h"

using namespace vantrel;

namespace {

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

WindowDriver::WindowDriver(TVantrelMainForm::SeparatorSource separator)
{
    PrepareApplication();
    // Installed once per process. A second install would return QuietPlatformNotes itself as the
    // next handler, and each message passed on would recurse without end.
    if (!g_nextHandler)
        g_nextHandler = qInstallMessageHandler(QuietPlatformNotes);
    m_form = std::make_unique<TVantrelMainForm>(nullptr, std::move(separator));
    m_form->show();
    m_shown = QTest::qWaitForWindowActive(m_form.get(), 1000);
    // On an X server without a window manager a new window is not made
    // active by itself; the user's first click would do that.
    if (!m_shown) {
        m_form->activateWindow();
        m_shown = QTest::qWaitForWindowActive(m_form.get());
    }
}

WindowDriver::~WindowDriver() = default;

QString WindowDriver::Separator() const
{
    return QString::fromStdString(m_form->DecimalSeparator());
}

QString WindowDriver::Dec(const QString &text) const
{
    QString written = text;
    return written.replace(QLatin1Char('.'), Separator());
}

void WindowDriver::Settle()
{
    QCoreApplication::processEvents();
    // A hidden or closed window is left alone, so an action that closes the form is not reported
    // as trouble.
    if (!m_form->isActiveWindow() && m_form->isVisible()) {
        m_form->activateWindow();
        if (!QTest::qWaitForWindowActive(m_form.get()))
            m_trouble << QStringLiteral("the window did not become active again");
    }
    // Runs what the activation itself has queued, such as focus changes.
    QCoreApplication::processEvents();
}

void WindowDriver::Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    Settle();
}

void WindowDriver::TypeInto(QLineEdit *edit, const QString &text)
{
    Click(edit);
    // Selecting everything first makes the typed text replace the old one. Empty text sends no
    // characters, so Delete has to clear the selection instead.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    Settle();
}

void WindowDriver::TypeInto(ComboBox *editable, const QString &text)
{
    TypeInto(editable->lineEdit(), text);
}

void WindowDriver::ChooseItem(ComboBox *box, int index)
{
    // A click opens the list; the keyboard picks the row and Return takes it.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); })) {
        m_trouble << QStringLiteral("the list of %1 did not open").arg(box->objectName());
        return;
    }
    // Home makes the count start at row 0 whatever row was current: index 2 sends Home, Down,
    // Down, Return, and index 0 sends no Down.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    if (!QTest::qWaitFor([list] { return !list->isVisible(); }))
        m_trouble << QStringLiteral("the list of %1 did not close").arg(box->objectName());
    Settle();
}

void WindowDriver::ChooseRadio(RadioGroup *group, int index)
{
    Click(group->Button(index));
}

void WindowDriver::Calculate()
{
    Click(m_form->CalcBtn);
}

void WindowDriver::Tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
}

void WindowDriver::BackTab()
{
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so both are sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
}

QString WindowDriver::FocusName() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    // A radio button is named by group and position, as in "SysConnRG[0]". Both casts give null
    // for a missing parent, and the control's own name is used.
    if (auto *group = dynamic_cast<RadioGroup *>(focus->parentWidget())) {
        for (int i = 0; i < group->Count(); ++i)
            if (group->Button(i) == focus)
                return group->objectName() + QStringLiteral("[%1]").arg(i);
    }
    if (qobject_cast<QComboBox *>(focus->parentWidget()))
        return focus->parentWidget()->objectName();
    return focus->objectName();
}

QStringList WindowDriver::TakeTrouble()
{
    QStringList trouble;
    trouble.swap(m_trouble);
    return trouble;
}
