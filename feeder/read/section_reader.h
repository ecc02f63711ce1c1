#pragma once

#include <string>

#include "comp_settings.h"
#include "feeder_error.h"
#include "feeder_input.h"
#include "json_document.h"

namespace vantrel::feeder {

// One section of the feeder's "sections" list, checked field by field. Its
// impedance comes either from the calculator's tables, exactly as the
// calculator takes it:
//   {"length": 2.5, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60]}
//     -> step 36 in. (GMD 37.8), r 0.306, x 0.584 ohm/mi at 60 Hz (x 5/6 at 50 Hz)
// or as given:
//   {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 300}
// Faults name the field by its place, `place` being the section's own
// ("sections[1]"):
//   "sections[1].size: \"4/0\" is not a size of acsr"
//   "sections[1]: gives both a conductor and r_per_mile/x_per_mile (give one or the other)"
//   "sections[1].spacings[2]: must be a positive whole number of inches"
SectionInput ReadSection(const FeederJson &value, const FieldPlace &place, LineFrequency frequency);

}  // namespace vantrel::feeder
