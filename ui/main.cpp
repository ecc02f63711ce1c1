#include <QApplication>

#include "help_window_viewer.h"
#include "program_block.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    vantrel::HelpWindowViewer helpViewer;
    return vantrel::VantrelProgram(helpViewer);
}
