// The feeder window's commands: its actions, menus and their states.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>

#include "draft_check.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_window.h"
#include "recent_files.h"
#include "recommendation_dialog.h"
#include "sections_panel.h"
#include "undo_keys_from_fields.h"

namespace vantrel::feeder_window {

namespace {

// The command's value is used directly as the index into CommandNames, so the two must keep the
// same order and length. The size is passed along because a string_view need not end in a zero
// byte.
QString NameOf(Command command)
{
    const std::string_view name = CommandNames[static_cast<std::size_t>(command)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace

// Reads the slot that Keep filled for this command, so it is meant for use after CreateActions.
// There is no search and no range check: the command's value is the index.
QAction *FeederWindow::Action(Command command) const
{
    return m_actions[static_cast<std::size_t>(command)];
}

// Searches the window's children at every depth by object name, so it also reaches actions that
// have no Command, such as the "openRecent" entry named in CreateMenus. Returns null where no
// action has that name.
QAction *FeederWindow::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Enters an action under both keys the lookups use: its object name for Action(name) and its slot
// for Action(command). An action made elsewhere, such as the undo stack's, must pass through here
// too or the menus cannot fetch it.
void FeederWindow::Keep(Command command, QAction *action)
{
    action->setObjectName(NameOf(command));
    m_actions[static_cast<std::size_t>(command)] = action;
}

// Fills m_actions, from which CreateMenus and UpdateActions take their entries, so it has to run
// before them. The document, the sections panel and the form must exist by then, as their undo
// stack, table and button are wired in here.
void FeederWindow::CreateActions()
{
    // A standard key passed as `keys` becomes one sequence, the platform's first binding for it.
    // An empty QKeySequence leaves the action without a shortcut.
    const auto add = [this](Command command, const QString &text, const QKeySequence &keys,
                            const QString &tip, auto handler) {
        auto *action = new QAction(text, this);
        action->setShortcut(keys);
        action->setStatusTip(tip);
        Keep(command, action);
        // With the window as the context object, the connection ends when the window is destroyed,
        // so a handler's captured `this` is not called after that.
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(Command::New, tr("&New"), QKeySequence::New, tr("Start a new feeder"), [this] { NewFeeder(); });
    add(Command::Open, tr("&Open..."), QKeySequence::Open, tr("Open a feeder file"), [this] {
        const QString path = AskOpenPath();
        // An empty path means the engineer cancelled, and the feeder stays as it is.
        if (!path.isEmpty())
            OpenFile(path);
    });
    add(Command::Save, tr("&Save"), QKeySequence::Save, tr("Save the feeder"), [this] { Save(); });
    add(Command::SaveAs, tr("Save &As..."), QKeySequence::SaveAs, tr("Save the feeder under a new name"),
        [this] { SaveAs(); });
    add(Command::Close, tr("&Close"), QKeySequence::Close, tr("Close the feeder window"),
        [this] { close(); });
    add(Command::Quit, tr("&Quit"), QKeySequence::Quit, tr("Close the feeder window and end the program"),
        [this] { close(); });

    // The stack's own actions follow it: they are enabled while there is something to undo or
    // redo, and their text names that change. That is why UpdateActions leaves these two alone.
    QUndoStack *undo = m_document->UndoStack();
    QAction *undoAction = undo->createUndoAction(this, tr("&Undo"));
    Keep(Command::Undo, undoAction);
    // The plural setShortcuts takes the platform's whole list of undo keys, where `add` would keep
    // the first alone.
    undoAction->setShortcuts(QKeySequence::Undo);
    undoAction->setStatusTip(tr("Undo the last change of the feeder"));
    QAction *redoAction = undo->createRedoAction(this, tr("&Redo"));
    Keep(Command::Redo, redoAction);
    redoAction->setShortcuts(RedoKeys());
    redoAction->setStatusTip(tr("Redo the change last undone"));
    new UndoKeysFromFields(this, undoAction, redoAction);

    // The row commands act where the table has the keyboard: elsewhere the
    // same keys cut, copy and paste text as usual.
    const auto addRows = [&](Command command, const QString &text, const QKeySequence &keys,
                             const QString &tip, auto handler) {
        QAction *action = add(command, text, keys, tip, handler);
        // This context fires the shortcut only while the keyboard focus is in a widget the action
        // was added to, or in a child of one. Adding the action to the table is therefore what
        // makes the keys work there; the menu entry alone would not.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_sections->Table()->addAction(action);
        return action;
    };
    addRows(Command::CutRows, tr("Cu&t Rows"), QKeySequence::Cut,
            tr("Copy the chosen rows for a spreadsheet and delete them"), [this] { CutRows(); });
    addRows(Command::CopyRows, tr("&Copy Rows"), QKeySequence::Copy,
            tr("Copy the chosen rows as tab-separated text for a spreadsheet"), [this] { CopyRows(); });
    addRows(Command::PasteRows, tr("&Paste Rows"), QKeySequence::Paste,
            tr("Paste rows from a spreadsheet over the rows chosen whole, or before the current row"),
            [this] { PasteRows(); });
    addRows(Command::DeleteRows, tr("&Delete Rows"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
            tr("Delete the chosen rows"), [this] { m_sections->DeleteRows(); });
    addRows(Command::InsertRow, tr("&Insert Row"), QKeySequence(Qt::CTRL | Qt::Key_I),
            tr("Insert a row before the current one"), [this] { m_sections->InsertRow(); });
    // Made with `add`, not `addRows`: appending needs no current row, so its keys work wherever
    // the focus is in the window.
    add(Command::AddRow, tr("A&dd Row"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
        tr("Add a row at the end of the sections"), [this] { m_sections->AddRow(); });
    // The sign is the direction in the table: -1 is one row up, towards the regulator, and 1 is
    // one row down. UpdateActions asks CanMove with the same signs.
    addRows(Command::MoveUp, tr("Move Rows &Up"), QKeySequence(Qt::ALT | Qt::Key_Up),
            tr("Move the chosen rows one place towards the regulator"), [this] { m_sections->MoveRows(-1); });
    addRows(Command::MoveDown, tr("Move Rows Do&wn"), QKeySequence(Qt::ALT | Qt::Key_Down),
            tr("Move the chosen rows one place away from the regulator"),
            [this] { m_sections->MoveRows(1); });

    QAction *recommend = add(
        Command::Recommend, tr("&Recommend Settings..."), QKeySequence(Qt::CTRL | Qt::Key_R),
        tr("Search the whole-volt R and X and the set voltage that keep every voltage furthest inside the "
           "limits"),
        [this] {
            // Text still being typed has not reached the draft yet. It is committed first so that
            // the search works on what the form shows.
            CommitTyping();
            Recommendation()->Recommend();
        });
    // The button triggers the action instead of calling the dialog itself, so a click takes the
    // same path, commit included, and does nothing while the action is disabled.
    connect(m_form->RecommendButton(), &QPushButton::clicked, recommend, &QAction::trigger);

    add(Command::ExportSvg, tr("Profile as &SVG..."), QKeySequence(),
        tr("Save the voltage profile as vantrel-feeder --svg draws it"),
        [this] { Export(ExportKind::ProfileSvg); });
    add(Command::ExportPng, tr("Profile as P&NG..."), QKeySequence(),
        tr("Save the voltage profile as a picture"), [this] { Export(ExportKind::ProfilePng); });
    add(Command::ExportDss, tr("&OpenDSS Script..."), QKeySequence(),
        tr("Save the feeder as an OpenDSS script, as vantrel-feeder --dss writes it"),
        [this] { Export(ExportKind::DssScript); });
    add(Command::ExportReport, tr("&Report..."), QKeySequence(),
        tr("Save the report as vantrel-feeder writes it"), [this] { Export(ExportKind::Report); });
    add(Command::ExportPdf, tr("Report as P&DF..."), QKeySequence(),
        tr("Save the report and its profile as a PDF file"), [this] { Export(ExportKind::ReportPdf); });
    add(Command::Print, tr("&Print Report..."), QKeySequence::Print, tr("Print the report and its profile"),
        [this] { PrintReport(); });

    add(Command::Help, tr("Feeder Check &Help"), QKeySequence::HelpContents,
        tr("The feeder check's model, its rules and worked examples, and the window"),
        [this] { ShowHelp(); });
    add(Command::About, tr("&About the Feeder Window"), QKeySequence(),
        tr("What the feeder window does, and where its model is written down"), [this] { About(); });
}

// Places the actions that CreateActions made, and creates none but the recent submenu's own entry.
// An action missing from m_actions would go wrong here, so the order of the two calls matters.
void FeederWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(Action(Command::New));
    file->addAction(Action(Command::Open));
    // Stays empty until UpdateRecentMenu fills it. Setting the pointer also opens the guard at the
    // top of UpdateActions.
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("openRecent"));
    file->addSeparator();
    file->addAction(Action(Command::Save));
    file->addAction(Action(Command::SaveAs));
    file->addSeparator();
    file->addAction(Action(Command::Close));
    file->addAction(Action(Command::Quit));

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(Action(Command::Undo));
    edit->addAction(Action(Command::Redo));
    edit->addSeparator();
    for (const Command command :
         {Command::CutRows, Command::CopyRows, Command::PasteRows, Command::DeleteRows})
        edit->addAction(Action(command));
    edit->addSeparator();
    for (const Command command : {Command::InsertRow, Command::AddRow, Command::MoveUp, Command::MoveDown})
        edit->addAction(Action(command));

    QMenu *feeder = menuBar()->addMenu(tr("Fee&der"));
    feeder->addAction(Action(Command::Recommend));

    QMenu *exports = menuBar()->addMenu(tr("E&xport"));
    for (const Command command : {Command::ExportSvg, Command::ExportPng, Command::ExportDss,
                                  Command::ExportReport, Command::ExportPdf})
        exports->addAction(Action(command));
    exports->addSeparator();
    exports->addAction(Action(Command::Print));

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(Action(Command::Help));
    help->addAction(Action(Command::About));
}

void FeederWindow::UpdateActions()
{
    // Until both the panel and the recent menu exist there is nothing to update. The menu is made
    // after the actions, so past this line the actions can be used.
    if (!m_sections || !m_recentMenu)
        return;
    // One flag governs the commands that need a checked feeder. Export and PrintReport test it
    // again themselves, because the text they commit first can change the check.
    const bool checks = m_document->Check().current;
    for (const Command command :
         {Command::Recommend, Command::ExportSvg, Command::ExportPng, Command::ExportDss,
          Command::ExportReport, Command::ExportPdf, Command::Print})
        Action(command)->setEnabled(checks);
    // The button is a widget of its own and does not follow the action's state, so it is set
    // beside it.
    m_form->RecommendButton()->setEnabled(checks);
    // Cut, copy and delete need chosen rows. Paste, insert and add are not touched here, since
    // they can work from the current row or the end of the table.
    const bool chosen = !m_sections->ChosenRows().empty();
    for (const Command command : {Command::CutRows, Command::CopyRows, Command::DeleteRows})
        Action(command)->setEnabled(chosen);
    Action(Command::MoveUp)->setEnabled(m_sections->CanMove(-1));
    Action(Command::MoveDown)->setEnabled(m_sections->CanMove(1));
}

void FeederWindow::UpdateRecentMenu()
{
    // Clearing deletes the old entries, which the menu owns, and their connections with them, so
    // the list can be rebuilt from scratch after each open or save.
    m_recentMenu->clear();
    const QStringList files = m_recent->Files();
    // The names are worked out for the whole list at once, because an entry's wording depends on
    // the others. They run parallel to `files`, so one index serves both.
    const QStringList names = RecentFiles::MenuNames(files, QDir::homePath());
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        // "&1 two-section-wye.json", the folder too where two names match, the path in its tip.
        QAction *action = m_recentMenu->addAction(RecentFiles::MenuEntry(i, names[i]));
        action->setData(path);
        action->setStatusTip(path);
        // The path is captured by copy: `path` refers into a local list that is gone by the time
        // the entry is chosen.
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

}  // namespace vantrel::feeder_window
