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
    void Add(const QString &path);
    void Remove(const QString &path);

    static constexpr int MostFiles = 8;

private:
    void Store(const QStringList &files);

    QSettings &m_settings;
};

}  // namespace vantrel::feeder_window
