/*
 * Gives a test a folder in which writes run out of room, by one of two means settled in the
 * constructor. On a mounted tmpfs, Fill() writes a filler file until the disk refuses more, then
 * cuts it back by the room wanted. Without the mount Fill() notes the room, and a WhileFull made
 * after it applies that as the process's file-size limit until it is destroyed.
 */
#include "full_disk.h"

#include <QDir>
#include <QFile>

#include <limits>

#if defined(__linux__)
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

bool g_everRefused = false;
constexpr qint64 Block = 4096;

QString FillerPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(".filler"));
}

}  // namespace

FullDisk::FullDisk(qint64 capacity)
{
    m_folder = m_outer.filePath(QStringLiteral("disk"));
    QDir().mkpath(m_folder);
#if defined(__linux__)
    // Rounded up to whole blocks: 5000 gives (5000 + 4095) / 4096 * 4096 = 8192.
    const QByteArray options =
        "size=" + QByteArray::number((capacity + Block - 1) / Block * Block) + ",mode=0700";
    m_mounted = mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                      options.constData()) == 0;
#else
    Q_UNUSED(capacity);
#endif
    if (!m_mounted)
        g_everRefused = true;
}

FullDisk::~FullDisk()
{
#if defined(__linux__)
    // MNT_DETACH takes the mount away even while a file in it is open. It must go before m_outer,
    // destroyed after this body, removes the folder.
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
}

bool FullDisk::EverRefused()
{
    return g_everRefused;
}

QString FullDisk::FilePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

QString FullDisk::Reason() const
{
    return m_mounted ? QStringLiteral("No space left on device") : QStringLiteral("File too large");
}

bool FullDisk::Fill(qint64 room)
{
    m_room = room;
    if (room % Block != 0)
        return false;
    if (!m_mounted)
        return true;
#if defined(__linux__)
    // Block by block until the disk refuses one, then as many blocks back.
    QFile filler(FillerPath(m_folder));
    // Unbuffered, so the loop below sees the disk's refusal at the very write that meets it.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(int(Block), '\0');
    qint64 size = 0;
    while (filler.write(block) == Block) size += Block;
    filler.close();
    // A filler of 61440 bytes with a room of 4096 is cut to 57344.
    if (size < room || !QFile::resize(FillerPath(m_folder), size - room))
        return false;
    struct statvfs disk {};
    if (statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
        return false;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize) == room;
#else
    return false;
#endif
}

void FullDisk::Empty()
{
    QFile::remove(FillerPath(m_folder));
    m_room = std::numeric_limits<qint64>::max();
}

FullDisk::WhileFull::WhileFull(const FullDisk &disk)
{
#if defined(__linux__)
    // The largest value is what Empty() leaves, and it stands for no limit.
    if (disk.m_mounted || disk.m_room == std::numeric_limits<qint64>::max())
        return;
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return;
    // Past the limit write(2) fails with EFBIG, once SIGXFSZ no longer ends the process.
    m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The hard limit stays as it was, so the destructor may raise the soft one again without
    // privileges.
    limited.rlim_cur = rlim_t(disk.m_room);
    m_limited = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    m_saved[0] = saved.rlim_cur;
    m_saved[1] = saved.rlim_max;
#else
    Q_UNUSED(disk);
#endif
}

FullDisk::WhileFull::~WhileFull()
{
#if defined(__linux__)
    if (!m_limited)
        return;
    const rlimit saved{rlim_t(m_saved[0]), rlim_t(m_saved[1])};
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, m_savedSignal);
#endif
}
