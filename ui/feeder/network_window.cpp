/*
 * Joins the document, the editing pages and the pictures into one window. Edits go from the pages
 * to the document, whose CheckChanged signal brings each new state of the check to ShowCheck; that
 * sets the status line, redraws the pictures when there is a new good result, and has the actions
 * enabled or greyed. A chosen bus takes another path: the tables and the map report it to
 * SelectBus, which passes it on to the other views. The widgets and actions must exist before
 * ShowCheck first runs, which fixes the order of calls in the constructor.
 */
#include "network_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>

#include <cmath>

#include "failure_of.h"
#include "feeder_number_text.h"
#include "feeder_window.h"
#include "network_document.h"
#include "network_map_pane.h"
#include "network_map_view.h"
#include "network_picture_view.h"
#include "network_pictures.h"
#include "network_printer.h"
#include "network_regulators_page.h"
#include "network_report_writer.h"
#include "network_results_page.h"
#include "network_study_page.h"
#include "recent_files.h"
#include "undo_keys_from_fields.h"

namespace vantrel::feeder_window {

namespace {

// The network window keeps its own recent files (scripts and studies,
// which it opens both) beside the feeder window's, in the same settings:
// a study in the feeder window's list would open there as a feeder.
QSettings *StartGroup(QSettings &settings)
{
    // The group is left open on purpose of use: keys later read or written through these settings
    // fall under "network". Returning the pointer lets this run inside the constructor's
    // initialiser list, before RecentFiles is built.
    settings.beginGroup(QStringLiteral("network"));
    return &settings;
}

// Where each node stands on the profile at each level drawn, and what its
// readout says: "675.2 at 0.750 mi: 126.78 V at load level 1".
std::vector<NetworkPictureView::Point> ProfilePoints(const feeder::NetworkResult &result,
                                                     const feeder::NetworkProfilePicture &picture)
{
    std::vector<NetworkPictureView::Point> points;
    const feeder::PageRect &plot = picture.drawing.plot;
    // Both spans are divisors below, so a picture with no length or no voltage range gets no
    // points.
    if (picture.length_mi <= 0 || picture.voltsHigh <= picture.voltsLow)
        return points;
    for (const std::size_t level : picture.levels) {
        const feeder::LevelCheck &check = result.levels[level];
        const QString levelText = QString::fromStdString(feeder::InputText(check.level));
        for (std::size_t node = 0; node < result.nodes.size() && node < check.nodeV120.size(); ++node) {
            const feeder::ResultBus &bus = result.buses[result.nodes[node].bus];
            const double v = check.nodeV120[node];
            // A voltage that is not a finite number has no place on the plot and is left out.
            if (!std::isfinite(v))
                continue;
            // Distance runs from the left edge and voltage up from the bottom edge. With a plot
            // from 100 to 500 across and 2 mi long, a bus at 0.5 mi stands at 100 + 400 * 0.5 / 2
            // = 200. With top 50, bottom 250 and a range of 110 to 130 V, 125 V stands at 250 -
            // 200 * 15 / 20 = 100.
            const QPointF page(plot.left + (plot.right - plot.left) * bus.distance_mi / picture.length_mi,
                               plot.bottom - (plot.bottom - plot.top) * (v - picture.voltsLow) /
                                                 (picture.voltsHigh - picture.voltsLow));
            const QString name = QString::fromStdString(bus.name);
            points.push_back({page, name,
                              NetworkWindow::tr("%1.%2 at %3 mi: %4 V at load level %5")
                                  .arg(name)
                                  .arg(result.nodes[node].node)
                                  .arg(QString::fromStdString(feeder::FixedText(bus.distance_mi, 3)),
                                       QString::fromStdString(feeder::FixedText(v, 2)), levelText)});
        }
    }
    return points;
}

}  // namespace

// Members are initialised in the order the class declares them: the settings come before the
// recent files that refer to them, and the document before the pages that BuildLayout gives it to.
NetworkWindow::NetworkWindow(std::unique_ptr<QSettings> settings, const QString &startFile, QWidget *parent)
    : QMainWindow(parent),
      m_settings(settings ? std::move(settings)
                          : std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                        QStringLiteral("vantrel"),
                                                        QStringLiteral("feeder-window"))),
      m_recent(std::make_unique<RecentFiles>(*StartGroup(*m_settings))),
      m_document(new NetworkDocument(QLocale::system().decimalPoint().at(0).toLatin1(), this)),
      m_printer(std::make_unique<NetworkPrinter>())
{
    BuildLayout();
    // CreateMenus finds the actions by name, so they are made first.
    CreateActions();
    CreateMenus();
    connect(m_document, &NetworkDocument::CheckChanged, this, &NetworkWindow::ShowCheck);
    connect(m_document, &NetworkDocument::FileChanged, this, [this] {
        UpdateTitle();
        // The pictures are headed with the study's name: saved under
        // another, they are drawn again.
        if (m_picturesName != m_document->StudyName()) {
            // The check itself is unchanged, so ShowCheck would keep the old drawings; forgetting
            // which check they came from makes it lay them out again under the new name.
            m_picturesOf = nullptr;
            ShowCheck();
        }
    });
    if (!startFile.isEmpty()) {
        std::optional<OpenedNetwork> opened;
        const std::optional<Failure> failure =
            FailureOf([&opened, &startFile] { opened = ReadNetworkFile(startFile); });
        if (opened)
            Take(std::move(*opened), startFile);
        if (failure) {
            const QString message = QString::fromStdString(failure->message);
            // The box is modal, so it waits for the event loop instead of holding up the
            // constructor. The message is captured by value because the failure is gone by then,
            // and the timer's call is dropped if the window is destroyed first.
            QTimer::singleShot(0, this, [this, message] { ShowError(tr("Open Network"), message); });
        }
    }
    UpdateTitle();
    UpdateRecentMenu();
    ShowCheck();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(FeederWindow::SizeForScreen(screen->availableGeometry().size()));
}

