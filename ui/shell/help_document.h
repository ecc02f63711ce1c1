#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// One topic of a help file: its id (what links and the keyword index name),
// its heading, its context numbers, its keywords and its HTML body.
struct HelpTopic {
    QString id;
    QString heading;
    std::vector<std::uint32_t> contexts;
    QStringList keywords;
    QString body;
};

// The help file as read: its title and its topics in file order. The format
// is described in help/README.md; in short:
//   VANTREL HELP 1              first line
//   title: Vantrel Help         optional
//   ; a comment line
//   topic: contents             starts a topic; header lines follow
//   heading: Contents
//   context: 0
//   keywords: contents; topics
//   <p>HTML body lines ...</p>  up to the next "topic:" line
// The topics "contents" and "help-on-help" must be present.
class HelpDocument {
public:
    static constexpr const char *ContentsId = "contents";
    static constexpr const char *HelpOnHelpId = "help-on-help";
    static constexpr qsizetype MaxFileBytes = 4 * 1024 * 1024;

    // The document in the bytes, or nothing when they are not a help file
    // (wrong first line, bad UTF-8, a required topic missing, a header line
    // that does not parse, a topic id used twice, too large).
    static std::optional<HelpDocument> Parse(const QByteArray &bytes);

    QString Title() const { return m_title; }
    const std::vector<HelpTopic> &Topics() const { return m_topics; }
    const HelpTopic *Topic(const QString &id) const;
    // The topic that a context number leads to; 0 leads to the contents
    // topic unless a topic claims it.
    const HelpTopic *ContextTopic(std::uint32_t context) const;

private:
    QString m_title;
    std::vector<HelpTopic> m_topics;
};

}  // namespace vantrel
