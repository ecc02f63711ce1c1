/*
 * Opens a network from disk and writes a study back. ReadNetworkFile takes either a script or a
 * study that names one, reads the script and the files it leads to through DiskScripts, and hands
 * the prepared network to BasisOf, which derives the layout, the banks and the coordinates flag.
 * Failures on the way are gathered as messages and leave through OpenFailed, which names the file
 * the caller asked for.
 */
#include "network_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

#include "atomic_save.h"
#include "dss_script.h"
#include "failure_of.h"
#include "input_fields.h"
#include "network_study.h"
#include "study_draft_json.h"
#include "study_reader.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

const std::string TooLarge(feeder::TooLargeInput);

// Ends the message with a full stop whether or not the reason came with its own.
[[noreturn]] void OpenFailed(const QString &path, QString reason)
{
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    throw VantrelError(
        QStringLiteral("Could not open %1: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

// A file's whole text, at most MostInputBytes, or why not, in the words
// vantrel-feeder uses for a script's files.
struct FileText {
    std::string text;
    bool missing = false;
    std::string error;
};

FileText ReadText(const QString &path)
{
    FileText read;
    const QFileInfo info(path);
    // A link whose target is gone does not exist to QFileInfo but is still a link: it goes on to
    // open() and gets the system's error, without being marked missing.
    if (!info.exists() && !info.isSymLink()) {
        read.missing = true;
        read.error = "cannot open: No such file or directory";
        return read;
    }
    if (info.isDir()) {
        read.error = "cannot read: Is a directory";
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = "cannot open: " + file.errorString().toStdString();
        return read;
    }
    // One byte past the limit is enough to tell a file that is too large from one exactly at it,
    // without reading the rest into memory.
    const QByteArray bytes = file.read(qint64(feeder::MostInputBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        read.error = "cannot read: " + file.errorString().toStdString();
    else if (std::size_t(bytes.size()) > feeder::MostInputBytes)
        read.error = TooLarge;
    else
        read.text.assign(bytes.constData(), std::size_t(bytes.size()));
    return read;
}

// A script's files from the disk, each path the script's folders lead to
// taken from the folder of the file the window opened.
class DiskScripts : public feeder::ScriptFiles {
public:
    explicit DiskScripts(QString folder) : m_folder(std::move(folder)) {}

    Text Read(const std::string &path) override
    {
        const QString name = QString::fromStdString(path);
        FileText read = ReadText(QDir::isAbsolutePath(name) ? name : QDir(m_folder).filePath(name));
        Text text;
        text.missing = read.missing;
        text.error = std::move(read.error);
        if (text.error.empty())
            text.text = std::move(read.text);
        return text;
    }

private:
    QString m_folder;
};

std::shared_ptr<const NetworkBasis> BasisOf(feeder::Network network)
{
    auto basis = std::make_shared<NetworkBasis>();
    basis->layout = feeder::LayOut(network);
    basis->banks = feeder::PlanBanks(network, basis->layout, {});
    // One bus with coordinates is enough; coordinates given for a name that is no bus do not
    // count.
    for (const auto &[name, bus] : network.busIndex)
        if (network.input.busCoordinates.count(name))
            basis->coordinates = true;
    // Moved last, since the layout, the banks and the coordinates flag are worked out from
    // `network`.
    basis->network = std::move(network);
    return basis;
}

}  // namespace

bool IsNetworkFile(const QString &path)
{
    // A script is told by its name alone and is not read here, so a *.dss that does not exist
    // still counts as a network and fails later, in ReadNetworkFile.
    const std::string name = QFileInfo(path).fileName().toStdString();
    if (feeder::IsScriptName(name))
        return true;
    const FileText read = ReadText(path);
    return read.error.empty() && feeder::IsNetworkInput(name, read.text);
}

OpenedNetwork ReadNetworkFile(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    OpenedNetwork opened;
    std::string first;
    if (feeder::IsScriptName(info.fileName().toStdString())) {
        opened.draft.network = info.fileName().toStdString();
        opened.scriptPath = info.absoluteFilePath();
        first = info.fileName().toStdString();
    } else {
        FileText read = ReadText(path);
        if (!read.error.empty()) {
            // The system's reason alone, as the feeder window says it.
            const std::size_t colon = read.error.find(": ");
            OpenFailed(path, QString::fromStdString(
                                 colon == std::string::npos ? read.error : read.error.substr(colon + 2)));
        }
        if (const std::optional<Failure> failure =
                FailureOf([&opened, &read] { opened.draft = feeder::StudyDraftFromJson(read.text); }))
            OpenFailed(path, QString::fromStdString(failure->message));
        if (opened.draft.network.keptJson || opened.draft.network.Empty())
            OpenFailed(path, QStringLiteral("network: must name the network's OpenDSS script"));
        opened.studyPath = info.absoluteFilePath();
        // `first` stays as the study writes it, for the reader below; the absolute, cleaned path
        // is what the window is given.
        first = opened.draft.network.text;
        opened.scriptPath = QDir::cleanPath(
            QDir(folder).absoluteFilePath(QString::fromStdString(feeder::ScriptPath("", first))));
    }
    // Rooted at the opened file's folder, which is not the script's when a study names
    // "../b/ieee13.dss".
    DiskScripts files(folder);
    // Reading, preparing and planning run inside one FailureOf, so a failure it reports from any
    // of them is raised against `path` and no half-filled result is returned.
    if (const std::optional<Failure> failure = FailureOf([&opened, &files, &first] {
            opened.basis = BasisOf(
                feeder::PrepareNetwork(feeder::ReadNetworkScript(feeder::ScriptPath("", first), files)));
        }))
        OpenFailed(path, QString::fromStdString(failure->message));
    return opened;
}

void WriteStudyFile(const QString &path, const feeder::StudyDraft &draft)
{
    SaveBytes(path, feeder::StudyDraftJson(draft));
}

QString ScriptFromStudy(const QString &studyPath, const QString &scriptPath)
{
    return QDir(QFileInfo(studyPath).absolutePath()).relativeFilePath(scriptPath);
}

}  // namespace vantrel::feeder_window
