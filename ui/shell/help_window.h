#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

#include <memory>
#include <vector>

#include "help_document.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

namespace vantrel {

// The page area: shows topics and nothing else. It loads no resource (no
// image, style sheet or file named in a page) and opens no link by itself.
class HelpPage : public QTextBrowser {
public:
    explicit HelpPage(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

// The help window: a page, a keyword search pane and the buttons Contents,
// Search and Back. Links between topics are written href="topic:<id>";
// every other link is ignored.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget *owner);

    // The document to show from now on; nothing while it could not be read.
    void SetDocument(std::shared_ptr<const HelpDocument> document, const QString &fileName);
    // A page of the window's own, such as "The help file ... could not be found."
    void ShowMessage(const QString &message);
    // False when the topic does not exist (the page then says so).
    bool ShowTopic(const QString &id);
    // Opens the keyword search with the keyword typed in its field.
    void ShowSearch(const QString &keyword);

    QString CurrentTopicId() const { return m_currentTopic; }
    QString PageText() const;
    bool SearchVisible() const;
    QString SearchText() const;
    QStringList KeywordEntries() const;
    QString SelectedKeywordEntry() const;

private:
    struct IndexEntry {
        QString text;
        QString topicId;
    };

    void BuildIndex();
    void FillKeywordList();
    void SelectKeywordFor(const QString &typed);
    void DisplaySelectedKeyword();
    void FollowLink(const QUrl &url);
    void GoBack();
    void ShowPage(const QString &html);

    std::shared_ptr<const HelpDocument> m_document;
    QString m_fileName;
    QString m_currentTopic;
    QStringList m_history;
    std::vector<IndexEntry> m_index;

    QPushButton *m_contentsButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_backButton = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_searchPane = nullptr;
    QLineEdit *m_searchField = nullptr;
    QListWidget *m_keywordList = nullptr;
    QPushButton *m_displayButton = nullptr;
    HelpPage *m_page = nullptr;
};

}  // namespace vantrel
