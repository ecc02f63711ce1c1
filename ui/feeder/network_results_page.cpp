/*
 * Lists the lowest and highest voltages of the last good check and searches for regulator settings
 * on it in the background. Show brings the labels, the table and the buttons into line with the
 * document's check, on each CheckChanged and after each search. Recommend starts a search on a
 * shared pointer to the check, Recommended_ takes the answer back on the window's thread and drops
 * it if the study has moved on, and UseRecommendation turns a kept answer into document edits.
 * m_running lets one search run at a time.
 */
#include "network_results_page.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "column_widths.h"
#include "fault_look.h"
#include "feeder_number_text.h"
#include "network_report_writer.h"
#include "network_settings_report_writer.h"

namespace vantrel::feeder_window {

namespace {

// The columns' order is shared by the header labels and the rows Show appends; a change here must
// be made in both.
enum ExtremeColumn {
    LevelColumn,
    ExtremeKind,
    BusColumn,
    PhaseColumn,
    LoadColumn,
    ValueColumn,
    ZoneColumn,
    ColumnCount
};

// Keeps a sort key in UserRole beside the text, since the proxy sorts by that role: as numbers
// 99.5 comes before 118.4, as text after it. The model owns the item once its row is appended.
QStandardItem *Item(const QString &text, const QVariant &sortBy)
{
    auto *item = new QStandardItem(text);
    item->setData(sortBy, Qt::UserRole);
    item->setEditable(false);
    return item;
}

}  // namespace

// What a search brings back: settings with their report text, or a failure. It holds on to its
// check, so comparing pointers tells whether the answer is of the check now shown.
struct NetworkResultsPage::Recommended {
    std::shared_ptr<const NetworkCheck> check;
    int bank = -1;  // into the plans; -1: every bank in turn
    std::optional<feeder::NetworkSettings> settings;
    std::optional<Failure> failure;
    std::string text;
};

NetworkResultsPage::NetworkResultsPage(NetworkDocument &document, QWidget *parent)
    : QWidget(parent),
      m_document(document),
      m_state(new QLabel(this)),
      m_verdict(new QLabel(this)),
      m_model(new QStandardItemModel(this)),
      m_sorted(new QSortFilterProxyModel(this)),
      m_table(new QTableView(this)),
      m_recommendFor(new QComboBox(this)),
      m_recommend(new QPushButton(tr("&Recommend"), this)),
      m_text(new QPlainTextEdit(this)),
      m_use(new QPushButton(tr("Use these &settings"), this)),
      m_useNote(new QLabel(this))
{
    StyleFaultLine(m_state);
    m_verdict->setWordWrap(true);
    m_verdict->setTextFormat(Qt::PlainText);
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_model->setHorizontalHeaderLabels(
        {tr("Level"), tr("Extreme"), tr("Bus"), tr("Phase"), tr("Load"), tr("Voltage (V)"), tr("Zone")});
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(Qt::UserRole);
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Column -1 leaves the rows in the model's own order, by level and zone with lowest before
    // highest, until a header is clicked.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->setAccessibleName(tr("Lowest and highest voltages"));

    auto *recommendBox = new QGroupBox(tr("Recommendation"), this);
    auto *forLabel = new QLabel(tr("Ban&k"), recommendBox);
    forLabel->setBuddy(m_recommendFor);
    m_recommendFor->setAccessibleName(tr("Bank"));
    // "Every bank in turn" whole, however narrow the page.
    m_recommendFor->setMinimumContentsLength(18);
    m_recommendFor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_recommend->setAccessibleName(tr("Recommend"));
    m_use->setAccessibleName(tr("Use these settings"));
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setAccessibleName(tr("Recommendation"));
    m_text->setTabChangesFocus(true);
    m_useNote->setWordWrap(true);
    m_useNote->hide();
    auto *row = new QHBoxLayout;
    row->addWidget(forLabel);
    row->addWidget(m_recommendFor, 1);
    row->addWidget(m_recommend);
    row->addWidget(m_use);
    auto *boxLayout = new QVBoxLayout(recommendBox);
    boxLayout->addLayout(row);
    boxLayout->addWidget(m_useNote);
    boxLayout->addWidget(m_text, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(m_verdict);
    layout->addWidget(m_table, 2);
    layout->addWidget(recommendBox, 2);

    connect(m_recommend, &QPushButton::clicked, this, &NetworkResultsPage::Recommend);
    connect(m_use, &QPushButton::clicked, this, &NetworkResultsPage::UseRecommendation);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // A row selected by ShowBus is not announced, or the bus would be sent back out as
                // if the user had chosen it. The bus is read through the proxy, as the row numbers
                // are those of the sorted table.
                if (current.isValid() && !m_showingBus)
                    Q_EMIT BusSelected(m_sorted->index(current.row(), BusColumn).data().toString());
            });
    connect(&m_document, &NetworkDocument::DraftReset, this, [this] {
        m_recommendFor->clear();
        m_recommendFor->addItem(tr("Every bank in turn"));
        if (const NetworkBasis *basis = m_document.Basis())
            for (const feeder::BankPlan &plan : basis->banks)
                m_recommendFor->addItem(QString::fromStdString(plan.bank.name));
    });
    connect(&m_document, &NetworkDocument::CheckChanged, this, &NetworkResultsPage::Show);
    Show();
}

