#pragma once

#include <optional>
#include <string>

#include "draft_reader.h"
#include "feeder_draft.h"
#include "feeder_error.h"
#include "feeder_result.h"

namespace vantrel::feeder::testing {

// docs/examples/two-section-wye.json as the window would hold it, typed
// field by field.
FeederDraft WorkedExampleDraft();

// The first section of the worked example: 2.5 mi of ACSR 336.4 MCM at
// 30/30/60 in., 1200 kVA spread evenly.
SectionDraft AcsrSection();
// The second: 1.0 mi with r 0.306 and x 0.62 ohm/mi, 300 kVA at its end.
SectionDraft OwnImpedanceSection();

// What the engine says about a feeder's JSON text: ReadFeeder, then
// CheckFeeder; "(no error)" when it checks.
std::string EngineMessage(const std::string &json);
std::string EngineMessage(const FeederDraft &draft);
// Where the engine places the fault of a feeder's JSON text or draft; none
// when it checks.
std::optional<FaultPlace> EnginePlace(const std::string &json);
std::optional<FaultPlace> EnginePlace(const FeederDraft &draft);
// The same for the draft as `reader` reads it.
std::string ReaderMessage(DraftReader &reader, const FeederDraft &draft);

// Whether two checks agree in every number and flag, profiles included.
bool SameResult(const FeederResult &a, const FeederResult &b);

}  // namespace vantrel::feeder::testing
