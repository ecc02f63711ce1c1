#include <QApplication>

#include "application_setup.h"
#include "main_form.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    vantrel::PrepareApplication();
    vantrel::CreateMainForm()->show();
    return QApplication::exec();
}
