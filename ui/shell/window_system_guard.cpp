/*
 * Holds back Qt's messages while the application starts, then either replays them or ends the
 * process with one line. The constructor installs Guard as the message handler, Guard queues or
 * exits, and Release puts the earlier handler back and empties the queue. The handler is a plain
 * function, so the state sits in globals, and only one guard may be live at a time.
 */
#include "window_system_guard.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vantrel {

namespace {

// The context is not kept, as a QMessageLogContext cannot be copied; Release passes an empty one
// instead.
struct HeldMessage {
    QtMsgType type;
    QString text;
};

bool g_guarding = false;
QtMessageHandler g_previous = nullptr;
QList<HeldMessage> *g_held = nullptr;
QString *g_platform = nullptr;

QString Environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

void Guard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!g_guarding) {
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    if (type != QtFatalMsg) {
        g_held->append({type, message});
        return;
    }
    // Qt's one fatal message while it starts is that no platform could be.
    const QByteArray line =
        NoWindowSystemLine(Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"), *g_platform)
            .toLocal8Bit() +
        '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application may run its destructors.
    std::_Exit(1);
}

}  // namespace

QString NoWindowSystemLine(const QString &display, const QString &waylandDisplay, const QString &platform)
{
    const QString elsewhere = QStringLiteral("; vantrel-calc and vantrel-feeder work without one");
    const QString name = platform.section(QLatin1Char(':'), 0, 0);
    // No name, xcb and names such as wayland-egl go on to the display messages; "offscreen:x" is
    // cut to "offscreen" and named here.
    if (!name.isEmpty() && name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
        return QStringLiteral("vantrel: the window system \"%1\" cannot be started").arg(name) + elsewhere;
    const QString shown = !display.isEmpty() ? display : waylandDisplay;
    if (shown.isEmpty())
        return QStringLiteral("vantrel: no display to open a window on (DISPLAY is not set)") + elsewhere;
    return QStringLiteral("vantrel: the display %1 cannot be opened").arg(shown) + elsewhere;
}

WindowSystemGuard::WindowSystemGuard(int argc, const char *const *argv)
{
    g_held = new QList<HeldMessage>;
    // As Qt takes it: -platform before the environment.
    g_platform = new QString(Environment("QT_QPA_PLATFORM"));
    // Stops one short, as the name follows the option; of two such options the last wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            *g_platform = QString::fromLocal8Bit(argv[i + 1]);
    // Guard reads g_held and g_platform once installed, so both are made before this.
    g_guarding = true;
    g_previous = qInstallMessageHandler(Guard);
}

WindowSystemGuard::~WindowSystemGuard()
{
    Release();
}

void WindowSystemGuard::Release()
{
    // A second call does nothing, such as the destructor's after an explicit Release.
    if (!g_guarding)
        return;
    g_guarding = false;
    qInstallMessageHandler(g_previous);
    // The earlier handler is already back, so the replay below reaches it, in the order the
    // messages came.
    const QList<HeldMessage> held = std::exchange(*g_held, {});
    delete g_held;
    g_held = nullptr;
    delete g_platform;
    g_platform = nullptr;
    const QMessageLogContext context;
    for (const HeldMessage &message : held) {
        if (g_previous)
            g_previous(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
}

}  // namespace vantrel
