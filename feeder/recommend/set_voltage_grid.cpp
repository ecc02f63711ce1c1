#include "set_voltage_grid.h"

#include <cmath>

#include "regulator_cases.h"

namespace vantrel::feeder {

SetVoltageGrid::SetVoltageGrid(std::vector<double> values, double step_V, double tolerance_V)
    : m_values(std::move(values)),
      m_step(step_V),
      m_tolerance(tolerance_V),
      m_certaintyBase(1 + std::fabs(m_values.back()) + std::fabs(tolerance_V))
{
    const double slack = 1e-6 * m_certaintyBase;
    for (const double value : m_values) {
        m_lowReach.push_back(value - m_tolerance - slack);
        m_highReach.push_back(value + m_tolerance + slack);
    }
    m_perStep = m_step > 0 ? 1 / m_step : 0;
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

SetVoltageGrid::Run SetVoltageGrid::ExactRun(double output_V, Phasor drop, Index low, Index high) const
{
    return RestingRun(RelayVoltage(output_V, drop), low, high);
}

}  // namespace vantrel::feeder
