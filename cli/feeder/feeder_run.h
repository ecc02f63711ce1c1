#pragma once

#include <string>
#include <vector>

#include "output_sink.h"
#include "program_front.h"

namespace vantrel::cli {

struct FeederRunOptions {
    bool json = false;            // one JSON line per feeder instead of the report
    std::string svgPath;          // the profile picture; empty: none
    std::string dssPath;          // the OpenDSS script; empty: none
    std::string mapPath;          // a network's map from its bus coordinates; empty: none
    bool recommend = false;       // after the check, the recommended settings
    std::string recommendBank;    // with recommend: a network's one bank to search; empty: every bank
    bool keepSetVoltage = false;  // with recommend: search R and X at the regulator's set_voltage
};

// Checks the feeders of `files` in order ("-" is standard input) and writes
// each one's report or JSON line to `out`, and its SVG and OpenDSS files.
// With several files the file names are numbered in input order
// (out-1.svg, out-2.svg, ...); with one the names are used as given.
// A feeder that cannot be checked (a file that cannot be read, malformed
// JSON, a bad field, an ideal case without a root) is complained about on
// standard error, "vantrel-feeder: bad.json: sections[0].length: ...", and
// with JSON output has {"file","error"} in its place; nothing else is
// written for it and the others are still checked.
// Returns StatusAllDone when every feeder was checked, StatusSomeFailed when
// some were not; raises OutputError when output cannot be written (the run
// stops there).
int CheckFeeders(const ProgramFront &front, const std::vector<std::string> &files,
                 const FeederRunOptions &options, OutputSink &out);

}  // namespace vantrel::cli
