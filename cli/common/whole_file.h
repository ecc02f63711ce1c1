#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Opens the file at `path` (UTF-8, "/" or "\\" between folders on Windows)
// to read its bytes, for the caller to close. Raises InputError with the
// reason, the same on every system:
//   "missing.csv"  -> "cannot open: No such file or directory"
//   a folder       -> "cannot read: Is a directory"
std::FILE *OpenForReading(const std::string &path);

// Writes `bytes` to the file at `path` whole or not at all: they go to a
// new file beside it first, which then takes the target's name in one step.
// A reader never sees half a file, and a failed write leaves whatever was
// at `path` before. Raises OutputError naming the path:
//   ("plots/a.svg", ...) into a missing folder
//     -> "cannot write plots/a.svg: No such file or directory"
void WriteWholeFile(const std::string &path, std::string_view bytes);

// The name of the `number`th of several output files: the number goes
// before the extension of the file's own name.
//   ("out.svg", 2)          -> "out-2.svg"
//   ("plots/profile", 1)    -> "plots/profile-1"
//   ("v1.2/out.dss", 3)     -> "v1.2/out-3.dss"
//   (".svg", 1)             -> ".svg-1"
std::string NumberedPath(const std::string &path, std::size_t number);

}  // namespace vantrel::cli
