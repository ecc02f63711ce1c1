#pragma once

#include <optional>
#include <vector>

#include "comp_settings.h"
#include "extended.h"
#include "feeder_input.h"
#include "section_loads.h"

namespace vantrel::feeder {

// Where the load centre lies: the section it is in and how far into it.
// Absent load centre: the far end, as the last section's full length.
struct LoadCentrePlace {
    std::size_t section = 0;
    Extended into_mi = 0;
    bool atSectionEnd = true;  // the section's whole length, formed without subtraction
};
LoadCentrePlace PlaceLoadCentre(const FeederInput &input);

// The compensator settings for the load centre, as the calculator forms
// them. With one power factor for every load the load centre's equivalent
// impedance (drop to it / regulator current) is a real-weighted sum of the
// sections' impedances, the weight being each section's effective length
// up to the load centre:
//   w = length x ((through + own) / total)               end load
//   w = length x ((through + own / 2) / total)           uniform load
//   w = d x (((through + own) - own d / (2 length)) / total)
//                            the part d of a uniform section, up to the centre
//   (an end-loaded section's part d: d x ((through + own) / total))
// Then, each step rounded in extended precision in this order,
//   k = ((ct_primary x c) x volt_secondary) / volt_primary
//   R = sum of (w x k) x r,   X = sum of (w x k) x x,
// and SettleSettings gives the delta rotation, whole volts and marks. One
// section from the tables with its load at the end and the load centre at
// the end has w = length exactly, so R and X are the calculator's bit for
// bit. Raises FeederError when a step leaves the range of numbers:
//   "regulator: the ratings give a scale factor beyond the range of numbers"
//   "sections: the compensator settings are beyond the range of numbers ..."
CompSettings LoadCentreSettings(const FeederInput &input, const std::vector<SectionLoads> &loads,
                                const LoadCentrePlace &centre);

}  // namespace vantrel::feeder
