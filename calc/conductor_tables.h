#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "extended.h"

namespace vantrel {

// Per-mile resistance and reactance of line conductors, as compiled into the
// program. Every value is the extended number nearest to the decimal given.
// Reactances are at 60 Hz and at the eight standard spacings.

enum class ConductorType { Copper = 0, Acsr = 1 };

// The standard conductor spacings in inches; the position is the column of
// the reactance tables and the item of the window's spacing lists.
inline constexpr std::array<std::int32_t, 8> SpacingSteps = {18, 24, 30, 36, 42, 48, 54, 60};

inline constexpr int ConductorRows = 17;
inline constexpr int SpacingColumns = 8;
using ReactanceTable = std::array<std::array<Extended, SpacingColumns>, ConductorRows>;
using ResistanceTable = std::array<Extended, ConductorRows>;

// The window's size lists, in table-row order. The last copper entry ends
// with a blank, as the list has always shown it.
inline constexpr std::array<std::string_view, 17> CopperSizeNames = {
    "1000 MCM", "750 MCM", "600 MCM", "500 MCM", "400 MCM", "350 MCM", "300 MCM", "250 MCM", "4/0 AWG",
    "3/0 AWG",  "2/0 AWG", "1/0 AWG", "1 AWG",   "2 AWG",   "4 AWG",   "6 AWG",   "8 AWG "};
inline constexpr std::array<std::string_view, 15> AcsrSizeNames = {
    "1272.0 MCM", "954.0 MCM", "795.0 MCM", "556.5 MCM", "477.0 MCM", "397.5 MCM", "336.4 MCM", "266.8 MCM",
    "4/0 AWG",    "3/0 AWG",   "2/0 AWG",   "1/0 AWG",   "2 AWG",     "4 AWG",     "6 AWG"};

// Hard-drawn copper. A few values depart from the smooth pattern (1000 MCM at
// 54 in., 4/0 AWG at 30 and 54 in.); they are the data as published and stay.
inline constexpr ReactanceTable CuReactTable = {{
    {0.449L, 0.484L, 0.511L, 0.533L, 0.552L, 0.568L, 0.593L, 0.595L},  // 1000 MCM
    {0.466L, 0.501L, 0.529L, 0.55L, 0.569L, 0.585L, 0.6L, 0.612L},     // 750 MCM
    {0.481L, 0.516L, 0.543L, 0.565L, 0.584L, 0.6L, 0.615L, 0.627L},    // 600 MCM
    {0.492L, 0.527L, 0.554L, 0.576L, 0.595L, 0.611L, 0.626L, 0.638L},  // 500 MCM
    {0.507L, 0.542L, 0.569L, 0.591L, 0.61L, 0.626L, 0.641L, 0.653L},   // 400 MCM
    {0.515L, 0.55L, 0.577L, 0.599L, 0.618L, 0.634L, 0.649L, 0.661L},   // 350 MCM
    {0.525L, 0.56L, 0.587L, 0.609L, 0.628L, 0.644L, 0.659L, 0.671L},   // 300 MCM
    {0.536L, 0.571L, 0.598L, 0.62L, 0.639L, 0.655L, 0.67L, 0.682L},    // 250 MCM
    {0.546L, 0.581L, 0.603L, 0.63L, 0.649L, 0.665L, 0.63L, 0.692L},    // 4/0 AWG
    {0.554L, 0.589L, 0.616L, 0.638L, 0.657L, 0.673L, 0.688L, 0.7L},    // 3/0 AWG
    {0.581L, 0.616L, 0.643L, 0.665L, 0.684L, 0.7L, 0.715L, 0.727L},    // 2/0 AWG
    {0.595L, 0.63L, 0.657L, 0.679L, 0.698L, 0.714L, 0.729L, 0.741L},   // 1/0 AWG
    {0.609L, 0.644L, 0.671L, 0.693L, 0.712L, 0.728L, 0.743L, 0.755L},  // 1 AWG
    {0.623L, 0.658L, 0.685L, 0.707L, 0.726L, 0.742L, 0.757L, 0.769L},  // 2 AWG
    {0.648L, 0.683L, 0.71L, 0.732L, 0.751L, 0.767L, 0.782L, 0.794L},   // 4 AWG
    {0.677L, 0.712L, 0.739L, 0.761L, 0.78L, 0.796L, 0.811L, 0.823L},   // 6 AWG
    {0.714L, 0.749L, 0.776L, 0.798L, 0.817L, 0.833L, 0.848L, 0.86L},   // 8 AWG
}};

inline constexpr ResistanceTable CuResTable = {
    0.0685L, 0.0888L, 0.1095L, 0.1303L, 0.1619L, 0.1845L, 0.215L, 0.257L, 0.303L,
    0.382L,  0.481L,  0.607L,  0.757L,  0.964L,  1.518L,  2.41L,  3.8L};

// Aluminium conductor, steel reinforced. Rows 15 and 16 fill the table to the
// copper size and are never selected: the ACSR list has 15 entries. Like the
// copper table it keeps its published departures (954.0 MCM at 48 in.,
// 397.5 MCM at 30 in., 4/0 AWG at 54 in., 4 AWG below 2 AWG, and 2 AWG equal
// to copper 8 AWG).
inline constexpr ReactanceTable AlReactTable = {{
    {0.421L, 0.456L, 0.483L, 0.505L, 0.524L, 0.54L, 0.555L, 0.567L},   // 1272.0 MCM
    {0.439L, 0.474L, 0.501L, 0.523L, 0.542L, 0.553L, 0.573L, 0.585L},  // 954.0 MCM
    {0.45L, 0.485L, 0.512L, 0.534L, 0.553L, 0.569L, 0.584L, 0.596L},   // 795.0 MCM
    {0.469L, 0.504L, 0.531L, 0.553L, 0.572L, 0.588L, 0.603L, 0.615L},  // 556.5 MCM
    {0.479L, 0.514L, 0.541L, 0.563L, 0.582L, 0.598L, 0.613L, 0.625L},  // 477.0 MCM
    {0.49L, 0.525L, 0.555L, 0.574L, 0.593L, 0.609L, 0.624L, 0.636L},   // 397.5 MCM
    {0.5L, 0.535L, 0.562L, 0.584L, 0.603L, 0.619L, 0.634L, 0.646L},    // 336.4 MCM
    {0.514L, 0.549L, 0.576L, 0.598L, 0.617L, 0.633L, 0.648L, 0.66L},   // 266.8 MCM
    {0.63L, 0.665L, 0.692L, 0.714L, 0.733L, 0.749L, 0.767L, 0.776L},   // 4/0 AWG
    {0.67L, 0.705L, 0.732L, 0.754L, 0.773L, 0.789L, 0.804L, 0.816L},   // 3/0 AWG
    {0.69L, 0.725L, 0.752L, 0.774L, 0.793L, 0.809L, 0.824L, 0.836L},   // 2/0 AWG
    {0.705L, 0.74L, 0.767L, 0.789L, 0.808L, 0.824L, 0.839L, 0.851L},   // 1/0 AWG
    {0.714L, 0.749L, 0.776L, 0.798L, 0.817L, 0.833L, 0.848L, 0.86L},   // 2 AWG
    {0.708L, 0.743L, 0.77L, 0.792L, 0.811L, 0.827L, 0.842L, 0.854L},   // 4 AWG
    {0.722L, 0.757L, 0.784L, 0.806L, 0.825L, 0.841L, 0.856L, 0.868L},  // 6 AWG
    {0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},
    {0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},
}};

inline constexpr ResistanceTable AlResTable = {
    0.0851L, 0.1128L, 0.1373L, 0.1859L, 0.216L, 0.259L, 0.306L, 0.385L, 0.592L,
    0.723L,  0.895L,  1.12L,   1.69L,   2.57L,  3.98L,  0.0L,   0.0L};

// The number of entries in a material's size list: 17 for copper, 15 for ACSR.
constexpr int SizeCount(ConductorType type)
{
    return type == ConductorType::Copper ? static_cast<int>(CopperSizeNames.size())
                                         : static_cast<int>(AcsrSizeNames.size());
}

struct ConductorConstants {
    Extended resistance;  // r, ohms per mile
    Extended reactance;   // x, ohms per mile at 60 Hz
};

// (r, x) of a size row and spacing column. The caller keeps the row within
// the material's size list and the column within 0..7; nothing is checked.
//   (Copper, 0, 0) -> (0.0685, 0.449)     (Acsr, 14, 7) -> (3.98, 0.868)
constexpr ConductorConstants LookupConductor(ConductorType type, int row, int column)
{
    if (type == ConductorType::Copper)
        return {CuResTable[row], CuReactTable[row][column]};
    return {AlResTable[row], AlReactTable[row][column]};
}

}  // namespace vantrel
