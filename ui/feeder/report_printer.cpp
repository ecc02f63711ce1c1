#include "report_printer.h"

#include <QString>

#include "report_pages.h"

namespace vantrel::feeder_window {

bool ReportPrinter::Print(QWidget *parent, const ReportContent &content)
{
    if (!m_printer.Ask(parent))
        return false;
    PrintNow(content);
    return true;
}

void ReportPrinter::PrintNow(const ReportContent &content)
{
    const std::string_view name = content.feeder.name;
    m_printer.Print(QString::fromUtf8(name.data(), qsizetype(name.size())),
                    [&content](QPagedPaintDevice &device) { PrintReport(device, content); });
}

}  // namespace vantrel::feeder_window
