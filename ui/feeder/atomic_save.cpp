#include "atomic_save.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QSaveFile>

#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

[[noreturn]] void SaveFailed(const QString &path, const QString &reason)
{
    throw VantrelError(QStringLiteral("Could not save %1: %2. Nothing there was changed.")
                           .arg(QDir::toNativeSeparators(path), reason)
                           .toStdString());
}

[[noreturn]] void CancelAndFail(QSaveFile &file, const QString &path)
{
    const QString reason = file.errorString();
    file.cancelWriting();
    SaveFailed(path, reason);
}

}  // namespace

void SaveBytes(const QString &path, std::string_view bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the system while it can still
    // be checked: Qt 6.4's commit() flushes what a buffered QSaveFile still
    // holds and renames the temporary file into place even when that flush
    // fails (a full disk: an empty file over the old one, and success).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        SaveFailed(path, file.errorString());
    const qint64 size = static_cast<qint64>(bytes.size());
    // A disk running full takes only some of a write and says nothing; the
    // rest, written again, fails with the system's reason.
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(bytes.data() + done, size - done);
        if (written <= 0)
            CancelAndFail(file, path);
        done += written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        CancelAndFail(file, path);
    if (!file.commit())
        SaveFailed(path, file.errorString());
}

void SaveAtomically(const QString &path, const std::function<QString(QIODevice &device)> &write)
{
    QByteArray bytes;
    QString failure;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        failure = write(buffer);
    }
    if (!failure.isEmpty())
        SaveFailed(path, failure);
    SaveBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace vantrel::feeder_window
