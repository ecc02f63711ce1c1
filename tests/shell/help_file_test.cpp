/*
 * Holds the help file to what the program needs from it: topics that can be found, links that
 * resolve and conductor figures equal to the built-in ones. Each test loads the file again through
 * ShippedHelpFile, from a path fixed at build time, and stops if that gives nothing. For the
 * figures, TableRows cuts the HTML of one topic into cells and Decimal turns their text into
 * numbers, which are compared with the results of LookupConductor.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

#include "conductor_tables.h"
#include "help_document.h"

using vantrel::HelpDocument;

namespace {

// Gives an empty optional when the file cannot be opened, so callers must check the result before
// they use it.
std::optional<HelpDocument> ShippedHelpFile()
{
    QFile file(QStringLiteral(VANTREL_HELP_SOURCE));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return HelpDocument::Parse(file.readAll());
}

// The rows of the table with the given class in a topic body: each row's
// cells as plain text.
QList<QStringList> TableRows(const QString &body, const QString &tableClass)
{
    // The lazy match stops at the first closing tag, so one table does not run on into the next.
    // Tables and rows may span several lines, hence the option on both patterns; a cell has to
    // stand on one line, and row and cell tags are matched only without attributes.
    const QRegularExpression table(QStringLiteral("<table class=\"%1\"[^>]*>(.*?)</table>").arg(tableClass),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell(QStringLiteral("<t[dh]>(.*?)</t[dh]>"));
    QList<QStringList> rows;
    const auto tableMatch = table.match(body);
    // A missing table gives no rows, which the row count in tablesMatchTheProgram then reports.
    if (!tableMatch.hasMatch())
        return rows;
    for (const auto &r : row.globalMatch(tableMatch.captured(1))) {
        QStringList cells;
        for (const auto &c : cell.globalMatch(r.captured(1))) cells << c.captured(1).trimmed();
        rows << cells;
    }
    return rows;
}

// The extended value a decimal text stands for, as the tables hold it.
long double Decimal(const QString &text)
{
    // The bytes need a name of their own because the end pointer set by strtold points into them.
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    const long double value = std::strtold(bytes.constData(), &end);
    // The number must use up the whole text. Something like "0.5x" gives -1 instead of quietly
    // passing as 0.5.
    return end == bytes.constData() + bytes.size() ? value : -1.0L;
}

}  // namespace

// The help file that ships: its topics, its links, and its conductor tables
// against the program's own.
class HelpFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hasEveryTopic();
    void linksLeadToTopics();
    void tablesMatchTheProgram_data();
    void tablesMatchTheProgram();
};

void HelpFileTest::hasEveryTopic()
{
    const auto document = ShippedHelpFile();
    QVERIFY(document);
    for (const char *id : {"contents", "how-to-use", "fields", "formulas", "conductor-tables", "range-checks",
                           "diagnostic-mode", "help-on-help"})
        QVERIFY2(document->Topic(QString::fromLatin1(id)), id);
    // Context number 0 has to lead to the contents topic.
    QCOMPARE(document->ContextTopic(0)->id, QStringLiteral("contents"));
    for (const auto &topic : document->Topics()) QVERIFY2(!topic.keywords.isEmpty(), qPrintable(topic.id));
}

void HelpFileTest::linksLeadToTopics()
{
    const auto document = ShippedHelpFile();
    QVERIFY(document);
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (const auto &topic : document->Topics()) {
        for (const auto &match : link.globalMatch(topic.body)) {
            const QString target = match.captured(1);
            // Any link that is not to a topic fails here, so the help file cannot point outside
            // itself.
            QVERIFY2(target.startsWith(QStringLiteral("topic:")), qPrintable(target));
            // Skips the six characters of "topic:", so "topic:fields" looks up "fields".
            QVERIFY2(document->Topic(target.mid(6)), qPrintable(target));
        }
    }
}

void HelpFileTest::tablesMatchTheProgram_data()
{
    QTest::addColumn<QString>("tableClass");
    // The conductor type travels as an int, which Qt Test can store without the enum being
    // declared as a metatype; the test casts it back.
    QTest::addColumn<int>("type");
    QTest::newRow("hard-drawn copper")
        << QStringLiteral("copper") << static_cast<int>(vantrel::ConductorType::Copper);
    QTest::newRow("ACSR") << QStringLiteral("acsr") << static_cast<int>(vantrel::ConductorType::Acsr);
}

void HelpFileTest::tablesMatchTheProgram()
{
    QFETCH(QString, tableClass);
    QFETCH(int, type);
    const auto conductor = static_cast<vantrel::ConductorType>(type);
    const auto document = ShippedHelpFile();
    QVERIFY(document);
    const QList<QStringList> rows =
        TableRows(document->Topic(QStringLiteral("conductor-tables"))->body, tableClass);

    // One heading row plus one row for each size. A mismatch ends the test here, so the direct
    // indexing of rows below stays in range.
    QCOMPARE(rows.size(), 1 + vantrel::SizeCount(conductor));
    // Column 0 holds the size name, so the spacings start at cell 1. value() gives an empty text
    // for a missing heading, which then fails the comparison instead of reading past the end.
    for (int column = 0; column < vantrel::SpacingColumns; ++column)
        QCOMPARE(rows[0].value(1 + column), QStringLiteral("x at %1").arg(vantrel::SpacingSteps[column]));
    for (int row = 0; row < vantrel::SizeCount(conductor); ++row) {
        const QStringList &cells = rows[row + 1];
        // The size name, one reactance for each spacing and, last, the resistance. This check also
        // guards the cell indexing that follows.
        QCOMPARE(cells.size(), 2 + vantrel::SpacingColumns);
        const std::string_view name = conductor == vantrel::ConductorType::Copper
                                          ? vantrel::CopperSizeNames[row]
                                          : vantrel::AcsrSizeNames[row];
        // A string_view need not end in a zero, so its length is passed along. The name is trimmed
        // because TableRows trims the cells as well.
        QCOMPARE(cells[0], QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).trimmed());
        for (int column = 0; column < vantrel::SpacingColumns; ++column) {
            const auto constants = vantrel::LookupConductor(conductor, row, column);
            // Compared exactly, without a tolerance: a figure rounded or mistyped in the help file
            // fails, and the message names the size, the column and the text found.
            QVERIFY2(Decimal(cells[1 + column]) == constants.reactance,
                     qPrintable(QStringLiteral("%1 x at column %2: %3")
                                    .arg(cells[0])
                                    .arg(column)
                                    .arg(cells[1 + column])));
        }
        // Each row prints a single resistance after all the reactances, so it is compared with the
        // lookup at column 0 only.
        QVERIFY2(Decimal(cells[1 + vantrel::SpacingColumns]) ==
                     vantrel::LookupConductor(conductor, row, 0).resistance,
                 qPrintable(cells[0]));
    }
}

QTEST_MAIN(HelpFileTest)
#include "help_file_test.moc"
