#include <QApplication>

#include "help_window_viewer.h"
#include "platform/font_configuration_preload.h"
#include "program_block.h"

int main(int argc, char *argv[])
{
    // The font configuration takes about as long to read as Qt takes to
    // connect to the display; both go on at once.
    vantrel::FontConfigurationPreload fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.Wait();
    vantrel::HelpWindowViewer helpViewer;
    return vantrel::VantrelProgram(helpViewer);
}
