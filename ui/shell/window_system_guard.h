#pragma once

#include <QString>

namespace vantrel {

// Watches the window system's start (QApplication's construction). Where Qt
// cannot start its platform, it ends the program at once: Qt would print
// its plugin's complaints and abort (status 134); the guard prints one line
// on standard error and exits with status 1:
//   no DISPLAY, no WAYLAND_DISPLAY
//     -> "vantrel: no display to open a window on (DISPLAY is not set); vantrel-calc and
//         vantrel-feeder work without one"
//   DISPLAY=:99 with no X server there
//     -> "vantrel: the display :99 cannot be opened; ..."
// What Qt says while it starts is held back meanwhile and passed on once
// the window system is up (Release, or the guard's end).
//   WindowSystemGuard guard(argc, argv);
//   QApplication application(argc, argv);
//   guard.Release();
class WindowSystemGuard {
public:
    // The arguments name the platform (-platform NAME) as Qt reads them.
    WindowSystemGuard(int argc, const char *const *argv);
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard &) = delete;
    WindowSystemGuard &operator=(const WindowSystemGuard &) = delete;

    void Release();
};

// The line the guard prints, from the environment's display variables
// (empty when unset) and the platform asked for (QT_QPA_PLATFORM or
// -platform; empty for Qt's default):
//   ("", "", "")         -> "vantrel: no display to open a window on (DISPLAY is not set); ..."
//   (":99", "", "")      -> "vantrel: the display :99 cannot be opened; ..."
//   ("", "wayland-0", "") -> "vantrel: the display wayland-0 cannot be opened; ..."
//   (..., "nosuch")      -> "vantrel: the window system \"nosuch\" cannot be started; ..."
QString NoWindowSystemLine(const QString &display, const QString &waylandDisplay, const QString &platform);

}  // namespace vantrel
