// The network window's files: Open, Save, the question about unsaved
// changes, the recent files, the exports and the print.
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include "failure_of.h"
#include "feeder_window.h"
#include "file_questions.h"
#include "network_document.h"
#include "network_file.h"
#include "network_printer.h"
#include "network_window.h"
#include "recent_files.h"

namespace vantrel::feeder_window {

namespace {

QString StudyFilters()
{
    return NetworkWindow::tr("Study files (*.feeder.json);;JSON files (*.json);;All files (*)");
}

// The profile and the map share one filter for each picture format. A value outside the cases
// gives an empty filter.
QString ExportFilters(NetworkExport kind)
{
    switch (kind) {
        case NetworkExport::ProfileSvg:
        case NetworkExport::MapSvg:
            return NetworkWindow::tr("SVG pictures (*.svg)");
        case NetworkExport::ProfilePng:
        case NetworkExport::MapPng:
            return NetworkWindow::tr("PNG pictures (*.png)");
        case NetworkExport::Report:
            return NetworkWindow::tr("Text files (*.txt)");
        case NetworkExport::ReportPdf:
            return NetworkWindow::tr("PDF documents (*.pdf)");
    }
    return {};
}

// The study file a script opened alone suggests: beside it, named after it.
//   "/a/ieee13.dss" -> "/a/ieee13.feeder.json"
QString SuggestedStudyPath(const QString &script)
{
    // completeBaseName drops only the last suffix, so "/a/ieee13.v2.dss" suggests
    // "/a/ieee13.v2.feeder.json".
    const QFileInfo info(script);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".feeder.json"));
}

}  // namespace

// True when the study on screen may be replaced: it has no changes, they were saved, or the user
// gave them up. A save that fails or is cancelled counts as no, so the caller must stop on false.
bool NetworkWindow::MaySetStudyAside()
{
    // Comes before IsModified so that whatever it commits is counted among the unsaved changes.
    CommitTyping();
    if (!m_document->IsModified())
        return true;
    const QMessageBox::StandardButton answer = AskAboutUnsavedChanges(
        this, tr("Unsaved Changes"),
        tr("The study %1 has changes that are not saved. Save them?").arg(m_document->StudyName()));
    if (answer == QMessageBox::Save)
        return Save();
    // Any answer but Save and Discard, closing the question included, keeps the study.
    return answer == QMessageBox::Discard;
}

// A path that is no network file but exists goes to a window of its own, and this window's study
// stays. A missing one goes on to ReadNetworkFile, so that its failure is reported and the path
// leaves the recent files. False means the study here was not replaced.
bool NetworkWindow::OpenFile(const QString &path)
{
    if (!IsNetworkFile(path) && QFileInfo::exists(path)) {
        // A feeder of sections: the feeder window's.
        auto *feeder = new FeederWindow(nullptr, path);
        // Nothing here keeps the pointer, so the window has to delete itself when it closes.
        feeder->setAttribute(Qt::WA_DeleteOnClose);
        feeder->show();
        return true;
    }
    if (!MaySetStudyAside())
        return false;
    // Read whole before anything changes: a script that cannot be read
    // leaves the study as it was.
    std::optional<OpenedNetwork> opened;
    if (!Attempt(tr("Open Network"), [&opened, &path] { opened = ReadNetworkFile(path); })) {
        // Only a file that is gone leaves the list; one that exists but could not be read stays,
        // to be tried again.
        if (!QFileInfo::exists(path))
            m_recent->Remove(path);
        UpdateRecentMenu();
        return false;
    }
    Take(std::move(*opened), path);
    statusBar()->showMessage(tr("Opened %1").arg(QFileInfo(path).fileName()), 5000);
    return true;
}

void NetworkWindow::Take(OpenedNetwork opened, const QString &path)
{
    m_document->Reset(std::move(opened));
    m_recent->Add(path);
    UpdateRecentMenu();
}

bool NetworkWindow::Save()
{
    CommitTyping();
    if (m_document->StudyPath().isEmpty())
        return SaveAs();
    return SaveTo(m_document->StudyPath());
}

