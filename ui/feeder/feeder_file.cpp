#include "feeder_file.h"

#include <QDir>
#include <QFile>

#include <string>

#include "atomic_save.h"
#include "draft_from_json.h"
#include "draft_json.h"
#include "failure_of.h"
#include "input_fields.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

// As vantrel-feeder: no feeder comes near it, and a wrong file stops here.
constexpr qint64 LargestFeeder = qint64(feeder::MostInputBytes);

[[noreturn]] void OpenFailed(const QString &path, QString reason)
{
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    throw VantrelError(
        QStringLiteral("Could not open %1: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

feeder::FeederDraft ReadFeederFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        OpenFailed(path, file.errorString());
    if (file.size() > LargestFeeder)
        OpenFailed(path,
                   QString::fromUtf8(feeder::TooLargeInput.data(), qsizetype(feeder::TooLargeInput.size())));
    const QByteArray bytes = file.read(LargestFeeder + 1);
    if (file.error() != QFileDevice::NoError)
        OpenFailed(path, file.errorString());
    if (bytes.size() > LargestFeeder)
        OpenFailed(path,
                   QString::fromUtf8(feeder::TooLargeInput.data(), qsizetype(feeder::TooLargeInput.size())));
    feeder::FeederDraft draft;
    if (const std::optional<Failure> failure = FailureOf([&draft, &bytes] {
            draft = feeder::DraftFromJson(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }))
        OpenFailed(path, QString::fromStdString(failure->message));
    return draft;
}

void WriteFeederFile(const QString &path, const feeder::FeederDraft &draft)
{
    SaveBytes(path, feeder::DraftJson(draft));
}

}  // namespace vantrel::feeder_window
