/*
 * Shows the topics of one help document as HTML pages, with a keyword list beside the page.
 * SetDocument installs the document, forgets the Back history and rebuilds the keyword index.
 * After that the buttons, links and keyword list reach a page through ShowTopic, the one place
 * where the history grows. The current topic id is empty while a message is on the page. List rows
 * and index entries share one order, so a row number is enough to find its topic.
 */
#include "help_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel {

HelpPage::HelpPage(QWidget *parent) : QTextBrowser(parent)
{
    // With this off, a click only emits anchorClicked, and HelpWindow::FollowLink decides what
    // happens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Table cells hold numbers and sizes that must not break across lines.
    document()->setDefaultStyleSheet(QStringLiteral("td, th { white-space: nowrap; }"));
}

QVariant HelpPage::loadResource(int, const QUrl &)
{
    // A page could otherwise pull in files from the disk (images, style
    // sheets) relative to the current directory.
    return {};
}

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing the help window must never end the program, and the program
    // ending must not wait for it.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(780, 540);

    m_contentsButton = new QPushButton(tr("&Contents"), this);
    m_searchButton = new QPushButton(tr("&Search"), this);
    m_backButton = new QPushButton(tr("&Back"), this);
    m_backButton->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contentsButton);
    buttons->addWidget(m_searchButton);
    buttons->addWidget(m_backButton);
    buttons->addStretch(1);

    m_searchPane = new QWidget(this);
    auto *searchLabel = new QLabel(tr("&Type a word, or select one from the list:"), m_searchPane);
    searchLabel->setWordWrap(true);
    m_searchField = new QLineEdit(m_searchPane);
    m_searchField->setObjectName(QStringLiteral("SearchField"));
    searchLabel->setBuddy(m_searchField);
    m_keywordList = new QListWidget(m_searchPane);
    m_keywordList->setObjectName(QStringLiteral("KeywordList"));
    m_displayButton = new QPushButton(tr("&Display"), m_searchPane);
    auto *searchLayout = new QVBoxLayout(m_searchPane);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(m_searchField);
    searchLayout->addWidget(m_keywordList, 1);
    searchLayout->addWidget(m_displayButton);
    m_searchPane->hide();

    m_page = new HelpPage(this);
    m_page->setObjectName(QStringLiteral("HelpPage"));

    m_splitter = new QSplitter(this);
    m_splitter->addWidget(m_searchPane);
    m_splitter->addWidget(m_page);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 600});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_splitter, 1);

    connect(m_contentsButton, &QPushButton::clicked, this,
            [this] { ShowTopic(QString::fromLatin1(HelpDocument::ContentsId)); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { ShowSearch(m_searchField->text()); });
    connect(m_backButton, &QPushButton::clicked, this, [this] { GoBack(); });
    // textEdited reports the user's typing but not setText, which is why ShowSearch calls
    // SelectKeywordFor itself.
    connect(m_searchField, &QLineEdit::textEdited, this,
            [this](const QString &text) { SelectKeywordFor(text); });
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { DisplaySelectedKeyword(); });
    connect(m_keywordList, &QListWidget::itemActivated, this, [this] { DisplaySelectedKeyword(); });
    connect(m_displayButton, &QPushButton::clicked, this, [this] { DisplaySelectedKeyword(); });
    connect(m_page, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { FollowLink(url); });
}

// A null document is allowed: the index and list end up empty and both buttons are disabled. The
// page is not touched here and keeps its former text until a topic or message replaces it.
void HelpWindow::SetDocument(std::shared_ptr<const HelpDocument> document, const QString &fileName)
{
    m_document = std::move(document);
    m_fileName = fileName;
    // These ids belong to the former document and need not exist in the new one.
    m_history.clear();
    m_currentTopic.clear();
    m_backButton->setEnabled(false);
    const QString title = m_document && !m_document->Title().isEmpty() ? m_document->Title() : fileName;
    setWindowTitle(title);
    BuildIndex();
    FillKeywordList();
    m_contentsButton->setEnabled(m_document != nullptr);
    m_searchButton->setEnabled(m_document != nullptr);
}

void HelpWindow::ShowMessage(const QString &message)
{
    // With no current topic, the next ShowTopic adds nothing to the history, so Back never leads
    // to a message page.
    m_currentTopic.clear();
    m_searchPane->hide();
    ShowPage(QStringLiteral("<p>%1</p>").arg(message.toHtmlEscaped()));
}

bool HelpWindow::ShowTopic(const QString &id)
{
    const HelpTopic *topic = m_document ? m_document->Topic(id) : nullptr;
    if (!topic) {
        ShowMessage(tr("The help file %1 has no topic \"%2\".").arg(m_fileName, id));
        return false;
    }
    // The topic being left is remembered, but showing the same one again adds nothing: opening a,
    // b, b, c leaves the history a, b.
    if (!m_currentTopic.isEmpty() && m_currentTopic != id)
        m_history << m_currentTopic;
    m_backButton->setEnabled(!m_history.isEmpty());
    m_currentTopic = id;
    // The heading is plain text and gets escaped, while the body is inserted as it is and must
    // already be HTML. Both go through a single arg call, so a "%2" inside a heading is not
    // replaced in turn.
    ShowPage(QStringLiteral("<h2>%1</h2>\n%2").arg(topic->heading.toHtmlEscaped(), topic->body));
    return true;
}

