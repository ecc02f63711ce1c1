#pragma once

#include <QString>

// A folder made read-only for as long as this object lives. Root passes
// every permission check, so for root the folder is read-only only while
// this thread gives up that power (CAP_DAC_OVERRIDE), which it does for
// the object's life too. Holds() says whether writing into the folder now
// really fails; a test that needs the failure skips when it does not.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool Holds() const { return m_holds; }

private:
    QString m_folder;
    bool m_lowered = false;
    bool m_holds = false;
    unsigned m_saved[6] = {};
};
