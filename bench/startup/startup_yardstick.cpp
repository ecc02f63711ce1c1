// The yardstick for Vantrel's start-up: the least a Qt Widgets program does
// to show one main window. Built with the same compiler and flags as Vantrel.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.show();
    return application.exec();
}
