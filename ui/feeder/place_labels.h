#pragma once

#include <QString>

#include "draft_place.h"

namespace vantrel::feeder_window {

// The window's own words for a place of the feeder: the labels its controls
// carry (so a control's label and an undo step or a message name a field
// the same way), and a place as a phrase:
//   RegulatorField CtPrimary -> "CT primary (A)"
//   SectionColumn Size       -> "Size" (the table's heading)
//   PlaceText: SectionCell 1, Size -> "row 2, Size";  LoadLevel 0 -> "load level 1";
//              Limits Low -> "Lower limit (V)";  SectionRow 3 -> "row 4";  Nowhere -> "the feeder"
QString RegulatorFieldLabel(feeder::RegulatorField field);
QString SectionColumnLabel(feeder::SectionColumn column);
QString LimitLabel(feeder::LimitEnd end);
QString PowerFactorLabel();   // "Power factor"
QString PowerFactorsLabel();  // "Power factors", the form's list
QString LoadLevelsLabel();
QString LoadCentreLabel();
QString LoadModelLabel();                             // "Load model"
QString SpreadLumpsLabel();                           // "Spread-load lumps"
QString ReportFieldLabel(feeder::ReportField field);  // "Title", "Regulator name", "Prepared by"
QString PlaceText(const feeder::DraftPlace &place);

// A fault of the engine as the window says it: the place in the form's own
// words (a field's label without its unit, a table's row and heading), then what
// is wrong there; the command line says the same with the JSON path. A
// fault with no place in the form (the JSON's syntax) is the engine's
// message as it stands:
//   CompensatorReactance, "missing"          -> "Compensator X: missing"
//   SectionCell 1, Size, "\"4/0\" is not ..." -> "Row 2, Size: \"4/0\" is not ..."
//   SectionCell 0, LoadKva, "must not ..."   -> "Row 1, Load (kVA): must not ..."
//   LoadLevelPowerFactor 0, "must be ..."    -> "Load level 1, power factor: must be ..."
//   Regulator, key "tap changer", "unknown field"
//                                            -> "Regulator, field \"tap changer\": unknown field"
//   Nowhere, message "line 3, column 14: ..." -> "line 3, column 14: ..."
// A failure names the ZIP shares by the path the draft's place does not
// keep: "load_model.zip[1]: must not be negative" -> "ZIP shares, I: must not be negative".
QString FaultText(const feeder::DraftPlace &place, const std::string &what, const std::string &message);
// A failure of the window's error guard so: a fault of the engine by its
// place, any other failure by its message.
struct Failure;
QString FaultText(const Failure &failure);

}  // namespace vantrel::feeder_window
