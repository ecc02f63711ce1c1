// Where the feeder window opens: where the engineer left it, or sized to the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

#include "feeder_window.h"

namespace vantrel::feeder_window {

namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString PanesKey = QStringLiteral("window/panes");
const QString FormPaneKey = QStringLiteral("window/formPane");

}  // namespace

QSize FeederWindow::SizeForScreen(const QSize &available)
{
    // Nine tenths of the screen, no larger than a feeder needs, no smaller
    // than the window is laid out for where the screen has the room.
    const QSize most(1600, 1000);
    const QSize least(1024, 700);
    const QSize share(available.width() * 9 / 10, available.height() * 9 / 10);
    return share.boundedTo(most).expandedTo(least).boundedTo(available);
}

void FeederWindow::PlaceOnScreen()
{
    const QByteArray geometry = m_settings->value(GeometryKey).toByteArray();
    // Qt puts a window from a screen no longer there back on one.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
        resize(SizeForScreen(available.size()));
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    m_main->restoreState(m_settings->value(PanesKey).toByteArray());
    m_top->restoreState(m_settings->value(FormPaneKey).toByteArray());
}

void FeederWindow::KeepPlace()
{
    m_settings->setValue(GeometryKey, saveGeometry());
    m_settings->setValue(PanesKey, m_main->saveState());
    m_settings->setValue(FormPaneKey, m_top->saveState());
}

}  // namespace vantrel::feeder_window
