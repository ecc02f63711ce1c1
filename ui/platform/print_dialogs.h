#pragma once

class QDialog;
class QPagedPaintDevice;
class QPrinter;
class QString;
class QWidget;

namespace vantrel {

// The standard print and printer-setup dialogs and the printer they share,
// made by Qt's print support. Qt's print support is a large library that
// only two hidden File commands need, so the program itself does not load
// it at start-up: it loads the module vantrel_print_dialogs the first time a
// dialog is asked for. Every other program linking the window (the tests)
// has the dialogs linked in.
// The windows hold them through Qt Widgets' and Qt GUI's types only, so
// that nothing of them refers to the print support's own.
struct PrintDialogMaker {
    QPrinter *(*newPrinter)();
    void (*deletePrinter)(QPrinter *printer);
    QDialog *(*newPrintDialog)(QPrinter *printer, QWidget *parent);      // a QPrintDialog
    QDialog *(*newPageSetupDialog)(QPrinter *printer, QWidget *parent);  // a QPageSetupDialog
    // The printer as the paged device a QPainter prints on, with its page
    // layout and the page ranges chosen in the print dialog.
    QPagedPaintDevice *(*pagedDevice)(QPrinter *printer);
    // The name the print job has in the printer's queue.
    void (*setDocumentName)(QPrinter *printer, const QString &name);
};

// The maker, loaded on first use where it is not linked in. Raises
// VantrelError when the module cannot be found or loaded.
const PrintDialogMaker &PrintDialogs();

// The maker made with Qt's print support, for the module and for programs
// that link it in.
const PrintDialogMaker &QtPrintDialogs();

}  // namespace vantrel
