/*
 * Turns the Help menu's choices and F1 in an open menu into help commands for the application
 * object. The menu functions send theirs directly, while F1 is caught by an event filter that sees
 * the events of the whole application and lets the rest through.
 */
#include "help_commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "application.h"

namespace vantrel {

void SendHelpContents(Application &application)
{
    application.HelpCommand(HelpCommandId::Contents, HelpData{0u});
}

void SendHelpSearch(Application &application)
{
    application.HelpCommand(HelpCommandId::PartialKey, HelpData{QString()});
}

void SendHelpHowToUse(Application &application)
{
    application.HelpCommand(HelpCommandId::HelpOnHelp, HelpData{0u});
}

namespace {

class MenuHelpKey : public QObject {
public:
    MenuHelpKey(Application &application, QWidget *mainForm)
        : QObject(mainForm), m_application(application), m_mainForm(mainForm)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
            return false;
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || !menu->isVisible() || !BelongsToMainForm(menu))
            return false;
        m_application.HelpCommand(HelpCommandId::Context, HelpData{0u});
        return true;
    }

private:
    // An open menu is a window of its own; it belongs to the main form
    // through its parents (the menu bar, or the menu it drops from).
    bool BelongsToMainForm(const QWidget *menu) const
    {
        // Starts at the parent, so a menu without one is refused. A main form already destroyed
        // reads as null and matches nothing.
        for (const QWidget *w = menu->parentWidget(); w; w = w->parentWidget()) {
            if (w == m_mainForm)
                return true;
        }
        return false;
    }

    Application &m_application;
    QPointer<QWidget> m_mainForm;
};

}  // namespace

void InstallMenuHelpKey(Application &application, QWidget *mainForm)
{
    // The main form owns the filter as its QObject parent, so deleting the form also ends the
    // filtering.
    qApp->installEventFilter(new MenuHelpKey(application, mainForm));
}

}  // namespace vantrel
