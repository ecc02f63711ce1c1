#include "feeder_window.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "cases_table.h"
#include "draft_check.h"
#include "failure_of.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "feeder_help.h"
#include "page_switcher.h"
#include "profile_view.h"
#include "recent_files.h"
#include "recommendation_dialog.h"
#include "report_printer.h"
#include "results_panel.h"
#include "sections_panel.h"
#include "starter_feeder.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

namespace {

// The user's decimal separator, read once: Qt does not tell a running
// program when it changes.
char DecimalSeparator()
{
    // The separator goes on as a single char, so only the first character counts, and one that is
    // missing or outside ASCII falls back to '.'. A comma passes through unchanged; the Arabic
    // separator U+066B is above 0x7f and becomes '.'.
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() || point.at(0).unicode() > 0x7f ? '.' : char(point.at(0).unicode());
}

// Used when the constructor is given no settings. Both names decide where the settings are stored,
// so changing either would leave the user's recent files behind.
std::unique_ptr<QSettings> UsersSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("vantrel"), QStringLiteral("feeder-window"));
}

}  // namespace

// m_recent is built on *m_settings, so m_settings must stay declared before it in the class:
// members are initialised in the order of declaration, whatever the order written here, and
// destroyed in reverse.
FeederWindow::FeederWindow(std::unique_ptr<QSettings> settings, const QString &startFile, QWidget *parent)
    : QMainWindow(parent),
      m_settings(settings ? std::move(settings) : UsersSettings()),
      m_recent(std::make_unique<RecentFiles>(*m_settings)),
      m_document(new FeederDocument(DecimalSeparator(), this)),
      m_printer(std::make_unique<ReportPrinter>())
{
    // The feeder first, so that the views are built once, on it.
    if (startFile.isEmpty())
        m_document->Reset(StarterFeeder(), QString());
    else
        OpenFirstFile(startFile);
    // These three keep their order: CreateActions adds row actions to the table and connects the
    // form's button, both made by BuildLayout, and CreateMenus looks up by name the actions that
    // CreateActions made.
    BuildLayout();
    CreateActions();
    CreateMenus();

    // Connected only now, since ShowCheck writes to the panels and sets the actions. The feeder
    // was loaded before these connections existed, so the first state is shown by the direct calls
    // below.
    connect(m_document, &FeederDocument::CheckChanged, this, &FeederWindow::ShowCheck);
    connect(m_document, &FeederDocument::FileChanged, this, &FeederWindow::UpdateTitle);
    connect(m_sections, &SectionsPanel::ChoiceChanged, this, &FeederWindow::UpdateActions);
    connect(qApp, &QApplication::focusChanged, this, &FeederWindow::UpdateActions);
    ShowCheck();
    UpdateTitle();
    UpdateRecentMenu();
    // Typing starts at the top of the form.
    m_form->FirstField()->setFocus(Qt::OtherFocusReason);
}

FeederWindow::~FeederWindow()
{
    // Taking the children down moves the focus; the panels it would ask go
    // first. A field left in the middle of typing then hands its text to the
    // document, whose new check is no longer the window's to show.
    if (qApp)
        disconnect(qApp, nullptr, this, nullptr);
    disconnect(m_document, nullptr, this, nullptr);
    disconnect(m_sections, nullptr, this, nullptr);
}

