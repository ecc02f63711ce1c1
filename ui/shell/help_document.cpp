/*
 * Reads a help file in one pass into topics and finds them again by id or context number. Each
 * line is judged by its start and by whether a topic is open and still in its header. A failed
 * check gives up the whole file, so a caller never gets a partly read document. Lookups scan in
 * file order and return pointers into the document, valid only while it lives.
 */
#include "help_document.h"

#include <QStringDecoder>

namespace vantrel {

namespace {

constexpr QStringView Signature = u"VANTREL HELP 1";

// "name: value" with a known name, or nothing.
bool SplitHeader(const QString &line, QString &name, QString &value)
{
    // Splits at the first colon only: "heading: A: B" gives the value "A: B". A line with no
    // colon, or starting with one, is no header.
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
        return false;
    name = line.left(colon).trimmed();
    value = line.mid(colon + 1).trimmed();
    return name == u"heading" || name == u"context" || name == u"keywords";
}

bool IsIdCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

bool IsValidId(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (QChar c : id) {
        if (!IsIdCharacter(c))
            return false;
    }
    return true;
}

}  // namespace

std::optional<HelpDocument> HelpDocument::Parse(const QByteArray &bytes)
{
    if (bytes.size() > MaxFileBytes)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end of the bytes an error instead of input
    // awaiting more. Decoding happens in the conversion to QString, so hasError must come after
    // it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;

    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != Signature)
        return std::nullopt;

    HelpDocument document;
    HelpTopic *topic = nullptr;
    bool inHeader = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(u';'))
            continue;
        if (line.startsWith(u"topic:")) {
            const QString id = line.mid(6).trimmed();
            if (!IsValidId(id) || document.Topic(id))
                return std::nullopt;
            // The id doubles as the heading until a heading line replaces it. The push may move
            // the earlier topics, so the pointer is taken afresh right after it.
            document.m_topics.push_back(HelpTopic{id, id, {}, {}, {}});
            topic = &document.m_topics.back();
            inHeader = true;
            continue;
        }
        if (!topic) {
            if (line.startsWith(u"title:"))
                document.m_title = line.mid(6).trimmed();
            else if (!line.trimmed().isEmpty())
                return std::nullopt;
            continue;
        }
        QString name, value;
        if (inHeader && SplitHeader(line, name, value)) {
            if (name == u"heading") {
                topic->heading = value;
            } else if (name == u"context") {
                bool ok = false;
                const uint number = value.toUInt(&ok);
                if (!ok)
                    return std::nullopt;
                topic->contexts.push_back(number);
            } else {
                for (const QString &keyword : value.split(u';', Qt::SkipEmptyParts)) {
                    if (!keyword.trimmed().isEmpty())
                        topic->keywords << keyword.trimmed();
                }
            }
            continue;
        }
        // The first line that is no known header, even a blank one, ends the header for good; a
        // later "context: 5" is body text.
        inHeader = false;
        topic->body += line;
        topic->body += u'\n';
    }

    if (!document.Topic(QString::fromLatin1(ContentsId)) ||
        !document.Topic(QString::fromLatin1(HelpOnHelpId)))
        return std::nullopt;
    return document;
}

const HelpTopic *HelpDocument::Topic(const QString &id) const
{
    for (const HelpTopic &topic : m_topics) {
        if (topic.id == id)
            return &topic;
    }
    return nullptr;
}

const HelpTopic *HelpDocument::ContextTopic(std::uint32_t context) const
{
    for (const HelpTopic &topic : m_topics) {
        for (std::uint32_t number : topic.contexts) {
            if (number == context)
                return &topic;
        }
    }
    // Reached only when no topic lists the number.
    return context == 0 ? Topic(QString::fromLatin1(ContentsId)) : nullptr;
}

}  // namespace vantrel
