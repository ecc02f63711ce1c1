#include "application.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace vantrel {

namespace {

StartupErrorReporter &Reporter()
{
    static StartupErrorReporter reporter;
    return reporter;
}

void ShowStartupError(const QString &message)
{
    if (Reporter()) {
        Reporter()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), message, QMessageBox::Ok);
    box.exec();
}

}  // namespace

void SetStartupErrorReporter(StartupErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}

Application::Application(HelpViewer &viewer) : m_help(viewer)
{
    m_help.SetActiveFormSource([] { return QApplication::activeWindow(); });
}

Application::~Application()
{
    Shutdown();
}

void Application::SetTitle(const QString &title)
{
    m_title = title;
    QCoreApplication::setApplicationName(title);
}

void Application::Adopt(QWidget *form)
{
    m_forms.emplace_back(form);
    if (m_mainForm)
        return;
    m_mainForm = form;
    m_help.SetMainForm(form);
    // The main form's window exists from its creation on, as the help
    // viewer's owner needs it.
    form->winId();
}

int Application::Run()
{
    if (!m_mainForm)
        return 0;
    // Only the main form keeps the loop running: the help window and the
    // About box neither hold it open nor end it.
    QApplication::setQuitOnLastWindowClosed(true);
    m_mainForm->setAttribute(Qt::WA_QuitOnClose, true);
    // A plain show lets Qt apply the launcher's start-up requests (window
    // geometry, maximised or minimised state) to this first window.
    m_mainForm->show();
    QApplication::exec();
    return 0;
}

void Application::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    for (auto form = m_forms.rbegin(); form != m_forms.rend(); ++form) delete form->data();
    m_forms.clear();
    m_help.QuitHelp();
}

int RunProgram(Application &application, const std::function<void()> &start)
{
    try {
        start();
    } catch (const std::exception &error) {
        ShowStartupError(QStringLiteral("Start-up failed: %1").arg(QString::fromUtf8(error.what())));
        application.Shutdown();
        return 1;
    } catch (...) {
        ShowStartupError(QStringLiteral("Start-up failed: an unknown error occurred."));
        application.Shutdown();
        return 1;
    }
    application.Run();
    application.Shutdown();
    return 0;
}

}  // namespace vantrel
