#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "help_router.h"

namespace vantrel {

// The program's application object: its title and help file, the forms it
// owns, the main-form rule, the event loop and the orderly end.
//   CreateForm(VantrelMainForm);  CreateForm(VantrelaboutForm);
//   -> the first becomes MainForm: the help viewer's owner, the window Run
//      shows, the window whose closing ends the loop.
//   Shutdown() -> destroys the forms, last created first, then tells the
//      help viewer the help file is no longer needed.
class Application {
public:
    explicit Application(HelpViewer &viewer);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    void SetHelpFile(const QString &file) { m_help.SetHelpFile(file); }
    QString HelpFile() const { return m_help.HelpFile(); }
    // The name the desktop and the error box show ("Vantrel").
    void SetTitle(const QString &title);
    QString Title() const { return m_title; }

    // Builds a form owned by this object. The reference is empty until the
    // form is fully built, and stays empty if building it fails; the error
    // goes on to the caller. The first form ever created becomes MainForm.
    template <class Form, class... Args>
    void CreateForm(Form *&reference, Args &&...args)
    {
        reference = nullptr;
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Adopt(form.get());
        reference = form.release();
    }

    QWidget *MainForm() const { return m_mainForm.data(); }
    HelpRouter &Help() { return m_help; }
    bool HelpCommand(HelpCommandId command, const HelpData &data)
    {
        return m_help.HelpCommand(command, data);
    }

    // Shows the main form and runs the event loop until the main form is
    // closed; returns the program's exit status, 0.
    int Run();
    // Destroys the forms, last created first, then sends the help viewer
    // Quit for the help file. Runs once; the destructor runs it if needed.
    void Shutdown();

private:
    void Adopt(QWidget *form);

    HelpRouter m_help;
    QString m_title;
    std::vector<QPointer<QWidget>> m_forms;
    QPointer<QWidget> m_mainForm;
    bool m_shutDown = false;
};

// The program block's frame. Runs start (help file, title, the forms); if an
// error leaves it, shows a stop box captioned "Application Error" naming the
// error and returns 1 without starting the event loop. Otherwise runs the
// event loop, shuts the application down and returns 0.
int RunProgram(Application &application, const std::function<void()> &start);

// The stop box of a failed start-up. Replaceable so that tests see the text
// instead of a modal box.
using StartupErrorReporter = std::function<void(const QString &message)>;
void SetStartupErrorReporter(StartupErrorReporter reporter);

}  // namespace vantrel
