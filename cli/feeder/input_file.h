#pragma once

#include <optional>
#include <string>

namespace vantrel::cli {

// The whole of an input file ("-" for standard input), at most 64 MiB.
// Raises InputError: "cannot open: No such file or directory",
// "cannot read: Is a directory", "larger than 64 MiB, which no feeder is".
std::string ReadInput(const std::string &file);

// The same, but nothing where the file is not there at all (so that a
// script's Redirect may try the name with ".dss").
std::optional<std::string> ReadInputIfThere(const std::string &file);

}  // namespace vantrel::cli
