/*
 * Reads the state of the main window's widgets and turns each broken rule into a line of text, so
 * an empty list means that the window is consistent. CheckWindowInvariants does the general checks
 * itself and passes one list through the helpers, which append to it without stopping at the first
 * finding. No widget is changed here. The formatted per-mile texts are kept between calls, by
 * decimal separator. The expected results and the diagnostic line come from the caller and must
 * belong to the latest calculation, or correct labels would be reported.
 */
#include "window_invariants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>

#include "conductor_tables.h"
#include "main_form.h"
#include "number_text.h"
#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"

using namespace vantrel;

namespace {

int Checked(const RadioGroup *group)
{
    // The first checked button replaces -1 by its index and a further one gives -2, which then
    // stays: buttons 0, 1 and 2 all checked give 0, -2, -2. A negative result therefore means that
    // there is no single choice.
    int checked = -1;
    for (int i = 0; i < group->Count(); ++i)
        if (group->Button(i)->isChecked())
            checked = checked == -1 ? i : -2;
    return checked;
}

// The sets do not record which resistance belongs to which reactance; CheckResults settles the
// exact pair by comparing with the expected results.
struct PerMileTexts {
    QSet<QString> resistances;
    QSet<QString> reactances;
};

// Every per-mile value the window can show, written as it writes them.
PerMileTexts AllPerMileTexts(const std::string &separator)
{
    PerMileTexts texts;
    // The row count comes from a list of size names, so both tables passed in need at least that
    // many rows.
    const auto add = [&](const ResistanceTable &res, const ReactanceTable &react, int rows) {
        for (int row = 0; row < rows; ++row) {
            texts.resistances << QString::fromStdString(FormatGeneral(res[row], separator));
            for (int column = 0; column < SpacingColumns; ++column) {
                const long double x = react[row][column];
                texts.reactances << QString::fromStdString(FormatGeneral(x, separator));
                // The 50 Hz reactance is five sixths of the table's 60 Hz value: 0.6 becomes 3.0,
                // then 0.5. The texts are compared exactly, so the order of multiplying and
                // dividing matters: another order could round differently in the last digit.
                const long double times5 = x * 5;
                texts.reactances << QString::fromStdString(FormatGeneral(times5 / 6, separator));
            }
        }
    };
    add(CuResTable, CuReactTable, static_cast<int>(CopperSizeNames.size()));
    add(AlResTable, AlReactTable, static_cast<int>(AcsrSizeNames.size()));
    return texts;
}

bool IsSetting(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Converting back rejects other spellings of a number in range: "05" and "+5" both read as 5
    // but differ from "5". The limits -24 and 24 themselves are accepted.
    return ok && value >= -24 && value <= 24 && QString::number(value) == text;
}

void CheckEnabled(QStringList &out, QWidget *widget, bool enabled, const char *why)
{
    // The message names the state found, which is the opposite of the state asked for.
    if (widget->isEnabled() != enabled)
        out << QStringLiteral("%1 %2 %3")
                   .arg(widget->objectName(),
                        enabled ? QStringLiteral("disabled") : QStringLiteral("enabled"),
                        QString::fromLatin1(why));
}

void CheckArrangement(QStringList &out, TVantrelMainForm &form)
{
    const ComboBox *a = form.CondAspacingCB;
    const ComboBox *b = form.CondBspacingCB;
    const ComboBox *c = form.CondCspacingCB;
    // This holds under every arrangement, so it comes before the arrangement is read. The text is
    // compared as well as the index, because a valid index alone does not prove that the box shows
    // that item.
    if (!a->isEnabled() || a->currentIndex() < 0 || a->currentIndex() > 7 ||
        a->currentText() != a->itemText(a->currentIndex()))
        out << QStringLiteral("A shows '%1' at index %2").arg(a->currentText()).arg(a->currentIndex());
    const int arrangement = Checked(form.CondArrangRG);
    // Built before the checks because each message below ends with it; one line then shows all
    // three boxes at once.
    const QString state = QStringLiteral(" (arrangement %1; A '%2' #%3, B '%4' #%5, C '%6' #%7)")
                              .arg(arrangement)
                              .arg(a->currentText())
                              .arg(a->currentIndex())
                              .arg(b->currentText())
                              .arg(b->currentIndex())
                              .arg(c->currentText())
                              .arg(c->currentIndex());
    const bool other = arrangement == 3;
    for (QWidget *w :
         {static_cast<QWidget *>(form.CondBspacingCB), static_cast<QWidget *>(form.CondCspacingCB),
          static_cast<QWidget *>(form.CondBlabl), static_cast<QWidget *>(form.CondClabl)})
        if (w->isEnabled() != other)
            out << w->objectName() +
                       (other ? QStringLiteral(" disabled under Other") : QStringLiteral(" enabled")) + state;
    // Under "Other" the user may type anything into B and C, so their texts and indexes follow no
    // rule.
    if (other)
        return;
    if (b->currentText() != a->currentText() || b->currentIndex() != a->currentIndex())
        out << QStringLiteral("B does not follow A") + state;
    // Only C's text counts under flat spacing. With A at 60 it must read 120, which is not in C's
    // list, so the index cannot be expected to match the text.
    if (arrangement == 2) {
        const QString twice = QString::number(2 * a->currentText().toInt());
        if (c->currentText() != twice)
            out << QStringLiteral("C is not twice A") + state;
    } else if (c->currentText() != a->currentText() || c->currentIndex() != a->currentIndex()) {
        out << QStringLiteral("C does not follow A") + state;
    }
}

void CheckConductorType(QStringList &out, TVantrelMainForm &form)
{
    // Index 0 is copper. No single choice (-1 or -2) is handled here like aluminium; the radio
    // group check in CheckWindowInvariants reports that case by itself.
    const bool copper = Checked(form.CondTypeRG) == 0;
    CheckEnabled(out, form.CopperLbl, copper, "against the conductor type");
    CheckEnabled(out, form.CondCuCB, copper, "against the conductor type");
    CheckEnabled(out, form.AlumLbl, !copper, "against the conductor type");
    CheckEnabled(out, form.CondAlCB, !copper, "against the conductor type");
    // The disabled list is checked too: it must keep a valid choice for when its conductor type is
    // selected again.
    for (const ComboBox *list : {form.CondCuCB, form.CondAlCB})
        if (list->currentIndex() < 0 || list->currentText() != list->itemText(list->currentIndex()))
            out << QStringLiteral("%1 shows '%2' at index %3")
                       .arg(list->objectName(), list->currentText())
                       .arg(list->currentIndex());
}

void CheckResults(QStringList &out, TVantrelMainForm &form, const ShownResults &expected)
{
    // This runs after every action, so the texts of all table rows are formatted once per
    // separator and then looked up. Another separator gets its own entry.
    static QHash<QString, PerMileTexts> perMile;
    const std::string separator = form.DecimalSeparator();
    const QString key = QString::fromStdString(separator);
    if (!perMile.contains(key))
        perMile.insert(key, AllPerMileTexts(separator));
    const PerMileTexts &texts = perMile[key];

    const QString res = form.ResLbl->text();
    const QString react = form.ReactLbl->text();
    // The starting blank is a single space, not an empty text. Both labels must be of the same
    // kind: a blank beside a number fits none of the three cases.
    const bool blank = res == QStringLiteral(" ") && react == QStringLiteral(" ");
    const bool perMileShown = texts.resistances.contains(res) && texts.reactances.contains(react);
    const bool settings = IsSetting(res) && IsSetting(react);
    if (!blank && !perMileShown && !settings)
        out << QStringLiteral("results show '%1' and '%2'").arg(res, react);
    // isHidden() looks at the label's own flag, so the answer does not depend on whether the
    // window around it is showing.
    if (!form.RhiLbl->isHidden() && !form.RloLbl->isHidden())
        out << QStringLiteral("both resistance marks shown");
    if (!form.XhiLbl->isHidden() && !form.XloLbl->isHidden())
        out << QStringLiteral("both reactance marks shown");
    ShownResults now;
    now.resistance = res;
    now.reactance = react;
    now.resistanceAbove = !form.RhiLbl->isHidden();
    now.reactanceAbove = !form.XhiLbl->isHidden();
    now.resistanceBelow = !form.RloLbl->isHidden();
    now.reactanceBelow = !form.XloLbl->isHidden();
    if (!(now == expected))
        out << QStringLiteral("results show %1, the last calculation gave %2")
                   .arg(now.Describe(), expected.Describe());
}

void CheckTabStops(QStringList &out, TVantrelMainForm &form)
{
    QWidget *focus = QApplication::focusWidget();
    for (const RadioGroup *group : {form.SysConnRG, form.CondArrangRG, form.LineFreqRG, form.CondTypeRG}) {
        // While the focus is inside a group its tab stops are left unchecked. Without any focus
        // widget all four groups are checked.
        if (focus && group->isAncestorOf(focus))
            continue;
        for (int i = 0; i < group->Count(); ++i) {
            const QRadioButton *button = group->Button(i);
            // Policies such as Qt::StrongFocus include the tab bit along with others, so the bit
            // is masked out rather than the whole policy compared.
            const bool tabStop = (button->focusPolicy() & Qt::TabFocus) != 0;
            if (tabStop != button->isChecked())
                out << QStringLiteral("%1[%2] %3 a tab stop")
                           .arg(group->objectName())
                           .arg(i)
                           .arg(tabStop ? QStringLiteral("is") : QStringLiteral("is not"));
        }
    }
}

void CheckStatusLine(QStringList &out, TVantrelMainForm &form, const QString &lastDiagnosticLine)
{
    static const QStringList hints{
        QString(),
        QStringLiteral("50 to 1665"),
        QStringLiteral("2500 to 19900"),
        QStringLiteral("106 to 134"),
        QStringLiteral("Exit this application"),
        QStringLiteral("Display the help contents screen"),
        QStringLiteral("Show program information"),
    };
    const QString shown = form.StatusLine->SimpleText();
    if (hints.contains(shown))
        return;
    // Outside the diagnostic mode only the fixed hints pass; within it, the text must equal the
    // last diagnostic line exactly.
    if (!ShowDetail || shown != lastDiagnosticLine)
        out << QStringLiteral("the status line shows '%1'").arg(shown);
}

}  // namespace

