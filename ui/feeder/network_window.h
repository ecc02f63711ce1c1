#pragma once

#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "network_exports.h"
#include "network_file.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;

namespace vantrel::feeder_window {

class FeederHelpWindow;
class NetworkDocument;
class NetworkMapPane;
class NetworkPictureView;
class NetworkRegulatorsPage;
class NetworkResultsPage;
class NetworkStudyPage;
class RecentFiles;
class NetworkPrinter;

// The network window: a study of an OpenDSS network (a script, or a study
// file that names one) that checks the study as the engineer edits it, off
// the window's thread. Left, the pages: Regulators (the banks, their units
// and the chosen bank's options), Study (the load levels, the limits, the
// voltages checked, the controls) and Results (the verdict per level, the
// lowest and highest voltages, the recommendation); right, the map and the
// voltage profile. The menus: File (Open, Open Recent, Save, Save As,
// Close, Quit), Edit (Undo, Redo), Export (the profile and the map as SVG
// and PNG, the report as text and PDF, Print) and Help (About). A script
// opened alone is a new study of it: Save asks where to put the study file
// (beside the script, named after it) and never writes the script. The
// status bar says where the check stands.
class NetworkWindow : public QMainWindow {
    Q_OBJECT

public:
    // `settings` keeps the recent files (under "network", beside the
    // feeder window's); the user's own when none is given. `startFile` is opened at once;
    // when it cannot be, the window says why once it is shown.
    explicit NetworkWindow(std::unique_ptr<QSettings> settings = nullptr,
                           const QString &startFile = QString(), QWidget *parent = nullptr);
    ~NetworkWindow() override;

    NetworkDocument &Document() { return *m_document; }
    NetworkRegulatorsPage *Regulators() const { return m_regulators; }
    NetworkStudyPage *Study() const { return m_study; }
    NetworkResultsPage *Results() const { return m_results; }
    NetworkPictureView *Profile() const { return m_profile; }
    NetworkMapPane *MapPane() const { return m_mapPane; }
    QTabWidget *Pages() const { return m_pages; }
    QLabel *CheckStatus() const { return m_checkStatus; }
    QAction *Action(const QString &name) const;

    // Asks for a file's name: the desktop's dialogs, unless a test answers.
    using Ask = std::function<QString(QWidget *parent, const QString &caption, const QString &suggested,
                                      const QString &filters)>;
    void SetFileChooser(Ask open, Ask save);

    // File > Open of `path`: a network (IsNetworkFile) replaces the study
    // after asking about unsaved changes; one that cannot be read is said
    // so in a box and the study stays as it was; a feeder opens in a feeder
    // window of its own. Returns whether the file is now open.
    bool OpenFile(const QString &path);
    // A network already read from `path`, in place of the study (without asking).
    void Take(OpenedNetwork opened, const QString &path);
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString &path);
    bool MaySetStudyAside();
    // An export of the study as it stands, when its check is current.
    bool Export(NetworkExport kind, const QString &path = QString());
    bool PrintReport();

    // The bus a table row or the map chose: the profile rings it, the
    // voltages' table chooses its first row, and the map marks it.
    void SelectBus(const QString &bus);
    // A bus clicked on the map: the chosen bank's load centre.
    void PickBus(const QString &bus);
    // The map shown, waiting for a click on the chosen bank's load centre.
    void StartPicking();
    QString SelectedBus() const { return m_selectedBus; }
    // Help > Network Check Help: docs/network-check.md in a window of its
    // own, found in the folders FeederHelpFolders names unless a test names others.
    void ShowHelp();
    void SetHelpFolders(QStringList folders) { m_helpFolders = std::move(folders); }
    FeederHelpWindow *Help() const { return m_help; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void BuildLayout();
    void ShowCheck();
    void UpdateTitle();
    void UpdateActions();
    void UpdateRecentMenu();
    void CommitTyping();
    bool Attempt(const QString &title, const std::function<void()> &action);
    void ShowError(const QString &title, const QString &message);
    QAction *Add(const QString &name, const QString &text, const QKeySequence &keys, const QString &tip,
                 const std::function<void()> &handler);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RecentFiles> m_recent;
    NetworkDocument *m_document;
    NetworkRegulatorsPage *m_regulators = nullptr;
    NetworkStudyPage *m_study = nullptr;
    NetworkResultsPage *m_results = nullptr;
    NetworkPictureView *m_profile = nullptr;
    NetworkMapPane *m_mapPane = nullptr;
    QTabWidget *m_pages = nullptr;
    QTabWidget *m_pictures = nullptr;
    QLabel *m_checkStatus = nullptr;
    QMenu *m_recentMenu = nullptr;
    Ask m_askOpen;
    Ask m_askSave;
    std::unique_ptr<NetworkPrinter> m_printer;
    QString m_selectedBus;
    FeederHelpWindow *m_help = nullptr;
    QStringList m_helpFolders;
    const void *m_picturesOf = nullptr;
    QString m_picturesName;
};

}  // namespace vantrel::feeder_window
