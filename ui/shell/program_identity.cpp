#include "program_identity.h"

#include <QApplication>

namespace vantrel {

QPixmap ProgramIconPixmap()
{
    return QPixmap(QStringLiteral(":/vantrel/icons/vantrel.xpm"));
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
