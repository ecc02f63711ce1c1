#include "feeder_program.h"

#include <QApplication>

#include "feeder_window.h"
#include "network_file.h"
#include "network_window.h"

namespace vantrel::feeder_window {

std::optional<FeederRequest> FeederWindowRequest(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--feeder"), 1);
    if (at < 0)
        return std::nullopt;
    FeederRequest request;
    if (at + 1 < arguments.size() && !arguments[at + 1].startsWith(QLatin1Char('-')))
        request.file = arguments[at + 1];
    return request;
}

int FeederProgram(const FeederRequest &request)
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(FeederDesktopId));
    QApplication::setQuitOnLastWindowClosed(true);
    // A network (a script, or a study that names one) opens in the network
    // window; anything else in the feeder window, which says what is wrong
    // with a file it cannot open.
    if (!request.file.isEmpty() && IsNetworkFile(request.file)) {
        NetworkWindow window(nullptr, request.file);
        window.show();
        QApplication::exec();
        return 0;
    }
    FeederWindow window(nullptr, request.file);
    window.show();
    QApplication::exec();
    return 0;
}

}  // namespace vantrel::feeder_window
