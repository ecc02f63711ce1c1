#pragma once

#include <string_view>

#include "comp_settings.h"

namespace vantrel::cli {

// The window's four selections, as a CSV row names them. Surrounding blanks
// are ignored and ASCII letters match in either case; otherwise the text
// must be the listed name (FindConductor and the others with
// LetterCase::Any). An unknown text raises VantrelError naming the column
// and the whole text as written; a message names the conductor as listed:
//   "copper" -> Copper    " acsr " -> Acsr    "ACSR" -> Acsr    "Copper" -> Copper
//   "steel"  -> "Unknown conductor 'steel'; expected copper or acsr"
ConductorType ResolveConductor(std::string_view text);

// The row in the material's size list, as the window lists it:
//   (Copper, "1000 MCM") -> 0     (Copper, "8 AWG") -> 16    (Acsr, "6 AWG") -> 14
//   (Acsr, "336.4 mcm")  -> 6     (Copper, "8 awg") -> 16
//   (Copper, "3 AWG")    -> "Unknown size '3 AWG' for conductor copper"
//   (Copper, "4/0")      -> "Unknown size '4/0' for conductor copper"   (the unit is part of the name)
int ResolveSize(ConductorType conductor, std::string_view text);

//   "60" -> Hz60    "50" -> Hz50
//   "60 Hz" -> "Unknown frequency '60 Hz'; expected 60 or 50"
//   "55" -> "Unknown frequency '55'; expected 60 or 50"
LineFrequency ResolveFrequency(std::string_view text);

//   "single-phase" -> SinglePhase   "wye" -> Wye   "delta-lag" -> DeltaLag   "delta-lead" -> DeltaLead
//   "WYE" -> Wye   "Delta-Lag" -> DeltaLag
//   "delta" -> "Unknown connection 'delta'; expected single-phase, wye, delta-lag or delta-lead"
SystemConnection ResolveConnection(std::string_view text);

}  // namespace vantrel::cli
