#pragma once

#include <stdexcept>
#include <string>

namespace vantrel::cli {

// Input the calculator cannot work through at all: a missing or repeated
// column, malformed CSV, an unreadable file. Unlike a row's VantrelError,
// which becomes that row's error column, it ends the run with status 2.
//   "missing column: line_length"
//   "malformed CSV at line 4: a quote inside an unquoted field"
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string &message) : std::runtime_error(message) {}
};

// The results could not be written (a full disk, a closed pipe): the run
// must not end as if they had been.
//   "cannot write the results: No space left on device"
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string &message) : std::runtime_error(message) {}
};

}  // namespace vantrel::cli
