#pragma once

#include <string>
#include <string_view>

#include "study_draft.h"

namespace vantrel::feeder {

// The study as its file's JSON text, the file the network window saves and
// the text the window's check reads (ReadStudyFile), so that what is
// checked is what is saved. The study file's fields in the order of its
// table in docs/network-check.md, one bank a line, kept fields last in
// their object:
//   {
//     "network": "ieee13.dss",
//     "load_levels": [0.25, 0.5, 1],
//     "regulators": {
//       "reg1": {"load_centre": "671", "resistance": 3, "reactance": 9}
//     }
//   }
// Each field is written as feeder_draft.h says (empty: left out; a number
// field's JSON number token verbatim, any other text as a JSON string;
// kept values verbatim); "per_unit_settings" as true or false when it says
// so. The result is always well-formed JSON.
std::string StudyDraftJson(const StudyDraft &draft);

// An opened study file as a draft, faults and all, as DraftFromJson reads a
// feeder's (numbers as their shortest text, a value a field cannot hold
// kept as JSON, unknown fields kept in their object; per_unit_settings
// true or false as "true" or "false"). Raises the engine's FeederError for
// a text that is not JSON and for a shape the draft cannot hold:
//   "top level: must be an object"    "network: must be a string"
//   "load_levels: must be a list"
//   "limits: must be [low, high], two numbers on the 120 V base"
//   "regulators: must be an object, each regulator bank's options by its name"
//   "regulators.reg1: must be an object"
StudyDraft StudyDraftFromJson(std::string_view jsonText);

}  // namespace vantrel::feeder
