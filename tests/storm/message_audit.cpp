/*
 * Judges each box by what the fields held while it was up. BoxUp has to be called while a box is
 * open: it stores the field texts and puts a numbered marker into a journal, which also receives
 * the text changes of the four edits. Audit later pairs the answered boxes with the stored texts
 * by position and hands them to CheckWarning or CheckError, where an empty string means no fault.
 * Each Audit call starts the numbering afresh for the boxes that follow.
 */
#include "message_audit.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <functional>

#include "main_form.h"
#include "number_text.h"
#include "odd_texts.h"
#include "platform/combo_box.h"
#include "vantrel_error.h"

using namespace vantrel;

namespace {

// Asks the program's own parser and turns its exception into false. The value is written only on
// success; without a pointer the call just tells whether the text converts.
bool ConvertsToInteger(const QString &text, std::int32_t *value = nullptr)
{
    try {
        const std::int32_t converted = ParseInteger(text.toStdString());
        if (value)
            *value = converted;
        return true;
    } catch (const VantrelError &) {
        return false;
    }
}

// Works like the integer version, but needs the separator, as that decides which texts convert.
bool ConvertsToFloat(const QString &text, const std::string &separator, long double *value = nullptr)
{
    try {
        const long double converted = ParseFloat(text.toStdString(), separator);
        if (value)
            *value = converted;
        return true;
    } catch (const VantrelError &) {
        return false;
    }
}

}  // namespace

QString MessageKind(const QString &message)
{
    if (!message.startsWith(QLatin1Char('\'')))
        return message;
    // Messages that differ only in their quoted input become one key: '12x' is not a valid integer
    // value. turns into '...' is not a valid integer value. The last quote is looked for because
    // the input may contain quotes of its own.
    return QStringLiteral("'...'") + message.mid(message.lastIndexOf(QLatin1Char('\'')) + 1);
}

MessageAudit::MessageAudit(TVantrelMainForm &form) : m_form(form)
{
    for (QLineEdit *edit : {form.CurrPriEd, form.VoltPriEd, form.VoltSecEd, form.LineLengthEd})
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString &text) {
            // The -1 tells a text change from a box marker, whose numbers start at 0.
            m_journal << Event{-1, edit, text};
        });
}

void MessageAudit::BoxUp()
{
    // The size before the append is the index the snapshot below will get, so the marker has to be
    // written first.
    m_journal << Event{static_cast<int>(m_snapshots.size()), nullptr, {}};
    m_snapshots << Snapshot{m_form.CurrPriEd->text(),
                            m_form.VoltPriEd->text(),
                            m_form.VoltSecEd->text(),
                            m_form.LineLengthEd->text(),
                            m_form.CondAspacingCB->currentText(),
                            m_form.CondBspacingCB->currentText(),
                            m_form.CondCspacingCB->currentText()};
}