QStringList CheckWindowInvariants(TVantrelMainForm &form, const ShownResults &expected,
                                  const QString &lastDiagnosticLine)
{
    QStringList out;
    if (!form.isVisible())
        out << QStringLiteral("the window is gone");
    if (QWidget *modal = QApplication::activeModalWidget())
        out << QStringLiteral("a modal window is still open: ") + modal->windowTitle();
    if (QWidget *popup = QApplication::activePopupWidget())
        out << QStringLiteral("a popup is still open: ") +
                   QString::fromUtf8(popup->metaObject()->className());
    for (const QAbstractButton *button : form.findChildren<QAbstractButton *>())
        if (button->isDown())
            out << QStringLiteral("%1 '%2' is drawn pressed").arg(button->objectName(), button->text());
    // The buttons' own state and the group's ItemIndex() are two views of one choice and must
    // agree.
    for (const RadioGroup *group : {form.SysConnRG, form.CondArrangRG, form.LineFreqRG, form.CondTypeRG})
        if (Checked(group) < 0 || Checked(group) != group->ItemIndex())
            out << QStringLiteral("%1 has no single selected button").arg(group->objectName());
    CheckArrangement(out, form);
    CheckConductorType(out, form);
    CheckResults(out, form, expected);
    CheckTabStops(out, form);
    CheckStatusLine(out, form, lastDiagnosticLine);
    // The limit is checked besides the text, since a short text would not reveal that the limit
    // had changed.
    if (form.LineLengthEd->text().size() > 5 || form.LineLengthEd->maxLength() != 5)
        out << QStringLiteral("the line length holds '%1'").arg(form.LineLengthEd->text());
    return out;
}
