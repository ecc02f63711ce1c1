#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vantrel::feeder_window {

// The feeder window's commands, each one action. The window holds its
// actions by these; the names are the actions' object names, by which a
// test or a script may find them.
enum class Command {
    New,
    Open,
    Save,
    SaveAs,
    Close,
    Quit,
    Undo,
    Redo,
    CutRows,
    CopyRows,
    PasteRows,
    DeleteRows,
    InsertRow,
    AddRow,
    MoveUp,
    MoveDown,
    Recommend,
    ExportSvg,
    ExportPng,
    ExportDss,
    ExportReport,
    ExportPdf,
    Print,
    Help,
    About,
};
inline constexpr std::size_t CommandCount = static_cast<std::size_t>(Command::About) + 1;

inline constexpr std::array<std::string_view, CommandCount> CommandNames = {
    "new",       "open",     "save",      "saveAs",    "close",      "quit",      "undo",
    "redo",      "cutRows",  "copyRows",  "pasteRows", "deleteRows", "insertRow", "addRow",
    "moveUp",    "moveDown", "recommend", "exportSvg", "exportPng",  "exportDss", "exportReport",
    "exportPdf", "print",    "help",      "about"};

}  // namespace vantrel::feeder_window
