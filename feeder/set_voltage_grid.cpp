#include "set_voltage_grid.h"

#include <cmath>

#include "regulator_cases.h"

namespace vantrel::feeder {

namespace {

// sqrt(a^2 + b^2) and |output - drop| agree to a few units in the last
// place (about 1e-15 of the relay voltage); a comparison is taken from the
// approximation only when it is a thousand times further than that from
// going the other way.
constexpr double Certainty = 1e-12;
// Squares beyond this could overflow; such relay voltages are formed exactly.
constexpr double LargestSquare = 1e300;

}  // namespace

SetVoltageGrid::SetVoltageGrid(std::vector<double> values, double step_V, double tolerance_V)
    : m_values(std::move(values)),
      m_step(step_V),
      m_tolerance(tolerance_V),
      m_certaintyBase(1 + std::fabs(m_values.back()) + std::fabs(tolerance_V))
{
}

// Where a value `at` would fall among the set voltages, rounded by
// `round` and kept to [low, high]: a first guess that the callers correct.
template <typename Round>
SetVoltageGrid::Index SetVoltageGrid::Guess(double at, Index low, Index high, Round round) const
{
    if (Size() == 1 || !(m_step > 0))
        return low;
    const double guess = round((at - Value(0)) / m_step);
    if (!(guess >= static_cast<double>(low)))
        return low;
    if (!(guess <= static_cast<double>(high)))
        return high;
    return static_cast<Index>(guess);
}

// The first k in [low, high] with relay - V(k) <= tolerance, high + 1 if none.
SetVoltageGrid::Index SetVoltageGrid::FirstNotAbove(double relay, Index low, Index high) const
{
    Index k = Guess(relay - m_tolerance, low, high + 1, [](double v) { return std::ceil(v); });
    while (k > low && relay - Value(k - 1) <= m_tolerance) --k;
    while (k <= high && !(relay - Value(k) <= m_tolerance)) ++k;
    return k;
}

// The last k in [low, high] with relay - V(k) >= -tolerance, low - 1 if none.
SetVoltageGrid::Index SetVoltageGrid::LastNotBelow(double relay, Index low, Index high) const
{
    Index k = Guess(relay + m_tolerance, low - 1, high, [](double v) { return std::floor(v); });
    while (k < high && relay - Value(k + 1) >= -m_tolerance) ++k;
    while (k >= low && !(relay - Value(k) >= -m_tolerance)) --k;
    return k;
}

SetVoltageGrid::Run SetVoltageGrid::RestingRun(double relay_V, Index low, Index high) const
{
    return {FirstNotAbove(relay_V, low, high), LastNotBelow(relay_V, low, high)};
}

// Whether each comparison that placed the run of an approximate relay
// voltage lies so far from its threshold that the exact one goes the same
// way: then, relay - V falling with V, the exact run ends at the same places.
bool SetVoltageGrid::Certain(double relay, Run run, Index low, Index high) const
{
    const double margin = Certainty * (m_certaintyBase + relay);
    if (run.first <= high && !(m_tolerance - (relay - Value(run.first)) > margin))
        return false;
    if (run.first > low && !((relay - Value(run.first - 1)) - m_tolerance > margin))
        return false;
    if (run.last >= low && !((relay - Value(run.last)) + m_tolerance > margin))
        return false;
    if (run.last < high && !(-m_tolerance - (relay - Value(run.last + 1)) > margin))
        return false;
    return true;
}

SetVoltageGrid::Run SetVoltageGrid::RestingRun(double output_V, Phasor drop, Index low, Index high,
                                               bool &formedExactly) const
{
    // |output - drop| is hypot(output - Re drop, -Im drop); the square root
    // form is several times cheaper and almost always decides.
    const double along = output_V - drop.real();
    const double across = drop.imag();
    const double square = along * along + across * across;
    if (square < LargestSquare) {
        const double approximate = std::sqrt(square);
        const Run run = RestingRun(approximate, low, high);
        if (Certain(approximate, run, low, high)) {
            formedExactly = false;
            return run;
        }
    }
    formedExactly = true;
    return RestingRun(RelayVoltage(output_V, drop), low, high);
}

}  // namespace vantrel::feeder
