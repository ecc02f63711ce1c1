#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a file system that has run full, for as long as this object
// lives. As root (which CI runs as) it is a small tmpfs of its own, mounted
// over the folder and filled to the last block by Fill(), as a disk runs
// full. Where the mount is refused (no root, a sandbox) the folder is an
// ordinary one and, only while a WhileFull() lives, the process's file-size
// limit (RLIMIT_FSIZE) makes every write past the room fail instead: the same
// failed write(2) through the same code, with "File too large" for its
// reason. Real() says which; a test whose point is the full disk does its
// checks either way and then reports itself skipped when it was not real.
class FullDisk {
public:
    // `capacity`: the tmpfs's size, room for what the test puts there first.
    explicit FullDisk(qint64 capacity = 64 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool Real() const { return m_mounted; }
    // Whether a FullDisk in this process was ever refused its mount.
    static bool EverRefused();
    QString FilePath(const QString &name) const;
    // Why a write into the full folder fails, in the system's words:
    // "No space left on device", or "File too large" without the mount.
    QString Reason() const;

    // Takes what room is left on the disk, but `room` bytes (a multiple of
    // the page size), with a filler file; false when the disk cannot be
    // brought to that. Without the mount, notes the room for WhileFull().
    bool Fill(qint64 room = 0);
    // Gives the room back: the filler goes.
    void Empty();

    // While it lives, writes fail past the room (without the mount; with
    // it, the disk is simply full and this does nothing).
    class WhileFull {
    public:
        explicit WhileFull(const FullDisk &disk);
        ~WhileFull();
        WhileFull(const WhileFull &) = delete;
        WhileFull &operator=(const WhileFull &) = delete;

    private:
        bool m_limited = false;
        unsigned long long m_saved[2] = {};
        void (*m_savedSignal)(int) = nullptr;
    };

private:
    QTemporaryDir m_outer;
    QString m_folder;
    bool m_mounted = false;
    qint64 m_room = 0;
};
