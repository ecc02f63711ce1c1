/*
 * Picks one of three courses from the command line: answer a request and exit, run the feeder
 * window, or run the calculator. The result of the chosen course is the exit code.
 */
#include <QApplication>

#include "feeder_program.h"
#include "help_window_viewer.h"
#include "program_block.h"
#include "program_identity.h"
#include "program_options.h"
#include "window_system_guard.h"

int main(int argc, char *argv[])
{
    // Comes before QApplication is built, so such a request starts no GUI.
    if (const auto request = vantrel::RequestOf(argc, argv); request != vantrel::ProgramRequest::Window)
        return vantrel::AnswerRequest(request);
    vantrel::WindowSystemGuard guard(argc, argv);
    QApplication application(argc, argv);
    guard.Release();
    // `vantrel --feeder [FILE]` is the feeder window; anything else, the calculator.
    if (const auto feeder = vantrel::feeder_window::FeederWindowRequest(QCoreApplication::arguments())) {
        vantrel::ApplyProgramIdentity();
        return vantrel::feeder_window::FeederProgram(*feeder);
    }
    // Declared after the application, so it is destroyed before it.
    vantrel::HelpWindowViewer helpViewer;
    return vantrel::VantrelProgram(helpViewer);
}
