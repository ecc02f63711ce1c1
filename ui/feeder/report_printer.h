#pragma once

#include "printer_on_demand.h"
#include "report_pages.h"

class QPrinter;
class QWidget;

namespace vantrel::feeder_window {

// The feeder window's printer (PrinterOnDemand: made the first time it is
// needed, keeping the user's choices from one print to the next).
class ReportPrinter {
public:
    // Shows the print dialog over `parent` and, when the user confirms,
    // prints the report with its profile (PrintReport). Returns whether it
    // printed. Raises VantrelError when the print dialogs cannot be loaded
    // or the printer fails.
    bool Print(QWidget *parent, const ReportContent &content);

    // Prints without asking, on the printer as it is set up.
    void PrintNow(const ReportContent &content);

    // The printer, made now if it was not yet, for a page setup dialog.
    QPrinter *Printer() { return m_printer.Printer(); }

private:
    PrinterOnDemand m_printer;
};

}  // namespace vantrel::feeder_window
