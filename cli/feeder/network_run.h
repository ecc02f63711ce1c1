#pragma once

#include <optional>
#include <string>

#include "feeder_run.h"

namespace vantrel::cli {

struct NetworkOutputs {
    std::string text;                // the report, or the JSON line
    std::optional<std::string> svg;  // the voltage profile
    std::optional<std::string> map;  // the map from bus coordinates
};

// Reads the network (the script named, or the study file's script beside
// it, and every file either redirects to), checks it as the study asks
// (an OpenDSS script alone: the defaults), studies its banks' settings
// (with --recommend, searches them) and forms its outputs. `text` is the
// input file's whole text. Raises FeederError for the network's and the
// study's faults, InputError for what the options cannot do with a network
// (--dss; --recommend=BANK for a bank it lacks), and for a map without bus
// coordinates.
NetworkOutputs CheckNetwork(const std::string &file, const std::string &name, std::string text,
                            const FeederRunOptions &options);

}  // namespace vantrel::cli
