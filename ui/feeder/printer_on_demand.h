#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vantrel {
struct PrintDialogMaker;
}

namespace vantrel::feeder_window {

// The windows' printer, made through the print dialogs' maker
// (platform/print_dialogs.h) the first time it is needed, so that the
// program loads Qt's print support only when the user prints. It keeps the
// user's choices from one print to the next. Raises VantrelError when the
// print dialogs cannot be loaded.
class PrinterOnDemand {
public:
    PrinterOnDemand() = default;
    ~PrinterOnDemand();
    PrinterOnDemand(const PrinterOnDemand &) = delete;
    PrinterOnDemand &operator=(const PrinterOnDemand &) = delete;

    // The printer, made now if it was not yet.
    QPrinter *Printer();

    // Shows the print dialog over `parent`; whether the user confirmed.
    bool Ask(QWidget *parent);

    // On the printer as it is set up, the job named `name`, its pages
    // painted by `paint`.
    void Print(const QString &name, const std::function<void(QPagedPaintDevice &)> &paint);

private:
    const PrintDialogMaker *m_maker = nullptr;
    QPrinter *m_printer = nullptr;
};

}  // namespace vantrel::feeder_window
