/*
 * Checks that print dialogs come from a library next to the executable, loaded on first use, and
 * that the main form's print commands open them. The first test needs a process in which the
 * library is not yet loaded, so it must stay declared first: Qt Test runs the functions in that
 * order, and the second test asks for the dialogs too.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLibrary>
#include <QTest>
#include <QTimer>

#include <memory>

#include "main_form.h"
#include "platform/print_dialogs.h"

// This test program, like the calculator, loads Qt's print support with the
// module beside it the first time a print dialog is asked for.
class PrintModuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialogsComeFromTheModuleBesideTheProgram();
    void windowPrintCommandsRunTheModulesDialogs();
};

void PrintModuleTest::dialogsComeFromTheModuleBesideTheProgram()
{
    const QString module =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vantrel_print_dialogs"));
    QVERIFY(!QLibrary(module).isLoaded());

    const vantrel::PrintDialogMaker &maker = vantrel::PrintDialogs();
    QVERIFY(QLibrary(module).isLoaded());
    QPrinter *printer = maker.newPrinter();
    QVERIFY(printer);
    {
        QWidget owner;
        std::unique_ptr<QDialog> print(maker.newPrintDialog(printer, &owner));
        std::unique_ptr<QDialog> setup(maker.newPageSetupDialog(printer, &owner));
        QCOMPARE(print->metaObject()->className(), "QPrintDialog");
        QCOMPARE(setup->metaObject()->className(), "QPageSetupDialog");
        QCOMPARE(print->parentWidget(), &owner);
    }
    maker.deletePrinter(printer);
    // A second request must return the same maker and not build another.
    QCOMPARE(&vantrel::PrintDialogs(), &maker);
}

void PrintModuleTest::windowPrintCommandsRunTheModulesDialogs()
{
    vantrel::TVantrelMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList shown;
    for (QAction *item : {form.FilePrintItem, form.FilePrintSetupItem}) {
        // The dialog runs modally; it is closed as soon as it is up.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [&shown, &closer] {
            // trigger does not return while the dialog is open, so this timer runs inside the
            // dialog's own event loop. It tries every 20 ms until a modal window exists, then
            // stops, so each dialog is noted once.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown << QString::fromLatin1(modal->metaObject()->className());
                static_cast<QDialog *>(modal)->reject();
                closer.stop();
            }
        });
        closer.start(20);
        // Triggering a disabled action does nothing, so the item is enabled first whatever state
        // the form left it in.
        item->setEnabled(true);
        item->trigger();
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("QPrintDialog"), QStringLiteral("QPageSetupDialog")}));
    QCOMPARE(form.PrintDialog->parentWidget(), &form);
}

QTEST_MAIN(PrintModuleTest)
#include "print_module_test.moc"
