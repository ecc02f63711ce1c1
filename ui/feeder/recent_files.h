#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace vantrel::feeder_window {

// The feeder files opened or saved last, newest first, at most eight, kept
// in the settings under "recentFiles":
//   Add("/a/x.json") on {"/a/y.json", "/a/x.json"} -> {"/a/x.json", "/a/y.json"}
//   Remove("/a/y.json") -> {"/a/x.json"}
// Paths are kept absolute and clean ("/a/./x.json" -> "/a/x.json").
class RecentFiles {
public:
    explicit RecentFiles(QSettings &settings);

    QStringList Files() const;

    // How a menu names each file: by its name, and where two names match,
    // by the name and its folder (the home folder as "~"):
    //   {"/a/x.json", "/b/y.json"}               -> {"x.json", "y.json"}
    //   {"/home/ann/a/x.json", "/srv/b/x.json"}  -> {"x.json (~/a)", "x.json (/srv/b)"}  (home /home/ann)
    static QStringList MenuNames(const QStringList &files, const QString &home);
    // A menu entry for the `index`th name (from 0), its number the access
    // key and an '&' of the name shown as itself:
    //   (0, "a&b.json") -> "&1 a&&b.json"
    static QString MenuEntry(int index, const QString &name);
    void Add(const QString &path);
    void Remove(const QString &path);

    static constexpr int MostFiles = 8;

private:
    void Store(const QStringList &files);

    QSettings &m_settings;
};

}  // namespace vantrel::feeder_window
