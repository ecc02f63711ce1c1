#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vantrel {

// What the program says about itself.
inline constexpr const char *ProgramVersion = VANTREL_VERSION;          // "1.0.0.0"
inline constexpr const char *ProgramDescription = VANTREL_DESCRIPTION;  // "Vantrel"
inline constexpr const char *ProgramDesktopId = "io.github.vantrel.Vantrel";

// The program icon: a 32 x 32 pocket calculator with a transparent margin.
QPixmap ProgramIconPixmap();
QIcon ProgramIcon();

// Gives the running application its version, its desktop id and its icon,
// which every window without an icon of its own (the main window) shows.
void ApplyProgramIdentity();

}  // namespace vantrel