// Picks the rule by the exact message, makes sure that the field broke it while the box was up,
// then looks in the journal for the correction.
QString MessageAudit::CheckWarning(const SeenBox &box, const Snapshot &snapshot, int index) const
{
    const std::string separator = m_form.DecimalSeparator();
    const QString sep = QString::fromStdString(separator);
    struct Rule {
        QString message;
        QLineEdit *field;
        QString text;  // the field's text while the box was up
        std::function<bool(const QString &)> violated;
        QString replacement;
    };
    // A text that doesn't convert is no violation, because it calls for a conversion error and not
    // a range warning. With a limit of 50, "49" violates the rule while "50" and "abc" don't.
    const auto integerBelow = [](std::int32_t limit) {
        return [limit](const QString &t) {
            std::int32_t v = 0;
            return ConvertsToInteger(t, &v) && v < limit;
        };
    };
    const auto integerAbove = [](std::int32_t limit) {
        return [limit](const QString &t) {
            std::int32_t v = 0;
            return ConvertsToInteger(t, &v) && v > limit;
        };
    };
    const Rule rules[] = {
        {QStringLiteral("Minimum current rating is 50A."), m_form.CurrPriEd, snapshot.ctPrimary,
         integerBelow(50), QStringLiteral("50")},
        {QStringLiteral("Maximum current rating is 1665A."), m_form.CurrPriEd, snapshot.ctPrimary,
         integerAbove(1665), QStringLiteral("1665")},
        {QStringLiteral("Minimum primary voltage rating is 2500V."), m_form.VoltPriEd, snapshot.voltPrimary,
         integerBelow(2500), QStringLiteral("2500")},
        {QStringLiteral("Maximum primary voltage rating is 19900V."), m_form.VoltPriEd, snapshot.voltPrimary,
         integerAbove(19900), QStringLiteral("19900")},
        {QStringLiteral("Minimum secondary voltage rating is 106 V."), m_form.VoltSecEd,
         snapshot.voltSecondary, integerBelow(106), QStringLiteral("106")},
        {QStringLiteral("Maximum secondary voltage rating is 134 V."), m_form.VoltSecEd,
         snapshot.voltSecondary, integerAbove(134), QStringLiteral("134")},
        {QStringLiteral("Line length must be greater than zero."), m_form.LineLengthEd, snapshot.lineLength,
         [separator](const QString &t) {
             // Zero violates the rule as well as negative values. The replacement is spelled with
             // the form's separator, so with a comma it reads 0,1.
             long double v = 0;
             return ConvertsToFloat(t, separator, &v) && v <= 0;
         },
         QStringLiteral("0") + sep + QStringLiteral("1")},
        {QStringLiteral("Line length must be less than 100."), m_form.LineLengthEd, snapshot.lineLength,
         [separator](const QString &t) {
             long double v = 0;
             return ConvertsToFloat(t, separator, &v) && v > 100;
         },
         QStringLiteral("100")},
    };
    if (box.icon != QMessageBox::Warning)
        return QStringLiteral("warning without the warning icon");
    for (const Rule &rule : rules) {
        if (box.text != rule.message)
            continue;
        if (!rule.violated(rule.text))
            return QStringLiteral("warning while %1 held '%2'").arg(rule.field->objectName(), rule.text);
        // The replacement is the first thing that happens once the box is closed.
        for (qsizetype i = 0; i < m_journal.size(); ++i) {
            // The entry right behind the marker must be the same field receiving the replacement,
            // for instance marker 0 and then CurrPriEd with "50". Another box in that place has a
            // null field and so counts as a missing correction.
            if (m_journal[i].box != index)
                continue;
            if (i + 1 >= m_journal.size() || m_journal[i + 1].field != rule.field ||
                m_journal[i + 1].text != rule.replacement)
                return QStringLiteral("%1 was not set to '%2' after the warning")
                    .arg(rule.field->objectName(), rule.replacement);
            return {};
        }
        return QStringLiteral("warning missing from the journal");
    }
    return QStringLiteral("not one of the range warnings");
}

