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

bool NetworkPrinter::Print(QWidget *parent, const std::string &name, const NetworkCheck &check)
{
    if (!m_printer) {
        m_maker = &PrintDialogs();
        m_printer = m_maker->newPrinter();
    }
    const std::unique_ptr<QDialog> dialog(m_maker->newPrintDialog(m_printer, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    m_maker->setDocumentName(m_printer, QString::fromStdString(name));
    PaintNetworkReport(*m_maker->pagedDevice(m_printer), name, check);
    return true;
}

}  // namespace vantrel::feeder_window
