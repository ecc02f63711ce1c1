#pragma once

#include <cstddef>
#include <vector>

#include "feeder_phasors.h"

namespace vantrel::feeder {

// The set voltages a search tries, and the run of them at which the control
// may rest on a tap of a given relay voltage.
class SetVoltageGrid {
public:
    using Index = std::ptrdiff_t;

    // A run of set voltages, by index; empty when first > last.
    struct Run {
        Index first = 0;
        Index last = -1;
        bool Empty() const { return first > last; }
        bool operator==(const Run &) const = default;
    };

    // `values` ascending, `step_V` apart when there are several (0.5 V);
    // `tolerance_V` as RestingTolerance gives it.
    SetVoltageGrid(std::vector<double> values, double step_V, double tolerance_V);

    Index Size() const { return static_cast<Index>(m_values.size()); }
    double Value(Index k) const { return m_values[static_cast<std::size_t>(k)]; }
    const std::vector<double> &Values() const { return m_values; }
    double Tolerance() const { return m_tolerance; }

    // The set voltages from `low` to `high` at which a tap of relay voltage
    // `relay_V` rests (Rests: |relay - V| <= tolerance). They are one run:
    // relay - V falls as V rises, rounding being monotone.
    //   values 114, 114.5, ..., 126, tolerance 1.000000001:
    //     relay 121.2 -> 120.5 to 122 (k 13 to 16)   relay 130 -> none
    Run RestingRun(double relay_V, Index low, Index high) const;

    // The same for the relay voltage RelayVoltage(output, drop), which is
    // formed only when sqrt((output - Re drop)^2 + (Im drop)^2), which
    // agrees with it to a few units in the last place, lies too near a
    // threshold to decide every comparison as the exact one would.
    // `formedExactly` says whether it was.
    Run RestingRun(double output_V, Phasor drop, Index low, Index high, bool &formedExactly) const;

private:
    template <typename Round>
    Index Guess(double at, Index low, Index high, Round round) const;
    Index FirstNotAbove(double relay, Index low, Index high) const;
    Index LastNotBelow(double relay, Index low, Index high) const;
    bool Certain(double relay, Run run, Index low, Index high) const;

    std::vector<double> m_values;
    double m_step = 0;
    double m_tolerance = 0;
    double m_certaintyBase = 0;
};

}  // namespace vantrel::feeder
