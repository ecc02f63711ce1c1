#pragma once

#include <string>

#include "network_basis.h"
#include "printer_on_demand.h"

class QPrinter;
class QWidget;

namespace vantrel::feeder_window {

// The network window's printer (PrinterOnDemand, as the feeder window's
// ReportPrinter). Prints what the PDF holds (PaintNetworkReport). Raises
// VantrelError when the dialogs cannot be loaded or the printer fails.
class NetworkPrinter {
public:
    // Shows the print dialog over `parent` and prints when the user confirms; returns whether it printed.
    bool Print(QWidget *parent, const std::string &name, const NetworkCheck &check);
    // Prints without asking, on the printer as it is set up, the job named `name`.
    void PrintNow(const std::string &name, const NetworkCheck &check);
    // The printer, made now if it was not yet.
    QPrinter *Printer() { return m_printer.Printer(); }

private:
    PrinterOnDemand m_printer;
};

}  // namespace vantrel::feeder_window