void HelpWindow::ShowSearch(const QString &keyword)
{
    m_searchPane->show();
    m_searchField->setText(keyword);
    SelectKeywordFor(keyword);
    m_searchField->setFocus(Qt::OtherFocusReason);
}

QString HelpWindow::PageText() const
{
    return m_page->toPlainText();
}

bool HelpWindow::SearchVisible() const
{
    // Asks about the pane relative to this window, so the answer does not depend on the window
    // itself being on screen.
    return m_searchPane->isVisibleTo(this);
}

QString HelpWindow::SearchText() const
{
    return m_searchField->text();
}

QStringList HelpWindow::KeywordEntries() const
{
    QStringList entries;
    for (int i = 0; i < m_keywordList->count(); ++i) entries << m_keywordList->item(i)->text();
    return entries;
}

QString HelpWindow::SelectedKeywordEntry() const
{
    const QListWidgetItem *item = m_keywordList->currentItem();
    // An item can be current without being selected, so both are checked; otherwise the result is
    // empty.
    return item && item->isSelected() ? item->text() : QString();
}

void HelpWindow::BuildIndex()
{
    m_index.clear();
    if (!m_document)
        return;
    for (const HelpTopic &topic : m_document->Topics()) {
        for (const QString &keyword : topic.keywords) m_index.push_back({keyword, topic.id});
    }
    // Sorting brings equal keywords next to each other, which the neighbour comparison below
    // depends on. Being stable, it keeps document order among keywords that differ only in case.
    std::stable_sort(m_index.begin(), m_index.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    // A keyword that leads to several topics names the topic in each entry.
    const auto sameKeyword = [this](std::size_t a, std::size_t b) {
        return QString::compare(m_index[a].text, m_index[b].text, Qt::CaseInsensitive) == 0;
    };
    // All the flags are set before any text changes, because renaming an entry would spoil the
    // comparison with its neighbour. The keywords "Copy", "copy", "Paste" give true, true, false,
    // so only the first two get a heading added.
    std::vector<bool> shared(m_index.size(), false);
    for (std::size_t i = 1; i < m_index.size(); ++i) {
        if (sameKeyword(i - 1, i))
            shared[i - 1] = shared[i] = true;
    }
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        // The keyword stays in front, so searching by prefix still finds the entry. The lookup
        // result is used without a null check and relies on Topic finding every id that Topics
        // lists.
        if (shared[i])
            m_index[i].text =
                QStringLiteral("%1: %2").arg(m_index[i].text, m_document->Topic(m_index[i].topicId)->heading);
    }
}

void HelpWindow::FillKeywordList()
{
    m_keywordList->clear();
    // One row per entry, in index order; sorting the list widget separately would make rows open
    // the wrong topics.
    for (const IndexEntry &entry : m_index) m_keywordList->addItem(entry.text);
}

// Selects the first row whose text starts with the typed text, ignoring case: with "Color" and
// "Copy" in the list, "co" selects "Color" and "cop" selects "Copy".
void HelpWindow::SelectKeywordFor(const QString &typed)
{
    m_keywordList->clearSelection();
    // Every text starts with an empty string, so without this case row 0 would be selected. Row -1
    // means no current row, which DisplaySelectedKeyword ignores.
    if (typed.isEmpty()) {
        m_keywordList->setCurrentRow(-1);
        return;
    }
    for (int i = 0; i < m_keywordList->count(); ++i) {
        if (m_keywordList->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
            m_keywordList->setCurrentRow(i);
            m_keywordList->scrollToItem(m_keywordList->item(i));
            return;
        }
    }
}

void HelpWindow::DisplaySelectedKeyword()
{
    const int row = m_keywordList->currentRow();
    // The sign is tested first, since casting -1 to size_t would give a huge value.
    if (row < 0 || static_cast<std::size_t>(row) >= m_index.size())
        return;
    ShowTopic(m_index[static_cast<std::size_t>(row)].topicId);
}

// For "topic:intro" the scheme is "topic" and the path is "intro", which is the id to show. An
// unknown id ends in ShowTopic's message page.
void HelpWindow::FollowLink(const QUrl &url)
{
    // Only links between topics of this file are followed: nothing leaves
    // the help file, no program is started, nothing is fetched.
    if (url.scheme() == u"topic")
        ShowTopic(url.path());
}

void HelpWindow::GoBack()
{
    if (m_history.isEmpty())
        return;
    const QString previous = m_history.takeLast();
    // Keeps ShowTopic from pushing the topic being left. With history a, b and c on the page, Back
    // shows b and leaves a; otherwise c would be added and Back would swap between b and c.
    m_currentTopic.clear();
    ShowTopic(previous);
    // ShowTopic returns before updating the button when the topic is missing, so the state is set
    // here too.
    m_backButton->setEnabled(!m_history.isEmpty());
}

void HelpWindow::ShowPage(const QString &html)
{
    m_page->setHtml(html);
}

}  // namespace vantrel
