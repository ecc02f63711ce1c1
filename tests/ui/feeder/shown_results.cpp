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

ShownResults FromReport(const std::string &report)
{
    ShownResults shown;
    const QStringList lines = QString::fromStdString(report).split(QLatin1Char('\n'));
    static const QRegularExpression setting(
        QStringLiteral("^  ([RX])\\s+(\\S+ V)\\s+(\\(.* V before rounding\\))$"));
    static const QRegularExpression columns(QStringLiteral("\\s{2,}"));
    QStringList closing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (const auto match = setting.match(line); match.hasMatch()) {
            const bool r = match.captured(1) == QLatin1String("R");
            (r ? shown.resistance : shown.reactance) = match.captured(2);
            (r ? shown.resistanceBefore : shown.reactanceBefore) = match.captured(3);
        } else if (line.startsWith(QLatin1String("Settings on the control "))) {
            shown.onControl = line;
        } else if (line.startsWith(QLatin1String("Warning: ")) || line.startsWith(QLatin1String("Note: ")) ||
                   line.startsWith(QLatin1String("Verdict: "))) {
            closing << line;
        } else if (line.startsWith(QLatin1String("Load level ")) && i + 3 < lines.size()) {
            const QString level = line.mid(11);
            for (int k = 2; k <= 3; ++k) {
                QStringList cells = lines[i + k].trimmed().split(columns);
                cells.prepend(k == 2 ? level : QString());
                shown.cases << cells;
            }
            i += 3;
        }
    }
    shown.closing = closing.join(QLatin1Char('\n'));
    return shown;
}

ShownResults FromWindow(feeder_window::FeederWindow &window)
{
    ShownResults shown;
    const feeder_window::ResultsPanel &results = *window.Results();
    shown.resistance = results.Resistance()->text();
    shown.resistanceBefore = results.ResistanceBefore()->text();
    shown.reactance = results.Reactance()->text();
    shown.reactanceBefore = results.ReactanceBefore()->text();
    if (results.OnControl()->isVisibleTo(&window))
        shown.onControl = results.OnControl()->text();
    shown.closing = results.Verdict()->text();
    const QTableWidget &cases = *window.Cases();
    for (int row = 0; row < cases.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < cases.columnCount(); ++column)
            cells << (cases.item(row, column) ? cases.item(row, column)->text() : QString());
        shown.cases << cells;
    }
    return shown;
}

QString Describe(const ShownResults &shown)
{
    QStringList rows;
    for (const QStringList &row : shown.cases) rows << row.join(QLatin1Char('|'));
    return QStringList{shown.resistance,           shown.resistanceBefore, shown.reactance,
                       shown.reactanceBefore,      shown.onControl,        shown.closing,
                       rows.join(QLatin1Char('/'))}
        .join(QStringLiteral(" ; "));
}

EngineView Engine(const std::string &json, const std::string &name)
{
    EngineView view;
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
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
