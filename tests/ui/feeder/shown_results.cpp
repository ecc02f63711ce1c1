/*
 * Brings what a check shows into one comparable form, ShownResults, from two sides: FromReport
 * picks the values out of the report's lines, and FromWindow reads them from the results panel and
 * the cases table. The comparison is by text, field by field, so both sides must keep the same
 * spelling, row order and empty places. Engine goes from JSON through input and result to a report
 * that FromReport can read, and Describe flattens a ShownResults into readable text.
 */
#include "shown_results.h"
#include "fault_message.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include "cases_table.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "feeder_report_writer.h"
#include "feeder_window.h"
#include "results_panel.h"
#include "vantrel_error.h"

using namespace vantrel;

// Walks the report once; each line goes to the first pattern it fits, and a line that fits none is
// passed over. A value whose line is not found stays empty instead of raising an error, so a
// change in the report's wording appears as a difference in the comparison.
ShownResults FromReport(const std::string &report)
{
    ShownResults shown;
    const QStringList lines = QString::fromStdString(report).split(QLatin1Char('\n'));
    static const QRegularExpression setting(
        QStringLiteral("^  ([RX])\\s+(\\S+ V)\\s+(\\(.* V before rounding\\))$"));
    // From "R 3 V, X -1 V." this captures "3 V" and "-1 V": the unit stays in, the comma and full
    // stop do not.
    static const QRegularExpression onControl(
        QStringLiteral("^Settings on the control \\(regulator.compensator\\): R (\\S+ V), X (\\S+ V)\\."));
    static const QRegularExpression carries(
        QStringLiteral("^  The regulator carries (\\S+) A in the set case, (\\S+ %) of its"));
    static const QRegularExpression rests(QStringLiteral("^  The control may rest on taps? ([^:]+):"));
    // Not anchored to the line's start, unlike the patterns above, because these words may stand
    // in the middle of a note.
    static const QRegularExpression stops(QStringLiteral("the control stops on the nearest, tap ([^:]+):"));
    static const QRegularExpression reach(
        QStringLiteral("^  The ideal output, .* lies (above the highest|below "
                       "the lowest) tap's"));
    // Cells are parted by two or more spaces, so a single space inside a cell, as in "3 V", does
    // not split it.
    static const QRegularExpression columns(QStringLiteral("\\s{2,}"));
    QStringList closing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (const auto match = setting.match(line); match.hasMatch()) {
            const bool r = match.captured(1) == QLatin1String("R");
            (r ? shown.loadCentreResistance : shown.loadCentreReactance) = match.captured(2);
            (r ? shown.resistanceBefore : shown.reactanceBefore) = match.captured(3);
        } else if (const auto given = onControl.match(line); given.hasMatch()) {
            shown.resistance = given.captured(1);
            shown.reactance = given.captured(2);
            shown.source = QStringLiteral("on the control");
        } else if (line.startsWith(QLatin1String("Warning: ")) || line.startsWith(QLatin1String("Note: ")) ||
                   line.startsWith(QLatin1String("Verdict: "))) {
            closing << line;
        } else if (line.startsWith(QLatin1String("Load level ")) && i + 3 < lines.size()) {
            const QString level = line.mid(11);
            for (int k = 2; k <= 3; ++k) {
                QStringList cells = lines[i + k].trimmed().split(columns);
                // Only the first row of a pair carries the level; the second gets an empty cell in
                // its place, as column 0 of the window's table has it.
                cells.prepend(k == 2 ? level : QString());
                shown.cases << cells;
            }
            // Leaves i on the second case row. The loop below looks one line ahead and takes the
            // indented lines, so i ends on the last of them and the outer loop's step reaches the
            // first line after the block.
            i += 3;
            // Four places from the start, so a note the report does not give leaves an empty
            // string in its own place and the others do not shift.
            QStringList notes(4);
            for (; i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("  ")); ++i) {
                const QString &note = lines[i + 1];
                if (const auto m = carries.match(note); m.hasMatch()) {
                    notes[1] = m.captured(1);
                    notes[2] = m.captured(2);
                } else if (const auto r = rests.match(note); r.hasMatch()) {
                    notes[0] = r.captured(1);
                } else if (const auto n = stops.match(note); n.hasMatch()) {
                    // The same word the table puts before taps outside the band, giving "nearest
                    // +16" on both sides.
                    notes[0] = QStringLiteral("nearest ") + n.captured(1);
                } else if (const auto beyond = reach.match(note); beyond.hasMatch()) {
                    notes[3] = beyond.captured(1) + QStringLiteral(" tap's");  // as the window marks it
                }
            }
            shown.pairNotes << notes;
        }
    }
    // No line gave settings on the control, so the check used the load centre's own R and X. This
    // waits until the whole report is read, because either line may come first.
    if (shown.source.isEmpty()) {
        shown.resistance = shown.loadCentreResistance;
        shown.reactance = shown.loadCentreReactance;
        shown.source = QStringLiteral("for the load centre");
    }
    shown.closing = closing.join(QLatin1Char('\n'));
    return shown;
}

