/*
 * Fills the maker's table with captureless lambdas, which convert to plain function pointers, so
 * callers can create and use a QPrinter without its full type.
 */
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "print_dialogs.h"

namespace vantrel {

const PrintDialogMaker &QtPrintDialogs()
{
    // Built on the first call and shared by later ones.
    static const PrintDialogMaker maker{
        [] { return new QPrinter; },
        [](QPrinter *printer) { delete printer; },
        [](QPrinter *printer, QWidget *parent) -> QDialog * { return new QPrintDialog(printer, parent); },
        [](QPrinter *printer, QWidget *parent) -> QDialog * { return new QPageSetupDialog(printer, parent); },
        [](QPrinter *printer) -> QPagedPaintDevice * { return printer; },
        [](QPrinter *printer, const QString &name) { printer->setDocName(name); },
    };
    return maker;
}

}  // namespace vantrel
