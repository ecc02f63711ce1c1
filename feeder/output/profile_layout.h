#pragma once

#include <string_view>

#include "feeder_input.h"
#include "feeder_result.h"
#include "profile_drawing.h"
#include "recommendation_result.h"

namespace vantrel::feeder {

// The page a profile is laid out on. The default is the picture
// vantrel-feeder --svg writes; the feeder window passes its own size, and
// the plot grows with it while the heading, the legend and the labels keep
// their size. A page narrower than 560 or lower than 360 is laid out at
// that size.
struct PageSize {
    double width = 980;
    double height = 600;
};

// The voltage profile of one checked feeder, laid out as a picture: distance
// from the regulator (miles) across, volts on the secondary base up, one line
// for each load level's `set` case (LevelResult::setProfile, which the check
// fills when asked for profiles), the limits as a shaded band, the load
// centre and the section boundaries marked, a legend, axis labels and a
// heading naming `name`. Lines differ in colour (a palette colour-blind
// readers can tell apart) and in dash pattern. Every drawn voltage is one of
// the records' own.
//   ("two-section-wye.json", input, result) on the default page
//     -> 980 x 600, plot 86..690 across and 100..520 down, title
//        "Voltage profile: two-section-wye.json"
// The drawing is taller than the page when the legend needs the room
// (more than about fifteen load levels).
struct ProfilePicture {
    Drawing drawing;
    // The plot's scales, for mapping the pointer back: 0 mi at plot.left,
    // length_mi at plot.right; volts from voltsLow at plot.bottom to
    // voltsHigh at plot.top.
    double length_mi = 1;
    double voltsLow = 0;
    double voltsHigh = 1;
};

ProfilePicture LayOutProfile(std::string_view name, const FeederInput &input, const FeederResult &result,
                             PageSize page = {});

// The same picture for the recommended settings: each level's resting taps
// as a range shaded in the level's colour between the lines of its lowest
// and highest resting tap (a single line where only one tap rests), the
// legend naming the taps, the subtitle the settings drawn. The profiles are
// the recommendation's (RecommendOptions::profiles).
//   ("two-section-wye.json", input, result, recommendation)
//     -> subtitle "Recommended settings R 3 V, X 6 V, set voltage 122 V, bandwidth 2 V; ..."
ProfilePicture LayOutRecommendedProfile(std::string_view name, const FeederInput &input,
                                        const FeederResult &result, const Recommendation &recommendation,
                                        PageSize page = {});

// The colour and dash pattern of load level `index`'s line, as the legend
// shows it.
Pen LevelPen(std::size_t index);

}  // namespace vantrel::feeder
