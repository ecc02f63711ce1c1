/*
 * Removes the folder's write bit, lowers the capability when run as root on Linux, then finds out
 * with a probe file whether writing fails. The destructor puts the capabilities back before the
 * owner's permissions.
 */
#include "read_only_folder.h"

#include <QDir>
#include <QFile>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__)
__user_cap_header_struct Header()
{
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}
#endif

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
#if defined(__linux__)
    if (geteuid() == 0) {
        __user_cap_header_struct header = Header();
        auto *saved = reinterpret_cast<__user_cap_data_struct *>(m_saved);
        if (syscall(SYS_capget, &header, saved) == 0) {
            // Version 3 of the interface fills two structs of three 32-bit words, hence the six in
            // m_saved. The change is made on a copy, so m_saved keeps what the destructor
            // restores.
            __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            m_lowered = syscall(SYS_capset, &header, lowered) == 0;
        }
    }
#endif
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe")));
    m_holds = !probe.open(QIODevice::WriteOnly);
    if (!m_holds) {
        probe.close();
        probe.remove();
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
#if defined(__linux__)
    if (m_lowered) {
        __user_cap_header_struct header = Header();
        syscall(SYS_capset, &header, reinterpret_cast<__user_cap_data_struct *>(m_saved));
    }
#endif
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
