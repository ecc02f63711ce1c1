#include "voltage_scale.h"

#include <algorithm>
#include <cmath>

#include "plot_axis.h"

namespace vantrel::feeder {

namespace {

// A quarter of the band beyond each limit: far enough to tell a line a
// volt below the limit from one five volts below on a 114 V to 126 V band.
constexpr double Beyond = 0.25;

unsigned Channel(unsigned a, unsigned b, double f)
{
    const double value = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * f;
    return static_cast<unsigned>(std::floor(value + 0.5));
}

}  // namespace

std::array<VoltageStop, 5> VoltageScaleStops(double low_V, double high_V)
{
    const double band = high_V > low_V ? high_V - low_V : 0;
    const double middle = band > 0 ? low_V + band / 2 : low_V;
    const double top = band > 0 ? high_V : low_V;
    return {{{low_V - Beyond * band, "#D55E00"},
             {low_V, "#E69F00"},
             {middle, "#009E73"},
             {top, "#56B4E9"},
             {top + Beyond * band, "#0072B2"}}};
}

Colour VoltageScaleColour(double v120, double low_V, double high_V)
{
    const std::array<VoltageStop, 5> stops = VoltageScaleStops(low_V, high_V);
    if (v120 <= stops.front().v120)
        return stops.front().colour;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const VoltageStop &a = stops[i];
        const VoltageStop &b = stops[i + 1];
        // a.v120 < v120 here, so b's volts lie above a's: no empty span.
        if (v120 <= b.v120) {
            const double f = (v120 - a.v120) / (b.v120 - a.v120);
            return Colour::FromChannels(Channel(a.colour.Red(), b.colour.Red(), f),
                                        Channel(a.colour.Green(), b.colour.Green(), f),
                                        Channel(a.colour.Blue(), b.colour.Blue(), f));
        }
    }
    return stops.back().colour;
}

VoltageScaleLegend LayOutVoltageScaleLegend(double low_V, double high_V)
{
    const std::array<VoltageStop, 5> stops = VoltageScaleStops(low_V, high_V);
    VoltageScaleLegend legend;
    legend.from_V = stops.front().v120;
    legend.to_V = stops.back().v120;
    const AxisTicks ticks = TicksWithin(legend.from_V, legend.to_V, 4);
    legend.ticks = ticks.values;
    legend.decimals = ticks.decimals;
    return legend;
}

}  // namespace vantrel::feeder