QString MessageAudit::CheckError(const SeenBox &box, const Snapshot &s) const
{
    const std::string separator = m_form.DecimalSeparator();
    if (box.icon != QMessageBox::Critical)
        return QStringLiteral("error without the stop icon");
    // The anchors require the whole message to fit, and the dot also matches line breaks that the
    // input may contain. The greedy group runs to the last quote before the fixed ending, so
    // quotes inside the input stay part of it.
    static const QRegularExpression integerMessage(
        QStringLiteral("\\A'(.*)' is not a valid integer value\\.\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression floatMessage(
        QStringLiteral("\\A'(.*)' is not a valid floating point value\\.\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = integerMessage.match(box.text); m.hasMatch()) {
        const QString quoted = m.captured(1);
        const QStringList candidates{s.ctPrimary, s.voltPrimary, s.voltSecondary,
                                     s.spacingA,  s.spacingB,    s.spacingC};
        if (!candidates.contains(quoted))
            return QStringLiteral("quotes '%1'; the fields held '%2'")
                .arg(Escaped(quoted), Escaped(candidates.join(QStringLiteral("', '"))));
        // A text that converts can't have caused the error, even if one of the fields did hold it.
        if (ConvertsToInteger(quoted))
            return QStringLiteral("quotes a text that converts");
        return {};
    }
    if (const auto m = floatMessage.match(box.text); m.hasMatch()) {
        const QString quoted = m.captured(1);
        // The CT and voltage texts are in both lists, since they are read as integers for their
        // limits and as floating point in the formula. The spacings are read only as integers and
        // the line length only as floating point.
        const QStringList candidates{s.ctPrimary, s.voltPrimary, s.voltSecondary, s.lineLength};
        if (!candidates.contains(quoted))
            return QStringLiteral("quotes '%1'; the fields held '%2'")
                .arg(Escaped(quoted), Escaped(candidates.join(QStringLiteral("', '"))));
        if (ConvertsToFloat(quoted, separator))
            return QStringLiteral("quotes a text that converts");
        return {};
    }
    // These messages quote no input, so they are compared as whole texts and nothing is checked
    // against the fields.
    const QStringList fixed{QString::fromStdString(WithErrorPeriod(messages::InvalidOperation)),
                            QString::fromStdString(WithErrorPeriod(messages::Overflow)),
                            QString::fromStdString(WithErrorPeriod(messages::SpacingNotPositive))};
    if (!fixed.contains(box.text))
        return QStringLiteral("not one of the program's messages");
    return {};
}

QStringList MessageAudit::Audit(const QList<SeenBox> &boxes, bool dialogsAllowed)
{
    QStringList violations;
    // With unequal counts the pairing by position may be shifted. That is reported, and the loop
    // still goes through as many pairs as there are.
    if (boxes.size() != m_snapshots.size())
        violations << QStringLiteral("%1 boxes answered, %2 noted while up")
                          .arg(boxes.size())
                          .arg(m_snapshots.size());
    for (qsizetype i = 0; i < boxes.size() && i < m_snapshots.size(); ++i) {
        const SeenBox &box = boxes[i];
        QString fault;
        if (box.kind != QStringLiteral("QMessageBox")) {
            if (!dialogsAllowed)
                fault = QStringLiteral("unexpected dialog");
            // Counted whether or not dialogs are allowed, so the tally also covers the ones
            // reported as faults.
            ++m_counts[QStringLiteral("dialog '%1' (%2)").arg(box.title, box.kind)];
        } else {
            ++m_counts[box.title + QStringLiteral(": ") + MessageKind(box.text)];
            // The tests form one chain, so a box yields at most one fault, and its content is
            // examined only when the buttons and the text format are right.
            if (box.buttons != QStringList{QStringLiteral("OK")} || !box.okIsDefault || !box.okIsEscape)
                fault = QStringLiteral("buttons [%1]").arg(box.buttons.join(QLatin1Char(',')));
            else if (!box.plainText)
                fault = QStringLiteral("text may be read as markup");
            else if (box.title == QStringLiteral("Warning"))
                fault = CheckWarning(box, m_snapshots[i], static_cast<int>(i));
            else if (box.title == QStringLiteral("Vantrel"))
                fault = CheckError(box, m_snapshots[i]);
            else
                fault = QStringLiteral("unknown title");
        }
        if (!fault.isEmpty())
            violations
                << QStringLiteral("box '%1: %2': %3").arg(box.title, Escaped(box.text.left(200)), fault);
    }
    // Both lists must be emptied together. Numbering restarts at 0, and an old marker 0 left in
    // the journal would be found first and match a new warning with an earlier correction.
    // m_counts is kept and goes on adding up over later calls.
    m_snapshots.clear();
    m_journal.clear();
    return violations;
}
