// A second reference, beside the yardstick: the yardstick's one main window
// with one line of text in it. Drawing any text makes Qt read the system's
// font configuration and font list and load a font; this is what that costs
// a program that does nothing else. Built with the same compiler and flags
// as Vantrel.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Text floor"));
    window.setCentralWidget(new QLabel(QStringLiteral("Vantrel")));
    window.show();
    return application.exec();
}
