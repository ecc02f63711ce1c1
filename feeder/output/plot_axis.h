#pragma once

#include <vector>

namespace vantrel::feeder {

// Round tick values for a drawn axis: steps of 1, 2 or 5 times a power of
// ten, about `wanted` of them over the range.
struct AxisTicks {
    double step = 1;
    int decimals = 0;            // enough to tell the ticks apart: step 0.5 -> 1, step 20 -> 0
    std::vector<double> values;  // every multiple of step within the range, ascending
};

// Ticks inside [low, high], which stays as given:
//   (0, 3.5, 8)   -> step 0.5: 0, 0.5, ..., 3.5
//   (0, 3.7, 8)   -> step 0.5: 0, 0.5, ..., 3.5
//   (0, 0.12, 6)  -> step 0.02, 2 decimals
// A range that is empty or not finite, or that would need more than a
// thousand ticks, gets one tick at `low`.
AxisTicks TicksWithin(double low, double high, int wanted);

// The range widened outward to whole steps, for an axis whose ends may move:
//   (113.6, 126.4, 7) -> 112 to 128 by 2
//   (121, 121, 7)     -> the point widened by one unit each way first: 120 to 122 by 0.5
struct AxisRange {
    double low = 0;
    double high = 1;
    AxisTicks ticks;
};
AxisRange RoundedRange(double low, double high, int wanted);

}  // namespace vantrel::feeder
