#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The folders where the program's help file may lie, in the order they are
// searched: beside the executable, then the data folder of the installation
// the executable is part of (/usr/bin/vantrel -> /usr/share/vantrel), then
// the data folder the build was configured for. Never the current directory.
QStringList DefaultHelpFolders();

// The full path of a help file named as the program names it, or empty when
// none of the folders holds it. A bare or relative name is looked up only in
// the folders, so a file of that name in the current directory is never
// taken; an absolute name is taken as it stands.
//   ("Vantrel.hlp", {"/opt/v/bin", "/usr/share/vantrel"})
//       -> "/opt/v/bin/Vantrel.hlp" if it exists there, else
//          "/usr/share/vantrel/Vantrel.hlp" if it exists there, else ""
QString LocateHelpFile(const QString &name, const QStringList &folders);

}  // namespace vantrel
