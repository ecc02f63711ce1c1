/*
 * Runs the program by passing RunProgram a setup callback that names the application, creates both
 * forms and connects the Help menu to its commands.
 */
#include "program_block.h"

#include "about_command.h"
#include "about_form.h"
#include "application.h"
#include "application_setup.h"
#include "help_commands.h"
#include "main_form.h"
#include "program_identity.h"

namespace vantrel {

int VantrelProgram(HelpViewer &helpViewer)
{
    ApplyProgramIdentity();
    PrepareApplication();
    Application application(helpViewer);
    const int status = RunProgram(application, [&application] {
        application.SetHelpFile(QStringLiteral("Vantrel.hlp"));
        application.SetTitle(QStringLiteral("Vantrel"));
        application.CreateForm(VantrelMainForm);
        application.CreateForm(VantrelaboutForm);

        // These handlers hold application by reference and must not run after this function
        // returns.
        VantrelMainForm->SetHelpCommands({
            [&application] { SendHelpContents(application); },
            [&application] { SendHelpSearch(application); },
            [&application] { SendHelpHowToUse(application); },
            [] { RunAboutCommand(*VantrelaboutForm); },
        });
        InstallMenuHelpKey(application, VantrelMainForm);
    });
    // The form pointers are declared outside this function and outlive the run, so they are
    // cleared.
    VantrelaboutForm = nullptr;
    VantrelMainForm = nullptr;
    return status;
}

}  // namespace vantrel
