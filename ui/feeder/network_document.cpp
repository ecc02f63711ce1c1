/*
 * Keeps the study being edited, its undo history and a background check that follows it. An edit
 * method copies the draft, alters the copy and hands it to Change, which pushes a command; the
 * command calls Apply, which puts the draft in place and asks for a recheck. The check runs on a
 * worker thread and comes back through Checked, where m_generation tells whether it still fits the
 * draft, while m_running holds checks to one at a time. Reset and SetStudyPath change the draft
 * without going through the undo stack.
 */
#include "network_document.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QUndoCommand>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <charconv>
#include <utility>

#include "draft_numbers.h"

namespace vantrel::feeder_window {

namespace {

bool SameName(const std::string &a, const std::string &b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Text that does not read as a number is kept as typed, not dropped, so the user's entry stays in
// the draft.
feeder::DraftField NumberTyped(const QString &typed, char separator)
{
    const std::string text = typed.trimmed().toStdString();
    if (std::optional<std::string> number = feeder::NumberText(text, separator))
        return feeder::DraftField(std::move(*number));
    return feeder::DraftField(text);
}

feeder::DraftField &OptionOf(feeder::BankDraft &bank, feeder::BankOption option)
{
    switch (option) {
        case feeder::BankOption::LoadCentre:
            return bank.loadCentre;
        case feeder::BankOption::PerUnitSettings:
            return bank.perUnitSettings;
        case feeder::BankOption::Resistance:
            return bank.resistance_V;
        case feeder::BankOption::Reactance:
            return bank.reactance_V;
        case feeder::BankOption::SetVoltage:
            return bank.setVoltage_V;
        case feeder::BankOption::Bandwidth:
            return bank.bandwidth_V;
    }
    return bank.loadCentre;
}

// Finds the bank's entry or adds one. The reference points into draft.banks, so a later call that
// adds a bank can make it dangle; finish with one bank before asking for the next.
feeder::BankDraft &BankIn(feeder::StudyDraft &draft, const std::string &name)
{
    for (feeder::BankDraft &bank : draft.banks)
        if (SameName(bank.name, name))
            return bank;
    feeder::BankDraft bank;
    bank.name = name;
    draft.banks.push_back(std::move(bank));
    return draft.banks.back();
}

// Needed after BankIn, which adds an entry even when the option typed is empty. Without this,
// clearing a field of an unnamed bank would count as a change and leave an undo step.
void DropEmptyBanks(feeder::StudyDraft &draft)
{
    std::erase_if(draft.banks, [](const feeder::BankDraft &bank) { return bank.Empty(); });
}

// The shortest text that reads back as exactly `value`, as the study file
// must hold a recommended set voltage:  121.5 -> "121.5"
std::string ExactText(double value)
{
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no closing null, hence the string is built from the end pointer.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace

// One edit of the study: the whole study before and after (a study is a
// few fields and a bank or two). The script's name is the document's own,
// not the edit's: a Save As elsewhere changes it, and undo keeps it.
class StudyCommand : public QUndoCommand {
public:
    // Copies the document's present draft as the state to go back to, so the command must be made
    // before the draft changes.
    StudyCommand(NetworkDocument &document, feeder::StudyDraft after, const QString &what)
        : QUndoCommand(what), m_document(document), m_before(document.m_draft), m_after(std::move(after))
    {
    }
    void undo() override { m_document.Apply(m_before); }
    // QUndoStack calls this on push as well, so it is also what carries out the edit the first
    // time.
    void redo() override { m_document.Apply(m_after); }

private:
    NetworkDocument &m_document;
    feeder::StudyDraft m_before;
    feeder::StudyDraft m_after;
};

// What a worker brings back: `check` stays null when CheckStudy throws, and `failure` then says
// why.
struct NetworkDocument::Outcome {
    std::shared_ptr<const NetworkCheck> check;
    std::optional<Failure> failure;
};

NetworkDocument::NetworkDocument(char decimalSeparator, QObject *parent)
    : QObject(parent), m_separator(decimalSeparator)
{
    connect(&m_undo, &QUndoStack::cleanChanged, this, &NetworkDocument::FileChanged);
}

NetworkDocument::~NetworkDocument()
{
    // The undo stack says it is no longer clean as it is cleared on its
    // way out; nobody may hear of it from a document half gone.
    m_undo.disconnect(this);
    blockSignals(true);
}

QString NetworkDocument::StudyName() const
{
    return QFileInfo(m_studyPath.isEmpty() ? m_scriptPath : m_studyPath).fileName();
}

void NetworkDocument::Reset(OpenedNetwork opened)
{
    // The old commands hold drafts of the former network and must not be undone into the new one.
    m_undo.clear();
    m_draft = std::move(opened.draft);
    m_basis = std::move(opened.basis);
    m_scriptPath = std::move(opened.scriptPath);
    m_studyPath = std::move(opened.studyPath);
    // Drops the last good check too, since its results are indexed by the former network's
    // controls.
    m_check = NetworkCheckState();
    // Sent once every member is in place, because listeners read the basis and the draft straight
    // away.
    Q_EMIT DraftReset();
    Q_EMIT FileChanged();
    // Also moves the generation on, so a check of the former network that is still running is
    // thrown away when it ends.
    Recheck();
}

void NetworkDocument::SetStudyPath(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::string network = ScriptFromStudy(absolute, m_scriptPath).toStdString();
    m_studyPath = absolute;
    if (m_draft.network.text != network || m_draft.network.keptJson) {
        m_draft.network = feeder::DraftField(network);
        // The check reads the draft's JSON, "network" and all.
        Recheck();
    }
    Q_EMIT FileChanged();
}

void NetworkDocument::MarkSaved()
{
    m_undo.setClean();
    // The stack signals only when its clean state changes, so saving an already clean study would
    // otherwise go unannounced.
    Q_EMIT FileChanged();
}

const feeder::BankDraft *NetworkDocument::BankOf(const std::string &bank) const
{
    for (const feeder::BankDraft &draft : m_draft.banks)
        if (SameName(draft.name, bank))
            return &draft;
    return nullptr;
}

void NetworkDocument::EditBank(const std::string &bank, feeder::BankOption option, const QString &typed)
{
    feeder::StudyDraft after = m_draft;
    feeder::DraftField field = option == feeder::BankOption::LoadCentre
                                   ? feeder::DraftField(typed.trimmed().toStdString())
                                   : NumberTyped(typed, m_separator);
    feeder::BankDraft &draft = BankIn(after, bank);
    OptionOf(draft, option) = std::move(field);
    DropEmptyBanks(after);
    // `bank` may refer to a name inside m_draft, as when the table passes the draft's own
    // spelling. Change replaces m_draft, so `bank` must not be read after this call.
    Change(std::move(after), tr("Edit %1").arg(QString::fromStdString(bank)));
}

void NetworkDocument::EditLoadLevels(const QString &typed)
{
    feeder::StudyDraft after = m_draft;
    // With ',' as the decimal separator it cannot also part the numbers: "0,5 1" is two levels
    // there, but three items where the separator is '.'.
    const QRegularExpression between(m_separator == '.' ? QStringLiteral("[\\s;,]+")
                                                        : QStringLiteral("[\\s;]+"));
    const QStringList items = typed.split(between, Qt::SkipEmptyParts);
    if (items.isEmpty()) {
        after.loadLevels.reset();
    } else {
        after.loadLevels.emplace();
        for (const QString &item : items) after.loadLevels->push_back(NumberTyped(item, m_separator));
    }
    Change(std::move(after), tr("Edit the load levels"));
}

void NetworkDocument::EditLimit(int end, const QString &typed)
{
    feeder::StudyDraft after = m_draft;
    feeder::DraftField &edited = end == 0 ? after.limits.low_V : after.limits.high_V;
    feeder::DraftField &other = end == 0 ? after.limits.high_V : after.limits.low_V;
    // The study gives both limits or neither: the one not typed is its
    // default, and with both at their defaults again the study leaves them out.
    const feeder::DraftField byDefault(end == 0 ? "114" : "126");
    const feeder::DraftField otherByDefault(end == 0 ? "126" : "114");
    edited = NumberTyped(typed, m_separator);
    // With limits of 110 and 126, clearing the low one leaves the other at its default, so both
    // go. With 110 and 127 the 127 must stay, and the low limit is written as 114.
    if (edited.Empty()) {
        if (other.Empty() || other == otherByDefault)
            after.limits = feeder::LimitsDraft();
        else
            edited = byDefault;
    } else if (other.Empty()) {
        other = otherByDefault;
    }
    Change(std::move(after), end == 0 ? tr("Edit the low limit") : tr("Edit the high limit"));
}

void NetworkDocument::EditVoltages(const std::string &voltages)
{
    feeder::StudyDraft after = m_draft;
    after.voltages = feeder::DraftField(voltages);
    Change(std::move(after), tr("Choose the voltages checked"));
}

void NetworkDocument::EditControls(const std::string &controls)
{
    feeder::StudyDraft after = m_draft;
    after.controls = feeder::DraftField(controls);
    Change(std::move(after), tr("Choose the controls"));
}

// Sets three options of each bank named and leaves its bandwidth and load centre as they are. All
// banks are altered in one copy, which makes it a single undo step.
void NetworkDocument::UseSettings(const std::vector<BankSettingsUse> &settings)
{
    feeder::StudyDraft after = m_draft;
    for (const BankSettingsUse &use : settings) {
        feeder::BankDraft &bank = BankIn(after, use.bank);
        bank.resistance_V = feeder::DraftField(std::to_string(use.resistance_V));
        bank.reactance_V = feeder::DraftField(std::to_string(use.reactance_V));
        bank.setVoltage_V = feeder::DraftField(ExactText(use.setVoltage_V));
    }
    Change(std::move(after), tr("Use the recommended settings"));
}

QString NetworkDocument::LoadLevelsText() const
{
    if (!m_draft.loadLevels)
        return QStringLiteral("0.25 0.5 1");
    QStringList items;
    for (const feeder::DraftField &level : *m_draft.loadLevels) items << QString::fromStdString(level.text);
    return items.join(QLatin1Char(' '));
}

void NetworkDocument::Change(feeder::StudyDraft after, const QString &what)
{
    after.network = m_draft.network;
    // An edit that changes nothing must not add an undo step or mark the study as modified.
    if (after == m_draft)
        return;
    // The stack takes ownership of the command and runs it at once, so m_draft is already the new
    // study when push returns.
    m_undo.push(new StudyCommand(*this, std::move(after), what));
}

void NetworkDocument::Apply(const feeder::StudyDraft &draft)
{
    const feeder::DraftField network = m_draft.network;
    m_draft = draft;
    m_draft.network = network;
    Q_EMIT DraftChanged();
    Recheck();
}

// Marks the check as outdated but leaves `good` for the views to go on showing. If a check is
// running, none is started here: Checked sees the newer generation and starts it.
void NetworkDocument::Recheck()
{
    ++m_generation;
    m_check.current = false;
    m_check.pending = true;
    m_check.failure.reset();
    m_check.place = feeder::StudyPlace();
    Q_EMIT CheckChanged();
    if (!m_running)
        StartCheck();
}

void NetworkDocument::StartCheck()
{
    m_running = true;
    const std::uint64_t generation = m_generation;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    // Connected before setFuture, so that a check that ends quickly is not missed. The slot runs
    // on the document's thread, so its members need no lock.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, generation] {
        const Outcome outcome = watcher->result();
        watcher->deleteLater();
        // Cleared before Checked, which may start the next check and set it again; the other way
        // round, that running check would go unnoticed.
        m_running = false;
        Checked(generation, outcome);
    });
    // The worker gets its own copy of the draft and a share in the basis, and does not touch the
    // document, which may change or be destroyed meanwhile.
    watcher->setFuture(QtConcurrent::run([basis = m_basis, draft = m_draft] {
        Outcome outcome;
        outcome.failure = FailureOf([&] { outcome.check = CheckStudy(*basis, draft); });
        return outcome;
    }));
}

void NetworkDocument::Checked(std::uint64_t generation, const Outcome &outcome)
{
    // If a check began at generation 5 and two edits made it 7, the outcome of 5 is dropped and 7
    // is checked next; 6 is never checked.
    if (generation != m_generation) {
        // The study changed while this one was checked: its outcome is of
        // no study the window shows.
        StartCheck();
        return;
    }
    m_check.pending = false;
    // On failure `good` and `current` are left alone, so the last good results stay on show,
    // greyed, beside the fault.
    if (outcome.failure) {
        m_check.failure = outcome.failure;
        if (outcome.failure->place)
            m_check.place = feeder::StudyPlaceOf(*outcome.failure->place);
    } else {
        m_check.good = outcome.check;
        m_check.current = true;
    }
    Q_EMIT CheckChanged();
}

}  // namespace vantrel::feeder_window
