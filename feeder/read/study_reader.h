#pragma once

#include <map>
#include <string>
#include <string_view>

#include "json_document.h"
#include "network.h"
#include "network_study_options.h"

namespace vantrel::feeder {

// A study file: a JSON object whose "network" names an OpenDSS script (a
// path from the study file's folder) and whose other fields are the study:
//   {"network": "ieee13.dss", "load_levels": [0.25, 0.5, 1.0], "limits": [114, 126],
//    "voltages": "loads" | "nodes", "controls": "free" | "fixed",
//    "regulators": {"reg1": {}, ...}}
// Every field but "network" may be left out (its default as shown).
struct StudyFile {
    std::string network;
    NetworkStudyOptions options;
    // The options of each control by name, for the recommendation to
    // come; the names are checked against the network's controls.
    std::map<std::string, FieldPlace> regulators;
};

// Whether a parsed JSON input is a study file (an object with "network")
// rather than a feeder: one that also holds a feeder's "regulator" or
// "sections" is a feeder, and its "network" an unknown field there, as the
// feeder window, which holds feeders only, sees it.
bool IsStudyFile(const FeederJson &document);

// The study file's fields. Raises FeederError placed at the field at fault:
//   "load_levels[1]": "must be a number"    "limits": "must be [low, high] with low below high"
//   "voltages": "must be \"loads\" or \"nodes\""    "colour": "unknown field"
StudyFile ReadStudyFile(const FeederJson &document);

// The regulators named in the study that the network has no control of:
//   "regulators.reg9": "the network has no RegControl named \"reg9\""
void CheckStudyRegulators(const StudyFile &study, const Network &network);

}  // namespace vantrel::feeder
