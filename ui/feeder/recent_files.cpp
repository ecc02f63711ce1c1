#include "recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vantrel::feeder_window {

namespace {

const QString Key = QStringLiteral("recentFiles");

QString Clean(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

RecentFiles::RecentFiles(QSettings &settings) : m_settings(settings) {}

QStringList RecentFiles::Files() const
{
    QStringList files = m_settings.value(Key).toStringList();
    files.removeAll(QString());
    while (files.size() > MostFiles) files.removeLast();
    return files;
}

QStringList RecentFiles::MenuNames(const QStringList &files, const QString &home)
{
    QStringList names;
    for (const QString &path : files) names << QFileInfo(path).fileName();
    QStringList shown;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (names.count(names[i]) < 2) {
            shown << names[i];
            continue;
        }
        QString folder = QFileInfo(files[i]).absolutePath();
        if (!home.isEmpty() && (folder == home || folder.startsWith(home + u'/')))
            folder = u'~' + folder.mid(home.size());
        shown << QStringLiteral("%1 (%2)").arg(names[i], QDir::toNativeSeparators(folder));
    }
    return shown;
}

void RecentFiles::Add(const QString &path)
{
    const QString clean = Clean(path);
    QStringList files = Files();
    files.removeAll(clean);
    files.prepend(clean);
    while (files.size() > MostFiles) files.removeLast();
    Store(files);
}

void RecentFiles::Remove(const QString &path)
{
    QStringList files = Files();
    if (files.removeAll(Clean(path)) > 0)
        Store(files);
}

void RecentFiles::Store(const QStringList &files)
{
    // Written when the program is idle or ends, not on the way to a window.
    m_settings.setValue(Key, files);
}

QString RecentFiles::MenuEntry(int index, const QString &name)
{
    return QStringLiteral("&%1 %2").arg(index + 1).arg(
        QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

}  // namespace vantrel::feeder_window
