#pragma once

#include <string>

#include "network_basis.h"

class QPrinter;
class QWidget;

namespace vantrel {
struct PrintDialogMaker;
}

namespace vantrel::feeder_window {

// The network window's printer, made through the print dialogs' maker the
// first time the engineer prints (as the feeder window's ReportPrinter),
// keeping the user's choices from one print to the next. Prints what the
// PDF holds (PaintNetworkReport). Raises VantrelError when the dialogs
// cannot be loaded or the printer fails.
class NetworkPrinter {
public:
    NetworkPrinter() = default;
    ~NetworkPrinter();
    NetworkPrinter(const NetworkPrinter &) = delete;
    NetworkPrinter &operator=(const NetworkPrinter &) = delete;

    // Shows the print dialog over `parent` and prints when the user confirms; returns whether it printed.
    bool Print(QWidget *parent, const std::string &name, const NetworkCheck &check);
    // Prints without asking, on the printer as it is set up, the job named `name`.
    void PrintNow(const std::string &name, const NetworkCheck &check);
    // The printer, made now if it was not yet.
    QPrinter *Printer();

private:
    const PrintDialogMaker *m_maker = nullptr;
    QPrinter *m_printer = nullptr;
};

}  // namespace vantrel::feeder_window
