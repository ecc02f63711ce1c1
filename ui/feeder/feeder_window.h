#pragma once

#include <QMainWindow>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "feeder_exports.h"
#include "window_commands.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;

namespace vantrel::feeder_window {

struct GoodCheck;
class CasesTable;
class FeederHelpWindow;
class PageSwitcher;
class FeederDocument;
class FeederForm;
class ProfileView;
class RecommendationDialog;
class RecentFiles;
class ReportPrinter;
class ResultsPanel;
class SectionsPanel;

// Where the window asks for a file's name: the desktop's file dialogs,
// unless a test puts its own answers in. An empty answer is a cancel.
struct FileChooser {
    using Ask = std::function<QString(QWidget *parent, const QString &caption, const QString &suggested,
                                      const QString &filters)>;
    Ask open;
    Ask save;
};

// The feeder window: an editor of one feeder that checks it as the engineer
// types. Left, the Regulator and Loads and limits groups (FeederForm);
// right, the sections table over the results (settings, verdict, the cases
// of each load level) beside the voltage profile. The menus: File (New,
// Open, Open Recent, Save, Save As, Close, Quit), Edit (Undo, Redo, the
// sections' rows: Cut, Copy, Paste, Delete, Insert, Add, Move Up, Move
// Down), Feeder (Recommend Settings: the settings that keep every voltage
// furthest inside the limits, RecommendationDialog), Export (the profile as SVG and PNG, the OpenDSS script,
// the report as text and PDF, Print) and Help (Feeder Check Help, About). The status bar says whether the
// feeder as it stands checks, and the engine's message when not. Everything shown comes from the document
// (FeederDocument); the window only passes on what the engineer does.
class FeederWindow : public QMainWindow {
    Q_OBJECT

public:
    // `settings` keeps the recent files; the user's own when none is given.
    // `startFile`, the file the program was started with, is opened before
    // the window is built; when it cannot be, the window starts with a new
    // feeder and says why once it is shown.
    explicit FeederWindow(std::unique_ptr<QSettings> settings = nullptr, const QString &startFile = QString(),
                          QWidget *parent = nullptr);
    ~FeederWindow() override;

    FeederDocument &Document() { return *m_document; }
    FeederForm *Form() const { return m_form; }
    SectionsPanel *Sections() const { return m_sections; }
    ResultsPanel *Results() const { return m_results; }
    CasesTable *Cases() const { return m_cases; }
    ProfileView *Profile() const { return m_profile; }
    QLabel *CheckStatus() const { return m_checkStatus; }
    // The sections and the cases, each on a page under the form and the results.
    PageSwitcher *Tables() const { return m_tables; }

    // The size a window first opens at on a screen with `available` room:
    // nine tenths of it, at most 1600 x 1000, at least 1024 x 700 where it fits:
    //   1920 x 1040 -> 1600 x 936;  1280 x 800 -> 1152 x 720;  1024 x 700 -> 1024 x 700
    static QSize SizeForScreen(const QSize &available);
    // Made when first asked for: most sessions never open it.
    RecommendationDialog *Recommendation();
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // Help > Feeder Check Help: docs/feeder-check.md in a window of its
    // own, found in the folders FeederHelpFolders names unless a test names others.
    void ShowHelp();
    void SetHelpFolders(QStringList folders) { m_helpFolders = std::move(folders); }
    FeederHelpWindow *Help() const { return m_help; }

    // File > Open of `path`: asks about unsaved changes first; a file that
    // cannot be opened is said so in a box and the feeder stays as it was.
    // Returns whether the file is now open.
    bool OpenFile(const QString &path);
    // File > Save and Save As: returns whether the feeder was saved.
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString &path);
    // File > New: the starter feeder, after asking about unsaved changes.
    void NewFeeder();
    // Asks whether to save unsaved changes (Save, Discard, Cancel) and saves
    // when told to; returns whether the window may go on (false: cancelled,
    // or the save failed).
    bool MaySetFeederAside();

    // An export of the feeder as it stands (disabled while it cannot be
    // checked), to `path`, or to a file the engineer names when empty.
    bool Export(ExportKind kind, const QString &path = QString());
    bool PrintReport();

    // An action by its command, or, for a test or a script, by its object
    // name (CommandNames, or "openRecent" for the recent files' menu).
    QAction *Action(Command command) const;
    QAction *Action(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Keep(Command command, QAction *action);
    void OpenFirstFile(const QString &path);
    void BuildLayout();
    // Where the window was left (its size, place and panes, kept in the
    // settings when it closes), or sized to the screen the first time.
    void PlaceOnScreen();
    void KeepPlace();  // feeder_window_place.cpp
    void CreateActions();
    void CreateMenus();
    void UpdateActions();
    void UpdateTitle();
    void UpdateRecentMenu();
    void ShowCheck();
    void CopyRows();
    void CutRows();
    void PasteRows();
    void ShowError(const QString &title, const QString &message);
    // Runs `action` through the window's one error guard (FailureOf): on a
    // failure says why in a box titled `title`, its message put into
    // `phrase`'s %1 when a phrase is given, and returns false.
    bool Attempt(const QString &title, const std::function<void()> &action,
                 const QString &phrase = QString());
    void CommitTyping();
    void About();
    QString AskOpenPath();
    QString AskSavePath(const QString &caption, const QString &suggested, const QString &filters);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RecentFiles> m_recent;
    FeederDocument *m_document;
    FeederForm *m_form = nullptr;
    SectionsPanel *m_sections = nullptr;
    ResultsPanel *m_results = nullptr;
    CasesTable *m_cases = nullptr;
    ProfileView *m_profile = nullptr;
    RecommendationDialog *m_recommendation = nullptr;
    QLabel *m_checkStatus = nullptr;
    PageSwitcher *m_tables = nullptr;
    QSplitter *m_main = nullptr;  // the form and results over the tables
    QSplitter *m_top = nullptr;   // the form beside the results
    QMenu *m_recentMenu = nullptr;
    std::array<QAction *, CommandCount> m_actions{};
    std::unique_ptr<ReportPrinter> m_printer;
    FileChooser m_chooser;
    FeederHelpWindow *m_help = nullptr;
    QStringList m_helpFolders;
    std::shared_ptr<const GoodCheck> m_profileShown;
};

}  // namespace vantrel::feeder_window
