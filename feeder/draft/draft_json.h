#pragma once

#include <string>
#include <string_view>

#include "feeder_draft.h"

namespace vantrel::feeder {

// The draft as the feeder's JSON text, the file the window saves; the
// window checks what ReadFeeder reads from this text (DraftReader), so what
// is checked is what is saved. Fields follow the order of the tables in docs/feeder-check.md, the
// coming fields after the documented ones and kept fields last in their
// object; the regulator wraps before 100 columns, one section a line:
//   {
//     "regulator": {"connection": "wye", "ct_primary": 400, "volt_primary": 7620, "volt_secondary": 120,
//                   "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
//     "power_factor": 0.9,
//     "sections": [
//       {"length": 2.5, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60], "load_kva":
//       1200},
//       {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 300, "load": "uniform"}
//     ]
//   }
// Each field is written as feeder_draft.h says (empty: left out; a number
// field's JSON number token verbatim, any other text as a JSON string; text
// fields as JSON strings; kept values verbatim). The result is always
// well-formed JSON.
std::string DraftJson(const FeederDraft &draft);

// The same with an empty "sections" list, whatever rows the draft has: the
// rest of the feeder, for ReadFeederWithSections.
std::string DraftHeadJson(const FeederDraft &draft);

// The same for one section row, as it stands in the "sections" list:
//   {"length": 1.0, "r_per_mile": 0.306, "x_per_mile": 0.62, "load_kva": 300}
std::string SectionJson(const SectionDraft &section);

}  // namespace vantrel::feeder
