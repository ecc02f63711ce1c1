#include "plot_axis.h"

#include <algorithm>
#include <cmath>

#include "exact_math.h"

namespace vantrel::feeder {

namespace {

constexpr double MostTicks = 1000;

// A step of 1, 2 or 5 times a power of ten, with the decimals that tell
// its multiples apart: 0.5 -> 1, 20 -> 0. The power and its exponent are
// exact (PowerOfTen, DecimalExponent), not the C library's pow and log10,
// whose last bits differ between platforms.
struct Step {
    double size = 1;
    int decimals = 0;
};

Step NiceStep(double span, int wanted)
{
    const double raw = span / std::max(wanted, 1);
    if (!std::isfinite(raw) || !(raw > 0))
        return {};
    const int exponent = DecimalExponent(raw);
    const double power = PowerOfTen(exponent);
    const double scaled = raw / power;
    const auto step = [](double size, int sizeExponent) { return Step{size, std::max(0, -sizeExponent)}; };
    if (scaled <= 1.0)
        return step(power, exponent);
    if (scaled <= 2.0)
        return step(2 * power, exponent);
    if (scaled <= 5.0)
        return step(5 * power, exponent);
    return step(10 * power, exponent + 1);
}

AxisTicks TicksBetween(double low, double high, Step nice)
{
    const double step = nice.size;
    AxisTicks ticks;
    ticks.step = step;
    ticks.decimals = nice.decimals;
    // Ticks are whole multiples of the step, counted as integers so that
    // no sum of steps drifts off the round value. The tolerance lets a
    // range end that is a multiple up to rounding count as one.
    const double tolerance = step * 1e-9;
    const double first = std::ceil((low - tolerance) / step);
    const double last = std::floor((high + tolerance) / step);
    // A range beyond the numbers (or a step too fine for them) would ask
    // for endless ticks: it gets one at its low end instead.
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > MostTicks) {
        ticks.values.push_back(low);
        return ticks;
    }
    for (double k = first; k <= last; ++k) ticks.values.push_back(k * step);
    return ticks;
}

}  // namespace

AxisTicks TicksWithin(double low, double high, int wanted)
{
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low)) {
        AxisTicks one;
        one.values.push_back(low);
        return one;
    }
    return TicksBetween(low, high, NiceStep(high - low, wanted));
}

AxisRange RoundedRange(double low, double high, int wanted)
{
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = 1;
    }
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const Step step = NiceStep(high - low, wanted);
    AxisRange range;
    range.low = std::floor(low / step.size) * step.size;
    range.high = std::ceil(high / step.size) * step.size;
    range.ticks = TicksBetween(range.low, range.high, step);
    return range;
}

}  // namespace vantrel::feeder
