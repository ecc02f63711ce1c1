#pragma once

#include <string>
#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"
#include "profile_drawing.h"
#include "recommendation_result.h"

namespace vantrel::feeder {

// A drawing as a stand-alone SVG document, every shape in order, every
// coordinate to a hundredth of a pixel:
//   a LineShape {86,520 -> 690,520, pen #2f6f2f 1.5}
//     -> <line x1="86" y1="520" x2="690" y2="520" stroke="#2f6f2f" stroke-width="1.5"/>
std::string DrawingSvg(const Drawing &drawing);

// The voltage profile of one checked feeder (LayOutProfile, profile_layout.h)
// on its default page, drawn to be printed and pinned up:
//   ("two-section-wye.json", input, result)
//     -> "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=..."
std::string FeederProfileSvg(std::string_view name, const FeederInput &input, const FeederResult &result);

// The recommended settings' profile (LayOutRecommendedProfile) likewise.
std::string RecommendedProfileSvg(std::string_view name, const FeederInput &input, const FeederResult &result,
                                  const Recommendation &recommendation);

}  // namespace vantrel::feeder
