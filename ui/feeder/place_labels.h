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
QString PowerFactorLabel();
QString LoadLevelsLabel();
QString LoadCentreLabel();
QString LoadModelLabel();    // "Load model"
QString SpreadLumpsLabel();  // "Spread-load lumps"
QString PlaceText(const feeder::DraftPlace &place);

}  // namespace vantrel::feeder_window
