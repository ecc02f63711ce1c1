#include "report_printer.h"

#include <QDialog>
#include <QString>

#include <memory>

#include "platform/print_dialogs.h"
#include "report_pages.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

ReportPrinter::~ReportPrinter()
{
    if (m_printer)
        m_maker->deletePrinter(m_printer);
}

QPrinter *ReportPrinter::Printer()
{
    if (!m_printer) {
        m_maker = &PrintDialogs();
        m_printer = m_maker->newPrinter();
    }
    return m_printer;
}

bool ReportPrinter::Print(QWidget *parent, const GoodCheckView &feeder)
{
    QPrinter *printer = Printer();
    const std::unique_ptr<QDialog> dialog(m_maker->newPrintDialog(printer, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    PrintNow(feeder);
    return true;
}

void ReportPrinter::PrintNow(const GoodCheckView &feeder)
{
    QPrinter *printer = Printer();
    m_maker->setDocumentName(printer, QString::fromUtf8(feeder.name.data(), qsizetype(feeder.name.size())));
    PrintReport(*m_maker->pagedDevice(printer), feeder);
}

}  // namespace vantrel::feeder_window
