// The network window's commands: its actions, menus and their states.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QUndoStack>

#include <string_view>

#include "feeder_help.h"
#include "network_document.h"
#include "network_pictures.h"
#include "network_results_page.h"
#include "network_window.h"
#include "undo_keys_from_fields.h"

namespace vantrel::feeder_window {
// The object name is the key by which Action finds the result again, so it must differ from that
// of every other action in the window. The window owns the action, but its shortcut works only
// once the action sits in a menu, which CreateMenus sees to.
QAction *NetworkWindow::Add(const QString &name, const QString &text, const QKeySequence &keys,
                            const QString &tip, const std::function<void()> &handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setStatusTip(tip);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QAction *NetworkWindow::Action(const QString &name) const
{
    // Searches the window's children at every depth and gives null for a name no action has.
    return findChild<QAction *>(name);
}

// Needs the document, whose undo stack is used here. The handlers read the page members only when
// triggered.
void NetworkWindow::CreateActions()
{
    Add(QStringLiteral("open"), tr("&Open..."), QKeySequence::Open,
        tr("Open an OpenDSS script, a network's study, or a feeder"), [this] {
            // The dialog starts in the study's folder, or in the script's while the study has no
            // file yet.
            const QString folder = QFileInfo(m_document->StudyPath().isEmpty() ? m_document->ScriptPath()
                                                                               : m_document->StudyPath())
                                       .path();
            const QString filters =
                tr("Networks and feeders (*.dss *.json);;OpenDSS scripts (*.dss);;JSON files "
                   "(*.json);;All files (*)");
            const QString path =
                m_askOpen ? m_askOpen(this, tr("Open Network"), folder, filters)
                          : QFileDialog::getOpenFileName(this, tr("Open Network"), folder, filters);
            // An empty path means the dialog was cancelled, and the study stays as it is.
            if (!path.isEmpty())
                OpenFile(path);
        });
    Add(QStringLiteral("save"), tr("&Save"), QKeySequence::Save, tr("Save the study"), [this] { Save(); });
    Add(QStringLiteral("saveAs"), tr("Save &As..."), QKeySequence::SaveAs,
        tr("Save the study under a new name"), [this] { SaveAs(); });
    Add(QStringLiteral("close"), tr("&Close"), QKeySequence::Close, tr("Close the network window"),
        [this] { close(); });
    // Quit closes this window rather than ending the application, so other windows stay open.
    Add(QStringLiteral("quit"), tr("&Quit"), QKeySequence::Quit, tr("Close the network window"),
        [this] { close(); });

    // The stack itself makes these two actions and keeps them enabled or greyed as its position
    // moves, which is why UpdateActions leaves them out. They bypass Add, so their names are set
    // by hand for Action to find.
    QUndoStack *undo = m_document->UndoStack();
    QAction *undoAction = undo->createUndoAction(this, tr("&Undo"));
    undoAction->setObjectName(QStringLiteral("undo"));
    // setShortcuts takes every key the platform binds to Undo, where the setShortcut in Add takes
    // a single one.
    undoAction->setShortcuts(QKeySequence::Undo);
    undoAction->setStatusTip(tr("Undo the last change of the study"));
    QAction *redoAction = undo->createRedoAction(this, tr("&Redo"));
    redoAction->setObjectName(QStringLiteral("redo"));
    redoAction->setShortcuts(RedoKeys());
    redoAction->setStatusTip(tr("Redo the change last undone"));
    new UndoKeysFromFields(this, undoAction, redoAction);

    Add(QStringLiteral("recommend"), tr("&Recommend Settings"), QKeySequence(Qt::CTRL | Qt::Key_R),
        tr("Search the settings that keep every voltage furthest inside the limits"), [this] {
            // The Results page is brought forward first, since the recommendation's text appears
            // there.
            m_pages->setCurrentWidget(m_results);
            m_results->Recommend();
        });
    // The names are repeated in CreateMenus and UpdateActions; an export added here must be added
    // to both lists.
    const struct {
        const char *name;
        QString text;
        NetworkExport kind;
    } exports[] = {
        {"exportProfileSvg", tr("Profile as &SVG..."), NetworkExport::ProfileSvg},
        {"exportProfilePng", tr("Profile as &PNG..."), NetworkExport::ProfilePng},
        {"exportMapSvg", tr("&Map as SVG..."), NetworkExport::MapSvg},
        {"exportMapPng", tr("Map as P&NG..."), NetworkExport::MapPng},
        {"exportReport", tr("&Report as Text..."), NetworkExport::Report},
        {"exportPdf", tr("Report as P&DF..."), NetworkExport::ReportPdf},
    };
    for (const auto &e : exports)
        Add(QString::fromLatin1(e.name), e.text, QKeySequence(),
            tr("Save what vantrel-feeder writes for the study"), [this, kind = e.kind] { Export(kind); });
    Add(QStringLiteral("print"), tr("&Print..."), QKeySequence::Print,
        tr("Print the profile, the map and the report"), [this] { PrintReport(); });
    Add(QStringLiteral("help"), tr("Network Check &Help"), QKeySequence::HelpContents,
        tr("How the network check models, solves and decides, with worked examples"), [this] { ShowHelp(); });
    Add(QStringLiteral("about"), tr("&About"), QKeySequence(), tr("What the network window does"), [this] {
        QMessageBox box(QMessageBox::Information, tr("About the Network Window"),
                        tr("Vantrel Network Check\n\nOpen an OpenDSS script or a study of one, set each "
                           "regulator bank, and the window checks the study as you go, as vantrel-feeder "
                           "checks the study file it saves."),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

// Places the actions that CreateActions made, looked up by their names, so it must run after it.
void NetworkWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(Action(QStringLiteral("open")));
    // The submenu starts empty; it has to exist before the constructor calls UpdateRecentMenu.
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("openRecent"));
    file->addAction(Action(QStringLiteral("save")));
    file->addAction(Action(QStringLiteral("saveAs")));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("close")));
    file->addAction(Action(QStringLiteral("quit")));
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(Action(QStringLiteral("undo")));
    edit->addAction(Action(QStringLiteral("redo")));
    QMenu *network = menuBar()->addMenu(tr("&Network"));
    network->addAction(Action(QStringLiteral("recommend")));
    QMenu *exports = menuBar()->addMenu(tr("Exp&ort"));
    for (const char *name : {"exportProfileSvg", "exportProfilePng", "exportMapSvg", "exportMapPng",
                             "exportReport", "exportPdf"})
        exports->addAction(Action(QString::fromLatin1(name)));
    exports->addSeparator();
    exports->addAction(Action(QStringLiteral("print")));
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(Action(QStringLiteral("help")));
    help->addAction(Action(QStringLiteral("about")));
}

void NetworkWindow::ShowHelp()
{
    // The help window is made at the first request and kept, so later requests reuse it.
    if (!m_help)
        m_help = new FeederHelpWindow(this, NetworkCheckHelp());
    // Folders given through SetHelpFolders replace the usual ones altogether; they are not
    // searched in addition.
    const QStringList folders = m_helpFolders.isEmpty() ? FeederHelpFolders() : m_helpFolders;
    m_help->ShowFile(HelpFile(folders, NetworkCheckHelp().fileName));
    m_help->show();
    // A help window already open behind others is brought to the front and given the focus.
    m_help->raise();
    m_help->activateWindow();
}

// ShowCheck calls this last, after each change of the check. Every name used must belong to an
// action already made, as the result of Action is used without a test for null.
void NetworkWindow::UpdateActions()
{
    const NetworkCheckState &check = m_document->Check();
    // A good check of an earlier state can remain while a new one is pending, so it must also be
    // current; otherwise an export would hold results that differ from the study on screen.
    const bool good = check.current && check.good;
    for (const char *name : {"exportProfileSvg", "exportProfilePng", "exportMapSvg", "exportMapPng",
                             "exportReport", "exportPdf"}) {
        QAction *action = Action(QString::fromLatin1(name));
        // The string_view makes this compare the characters; two plain char pointers would compare
        // addresses.
        const bool map = name == std::string_view("exportMapSvg") || name == std::string_view("exportMapPng");
        // HasCoordinates is reached only when good holds, so the result is there to read. A
        // network without coordinates can still export its profile and report, but not its map.
        action->setEnabled(good && (!map || feeder::HasCoordinates(check.good->result)));
    }
    Action(QStringLiteral("print"))->setEnabled(good);
    Action(QStringLiteral("recommend"))->setEnabled(good);
    // Saving asks only for an open study: one that is still being checked, or that fails its
    // check, can be saved.
    Action(QStringLiteral("save"))->setEnabled(m_document->IsOpen());
    Action(QStringLiteral("saveAs"))->setEnabled(m_document->IsOpen());
}

}  // namespace vantrel::feeder_window
