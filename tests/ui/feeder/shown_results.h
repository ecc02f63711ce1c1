#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder_window {
class FeederWindow;
}

// What the feeder window shows of a check, and the same read back from a
// report as vantrel-feeder prints it, so that the two can be compared:
//   the R and X the check uses ("3 V", "-1 V") and where they come from
//   ("for the load centre", or "on the control" when the feeder gives
//   them), the load centre's R and X with their values before rounding
//   ("(3.28 V before rounding)"), the closing lines (warnings, notes, then
//   the verdict), the case rows of every pair (the pair, then the cells),
//   and for each pair what the report says under its table: the resting
//   taps ("+2 to +4", "nearest +16"), the regulator's current ("16.4") and
//   its share of the CT ("4.1 %"), and where the ideal output lies beyond
//   the taps ("above the highest tap's", or nothing).
struct ShownResults {
    QString resistance;
    QString reactance;
    QString source;
    QString loadCentreResistance;
    QString loadCentreReactance;
    QString resistanceBefore;
    QString reactanceBefore;
    QString closing;
    QList<QStringList> cases;
    QList<QStringList> pairNotes;  // {rests on, current, CT share, ideal's reach} a pair
    bool operator==(const ShownResults &) const = default;
};

// Read from the report's text, as an engineer reads it.
ShownResults FromReport(const std::string &report);
// Read from the window's widgets.
ShownResults FromWindow(vantrel::feeder_window::FeederWindow &window);
QString Describe(const ShownResults &shown);

// What the engine makes of a feeder's JSON: its message, or its input,
// result (with profiles) and report under `name`.
struct EngineView {
    std::string message;
    vantrel::feeder::FeederInput input;
    vantrel::feeder::FeederResult result;
    std::string report;
};
EngineView Engine(const std::string &json, const std::string &name = "Untitled");

// A file's bytes, or nothing when it cannot be read.
QByteArray FileBytes(const QString &path);
