#pragma once

#include <array>
#include <string_view>

#include "profile_drawing.h"

namespace vantrel::feeder {

// The look every picture of the engine shares: the feeder's profile, the
// network's profile and its map.

// Okabe and Ito's palette, which readers with any common colour-vision
// deficiency can tell apart and which prints on white; its yellow is left
// out as too faint on paper.
inline constexpr std::array<Colour, 6> LineColours = {"#0072B2", "#D55E00", "#009E73",
                                                      "#CC79A7", "#E69F00", "#56B4E9"};

inline constexpr Colour Paper = "#ffffff";
inline constexpr Colour Ink = "#111111";
inline constexpr std::string_view Fonts = "DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif";
// The limits as a band, and its edges.
inline constexpr Colour BandFill = "#e4f1e4";
inline constexpr Colour BandEdge = "#2f6f2f";
inline constexpr Colour GridColour = "#d4d4d4";
inline constexpr Colour FrameColour = "#333333";
inline constexpr Colour MutedColour = "#777777";

}  // namespace vantrel::feeder
