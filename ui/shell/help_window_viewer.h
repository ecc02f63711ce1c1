#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "help_document.h"
#include "help_viewer.h"
#include "help_window.h"

namespace vantrel {

// The program's own help viewer: a help window that it opens non-modally,
// owned by the window that asked.
//   Contents       -> the contents topic
//   PartialKey ""  -> the keyword search, nothing typed
//   HelpOnHelp     -> the topic on using this window
//   Context 0      -> the contents topic
//   Quit           -> closes the window and lets go of the file
// A help file that cannot be found or read is reported on the window's page
// ("The help file Vantrel.hlp could not be found."); the command then
// answers false and the program goes on.
class HelpWindowViewer : public HelpViewer {
public:
    // folders: where the help file is looked for; by default beside the
    // executable and in the installed data folder.
    explicit HelpWindowViewer(std::optional<QStringList> folders = std::nullopt);
    ~HelpWindowViewer() override;

    bool Execute(QWidget *owner, const QString &helpFile, HelpCommandId command,
                 const HelpData &data) override;

    // The open help window, or none.
    HelpWindow *Window() const { return m_window.data(); }
    // The full path of the file being shown, empty when none is held.
    QString LoadedPath() const { return m_loadedPath; }

private:
    bool Load(const QString &helpFile);
    HelpWindow *OpenWindow(QWidget *owner);
    void Release();

    std::optional<QStringList> m_folders;
    QPointer<HelpWindow> m_window;
    std::shared_ptr<const HelpDocument> m_document;
    QString m_loadedName;
    QString m_loadedPath;
    QString m_failure;
};

}  // namespace vantrel
