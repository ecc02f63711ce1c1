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
//   the R and X settings ("3 V") and their values before rounding
//   ("(3.28 V before rounding)"), the line about the settings on the control
//   (when the feeder gives them), the closing lines (warnings, notes, then the
//   verdict), and the case rows of every level (the level, then the cells).
struct ShownResults {
    QString resistance;
    QString resistanceBefore;
    QString reactance;
    QString reactanceBefore;
    QString onControl;
    QString closing;
    QList<QStringList> cases;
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
