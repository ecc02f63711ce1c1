#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::feeder_window {

// The desktop's name for the feeder window, as its desktop entry is named.
inline constexpr const char *FeederDesktopId = "io.github.vantrel.Vantrel.FeederCheck";

// Whether the program's arguments ask for the feeder window, and its file:
//   {"vantrel"}                          -> nothing (the calculator)
//   {"vantrel", "--feeder"}              -> the window with a new feeder
//   {"vantrel", "--feeder", "a.json"}    -> the window with a.json
//   {"vantrel", "a.json", "--feeder"}    -> the window with a new feeder (the file comes after --feeder)
struct FeederRequest {
    QString file;  // empty: a new feeder
};
std::optional<FeederRequest> FeederWindowRequest(const QStringList &arguments);

// The feeder window as the program, inside an existing QApplication: shows
// it (with the requested file, or the starter feeder and a word on why the
// file could not be opened), runs until it is closed, and returns 0.
int FeederProgram(const FeederRequest &request);

}  // namespace vantrel::feeder_window
