/*
 * Routes each use through Printer(), which creates the printer once and then returns the same
 * pointer, until the destructor hands it back to the maker it came from.
 */
#include "printer_on_demand.h"

#include <QDialog>

#include <memory>

#include "platform/print_dialogs.h"

namespace vantrel::feeder_window {

PrinterOnDemand::~PrinterOnDemand()
{
    if (m_printer)
        m_maker->deletePrinter(m_printer);
}

QPrinter *PrinterOnDemand::Printer()
{
    if (!m_printer) {
        // Kept before newPrinter runs, so a printer that exists has its maker at hand; if
        // newPrinter throws, m_printer stays null and the next call tries again.
        m_maker = &PrintDialogs();
        m_printer = m_maker->newPrinter();
    }
    return m_printer;
}

bool PrinterOnDemand::Ask(QWidget *parent)
{
    QPrinter *printer = Printer();  // makes the maker too, the first time
    const std::unique_ptr<QDialog> dialog(m_maker->newPrintDialog(printer, parent));
    return dialog->exec() == QDialog::Accepted;
}

void PrinterOnDemand::Print(const QString &name, const std::function<void(QPagedPaintDevice &)> &paint)
{
    QPrinter *printer = Printer();
    m_maker->setDocumentName(printer, name);
    paint(*m_maker->pagedDevice(printer));
}

}  // namespace vantrel::feeder_window