void FeederWindow::BuildLayout()
{
    m_form = new FeederForm(*m_document);
    m_form->setMinimumWidth(m_form->minimumSizeHint().width() +
                            m_form->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_sections = new SectionsPanel(*m_document);
    m_results = new ResultsPanel;
    m_profile = new ProfileView;
    m_cases = new CasesTable;

    // The results over the profile, which takes what room there is; a
    // layout, not a splitter, so the verdict gets the lines it wraps to.
    auto *outcome = new QWidget;
    auto *outcomeLayout = new QVBoxLayout(outcome);
    outcomeLayout->setContentsMargins(0, 4, 0, 0);
    outcomeLayout->addWidget(m_results);
    outcomeLayout->addWidget(m_profile, 1);

    // The form's pages beside the results; under both, across the window,
    // the tables, each on a page of its own: the sections' ten columns and
    // every pair's rows have the window's width.
    m_top = new QSplitter(Qt::Horizontal);
    m_top->addWidget(m_form);
    m_top->addWidget(outcome);
    m_top->setStretchFactor(0, 0);
    m_top->setStretchFactor(1, 1);
    m_top->setChildrenCollapsible(false);
    m_top->setSizes({m_form->minimumWidth(), 1024 - m_form->minimumWidth()});

    m_tables = new PageSwitcher;
    m_tables->AddPage(m_sections, tr("Sections"));
    m_tables->AddPage(m_cases, tr("Cases by load level"));

    m_main = new QSplitter(Qt::Vertical);
    m_main->addWidget(m_top);
    m_main->addWidget(m_tables);
    m_main->setStretchFactor(0, 3);
    m_main->setStretchFactor(1, 1);
    m_main->setChildrenCollapsible(false);
    m_main->setSizes({480, 190});
    setCentralWidget(m_main);

    // The check's line is named by its text, which a screen reader then
    // reads and is told of when it changes. A passing message ("Saved ...",
    // a command's tip) is drawn by the status bar itself, over the line: it
    // becomes the bar's name while it shows, for the same reason.
    m_checkStatus = new QLabel;
    m_checkStatus->setTextFormat(Qt::PlainText);
    m_checkStatus->setAccessibleDescription(tr("Whether the feeder checks"));
    statusBar()->addWidget(m_checkStatus, 1);
    connect(statusBar(), &QStatusBar::messageChanged, statusBar(), &QWidget::setAccessibleName);
    PlaceOnScreen();
}

// One dialog serves the window's whole life: later calls return the same one, and as a child of
// the window it is deleted with it.
RecommendationDialog *FeederWindow::Recommendation()
{
    if (!m_recommendation)
        m_recommendation = new RecommendationDialog(*m_document, this);
    return m_recommendation;
}

void FeederWindow::ShowCheck()
{
    const DraftCheck &check = m_document->Check();
    m_results->ShowCheck(check);
    m_cases->ShowCheck(check);
    if (!check.good) {
        m_profile->ClearProfile();
        m_profileShown.reset();
    } else if (check.good != m_profileShown) {
        m_profile->SetProfile(check.good->name, check.good->input, check.good->result);
        m_profileShown = check.good;
    }
    m_profile->SetStale(check.good && !check.current);
    m_checkStatus->setText(check.current
                               ? tr("The feeder checks.")
                               : tr("Cannot check the feeder: %1").arg(QString::fromStdString(check.text)));
    UpdateActions();
}

void FeederWindow::UpdateTitle()
{
    // Qt shows the [*] as the platform's mark for a modified window, or as nothing, following
    // setWindowModified; the title must contain it for that to work.
    setWindowTitle(tr("%1[*] - Vantrel Feeder Check").arg(m_document->FileName()));
    setWindowModified(m_document->IsModified());
}

// A command from the menu or its key leaves the field being typed into
// where it is, so Qt does not count the editing as finished: what is typed
// goes to the document first, so that what is saved, exported or kept is
// what the window shows.
void FeederWindow::CommitTyping()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return;
    for (QWidget *up = focus; up; up = up->parentWidget()) {
        auto *view = qobject_cast<QAbstractItemView *>(up);
        if (!view)
            continue;
        // A cell's editor lies right under the view's viewport.
        QWidget *editor = focus;
        while (editor->parentWidget() && editor->parentWidget() != view->viewport())
            editor = editor->parentWidget();
        // The delegate's own signal, which the view answers by writing the
        // editor's text into the model, as a Tab out of the cell would.
        if (editor->parentWidget() == view->viewport())
            if (QAbstractItemDelegate *delegate = view->itemDelegateForIndex(view->currentIndex()))
                Q_EMIT delegate->commitData(editor);
        return;
    }
    m_form->CommitTyping();
}

void FeederWindow::ShowError(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool FeederWindow::Attempt(const QString &title, const std::function<void()> &action, const QString &phrase)
{
    const std::optional<Failure> failure = FailureOf(action);
    if (!failure)
        return true;
    const QString message = QString::fromStdString(failure->message);
    ShowError(title, phrase.isEmpty() ? message : phrase.arg(message));
    return false;
}

// Stopping when no rows are chosen keeps what is already on the clipboard.
void FeederWindow::CopyRows()
{
    if (m_sections->ChosenRows().empty())
        return;
    QApplication::clipboard()->setText(m_sections->CopyRows());
}

void FeederWindow::CutRows()
{
    if (m_sections->ChosenRows().empty())
        return;
    // Copied before deleting, while the chosen rows still exist.
    QApplication::clipboard()->setText(m_sections->CopyRows());
    m_sections->DeleteRows();
}

void FeederWindow::PasteRows()
{
    std::size_t pasted = 0;
    if (!Attempt(
            tr("Paste Rows"),
            [this, &pasted] { pasted = m_sections->PasteRows(QApplication::clipboard()->text()); },
            tr("The rows were not pasted: %1")))
        return;
    const std::size_t marked = m_document->PasteMarks().size();
    const QString rows = pasted == 1 ? tr("Pasted 1 row") : tr("Pasted %1 rows").arg(pasted);
    statusBar()->showMessage(marked == 0 ? rows
                             : marked == 1
                                 ? tr("%1; 1 cell is marked under the table").arg(rows)
                                 : tr("%1; %2 cells are marked under the table").arg(rows).arg(marked),
                             8000);
}

void FeederWindow::ShowHelp()
{
    if (!m_help)
        m_help = new FeederHelpWindow(this);
    m_help->ShowFile(FeederHelpFile(m_helpFolders.isEmpty() ? FeederHelpFolders() : m_helpFolders));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void FeederWindow::About()
{
    QMessageBox box(
        QMessageBox::Information, tr("About the Feeder Window"),
        tr("Vantrel Feeder Check\n\n"
           "Type a feeder, regulator and sections, and the window checks it as you go: the compensator "
           "settings for the load centre, whether they hold every voltage within the limits at every load "
           "level, and the voltage profile. It saves the JSON file vantrel-feeder reads, and exports what "
           "vantrel-feeder writes.\n\n"
           "The model, its equations and worked examples are in Help > Feeder Check Help (feeder-check.md, "
           "installed in /usr/share/doc/vantrel with the example feeders)."),
        QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void FeederWindow::closeEvent(QCloseEvent *event)
{
    if (!MaySetFeederAside()) {
        event->ignore();
        return;
    }
    KeepPlace();
    event->accept();
}

}  // namespace vantrel::feeder_window