// False when the user cancels the dialog, with nothing written, or when SaveTo fails.
bool NetworkWindow::SaveAs()
{
    CommitTyping();
    const QString suggested = m_document->StudyPath().isEmpty() ? SuggestedStudyPath(m_document->ScriptPath())
                                                                : m_document->StudyPath();
    QString path = AskSaveFileName(this, m_askSave, tr("Save Study"), suggested, StudyFilters());
    if (path.isEmpty())
        return false;
    // Only a name without any suffix gets one: "/a/ieee13" becomes "/a/ieee13.feeder.json", while
    // "/a/ieee13.json" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".feeder.json");
    return SaveTo(path);
}

// The write comes first and the document's path and saved state after it, so a failed write leaves
// the study under its old path with its changes still unsaved.
bool NetworkWindow::SaveTo(const QString &path)
{
    if (!m_document->IsOpen())
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Comparing QFileInfo objects rather than strings follows the file system's own rules, such as
    // whether case matters.
    if (QFileInfo(absolute) == QFileInfo(m_document->ScriptPath())) {
        ShowError(tr("Save Study"), tr("Could not save %1: it is the network's script, which the study never "
                                       "rewrites. Nothing there was changed.")
                                        .arg(QDir::toNativeSeparators(absolute)));
        return false;
    }
    feeder::StudyDraft draft = m_document->Draft();
    // Worked out from the target's path, not from the old study's, so a Save As into another
    // folder gets its own reference to the script. Only this local draft is altered.
    draft.network = feeder::DraftField(ScriptFromStudy(absolute, m_document->ScriptPath()).toStdString());
    if (!Attempt(tr("Save Study"), [&absolute, &draft] { WriteStudyFile(absolute, draft); }))
        return false;
    m_document->SetStudyPath(absolute);
    m_document->MarkSaved();
    m_recent->Add(absolute);
    UpdateRecentMenu();
    statusBar()->showMessage(tr("Saved %1").arg(m_document->StudyName()), 5000);
    return true;
}

// Needs a current check with a good result that allows `kind`; otherwise it returns false without
// a message. An empty `path` asks the user for one, a given path skips the dialog.
bool NetworkWindow::Export(NetworkExport kind, const QString &path)
{
    CommitTyping();
    const NetworkCheckState &check = m_document->Check();
    if (!check.current || !check.good || !CanExport(kind, *check.good))
        return false;
    QString target = path;
    if (target.isEmpty()) {
        // A study never saved has no path yet, so the script's folder and name serve for the
        // suggestion.
        const QString beside =
            m_document->StudyPath().isEmpty() ? m_document->ScriptPath() : m_document->StudyPath();
        const QString suggested = SuggestedNetworkExportPath(beside, kind);
        target = AskSaveFileName(this, m_askSave, tr("Export"), suggested, ExportFilters(kind));
        if (target.isEmpty())
            return false;
    }
    const std::shared_ptr<const NetworkCheck> good = check.good;
    const std::string name = m_document->StudyName().toStdString();
    if (!Attempt(tr("Export"),
                 [kind, &target, &name, &good] { SaveNetworkExport(kind, target, name, *good); }))
        return false;
    statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(target).fileName()), 5000);
    return true;
}

bool NetworkWindow::PrintReport()
{
    CommitTyping();
    const NetworkCheckState &check = m_document->Check();
    if (!check.current || !check.good)
        return false;
    // A share of its own keeps the result alive while the printer works, even if the document's
    // check is replaced meanwhile.
    const std::shared_ptr<const NetworkCheck> good = check.good;
    // Attempt's answer tells only whether the call failed, so Print's own answer is carried out
    // through this variable; it stays false when Print throws.
    bool printed = false;
    Attempt(tr("Print Report"), [this, &good, &printed] {
        printed = m_printer->Print(this, m_document->StudyName().toStdString(), *good);
    });
    return printed;
}

// Rebuilds the menu from nothing, so it has to run after each change to m_recent, or the entries
// go stale.
void NetworkWindow::UpdateRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_recent->Files();
    const QStringList names = RecentFiles::MenuNames(files, QDir::homePath());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // "&1 ieee13.feeder.json", as the feeder window's: an '&' of a name shown, not a key.
        QAction *action = m_recentMenu->addAction(RecentFiles::MenuEntry(int(i), names[i]));
        action->setStatusTip(QDir::toNativeSeparators(files[i]));
        // The path is copied into the lambda because `files` ends with this call, long before the
        // entry is chosen.
        connect(action, &QAction::triggered, this, [this, file = files[i]] { OpenFile(file); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

}  // namespace vantrel::feeder_window
