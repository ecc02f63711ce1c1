#pragma once

#include <cstddef>
#include <string_view>

#include "draft_place.h"
#include "feeder_draft.h"

namespace vantrel::feeder {

// The one field of the draft a place of the window stands for, so that an
// edit and a fault mark name a field the same way:
//   RegulatorField CtPrimary       -> regulator.ctPrimary_A
//   RegulatorField CompensatorReactance -> compensator->reactance_V (nothing without a compensator)
//   PowerFactor, LoadCentre, SpreadLumps -> that field;  LoadModel -> loadModel.name
//     (PowerFactor is nothing while the draft holds a list of power factors)
//   PowerFactorItem 1              -> (*powerFactors)[1] (nothing when the list is absent or shorter)
//   LoadLevel 2                    -> (*loadLevels)[2].level (nothing when the list is absent or shorter)
//   LoadLevelPowerFactor 2         -> (*loadLevels)[2].powerFactor
//   RegulatorField TapLaw          -> regulator.tapLaw
//   Limits Low, High               -> limits.low_V, limits.high_V
//   ReportField Title              -> report->title (nothing without a report)
//   SectionCell 1, Size            -> sections[1].size;  SpacingBC -> sections[1].spacings_in[1]
// Nothing for a place that is not one field: Nowhere, the feeder, the
// regulator or the compensator as a whole, the load levels or the limits
// as a whole, the sections table, a row, a row's spacings, a row past the end.
DraftField *FieldAt(FeederDraft &draft, const DraftPlace &place);
const DraftField *FieldAt(const FeederDraft &draft, const DraftPlace &place);

// How a field takes what the engineer typed:
//   Text fields (connection, tap law, conductor, size, load kind, load model, the report's) keep it as it is;
//   the load centre keeps "end" and is a number otherwise;
//   every other field is a number.
enum class FieldKind { Number, Text, LoadCentre };
FieldKind KindOf(const DraftPlace &place);

// What the field holds after the engineer typed `typed` into it: a number
// field's text as NumberText gives its JSON token, or as typed when it is
// not a number yet; a text field's as typed:
//   (ct_primary, " +400 ", '.') -> "400"      (ct_primary, "400 A", '.') -> "400 A"
//   (power_factor, "0,9", ',')  -> "0.9"      (load centre, "end", '.') -> "end"
//   (connection, "wye", '.')   -> "wye"      (length, "", '.') -> ""
DraftField TypedField(const DraftPlace &place, std::string_view typed, char localeSeparator);

// Places by name, for the window's controls.
DraftPlace RegulatorPlace(RegulatorField field);
DraftPlace PlaceOf(DraftPlaceKind kind);  // PowerFactor, LoadCentre, SpreadLumps, LoadModel...
DraftPlace LoadLevelPlace(std::size_t index);
DraftPlace LoadLevelPowerFactorPlace(std::size_t index);
DraftPlace PowerFactorItemPlace(std::size_t index);
DraftPlace LimitPlace(LimitEnd end);
DraftPlace CellPlace(std::size_t row, SectionColumn column);
DraftPlace ReportPlace(ReportField field);

}  // namespace vantrel::feeder