NetworkResultsPage::~NetworkResultsPage() = default;

void NetworkResultsPage::Show()
{
    const NetworkCheckState &check = m_document.Check();
    // A failure is told before a pending check; the label is shown just when there are earlier
    // results for it to speak of.
    if (check.failure)
        m_state->setText(tr("The study cannot be checked: %1. These are the last good results.")
                             .arg(QString::fromStdString(check.failure->message)));
    else if (check.pending)
        m_state->setText(tr("Checking the study as it stands; these are the last results."));
    m_state->setVisible(!check.current && check.good);
    const QPalette palette = check.current ? QPalette() : GreyedPalette(QPalette());
    for (QWidget *shown : {static_cast<QWidget *>(m_verdict), static_cast<QWidget *>(m_table)})
        shown->setPalette(palette);

    // The table and the verdict are laid out again only for another check.
    if (m_shown != check.good.get()) {
        m_shown = check.good.get();
        // removeRows keeps the header labels, which clear would take away as well.
        m_model->removeRows(0, m_model->rowCount());
        QStringList lines;
        if (check.good) {
            const feeder::NetworkResult &result = check.good->result;
            for (std::size_t level = 0; level < result.levels.size(); ++level) {
                lines << QString::fromStdString(feeder::NetworkLevelVerdictText(result, level));
                const feeder::LevelCheck &at = result.levels[level];
                const QString levelText = QString::fromStdString(feeder::InputText(at.level));
                for (std::size_t zone = 0; zone < at.zones.size(); ++zone) {
                    // Adds a row for one extreme, or none where the zone has no such voltage; 2
                    // levels of 3 zones give at most 12 rows.
                    const auto add = [&](const std::optional<feeder::CheckedVoltage> &voltage, bool lowest) {
                        if (!voltage)
                            return;
                        const QString bus = QString::fromStdString(result.buses[voltage->bus].name);
                        const QString load = voltage->load
                                                 ? QString::fromStdString(result.loads[*voltage->load].name)
                                                 : QString();
                        const QString zoneName = QString::fromStdString(result.zones[zone].name);
                        // The sort keys differ from the texts where those would mislead: lowest is
                        // 0 and highest 1 in whatever language, the zone goes by its index, and
                        // the voltage by its number rather than its shortened text.
                        m_model->appendRow(
                            {Item(levelText, at.level),
                             Item(lowest ? tr("lowest") : tr("highest"), lowest ? 0 : 1), Item(bus, bus),
                             Item(QString::fromStdString(voltage->phase),
                                  QString::fromStdString(voltage->phase)),
                             Item(load, load),
                             Item(QString::fromStdString(feeder::FixedText(voltage->v120, 2)), voltage->v120),
                             Item(zoneName, int(zone))});
                    };
                    add(at.zones[zone].lowest, true);
                    add(at.zones[zone].highest, false);
                }
            }
        }
        m_verdict->setText(check.good ? lines.join(QLatin1Char('\n')) : tr("Not checked yet."));
        for (int column = 0; column < ColumnCount; ++column)
            if (column == ValueColumn)
                for (int row = 0; row < m_model->rowCount(); ++row)
                    m_model->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FitColumnsToText(*m_table);
    }
    // A recommendation is of the check it was made on.
    if (m_recommendation && m_recommendation->check != check.good) {
        m_recommendation.reset();
        m_text->clear();
        m_useNote->hide();
    }
    m_recommend->setEnabled(check.current && !m_running && m_document.Basis() &&
                            !m_document.Basis()->banks.empty());
    // Off after a failed search, whose settings are reset, and while the check shown is not of the
    // study as it stands.
    m_use->setEnabled(check.current && m_recommendation && m_recommendation->settings);
}

// Selects the first row with the bus, in the order now sorted and ignoring case; a bus that has no
// row clears the selection.
void NetworkResultsPage::ShowBus(const QString &bus)
{
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        if (m_sorted->index(row, BusColumn).data().toString().compare(bus, Qt::CaseInsensitive) == 0) {
            m_showingBus = true;
            m_table->selectRow(row);
            m_table->scrollTo(m_sorted->index(row, BusColumn));
            m_showingBus = false;
            return;
        }
    m_table->clearSelection();
}

