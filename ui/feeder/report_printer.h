#pragma once

#include "report_pages.h"

class QPrinter;
class QWidget;

namespace vantrel {
struct PrintDialogMaker;
}

namespace vantrel::feeder_window {

// The feeder window's printer, made through the print dialogs' maker
// (platform/print_dialogs.h) the first time it is needed, so that the
// program loads Qt's print support only when the user prints. It keeps the
// user's choices from one print to the next.
class ReportPrinter {
public:
    ReportPrinter() = default;
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter &) = delete;
    ReportPrinter &operator=(const ReportPrinter &) = delete;

    // Shows the print dialog over `parent` and, when the user confirms,
    // prints the report with its profile (PrintReport). Returns whether it
    // printed. Raises VantrelError when the print dialogs cannot be loaded
    // or the printer fails.
    bool Print(QWidget *parent, const ReportContent &content);

    // Prints without asking, on the printer as it is set up.
    void PrintNow(const ReportContent &content);

    // The printer, made now if it was not yet, for a page setup dialog.
    QPrinter *Printer();

private:
    const PrintDialogMaker *m_maker = nullptr;
    QPrinter *m_printer = nullptr;
};

}  // namespace vantrel::feeder_window
