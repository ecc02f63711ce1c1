#include "help_file_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantrel {

QStringList DefaultHelpFolders()
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder;
        // The data folder as installed next to this program's folder, so an
        // installation moved to another prefix still finds its help.
        folders << QDir::cleanPath(programFolder + u'/' + QStringLiteral(VANTREL_HELP_DIR_FROM_BIN));
    }
    folders << QStringLiteral(VANTREL_HELP_DIR);
    folders.removeDuplicates();
    return folders;
}

QString LocateHelpFile(const QString &name, const QStringList &folders)
{
    if (name.isEmpty())
        return {};
    if (QDir::isAbsolutePath(name))
        return QFileInfo(name).isFile() ? name : QString();
    for (const QString &folder : folders) {
        // A relative folder would be taken against the current directory,
        // which is exactly what must never be searched.
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        const QString path = QDir::cleanPath(folder + u'/' + name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

}  // namespace vantrel
