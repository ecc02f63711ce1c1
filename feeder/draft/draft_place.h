#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "feeder_error.h"

namespace vantrel::feeder {

enum class RegulatorField {
    Connection,
    CtPrimary,
    VoltPrimary,
    VoltSecondary,
    Frequency,
    SetVoltage,
    Bandwidth,
    SourceVoltage,
    Steps,
    StepPercent,
    TapLaw,
    Compensator,            // the compensator as a whole
    CompensatorResistance,  // compensator.resistance
    CompensatorReactance,   // compensator.reactance
};

// The fields of the report's heading.
enum class ReportField { Title, Regulator, PreparedBy };

// The columns of the window's sections table, in order (also the columns
// of SectionsTsv).
enum class SectionColumn {
    Length,
    Conductor,
    Size,
    SpacingAB,
    SpacingBC,
    SpacingAC,
    RPerMile,
    XPerMile,
    LoadKva,
    LoadKind,
};
inline constexpr std::size_t SectionColumnCount = 10;

enum class LimitEnd { Both, Low, High };

enum class DraftPlaceKind {
    Nowhere,               // a syntax error, the top level, a message without a path
    Feeder,                // the feeder as a whole: an unknown top-level field, named by `key`
    Regulator,             // the regulator as a whole; `key` names an unknown field in it
    RegulatorField,        // `regulatorField` (`key` names an unknown field in the compensator)
    PowerFactor,           // the power factor, or a list of them as a whole
    PowerFactorItem,       // item `index` of a list of power factors
    LoadLevels,            // the list as a whole
    LoadLevel,             // item `index`, its multiplier; `key` names an unknown field in it
    LoadLevelPowerFactor,  // item `index`'s own power factor
    Limits,                // `limit`
    LoadCentre,
    LoadModel,  // the load model, its ZIP shares included
    SpreadLumps,
    Sections,         // the sections table as a whole
    SectionRow,       // row `row` as a whole; `key` names an unknown field in it
    SectionCell,      // row `row`, column `column`
    SectionSpacings,  // row `row`, the three spacing columns together
    Report,           // the report's heading as a whole; `key` names an unknown field in it
    ReportField,      // `reportField`
};

struct DraftPlace {
    DraftPlaceKind kind = DraftPlaceKind::Nowhere;
    RegulatorField regulatorField = RegulatorField::Connection;
    std::size_t index = 0;  // PowerFactorItem, LoadLevel, LoadLevelPowerFactor
    LimitEnd limit = LimitEnd::Both;
    std::size_t row = 0;
    SectionColumn column = SectionColumn::Length;
    ReportField reportField = ReportField::Title;
    std::string key;  // an unknown field's key, as the message quotes it
    friend bool operator==(const DraftPlace &, const DraftPlace &) = default;
};

// Where in the draft a fault of the engine lies, from its place (written
// here as the message names it, fault_message.h):
//   "regulator.ct_primary: missing"                -> RegulatorField CtPrimary
//   "regulator: the ratings give ..."               -> Regulator
//   "regulator[\"tap changer\"]: unknown field"     -> Regulator, key "tap changer"
//   "regulator.tap_law: ..."                        -> RegulatorField TapLaw
//   "power_factor: ..."  "power_factor[1]: ..."     -> PowerFactor, PowerFactorItem 1
//   "load_levels: ..."  "load_levels[2]: ..."       -> LoadLevels, LoadLevel 2
//   "load_levels[2].level: ..."                     -> LoadLevel 2
//   "load_levels[2].power_factor: ..."              -> LoadLevelPowerFactor 2
//   "load_levels[2].colour: unknown field"          -> LoadLevel 2, key "colour"
//   "limits: ..."  "limits[0]: ..."  "limits[1]: ..." -> Limits Both, Low, High
//   "load_centre: ..."                              -> LoadCentre
//   "sections: ..."  "sections[3]: ..."             -> Sections, SectionRow 3
//   "sections[1].size: ..."                         -> SectionCell 1, Size
//   "sections[0].spacings: ..."                     -> SectionSpacings 0
//   "sections[0].spacings[2]: ..."                  -> SectionCell 0, SpacingAC
//   "sections[0].colour: unknown field"             -> SectionRow 0, key "colour"
//   "report: must be an object"  "report.title: ..." -> Report, ReportField Title
//   "report.date: unknown field"                    -> Report, key "date"
//   "colour: unknown field"                         -> Feeder, key "colour"
//   "line 3, column 14: ..."  "top level: ..."      -> Nowhere
// A path deeper than the draft shows points at the deepest place it has
// ("load_model.zip[1]" -> LoadModel); a place in a script is Nowhere.
DraftPlace PlaceOfFault(const FaultPlace &place);

}  // namespace vantrel::feeder
