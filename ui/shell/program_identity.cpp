#include "program_identity.h"

#include <QApplication>
#include <QImage>

#include "icons/vantrel.xpm"

namespace vantrel {

QPixmap ProgramIconPixmap()
{
    // Decoded straight from the compiled-in data: reading it as a file would
    // first make Qt look through every image format plugin installed.
    return QPixmap::fromImage(QImage(vantrel_icon));
}

QIcon ProgramIcon()
{
    return QIcon(ProgramIconPixmap());
}

void ApplyProgramIdentity()
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ProgramDesktopId));
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace vantrel
