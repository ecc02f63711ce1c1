// The feeder window's files: New, Open, Save, the question about unsaved
// changes, the recent files and the exports.
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "draft_check.h"
#include "failure_of.h"
#include "feeder_document.h"
#include "feeder_file.h"
#include "feeder_window.h"
#include "file_questions.h"
#include "network_file.h"
#include "network_window.h"
#include "recent_files.h"
#include "recommendation_dialog.h"
#include "report_printer.h"
#include "starter_feeder.h"
#include "study_reader.h"

namespace vantrel::feeder_window {

namespace {

// Used by SaveAs. The feeder suffix comes first, so it is the filter the dialog starts with.
QString FeederFilters()
{
    return FeederWindow::tr("Feeder files (*.feeder.json);;JSON files (*.json);;All files (*)");
}

// Wider than the save filters because OpenFile also takes networks, which may be OpenDSS scripts.
// "*.json" covers "*.feeder.json" as well.
QString OpenFilters()
{
    return FeederWindow::tr("JSON files (*.json);;OpenDSS scripts (*.dss);;All files (*)");
}

struct ExportFile {
    QString what;  // for the caption and the status line
    QString filters;
};

ExportFile ExportFileOf(ExportKind kind)
{
    switch (kind) {
        case ExportKind::ProfileSvg:
            return {FeederWindow::tr("the profile as SVG"), FeederWindow::tr("SVG pictures (*.svg)")};
        case ExportKind::ProfilePng:
            return {FeederWindow::tr("the profile as PNG"), FeederWindow::tr("PNG pictures (*.png)")};
        case ExportKind::DssScript:
            return {FeederWindow::tr("the OpenDSS script"), FeederWindow::tr("OpenDSS scripts (*.dss)")};
        case ExportKind::Report:
            return {FeederWindow::tr("the report"), FeederWindow::tr("Text files (*.txt)")};
        case ExportKind::ReportPdf:
            return {FeederWindow::tr("the report as PDF"), FeederWindow::tr("PDF documents (*.pdf)")};
    }
    // Reached only by a value outside the cases above. Without a default label, a compiler can
    // still warn when a new kind is not handled.
    return {};
}

}  // namespace

QString FeederWindow::AskOpenPath()
{
    // The dialog starts in the folder of the current file; a feeder without a file passes an empty
    // folder.
    const QString folder =
        m_document->FilePath().isEmpty() ? QString() : QFileInfo(m_document->FilePath()).path();
    if (m_chooser.open)
        return m_chooser.open(this, tr("Open Feeder"), folder, OpenFilters());
    return QFileDialog::getOpenFileName(this, tr("Open Feeder"), folder, OpenFilters());
}

QString FeederWindow::AskSavePath(const QString &caption, const QString &suggested, const QString &filters)
{
    return AskSaveFileName(this, m_chooser.save, caption, suggested, filters);
}

// Asks whether the current feeder may be replaced; true lets the caller go on. Typing is committed
// first, so a value still in a field counts as a change.
bool FeederWindow::MaySetFeederAside()
{
    CommitTyping();
    if (!m_document->IsModified())
        return true;
    const QMessageBox::StandardButton answer = AskAboutUnsavedChanges(
        this, tr("Unsaved Changes"),
        tr("The feeder %1 has changes that are not saved. Save them?").arg(m_document->FileName()));
    // A save that fails or is cancelled returns false, which keeps the feeder and its changes in
    // the window.
    if (answer == QMessageBox::Save)
        return Save();
    return answer == QMessageBox::Discard;
}

void FeederWindow::NewFeeder()
{
    if (!MaySetFeederAside())
        return;
    // The empty path marks a feeder without a file, so the next Save goes on to SaveAs.
    m_document->Reset(StarterFeeder(), QString());
}

bool FeederWindow::OpenFile(const QString &path)
{
    // Decided before the question about unsaved changes, since opening a network replaces nothing
    // in this window.
    if (IsNetworkFile(path)) {
        // A network (its script, or a study file naming one) is studied in
        // a window of its own, read whole first (a file that cannot be read
        // is said so here); this feeder stays.
        std::optional<OpenedNetwork> opened;
        if (!Attempt(tr("Open Network"), [&opened, &path] { opened = ReadNetworkFile(path); }))
            return false;
        // The new window gets its own settings object on the same file and format, handed over
        // with its ownership. It has no parent and deletes itself on closing, so no pointer to it
        // is kept here.
        auto *network =
            new NetworkWindow(std::make_unique<QSettings>(m_settings->fileName(), m_settings->format()));
        network->setAttribute(Qt::WA_DeleteOnClose);
        network->Take(std::move(*opened), path);
        network->show();
        m_recent->Add(path);
        UpdateRecentMenu();
        return true;
    }
    if (!MaySetFeederAside())
        return false;
    // The file is read into a local draft before Reset, so a failed read leaves the present feeder
    // as it was.
    if (!Attempt(tr("Open Feeder"), [this, &path] {
            feeder::FeederDraft draft = ReadFeederFile(path);
            m_document->Reset(std::move(draft), QFileInfo(path).absoluteFilePath());
        })) {
        // Only a missing file leaves the recent list; one that exists but cannot be read stays, as
        // it may be mended.
        if (!QFileInfo::exists(path))
            m_recent->Remove(path);
        UpdateRecentMenu();
        return false;
    }
    m_recent->Add(path);
    UpdateRecentMenu();
    statusBar()->showMessage(tr("Opened %1").arg(m_document->FileName()), 5000);
    return true;
}

// Opens without the question about unsaved changes, and collects a failure instead of showing it
// at once, so that the starter feeder can take the file's place first.
void FeederWindow::OpenFirstFile(const QString &path)
{
    const std::optional<Failure> failure = FailureOf([this, &path] {
        feeder::FeederDraft draft = ReadFeederFile(path);
        m_document->Reset(std::move(draft), QFileInfo(path).absoluteFilePath());
        m_recent->Add(path);
    });
    if (failure) {
        m_document->Reset(StarterFeeder(), QString());
        // Said once the window is up, over it.
        const QString message =
            tr("%1\n\nThe window shows a new feeder instead.").arg(QString::fromStdString(failure->message));
        // A zero timer runs from the event loop, after the current call has returned. It is
        // dropped if the window is destroyed before then.
        QTimer::singleShot(0, this, [this, message] { ShowError(tr("Open Feeder"), message); });
    }
}

bool FeederWindow::Save()
{
    CommitTyping();
    if (m_document->FilePath().isEmpty())
        return SaveAs();
    return SaveTo(m_document->FilePath());
}

bool FeederWindow::SaveAs()
{
    CommitTyping();
    const QString suggested =
        m_document->FilePath().isEmpty() ? tr("Untitled.feeder.json") : m_document->FilePath();
    QString path = AskSavePath(tr("Save Feeder"), suggested, FeederFilters());
    if (path.isEmpty())
        return false;
    // A name without a suffix gets the full one: "main" becomes "main.feeder.json", while
    // "main.json" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".feeder.json");
    return SaveTo(path);
}

// The document takes the new path and counts as saved only after the write succeeded. After a
// failure it keeps its old path and its modified state.
bool FeederWindow::SaveTo(const QString &path)
{
    if (!Attempt(tr("Save Feeder"), [this, &path] { WriteFeederFile(path, m_document->Draft()); }))
        return false;
    m_document->MarkSaved(QFileInfo(path).absoluteFilePath());
    m_recent->Add(path);
    UpdateRecentMenu();
    statusBar()->showMessage(tr("Saved %1").arg(m_document->FileName()), 5000);
    return true;
}

// Returns true only once the file is written. A given `path` skips the dialog; an empty one asks,
// and a cancel there ends the export.
bool FeederWindow::Export(ExportKind kind, const QString &path)
{
    // Committing can change the check, so it comes before the check is looked at.
    CommitTyping();
    const DraftCheck &check = m_document->Check();
    if (!check.current || !check.good)
        return false;
    const ExportFile file = ExportFileOf(kind);
    QString target = path;
    if (target.isEmpty()) {
        target = AskSavePath(tr("Export %1").arg(file.what),
                             SuggestedExportPath(m_document->FilePath(), kind), file.filters);
        if (target.isEmpty())
            return false;
    }
    // The view holds references to the check's input and result, so it is taken after the dialog
    // and used before anything can change the check.
    const GoodCheckView feeder = check.good->View();
    // Null where no recommendation dialog has been made; of the kinds below, only the PDF uses it.
    const feeder::Recommendation *recommendation = m_recommendation ? m_recommendation->Current() : nullptr;
    const bool saved = Attempt(tr("Export"), [kind, &target, &feeder, recommendation] {
        switch (kind) {
            case ExportKind::ProfileSvg:
                SaveProfileSvg(target, feeder);
                break;
            case ExportKind::ProfilePng:
                SaveProfilePng(target, feeder);
                break;
            case ExportKind::DssScript:
                SaveDssScript(target, feeder);
                break;
            case ExportKind::Report:
                SaveReport(target, feeder);
                break;
            case ExportKind::ReportPdf:
                SaveReportPdf(target, ReportContent{feeder, recommendation, QDate::currentDate()});
                break;
        }
    });
    if (!saved)
        return false;
    statusBar()->showMessage(tr("Saved %1 as %2").arg(file.what, QFileInfo(target).fileName()), 5000);
    return true;
}

bool FeederWindow::PrintReport()
{
    CommitTyping();
    const DraftCheck &check = m_document->Check();
    if (!check.current || !check.good)
        return false;
    // Stays false when Print throws, so Attempt's own answer is not needed: the return value
    // covers a failure as well as a print not made.
    bool printed = false;
    Attempt(
        tr("Print Report"),
        [this, &check, &printed] {
            const feeder::Recommendation *recommendation =
                m_recommendation ? m_recommendation->Current() : nullptr;
            printed = m_printer->Print(
                this, ReportContent{check.good->View(), recommendation, QDate::currentDate()});
        },
        tr("Could not print the report: %1."));
    return printed;
}

}  // namespace vantrel::feeder_window
