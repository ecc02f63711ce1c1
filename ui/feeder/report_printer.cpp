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

bool ReportPrinter::Print(QWidget *parent, const ReportContent &content)
{
    QPrinter *printer = Printer();
    const std::unique_ptr<QDialog> dialog(m_maker->newPrintDialog(printer, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    PrintNow(content);
    return true;
}

void ReportPrinter::PrintNow(const ReportContent &content)
{
    QPrinter *printer = Printer();
    const std::string_view name = content.feeder.name;
    m_maker->setDocumentName(printer, QString::fromUtf8(name.data(), qsizetype(name.size())));
    PrintReport(*m_maker->pagedDevice(printer), content);
}

}  // namespace vantrel::feeder_window