NetworkWindow::~NetworkWindow()
{
    // The document goes with the window's children, after the pages it would tell.
    m_document->disconnect(this);
    // Disconnecting covers this window's own slots; blocking also silences the document towards
    // the pages and other receivers during teardown.
    m_document->blockSignals(true);
}

void NetworkWindow::BuildLayout()
{
    m_regulators = new NetworkRegulatorsPage(*m_document, this);
    m_study = new NetworkStudyPage(*m_document, this);
    m_results = new NetworkResultsPage(*m_document, this);
    m_pages = new QTabWidget(this);
    m_pages->addTab(m_regulators, tr("Re&gulators"));
    m_pages->addTab(m_study, tr("S&tudy"));
    m_pages->addTab(m_results, tr("Res&ults"));

    m_profile = new NetworkPictureView(tr("No voltage profile yet"), this);
    m_profile->setAccessibleName(tr("Profile"));
    m_mapPane = new NetworkMapPane(this);
    m_pictures = new QTabWidget(this);
    m_pictures->addTab(m_mapPane, tr("&Map"));
    m_pictures->addTab(m_profile, tr("&Profile"));

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_pages);
    split->addWidget(m_pictures);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setCentralWidget(split);

    m_checkStatus = new QLabel(this);
    m_checkStatus->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(m_checkStatus, 1);

    connect(m_regulators, &NetworkRegulatorsPage::BusSelected, this, &NetworkWindow::SelectBus);
    connect(m_results, &NetworkResultsPage::BusSelected, this, &NetworkWindow::SelectBus);
    connect(m_regulators, &NetworkRegulatorsPage::PickingAsked, this, &NetworkWindow::StartPicking);
    connect(m_mapPane->Map(), &NetworkMapView::BusSelected, this, &NetworkWindow::SelectBus);
    connect(m_mapPane->Map(), &NetworkMapView::BusPicked, this, &NetworkWindow::PickBus);
    setTabOrder(m_pages, m_pictures);
}

void NetworkWindow::SetFileChooser(Ask open, Ask save)
{
    m_askOpen = std::move(open);
    m_askSave = std::move(save);
}

