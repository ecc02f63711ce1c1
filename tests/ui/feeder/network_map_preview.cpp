// The network's map alone in a window, for looking at it under a real
// display (scripts/network-map-screenshots.sh):
//   network_map_preview SCRIPT [--size WxH] [--level N] [--zoom NOTCHES@BUS]
//                       [--hover BUS] [--key STEPS] [--select BUS] [--stale] [--pick]
// --key walks STEPS buses from the source with the keyboard; --hover puts
// the pointer on BUS. The window is titled "Map preview".
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <string>

#include "dss_script.h"
#include "feeder_error.h"
#include "network.h"
#include "network_map_view.h"
#include "network_study.h"
#include "studied_script.h"

using namespace vantrel;

namespace {

// Sends only the press, with no modifiers. sendEvent delivers it before returning, so the event
// can live on the stack and each step is finished when the next begins.
void Key(QWidget &view, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Read back from QApplication, which has already taken out the options Qt handles itself, so
    // index 1 is the script.
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fputs("network_map_preview SCRIPT [options]\n", stderr);
        return 2;
    }
    const std::string path = args[1].toStdString();
    feeder::testing::DiskScripts files;
    const feeder::testing::StudiedScript studied = feeder::testing::StudyScript(path, files);

    feeder_window::NetworkMapView view;
    view.setWindowTitle(QStringLiteral("Map preview"));
    // With no slash in the path, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    view.SetNetwork(name, studied.result, studied.source);
    QSize size(980, 700);
    // Size is read ahead of the other options so that the window is first shown at it. The bound
    // guarantees a value after the option; a trailing --size leaves 980 x 700.
    for (qsizetype i = 2; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--size")) {
            const QStringList wh = args[i + 1].split(u'x');
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
    view.resize(size);
    view.move(0, 0);
    view.show();
    view.activateWindow();
    view.setFocus();

    // Runs once the event loop has been going for half a second, with the window already shown.
    // The captured references hold because exec() runs inside main.
    QTimer::singleShot(500, &view, [&] {
        // Options apply in the order given, so a --zoom before --hover moves the bus before the
        // pointer is placed on it. Values are stepped over as unmatched options.
        for (qsizetype i = 2; i < args.size(); ++i) {
            const QString option = args[i];
            const QString value = i + 1 < args.size() ? args[i + 1] : QString();
            if (option == QStringLiteral("--level")) {
                view.SetLevel(value.toInt());
            } else if (option == QStringLiteral("--zoom")) {
                const QStringList parts = value.split(u'@');
                // Without @BUS, or when the bus has no point in view, the zoom is about the centre
                // of the map.
                const QPointF at = view.BusPoint(parts.value(1)).value_or(view.MapArea().center());
                // A notch is 120 units of wheel angle: 2@671 sends one event of 240 at bus 671,
                // and a negative count zooms out.
                QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120 * parts.value(0).toInt()),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(&view, &wheel);
            } else if (option == QStringLiteral("--hover")) {
                if (const std::optional<QPointF> at = view.BusPoint(value))
                    QCursor::setPos(view.mapToGlobal(at->toPoint() + QPoint(2, 2)));
            } else if (option == QStringLiteral("--key")) {
                // Home puts the walk at the source first, so 3 means three Rights from there and 0
                // stays on it.
                Key(view, Qt::Key_Home);
                for (int k = 0; k < value.toInt(); ++k) Key(view, Qt::Key_Right);
            } else if (option == QStringLiteral("--select")) {
                view.SetSelectedBus(value);
            } else if (option == QStringLiteral("--stale")) {
                view.SetStale(true);
            } else if (option == QStringLiteral("--pick")) {
                view.SetPicking(true);
            }
        }
        // Flushed at once, since stdout to a pipe is buffered and a waiting script would not see
        // the line.
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
