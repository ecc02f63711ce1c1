#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include "print_dialogs.h"
#include "vantrel_error.h"

namespace vantrel {

namespace {

using MakerEntry = const PrintDialogMaker *(*)();

// Beside the program, in the module folder of the installation the program
// is part of (/usr/bin/vantrel -> /usr/lib/vantrel), in the module folder
// the build was configured for; never in the current directory.
QStringList ModuleFolders()
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder
                << QDir::cleanPath(programFolder + u'/' + QStringLiteral(VANTREL_MODULE_DIR_FROM_BIN));
    }
    folders << QStringLiteral(VANTREL_MODULE_DIR);
    folders.removeDuplicates();
    return folders;
}

const PrintDialogMaker *LoadMaker()
{
    for (const QString &folder : ModuleFolders()) {
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        // The module stays loaded: the dialogs it makes live as long as the
        // window.
        QLibrary module(QDir(folder).filePath(QStringLiteral("vantrel_print_dialogs")));
        if (!module.load())
            continue;
        if (const auto entry = reinterpret_cast<MakerEntry>(module.resolve("VantrelPrintDialogs")))
            if (const PrintDialogMaker *maker = entry())
                return maker;
    }
    return nullptr;
}

}  // namespace

const PrintDialogMaker &PrintDialogs()
{
    static const PrintDialogMaker *maker = nullptr;
    if (!maker)
        maker = LoadMaker();
    if (!maker)
        throw VantrelError(
            "The print dialogs are not available: the module vantrel_print_dialogs is missing");
    return *maker;
}

}  // namespace vantrel