ShownResults FromWindow(feeder_window::FeederWindow &window)
{
    // isVisibleTo asks whether a widget would show if the window did, so the hidden parts are told
    // apart even while the window itself is not on screen.
    ShownResults shown;
    const feeder_window::ResultsPanel &results = *window.Results();
    shown.resistance = results.Resistance()->text();
    shown.reactance = results.Reactance()->text();
    shown.source = results.Source()->text();
    if (results.LoadCentre()->isVisibleTo(&window)) {
        // The panel puts both settings and their values before rounding into one label. If its
        // text does not fit, all four captures come back empty.
        static const QRegularExpression pair(
            QStringLiteral("^For the load centre: R (\\S+ V) (\\(.* V before rounding\\)), X (\\S+ V) (\\(.* "
                           "V before rounding\\))$"));
        const auto match = pair.match(results.LoadCentre()->text());
        shown.loadCentreResistance = match.captured(1);
        shown.resistanceBefore = match.captured(2);
        shown.loadCentreReactance = match.captured(3);
        shown.reactanceBefore = match.captured(4);
    } else {
        // Without the separate load centre line, the settings in use are the load centre's, and
        // the values before rounding stand in labels of their own.
        shown.loadCentreResistance = shown.resistance;
        shown.loadCentreReactance = shown.reactance;
        shown.resistanceBefore = results.ResistanceBefore()->text();
        shown.reactanceBefore = results.ReactanceBefore()->text();
    }
    QStringList closing;
    // Notes come before the verdict, and a hidden label is left out so that it adds no blank line
    // to the joined text.
    if (results.Notes()->isVisibleTo(&window))
        closing << results.Notes()->text();
    closing << results.Verdict()->text();
    shown.closing = closing.join(QLatin1Char('\n'));
    const QTableWidget &cases = *window.Cases();
    const auto text = [&cases](int row, int column) {
        return cases.item(row, column) ? cases.item(row, column)->text() : QString();
    };
    // The ideal output's mark, in the report's words.
    const auto Reach = [&cases](int row) {
        const QTableWidgetItem *output = cases.item(row, feeder_window::CasesTable::OutputColumn);
        const QString said = output ? output->data(Qt::AccessibleDescriptionRole).toString() : QString();
        // Keeps what stands before " output": "above the highest tap's output: no tap reaches it"
        // becomes "above the highest tap's". An unmarked cell gives an empty string.
        return said.section(QStringLiteral(" output"), 0, 0);
    };
    for (int row = 0; row < cases.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < feeder_window::CasesTable::RestsOn; ++column)
            cells << text(row, column);
        shown.cases << cells;
        // Rows come in pairs, ideal on the even row and set on the odd one. The taps, current and
        // CT share stand on the set row, while the reach is marked on the ideal row just above,
        // hence row - 1.
        if (row % 2 == 1)
            shown.pairNotes << QStringList{text(row, feeder_window::CasesTable::RestsOn),
                                           text(row, feeder_window::CasesTable::Current),
                                           text(row, feeder_window::CasesTable::CtShare), Reach(row - 1)};
    }
    return shown;
}

// Cells are joined with "|", rows with "/" and fields with " ; ", so a pair's notes may read
// "nearest +16|16.4|4.1 %|", the last place being empty. The closing text keeps its own line
// breaks.
QString Describe(const ShownResults &shown)
{
    QStringList rows;
    for (const QStringList &row : shown.cases) rows << row.join(QLatin1Char('|'));
    QStringList notes;
    for (const QStringList &pair : shown.pairNotes) notes << pair.join(QLatin1Char('|'));
    return QStringList{shown.resistance,
                       shown.reactance,
                       shown.source,
                       shown.loadCentreResistance,
                       shown.loadCentreReactance,
                       shown.resistanceBefore,
                       shown.reactanceBefore,
                       shown.closing,
                       rows.join(QLatin1Char('/')),
                       notes.join(QLatin1Char('/'))}
        .join(QStringLiteral(" ; "));
}

EngineView Engine(const std::string &json, const std::string &name)
{
    EngineView view;
    // The steps fill the view in order, so a FeederError leaves the later parts at their defaults:
    // when reading fails, input and result are both untouched. Other exceptions pass through to
    // the caller.
    try {
        view.input = feeder::ReadFeeder(json);
        view.result = feeder::CheckFeeder(view.input, feeder::CheckOptions{.profiles = true});
        feeder::AppendFeederReport(view.report, name, view.input, view.result);
    } catch (const feeder::FeederError &error) {
        view.message = feeder::FaultMessage(error);
    }
    return view;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // Opened without the Text flag, so line ends arrive unchanged. An empty file gives the same
    // result as one that does not open.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
