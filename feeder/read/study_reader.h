#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bank_options.h"
#include "json_document.h"
#include "network_study_options.h"

namespace vantrel::feeder {

// A study file: a JSON object whose "network" names an OpenDSS script (a
// path from the study file's folder) and whose other fields are the study:
//   {"network": "ieee13.dss", "load_levels": [0.25, 0.5, 1.0], "limits": [114, 126],
//    "voltages": "loads" | "nodes", "controls": "free" | "fixed",
//    "regulators": {"reg1": {"load_centre": "671", "per_unit_settings": false,
//                            "resistance": 3, "reactance": 9, "set_voltage": 122, "bandwidth": 2}, ...}}
// Every field but "network" may be left out (its default as shown; no
// options for a bank).
struct StudyFile {
    std::string network;
    NetworkStudyOptions options;
    // Each bank's options, in the order of their keys; the names and load
    // centres are checked against the network when its settings are
    // studied (PlanBanks, regulator_banks.h).
    std::vector<BankOptions> banks;
};

// Whether a parsed JSON input is a study file (an object with "network")
// rather than a feeder: one that also holds a feeder's "regulator" or
// "sections" is a feeder, and its "network" an unknown field there, as the
// feeder window, which holds feeders only, sees it.
bool IsStudyFile(const FeederJson &document);

// Whether an input is a network rather than a feeder of sections, as every
// front end decides which reader and which window it goes to: an OpenDSS
// script (a name ending in .dss, of any case) or a study file (a JSON
// object with "network", IsStudyFile); a text that is not JSON is left to
// the feeder's reader and its messages:
//   ("ieee13.DSS", anything) -> yes   ("a.json", "{\"network\": \"x.dss\"}") -> yes
//   ("a.json", "{\"sections\": []}") -> no   ("a.json", "{\"network\": ") -> no
bool IsScriptName(std::string_view file);
bool IsNetworkInput(std::string_view file, std::string_view text);

// The study file's fields. Raises FeederError placed at the field at fault:
//   "load_levels[1]": "must be a number"    "limits": "must be [low, high] with low below high"
//   "voltages": "must be \"loads\" or \"nodes\""    "colour": "unknown field"
//   "regulators.reg1.resistance": "must be a whole number from -24 to 24"
//   "regulators.reg1.set_voltage": "must be greater than zero"
//   "regulators.reg1.per_unit_settings": "must be true or false"
StudyFile ReadStudyFile(const FeederJson &document);

}  // namespace vantrel::feeder
