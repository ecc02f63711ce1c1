#pragma once

#include <cmath>
#include <complex>
#include <optional>

#include "exact_math.h"

namespace vantrel::feeder {

// Where the magnitude of start + t x along is least for 0 < t < 1, when that
// point lies strictly inside the segment: the voltage along a stretch of line
// whose current does not change moves on such a segment, so this is the
// stretch's lowest voltage between its ends.
//   (120, 0) along (-60, -120): t = 0.4, |V| = |(96, -48)| = 107.33
//   (120, 0) along (-2, 0):    none (the far end is lowest)
//   (120, 0) along (0, 0):     none
struct SegmentLowest {
    double fraction;   // t
    double voltage_V;  // |start + t x along|
};

inline std::optional<SegmentLowest> LowestInsideSegment(std::complex<double> start,
                                                        std::complex<double> along)
{
    const double length2 = std::norm(along);
    if (!(length2 > 0))
        return std::nullopt;
    const double t = -(start.real() * along.real() + start.imag() * along.imag()) / length2;
    if (!(t > 0 && t < 1))
        return std::nullopt;
    return SegmentLowest{t, vantrel::Magnitude(start + t * along)};
}

}  // namespace vantrel::feeder
