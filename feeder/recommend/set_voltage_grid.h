#pragma once

#include <cmath>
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
    double Tolerance() const { return m_tolerance; }
    // A relay voltage below LowReach(k) or above HighReach(k) by a
    // millionth of its size does not rest at set voltage k.
    double LowReach(Index k) const { return m_lowReach[static_cast<std::size_t>(k)]; }
    double HighReach(Index k) const { return m_highReach[static_cast<std::size_t>(k)]; }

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
    Run RestingRun(double output_V, Phasor drop, Index low, Index high, bool &formedExactly) const
    {
        formedExactly = false;
        const double along = output_V - drop.real();
        const double across = drop.imag();
        // |output - drop| lies between |along| and |along| + |across|: a
        // look before the square root, far from every threshold.
        const double straight = std::fabs(along);
        if (straight > m_highReach[static_cast<std::size_t>(high)] ||
            straight + std::fabs(across) < m_lowReach[static_cast<std::size_t>(low)])
            return {high + 1, low - 1};
        const double square = along * along + across * across;
        if (square < LargestSquare) {
            // V(k) lies within the tolerance of the relay voltage r for k
            // from (r - t - V(0)) / step up to (r + t - V(0)) / step. Where
            // either end lies nearer a whole k than the approximation and
            // the rounding of these few steps could move it, the comparisons
            // are made one by one on the exact relay voltage.
            const double approximate = std::sqrt(square);
            const double margin = Certainty * (m_certaintyBase + approximate) * m_perStep;
            Run run;
            if (FirstAtOrAbove((approximate - m_tolerance - m_values.front()) * m_perStep, margin, low, high,
                               run.first) &&
                LastAtOrBelow((approximate + m_tolerance - m_values.front()) * m_perStep, margin, low, high,
                              run.last))
                return run;
        }
        formedExactly = true;
        return ExactRun(output_V, drop, low, high);
    }

private:
    // sqrt(a^2 + b^2) and |output - drop| agree to a few units in the last
    // place (about 1e-15 of the relay voltage); a comparison is taken from
    // the approximation only when it is a thousand times further than that
    // from going the other way.
    static constexpr double Certainty = 1e-12;
    // Squares beyond this could overflow; such relay voltages are formed exactly.
    static constexpr double LargestSquare = 1e300;

    // The first whole k >= at, kept to [low, high + 1]; false when `at`
    // lies within `margin` of a k from low to high, where that could change.
    static bool FirstAtOrAbove(double at, double margin, Index low, Index high, Index &k)
    {
        if (at < static_cast<double>(low) - margin) {
            k = low;
            return true;
        }
        if (at > static_cast<double>(high) + margin) {
            k = high + 1;
            return true;
        }
        const double whole = std::trunc(at);
        const double above = at > whole ? whole + 1 : whole;
        k = static_cast<Index>(above);
        return above - at > margin && at - (above - 1) > margin;
    }

    // The last whole k <= at, kept to [low - 1, high]; false likewise.
    static bool LastAtOrBelow(double at, double margin, Index low, Index high, Index &k)
    {
        if (at < static_cast<double>(low) - margin) {
            k = low - 1;
            return true;
        }
        if (at > static_cast<double>(high) + margin) {
            k = high;
            return true;
        }
        const double whole = std::trunc(at);
        const double below = at < whole ? whole - 1 : whole;
        k = static_cast<Index>(below);
        return at - below > margin && (below + 1) - at > margin;
    }

    Run ExactRun(double output_V, Phasor drop, Index low, Index high) const;
    template <typename Round>
    Index Guess(double at, Index low, Index high, Round round) const;
    Index FirstNotAbove(double relay, Index low, Index high) const;
    Index LastNotBelow(double relay, Index low, Index high) const;

    std::vector<double> m_values;
    double m_step = 0;
    double m_perStep = 0;
    double m_tolerance = 0;
    double m_certaintyBase = 0;
    // Per set voltage, a relay voltage below m_lowReach or above m_highReach
    // by a millionth of its size does not rest there.
    std::vector<double> m_lowReach;
    std::vector<double> m_highReach;
};

}  // namespace vantrel::feeder