// Runs the search on a pool thread, so the window stays usable and the study may go on changing;
// the answer arrives through the watcher in Recommended_.
void NetworkResultsPage::Recommend()
{
    const NetworkCheckState &check = m_document.Check();
    if (!check.current || m_running)
        return;
    m_running = true;
    m_recommend->setEnabled(false);
    m_text->setPlainText(tr("Searching the settings ..."));
    // The box's item 0 becomes -1, for every bank; item 3 becomes bank 2.
    const int bank = m_recommendFor->currentIndex() - 1;
    // This copy keeps the check alive for the search, even if the document replaces its good check
    // meanwhile.
    std::shared_ptr<const NetworkCheck> on = check.good;
    auto *watcher = new QFutureWatcher<std::shared_ptr<Recommended>>(this);
    // Connected before setFuture, so that a search that ends at once is still noticed.
    connect(watcher, &QFutureWatcher<std::shared_ptr<Recommended>>::finished, this,
            [this, watcher, on, bank] {
                std::shared_ptr<Recommended> done = watcher->result();
                // Not deleted outright, as the watcher is still emitting the signal being handled.
                watcher->deleteLater();
                Recommended_(on, bank, std::move(done));
            });
    // Runs off the window's thread and so captures neither the page nor a widget: it reads the
    // check and fills a result of its own.
    watcher->setFuture(QtConcurrent::run([on, bank] {
        auto done = std::make_shared<Recommended>();
        done->check = on;
        done->bank = bank;
        done->failure = FailureOf([&] {
            feeder::SettingsRequest request;
            request.recommend = true;
            if (bank >= 0)
                request.bank = std::size_t(bank);
            done->settings = RecommendOn(*on, request);
            // One bank asked for is still looked up under its own index in the answer, not at 0.
            if (bank >= 0)
                feeder::AppendBankReport(done->text, on->result, done->settings->banks[std::size_t(bank)]);
            else
                feeder::AppendBanksReport(done->text, on->result, *done->settings);
        });
        return done;
    }));
}

// Takes or drops a finished search's answer. m_running falls first in either case, because Show
// reads it to enable the Recommend button again.
void NetworkResultsPage::Recommended_(std::shared_ptr<const NetworkCheck> check, int,
                                      std::shared_ptr<Recommended> done)
{
    m_running = false;
    // The same good check is not enough: while an edit waits to be checked, good can still be the
    // old one, so current is asked too.
    if (check != m_document.Check().good || !m_document.Check().current) {
        // The study changed while the search ran: its answer is of no study the window shows.
        m_text->clear();
        Show();
        return;
    }
    m_recommendation = std::move(done);
    if (m_recommendation->failure) {
        m_text->setPlainText(QString::fromStdString(m_recommendation->failure->message));
        // Drops settings a failing search may have left, as when they were found but their report
        // failed; "Use these settings" then stays off.
        m_recommendation->settings.reset();
    } else {
        m_text->setPlainText(QString::fromStdString(m_recommendation->text));
    }
    m_useNote->hide();
    Show();
}

// Turns the recommendation into one R, X and set voltage for each bank and hands the banks over in
// one call. A bank whose units differ is left out and named in the note.
void NetworkResultsPage::UseRecommendation()
{
    if (!m_recommendation || !m_recommendation->settings || !m_document.Check().current)
        return;
    std::vector<BankSettingsUse> uses;
    QStringList left;
    for (const feeder::BankStudy &bank : m_recommendation->settings->banks) {
        if (!bank.recommendation)
            continue;
        const std::vector<feeder::UnitSettings> &units = bank.recommendation->recommended.settings;
        if (units.empty())
            continue;
        // The study gives a bank one R, X and set voltage for all its units.
        bool same = true;
        // Each unit is held against the first: R of 3, 3 and 3 with equal X and set voltage is the
        // same, R of 3, 4 and 3 is not.
        for (const feeder::UnitSettings &unit : units)
            same = same && unit.resistance_V == units.front().resistance_V &&
                   unit.reactance_V == units.front().reactance_V &&
                   unit.setVoltage_V == units.front().setVoltage_V;
        if (!same) {
            left << QString::fromStdString(bank.plan.bank.name);
            continue;
        }
        uses.push_back({bank.plan.bank.name, int(units.front().resistance_V), int(units.front().reactance_V),
                        units.front().setVoltage_V});
    }
    if (!left.isEmpty()) {
        m_useNote->setText(
            tr("Not put to use for %1: its units' recommended settings differ, and a study gives "
               "a bank's units one R, X and set voltage; dial each unit's from the text below.")
                .arg(left.join(QStringLiteral(", "))));
        m_useNote->show();
    }
    // With nothing to put to use, the document is left alone.
    if (!uses.empty())
        m_document.UseSettings(uses);
}

}  // namespace vantrel::feeder_window
