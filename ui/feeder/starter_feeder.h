#pragma once

#include "feeder_draft.h"

namespace vantrel::feeder_window {

// The feeder a new window starts with: a wye regulator (400 A CT, 7620 V :
// 120 V, 60 Hz, set 122 V, bandwidth 2 V, source 120 V, 16 taps of 0.625 %),
// power factor 0.9, load levels 0.25, 0.5 and 1, limits 114 V and 126 V, the
// load centre at the far end, and one section of 2 mi of ACSR 336.4 MCM at
// 30/30/60 in carrying 1200 kVA spread evenly. It checks, so the window
// opens with results to change.
feeder::FeederDraft StarterFeeder();

}  // namespace vantrel::feeder_window
