#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "comp_settings.h"
#include "conductor_tables.h"

namespace vantrel {

// The names by which the batch programs spell the window's selections. The
// position of a name is the enumeration's value, which is the window's item
// position.
inline constexpr std::array<std::string_view, 2> ConductorNames = {"copper", "acsr"};
inline constexpr std::array<std::string_view, 2> FrequencyNames = {"60", "50"};
inline constexpr std::array<std::string_view, 4> ConnectionNames = {"single-phase", "wye", "delta-lag",
                                                                    "delta-lead"};

// How a look-up compares letters. The feeder file's names stay exact, as its
// messages and examples spell them; vantrel-calc takes a spreadsheet's
// spelling, where "ACSR" and "Wye" are common.
enum class LetterCase {
    Exact,  // "copper" only
    Any,    // the ASCII letters A-Z and a-z alike: "Copper", "COPPER", "8 awg"
};

// Look-ups by name. Surrounding blanks are ignored on both sides (the last
// copper size is listed with a trailing blank); otherwise the text must
// match the listed name byte for byte, except that with LetterCase::Any an
// ASCII letter matches its other case (no other character is folded, and
// nothing else is loosened: digits, points, slash, the one blank and the
// unit stay as listed). Absent when nothing matches:
//   "copper" -> Copper   " acsr " -> Acsr   "Copper" -> none   (Any) "Copper" -> Copper
//   (Copper, "8 AWG") -> 16   (Acsr, "1272.0 MCM") -> 0   (Acsr, "4/0") -> none
//   (Any) (Acsr, "336.4 mcm") -> 6   (Any) (Copper, "8 awg") -> 16
//   (Any) (Copper, "4/0") -> none   (Any) (Acsr, "1272 MCM") -> none   (Any) (Copper, "8  AWG") -> none
//   "50" -> Hz50   "delta-lag" -> DeltaLag   (Any) "Delta-Lag" -> DeltaLag
std::optional<ConductorType> FindConductor(std::string_view text, LetterCase letters = LetterCase::Exact);
std::optional<int> FindSize(ConductorType conductor, std::string_view text,
                            LetterCase letters = LetterCase::Exact);
std::optional<LineFrequency> FindFrequency(std::string_view text, LetterCase letters = LetterCase::Exact);
std::optional<SystemConnection> FindConnection(std::string_view text, LetterCase letters = LetterCase::Exact);

// "copper" or "acsr".
std::string_view ConductorName(ConductorType conductor);
// The size as the window lists it, without the copper list's trailing blank:
//   (Copper, 16) -> "8 AWG"
std::string_view SizeName(ConductorType conductor, int sizeIndex);
// "single-phase", "wye", "delta-lag" or "delta-lead".
std::string_view ConnectionName(SystemConnection connection);

}  // namespace vantrel