// The order of the tests decides the status: a failure is told before a pending check, and a
// verdict is given only for a good check that is current. Pictures of an older good check stay up,
// marked stale, until a new one replaces them.
void NetworkWindow::ShowCheck()
{
    const NetworkCheckState &check = m_document->Check();
    QString status;
    if (!m_document->IsOpen())
        status = tr("No network open");
    else if (check.failure)
        status = tr("The study cannot be checked: %1").arg(QString::fromStdString(check.failure->message));
    else if (check.pending)
        status = tr("Checking ...");
    else if (check.current && check.good)
        status = QString::fromStdString(feeder::NetworkVerdictText(check.good->result));
    m_checkStatus->setText(status);
    const bool stale = !check.current;
    // The pointer serves as the mark of which check is drawn and is never followed. The same good
    // check arriving again, for instance when only the pending state changed, costs no new layout.
    if (check.good && m_picturesOf != check.good.get()) {
        m_picturesOf = check.good.get();
        m_picturesName = m_document->StudyName();
        const std::string name = m_picturesName.toStdString();
        const feeder::NetworkProfilePicture picture =
            feeder::LayOutNetworkProfilePicture(name, check.good->result);
        m_profile->SetDrawing(picture.drawing);
        m_profile->SetAxes(NetworkPictureView::Axes{picture.length_mi, picture.voltsLow, picture.voltsHigh});
        m_profile->SetPoints(ProfilePoints(check.good->result, picture));
        m_mapPane->Show(check.good, name);
        // The map has just been given a new network, so the bus chosen before is marked on it
        // again.
        m_mapPane->Map()->SetSelectedBus(m_selectedBus);
    } else if (!check.good) {
        // With no good check left, the mark is cleared too, so the next good one is always drawn.
        m_picturesOf = nullptr;
        m_profile->ClearDrawing();
        m_mapPane->Clear();
    }
    m_profile->SetStale(stale);
    m_mapPane->SetStale(stale);
    UpdateActions();
}

void NetworkWindow::UpdateTitle()
{
    const QString name = m_document->IsOpen() ? m_document->StudyName() : tr("No network");
    const QString shown =
        m_document->StudyPath().isEmpty() && m_document->IsOpen() ? tr("%1 (new study)").arg(name) : name;
    // Qt shows the "[*]" as an asterisk while the window is marked modified and hides it
    // otherwise. An open study without a file of its own named "north" reads "north (new study)"
    // before it.
    setWindowTitle(tr("%1[*] - Vantrel Network Check").arg(shown));
    setWindowModified(m_document->IsModified());
}

void NetworkWindow::SelectBus(const QString &bus)
{
    m_selectedBus = bus;
    m_profile->SetMarkedBus(bus);
    // The view that reported the bus is not told again. ShowBus chooses the bus's first row, so
    // telling the results table would move the user off the row just clicked. Called directly,
    // sender() is null and both views are told.
    if (sender() != m_results)
        m_results->ShowBus(bus);
    if (sender() != m_mapPane->Map())
        m_mapPane->Map()->SetSelectedBus(bus);
}

void NetworkWindow::PickBus(const QString &bus)
{
    m_regulators->PickLoadCentre(bus);
}

void NetworkWindow::StartPicking()
{
    m_pictures->setCurrentWidget(m_mapPane);
    m_mapPane->StartPicking();
}

void NetworkWindow::CommitTyping()
{
    // A shortcut or menu command can run while a field still has the focus, before the field
    // reports its text. Emitting the signal by hand sends the typing to the document first. Fields
    // outside this window are left alone.
    if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        Q_EMIT edit->editingFinished();
}

void NetworkWindow::ShowError(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
    // Messages can carry text from a file, so markup in them is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Runs the action and turns its failure into a box; false tells the caller to stop there.
bool NetworkWindow::Attempt(const QString &title, const std::function<void()> &action)
{
    if (const std::optional<Failure> failure = FailureOf(action)) {
        ShowError(title, QString::fromStdString(failure->message));
        return false;
    }
    return true;
}

void NetworkWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open. The Close and Quit actions both call close(), so
    // they pass through this question too.
    if (MaySetStudyAside())
        event->accept();
    else
        event->ignore();
}

}  // namespace vantrel::feeder_window
