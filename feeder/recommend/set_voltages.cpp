#include "set_voltages.h"

#include <algorithm>
#include <cmath>

#include "input_places.h"
#include "number_text.h"

namespace vantrel::feeder {

namespace {

// Every half volt from 0.5 V to 5,000 V, far beyond any feeder's limits:
// the cap keeps absurd limits from searching for minutes.
constexpr double MostSetVoltages = 10'001;
// Half-volts up to here are whole numbers a double holds exactly.
constexpr double LargestHalfVolts = 4503599627370496.0;  // 2^52

}  // namespace

std::vector<double> SetVoltagesBetween(double low_V, double high_V)
{
    const double firstHalf = std::ceil(2 * low_V);
    const double lastHalf = std::floor(2 * high_V);
    if (!(firstHalf <= lastHalf))
        Reject(LimitsPlace(), "no set voltage (a multiple of 0.5 V) lies between the limits");
    const double first = std::max(firstHalf, 1.0);
    if (!(first <= lastHalf))
        Reject(LimitsPlace(), "no set voltage above zero (a multiple of 0.5 V) lies between the limits");
    if (!(lastHalf <= LargestHalfVolts))
        Reject(LimitsPlace(), "too large for the search to try every multiple of 0.5 V between them");
    if (!(lastHalf - first + 1 <= MostSetVoltages))
        Reject(LimitsPlace(), "the search tries at most " +
                                  GroupedCount(static_cast<unsigned long long>(MostSetVoltages)) +
                                  " set voltages (multiples of 0.5 V), and these limits hold "
                                  "more");
    std::vector<double> values;
    for (double half = first; half <= lastHalf; ++half) values.push_back(half * 0.5);
    return values;
}

}  // namespace vantrel::feeder
