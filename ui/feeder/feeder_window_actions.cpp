// The feeder window's commands: its actions, menus and their states.
#include <QAction>
#include <QApplication>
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

QAction *NewAction(QObject *owner, const QString &name, const QString &text, const QKeySequence &keys,
                   const QString &tip)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setStatusTip(tip);
    return action;
}

}  // namespace

QAction *FeederWindow::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void FeederWindow::CreateActions()
{
    const auto add = [this](const QString &name, const QString &text, const QKeySequence &keys,
                            const QString &tip, auto handler) {
        QAction *action = NewAction(this, name, text, keys, tip);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(QStringLiteral("new"), tr("&New"), QKeySequence::New, tr("Start a new feeder"),
        [this] { NewFeeder(); });
    add(QStringLiteral("open"), tr("&Open..."), QKeySequence::Open, tr("Open a feeder file"), [this] {
        const QString path = AskOpenPath();
        if (!path.isEmpty())
            OpenFile(path);
    });
    add(QStringLiteral("save"), tr("&Save"), QKeySequence::Save, tr("Save the feeder"), [this] { Save(); });
    add(QStringLiteral("saveAs"), tr("Save &As..."), QKeySequence::SaveAs,
        tr("Save the feeder under a new name"), [this] { SaveAs(); });
    add(QStringLiteral("close"), tr("&Close"), QKeySequence::Close, tr("Close the feeder window"),
        [this] { close(); });
    add(QStringLiteral("quit"), tr("&Quit"), QKeySequence::Quit,
        tr("Close the feeder window and end the program"), [this] { close(); });

    QUndoStack *undo = m_document->UndoStack();
    QAction *undoAction = undo->createUndoAction(this, tr("&Undo"));
    undoAction->setObjectName(QStringLiteral("undo"));
    undoAction->setShortcuts(QKeySequence::Undo);
    undoAction->setStatusTip(tr("Undo the last change of the feeder"));
    QAction *redoAction = undo->createRedoAction(this, tr("&Redo"));
    redoAction->setObjectName(QStringLiteral("redo"));
    // The platform's keys, and Ctrl+Shift+Z and Ctrl+Y everywhere, each
    // once: where the platform's first is Ctrl+Y (Windows), giving it twice
    // made the shortcut ambiguous, and neither key redid anything.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys << key;
    redoAction->setShortcuts(redoKeys);
    redoAction->setStatusTip(tr("Redo the change last undone"));
    new UndoKeysFromFields(this, undoAction, redoAction);

    // The row commands act where the table has the keyboard: elsewhere the
    // same keys cut, copy and paste text as usual.
    const auto addRows = [&](const QString &name, const QString &text, const QKeySequence &keys,
                             const QString &tip, auto handler) {
        QAction *action = add(name, text, keys, tip, handler);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_sections->Table()->addAction(action);
        return action;
    };
    addRows(QStringLiteral("cutRows"), tr("Cu&t Rows"), QKeySequence::Cut,
            tr("Copy the chosen rows for a spreadsheet and delete them"), [this] { CutRows(); });
    addRows(QStringLiteral("copyRows"), tr("&Copy Rows"), QKeySequence::Copy,
            tr("Copy the chosen rows as tab-separated text for a spreadsheet"), [this] { CopyRows(); });
    addRows(QStringLiteral("pasteRows"), tr("&Paste Rows"), QKeySequence::Paste,
            tr("Paste rows from a spreadsheet over the rows chosen whole, or before the current row"),
            [this] { PasteRows(); });
    addRows(QStringLiteral("deleteRows"), tr("&Delete Rows"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
            tr("Delete the chosen rows"), [this] { m_sections->DeleteRows(); });
    addRows(QStringLiteral("insertRow"), tr("&Insert Row"), QKeySequence(Qt::CTRL | Qt::Key_I),
            tr("Insert a row before the current one"), [this] { m_sections->InsertRow(); });
    add(QStringLiteral("addRow"), tr("A&dd Row"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
        tr("Add a row at the end of the sections"), [this] { m_sections->AddRow(); });
    addRows(QStringLiteral("moveUp"), tr("Move Rows &Up"), QKeySequence(Qt::ALT | Qt::Key_Up),
            tr("Move the chosen rows one place towards the regulator"), [this] { m_sections->MoveRows(-1); });
    addRows(QStringLiteral("moveDown"), tr("Move Rows Do&wn"), QKeySequence(Qt::ALT | Qt::Key_Down),
            tr("Move the chosen rows one place away from the regulator"),
            [this] { m_sections->MoveRows(1); });

    QAction *recommend = add(
        QStringLiteral("recommend"), tr("&Recommend Settings..."), QKeySequence(Qt::CTRL | Qt::Key_R),
        tr("Search the whole-volt R and X and the set voltage that keep every voltage furthest inside the "
           "limits"),
        [this] {
            CommitTyping();
            Recommendation()->Recommend();
        });
    connect(m_form->RecommendButton(), &QPushButton::clicked, recommend, &QAction::trigger);

    add(QStringLiteral("exportSvg"), tr("Profile as &SVG..."), QKeySequence(),
        tr("Save the voltage profile as vantrel-feeder --svg draws it"),
        [this] { Export(ExportKind::ProfileSvg); });
    add(QStringLiteral("exportPng"), tr("Profile as P&NG..."), QKeySequence(),
        tr("Save the voltage profile as a picture"), [this] { Export(ExportKind::ProfilePng); });
    add(QStringLiteral("exportDss"), tr("&OpenDSS Script..."), QKeySequence(),
        tr("Save the feeder as an OpenDSS script, as vantrel-feeder --dss writes it"),
        [this] { Export(ExportKind::DssScript); });
    add(QStringLiteral("exportReport"), tr("&Report..."), QKeySequence(),
        tr("Save the report as vantrel-feeder writes it"), [this] { Export(ExportKind::Report); });
    add(QStringLiteral("exportPdf"), tr("Report as P&DF..."), QKeySequence(),
        tr("Save the report and its profile as a PDF file"), [this] { Export(ExportKind::ReportPdf); });
    add(QStringLiteral("print"), tr("&Print Report..."), QKeySequence::Print,
        tr("Print the report and its profile"), [this] { PrintReport(); });

    add(QStringLiteral("about"), tr("&About the Feeder Window"), QKeySequence(),
        tr("What the feeder window does, and where its model is written down"), [this] { About(); });
}

void FeederWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(Action(QStringLiteral("new")));
    file->addAction(Action(QStringLiteral("open")));
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("openRecent"));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("save")));
    file->addAction(Action(QStringLiteral("saveAs")));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("close")));
    file->addAction(Action(QStringLiteral("quit")));

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(Action(QStringLiteral("undo")));
    edit->addAction(Action(QStringLiteral("redo")));
    edit->addSeparator();
    for (const char *name : {"cutRows", "copyRows", "pasteRows", "deleteRows"})
        edit->addAction(Action(QString::fromLatin1(name)));
    edit->addSeparator();
    for (const char *name : {"insertRow", "addRow", "moveUp", "moveDown"})
        edit->addAction(Action(QString::fromLatin1(name)));

    QMenu *feeder = menuBar()->addMenu(tr("Fee&der"));
    feeder->addAction(Action(QStringLiteral("recommend")));

    QMenu *exports = menuBar()->addMenu(tr("E&xport"));
    for (const char *name : {"exportSvg", "exportPng", "exportDss", "exportReport", "exportPdf"})
        exports->addAction(Action(QString::fromLatin1(name)));
    exports->addSeparator();
    exports->addAction(Action(QStringLiteral("print")));

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(Action(QStringLiteral("about")));
}

void FeederWindow::UpdateActions()
{
    if (!m_sections || !m_recentMenu)
        return;
    const bool checks = m_document->Check().current;
    for (const char *name :
         {"recommend", "exportSvg", "exportPng", "exportDss", "exportReport", "exportPdf", "print"})
        Action(QString::fromLatin1(name))->setEnabled(checks);
    m_form->RecommendButton()->setEnabled(checks);
    const bool chosen = !m_sections->ChosenRows().empty();
    for (const char *name : {"cutRows", "copyRows", "deleteRows"})
        Action(QString::fromLatin1(name))->setEnabled(chosen);
    Action(QStringLiteral("moveUp"))->setEnabled(m_sections->CanMove(-1));
    Action(QStringLiteral("moveDown"))->setEnabled(m_sections->CanMove(1));
}

void FeederWindow::UpdateRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_recent->Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        // "&1 two-section-wye.json", the folder in its tip.
        QAction *action = m_recentMenu->addAction(tr("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setData(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

}  // namespace vantrel::feeder_window
