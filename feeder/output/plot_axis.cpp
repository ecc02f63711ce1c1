#include "plot_axis.h"

#include <algorithm>
#include <cmath>

namespace vantrel::feeder {

namespace {

constexpr double MostTicks = 1000;

double NiceStep(double span, int wanted)
{
    const double raw = span / std::max(wanted, 1);
    if (!std::isfinite(raw) || !(raw > 0))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double scaled = raw / power;
    if (scaled <= 1.0)
        return power;
    if (scaled <= 2.0)
        return 2 * power;
    if (scaled <= 5.0)
        return 5 * power;
    return 10 * power;
}

int DecimalsFor(double step)
{
    // A step of 1, 2 or 5 times 10^-k needs k decimals; the small slack
    // keeps log10(0.1) = -0.99999... from asking for one decimal too many.
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

AxisTicks TicksBetween(double low, double high, double step)
{
    AxisTicks ticks;
    ticks.step = step;
    ticks.decimals = DecimalsFor(step);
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
    const double step = NiceStep(high - low, wanted);
    AxisRange range;
    range.low = std::floor(low / step) * step;
    range.high = std::ceil(high / step) * step;
    range.ticks = TicksBetween(range.low, range.high, step);
    return range;
}

}  // namespace vantrel::feeder
