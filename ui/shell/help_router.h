#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "help_command.h"
#include "help_viewer.h"

namespace vantrel {

// A handler that may take a help command before the viewer sees it. It
// returns its answer and clears callHelp to keep the command from the viewer.
using HelpHandler = std::function<bool(HelpCommandId command, const HelpData &data, bool &callHelp)>;

// Routes help commands as the program's application object does:
//   the active form's handler, if it has one; otherwise the application's
//   handler, if set; then, unless the handler kept it, the viewer with the
//   main form as owner (none before a main form exists), the help file and
//   the command and data unchanged.
//   HelpCommand(Contents, 0)   -> viewer.Execute(mainForm, "Vantrel.hlp", Contents, 0)
//   with no help file set      -> false, the viewer is not called
class HelpRouter {
public:
    explicit HelpRouter(HelpViewer &viewer) : m_viewer(viewer) {}

    void SetHelpFile(const QString &file) { m_helpFile = file; }
    QString HelpFile() const { return m_helpFile; }

    void SetMainForm(QWidget *form) { m_mainForm = form; }
    void SetOnHelp(HelpHandler handler) { m_onHelp = std::move(handler); }
    void SetFormOnHelp(QWidget *form, HelpHandler handler);

    // Which form counts as active; by default the application's active window.
    void SetActiveFormSource(std::function<QWidget *()> source) { m_activeForm = std::move(source); }

    bool HelpCommand(HelpCommandId command, const HelpData &data);

    // At exit: tells the viewer the help file is no longer needed (Quit,
    // data 0, no owner window). Sent whether or not help was used, once.
    void QuitHelp();

private:
    const HelpHandler *FormHandler(const QWidget *form) const;

    HelpViewer &m_viewer;
    QString m_helpFile;
    QPointer<QWidget> m_mainForm;
    HelpHandler m_onHelp;
    std::vector<std::pair<QPointer<QWidget>, HelpHandler>> m_formHandlers;
    std::function<QWidget *()> m_activeForm;
    bool m_quitSent = false;
};

}  // namespace vantrel
