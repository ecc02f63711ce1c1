/*
 * Paints a network's report on the device the on-demand printer supplies, asking first or not; the
 * callback borrows name and check by reference, so it must run before PrintNow returns.
 */
#include "network_printer.h"

#include <QString>

#include "network_exports.h"

namespace vantrel::feeder_window {

bool NetworkPrinter::Print(QWidget *parent, const std::string &name, const NetworkCheck &check)
{
    if (!m_printer.Ask(parent))
        return false;
    PrintNow(name, check);
    return true;
}

void NetworkPrinter::PrintNow(const std::string &name, const NetworkCheck &check)
{
    m_printer.Print(QString::fromStdString(name),
                    [&name, &check](QPagedPaintDevice &device) { PaintNetworkReport(device, name, check); });
}

}  // namespace vantrel::feeder_window
