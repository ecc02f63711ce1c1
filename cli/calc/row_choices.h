#pragma once

#include <string_view>

#include "comp_settings.h"

namespace vantrel::cli {

// The window's four selections, as a CSV row names them. Surrounding blanks
// are ignored; otherwise the text must match exactly (case counts). An
// unknown text raises VantrelError naming the column and the whole text:
//   "copper" -> Copper    " acsr " -> Acsr
//   "steel"  -> "Unknown conductor 'steel'; expected copper or acsr"
ConductorType ResolveConductor(std::string_view text);

// The row in the material's size list, as the window lists it:
//   (Copper, "1000 MCM") -> 0     (Copper, "8 AWG") -> 16    (Acsr, "6 AWG") -> 14
//   (Copper, "3 AWG")    -> "Unknown size '3 AWG' for conductor copper"
int ResolveSize(ConductorType conductor, std::string_view text);

//   "60" -> Hz60    "50" -> Hz50
//   "55" -> "Unknown frequency '55'; expected 60 or 50"
LineFrequency ResolveFrequency(std::string_view text);

//   "single-phase" -> SinglePhase   "wye" -> Wye   "delta-lag" -> DeltaLag   "delta-lead" -> DeltaLead
//   "delta" -> "Unknown connection 'delta'; expected single-phase, wye, delta-lag or delta-lead"
SystemConnection ResolveConnection(std::string_view text);

}  // namespace vantrel::cli
