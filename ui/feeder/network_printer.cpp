#include "network_printer.h"

#include <QDialog>
#include <QString>

#include <memory>

#include "network_exports.h"
#include "platform/print_dialogs.h"

namespace vantrel::feeder_window {

NetworkPrinter::~NetworkPrinter()
{
    if (m_printer)
        m_maker->deletePrinter(m_printer);
}

QPrinter *NetworkPrinter::Printer()
{
    if (!m_printer) {
        m_maker = &PrintDialogs();
        m_printer = m_maker->newPrinter();
    }
    return m_printer;
}

bool NetworkPrinter::Print(QWidget *parent, const std::string &name, const NetworkCheck &check)
{
    QPrinter *printer = Printer();  // makes the maker too, the first time
    const std::unique_ptr<QDialog> dialog(m_maker->newPrintDialog(printer, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    PrintNow(name, check);
    return true;
}

void NetworkPrinter::PrintNow(const std::string &name, const NetworkCheck &check)
{
    QPrinter *printer = Printer();
    m_maker->setDocumentName(printer, QString::fromStdString(name));
    PaintNetworkReport(*m_maker->pagedDevice(printer), name, check);
}

}  // namespace vantrel::feeder_window
