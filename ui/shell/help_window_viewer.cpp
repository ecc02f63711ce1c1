/*
 * Carries out help commands by loading the named file and showing the result in one reused window.
 * Execute deals with Quit and refuses unsupported commands, then loads, opens the window and turns
 * the command into a topic, a keyword search or a message. Viewer and window share ownership of
 * the document. The window pointer becomes null by itself when the window is destroyed, for
 * example along with its owner, and the next command then builds a new one.
 */
#include "help_window_viewer.h"

#include <QFile>

#include "help_file_locator.h"

namespace vantrel {

HelpWindowViewer::HelpWindowViewer(std::optional<QStringList> folders) : m_folders(std::move(folders)) {}

HelpWindowViewer::~HelpWindowViewer()
{
    Release();
}

bool HelpWindowViewer::Execute(QWidget *owner, const QString &helpFile, HelpCommandId command,
                               const HelpData &data)
{
    // Handled before Load, so quitting never reads a file or opens a window.
    if (command == HelpCommandId::Quit) {
        Release();
        return true;
    }
    // Refuses other commands before anything opens; it also means the default branch of the later
    // switch can only be PartialKey.
    switch (command) {
        case HelpCommandId::Contents:
        case HelpCommandId::Context:
        case HelpCommandId::HelpOnHelp:
        case HelpCommandId::PartialKey:
            break;
        default:
            return false;
    }

    // Loading comes first because a new window is given the current document. The window opens
    // even after a failure, since the message needs a page.
    const bool loaded = Load(helpFile);
    HelpWindow *window = OpenWindow(owner);
    if (!loaded) {
        window->ShowMessage(m_failure);
        return false;
    }

    bool served = true;
    switch (command) {
        case HelpCommandId::Contents:
            served = window->ShowTopic(QString::fromLatin1(HelpDocument::ContentsId));
            break;
        case HelpCommandId::HelpOnHelp:
            served = window->ShowTopic(QString::fromLatin1(HelpDocument::HelpOnHelpId));
            break;
        case HelpCommandId::Context:
            if (const HelpTopic *topic = m_document->ContextTopic(HelpNumber(data))) {
                served = window->ShowTopic(topic->id);
            } else {
                window->ShowMessage(QStringLiteral("The help file %1 has no topic for context number %2.")
                                        .arg(helpFile)
                                        .arg(HelpNumber(data)));
                served = false;
            }
            break;
        default:
            window->ShowSearch(HelpKeyword(data));
            break;
    }
    return served;
}

bool HelpWindowViewer::Load(const QString &helpFile)
{
    // The name as passed in is the key, so a file changed on disk is not read again while it is
    // held. After a failed load the document is null, and the next command tries again.
    if (m_document && helpFile == m_loadedName)
        return true;

    m_document.reset();
    m_loadedPath.clear();
    m_loadedName = helpFile;
    const QString path = LocateHelpFile(helpFile, m_folders ? *m_folders : DefaultHelpFolders());
    if (path.isEmpty()) {
        m_failure = QStringLiteral("The help file %1 could not be found.").arg(helpFile);
        if (m_window)
            m_window->SetDocument(nullptr, helpFile);
        return false;
    }

    // The whole file is read at once and closed again, so the viewer never
    // holds it open between commands.
    QFile file(path);
    std::optional<HelpDocument> document;
    // The read has its own cap, one byte above the limit, so memory stays bounded even if the file
    // grows after the size check. If opening or the size check fails, document stays empty and the
    // failure branch below runs.
    if (file.open(QIODevice::ReadOnly) && file.size() <= HelpDocument::MaxFileBytes)
        document = HelpDocument::Parse(file.read(HelpDocument::MaxFileBytes + 1));
    file.close();
    if (!document) {
        m_failure = QStringLiteral("The help file %1 could not be read.").arg(helpFile);
        if (m_window)
            m_window->SetDocument(nullptr, helpFile);
        return false;
    }
    m_document = std::make_shared<const HelpDocument>(std::move(*document));
    m_loadedPath = path;
    if (m_window)
        m_window->SetDocument(m_document, helpFile);
    return true;
}

HelpWindow *HelpWindowViewer::OpenWindow(QWidget *owner)
{
    if (!m_window) {
        // The owner counts only at creation; a window that already exists keeps its first one.
        m_window = new HelpWindow(owner);
        m_window->SetDocument(m_document, m_loadedName);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return m_window.data();
}

void HelpWindowViewer::Release()
{
    // Deleting null does nothing, so Release may run repeatedly, as it does when the destructor
    // follows Quit.
    delete m_window.data();
    m_document.reset();
    m_loadedName.clear();
    m_loadedPath.clear();
}

}  // namespace vantrel
