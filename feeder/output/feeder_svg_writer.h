#pragma once

#include <string>
#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"

namespace vantrel::feeder {

// The voltage profile of one checked feeder as a stand-alone SVG document,
// drawn to be printed and pinned up: distance from the regulator (miles)
// across, volts on the secondary base up, one line for each load level's
// `set` case (LevelResult::setProfile, which the check fills when asked for
// profiles), the limits as a shaded band, the load centre and the section
// boundaries marked, a legend, axis labels and a title naming `name`.
// Lines differ in colour (a palette colour-blind readers can tell apart)
// and in dash pattern. Every drawn voltage is one of the records' own.
//   ("two-section-wye.json", input, result)
//     -> "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=..."
std::string FeederProfileSvg(std::string_view name, const FeederInput &input, const FeederResult &result);

}  // namespace vantrel::feeder
