#pragma once

#include <string_view>

#include "feeder_draft.h"

namespace vantrel::feeder {

// An opened feeder file as a draft, faults and all, so that saving it again
// (DraftJson) keeps the meaning of every value:
//   numbers -> their shortest text that reads back to the same value (NumberJsonText):
//              400 -> "400", 1.0 -> "1", 0.625 -> "0.625"
//   strings in a text field -> the text: "wye" -> "wye", "Wye" -> "Wye"
//   strings in a number field -> the text, unless DraftJson would write that
//              text as a number or leave it out: "abc" -> "abc";
//              "400" and "" are kept as JSON ("\"400\"", "\"\"")
//   any other value a field cannot hold -> kept as JSON: true, null, [1], {"a": 1}
//   unknown fields, and a coming field in a shape the draft cannot hold
//              ("compensator": 7, "load_model": [1]) -> kept in their object
//   "load_levels": [...] -> one LoadLevelDraft an item: a number's multiplier, or an object's
//              level, power factor and other fields (kept); absent stays absent
//   "power_factor": [...] -> powerFactors, one field an item; a number -> powerFactor
// Raises the engine's own FeederError for a text that is not
// JSON (ParseJsonDocument: "line 3, column 14: ...", "regulator.ct_primary:
// given more than once", "sections[0].length: must be a finite number"), and
// for a shape the draft cannot hold at all:
//   "top level: must be an object"          "regulator: must be an object"
//   "sections: must be a list"              "sections[2]: must be an object"
//   "load_levels: must be a list"
//   "limits: must be a list of two numbers, the low and the high limit in volts"
//   "sections[0].spacings: must be a list of three spacings in inches (A to B, B to C, A to C)"
FeederDraft DraftFromJson(std::string_view jsonText);

}  // namespace vantrel::feeder
