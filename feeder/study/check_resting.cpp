/*
 * Finds the taps a control may settle on at one load level, solving taps on demand. A cache made
 * for the call holds each tap's relay voltage and extremes, so RestOnTaps can read a tap
 * repeatedly for one solve. With a fixed current the range offered is every tap; otherwise it
 * grows outward from the set case's tap until the band is passed on both sides. Profiles come
 * last, since they need the lowest and highest resting taps.
 */
#include "check_resting.h"

#include <optional>
#include <vector>

#include "input_places.h"
#include "resting_rules.h"
#include "solution_voltages.h"

namespace vantrel::feeder {

namespace {

TapVoltages VoltagesOf(const CaseResult &extremes, const FeederInput &input)
{
    return {extremes.lowest_V, extremes.lowestAt_mi, extremes.highest_V, extremes.highestAt_mi,
            TapMargin(extremes.lowest_V, extremes.highest_V, input.lowLimit_V, input.highLimit_V)};
}

// What the check has read of each tap, by tap index from -steps.
class TapReadings {
public:
    TapReadings(const LineSolver &solver, const FeederInput &input, Phasor settings, std::size_t level,
                FlowWork &work)
        : m_solver(solver),
          m_input(input),
          m_settings(settings),
          m_level(level),
          m_steps(input.regulator.steps),
          m_work(work),
          m_fixed(solver.FixedCurrent(level)),
          m_relays(Count()),
          m_voltages(Count()),
          m_hasRelay(Count()),
          m_hasVoltages(Count())
    {
    }

    bool Fixed() const { return m_fixed.has_value(); }

    // The tap's voltages as `extremes` of its own Solve.
    void Keep(int tap, const CaseResult &extremes)
    {
        // Stores no relay voltage; with a fixed current Relay still works that out by itself.
        m_voltages[Index(tap)] = VoltagesOf(extremes, m_input);
        m_hasVoltages[Index(tap)] = true;
    }

    double Relay(int tap)
    {
        const std::size_t k = Index(tap);
        if (!m_hasRelay[k]) {
            if (m_fixed)
                m_relays[k] =
                    RelayVoltage(TapOutput(m_input.regulator, tap), CompensatorDrop(m_settings, *m_fixed));
            else
                SolveTap(tap);
            m_hasRelay[k] = true;
        }
        return m_relays[k];
    }

    // The reference stays valid while other taps are read, since m_voltages is sized once, but it
    // must not outlive this object.
    const TapVoltages &Voltages(int tap)
    {
        const std::size_t k = Index(tap);
        if (!m_hasVoltages[k])
            SolveTap(tap);
        return m_voltages[k];
    }

    std::vector<ProfilePoint> Profile(int tap) const
    {
        // Solved again, as m_scratch holds just the latest tap and the cache keeps extremes, not
        // points. This solve is not counted in m_work.
        LineSolution solution;
        m_solver.Solve(TapOutput(m_input.regulator, tap), m_level, solution);
        std::vector<ProfilePoint> points = ProfileOf(m_solver, solution);
        if (!AllFinite(points))
            RejectLevel(m_level);
        return points;
    }

private:
    // One entry per tap, neutral included: 16 steps give 33, and Index maps -16 to 0, 0 to 16 and
    // 16 to 32.
    std::size_t Count() const { return static_cast<std::size_t>(2 * m_steps + 1); }
    std::size_t Index(int tap) const { return static_cast<std::size_t>(tap + m_steps); }

    void SolveTap(int tap)
    {
        const std::size_t k = Index(tap);
        const double output = TapOutput(m_input.regulator, tap);
        m_solver.Solve(output, m_level, m_scratch);
        // Where the current follows the output, one solve gives both readings, so Relay and then
        // Voltages cost a single solution. With a fixed current the counters stay as they are.
        if (!m_fixed) {
            ++m_work.solutions;
            m_work.sweeps += static_cast<std::size_t>(m_scratch.sweeps);
            m_relays[k] = RelayVoltage(output, CompensatorDrop(m_settings, m_scratch.measured));
            m_hasRelay[k] = true;
        }
        CaseResult extremes;
        FindExtremes(m_solver, m_scratch, m_input.lowLimit_V, m_input.highLimit_V, extremes);
        if (!AllFinite(extremes) || !std::isfinite(m_relays[k]))
            RejectLevel(m_level);
        Keep(tap, extremes);
    }

    const LineSolver &m_solver;
    const FeederInput &m_input;
    Phasor m_settings;
    std::size_t m_level;
    // Must stay declared above the vectors: Count() reads it while they are being sized, and
    // members initialise in declaration order.
    int m_steps;
    FlowWork &m_work;
    std::optional<RelayCurrent> m_fixed;
    std::vector<double> m_relays;
    std::vector<TapVoltages> m_voltages;
    std::vector<char> m_hasRelay;
    std::vector<char> m_hasVoltages;
    LineSolution m_scratch;
};

}  // namespace

RestingLevel RestingOfCheck(const LineSolver &solver, const FeederInput &input, Phasor settings_V,
                            std::size_t level, const TapChoice &setTap, const CaseResult &setExtremes,
                            const std::vector<ProfilePoint> *setProfile, FlowWork &work)
{
    const RegulatorInput &regulator = input.regulator;
    const double setVoltage = regulator.setVoltage_V;
    const double tolerance = RestingTolerance(regulator.bandwidth_V);
    const int steps = regulator.steps;
    TapReadings readings(solver, input, settings_V, level, work);
    int first = -steps;
    int last = steps;
    if (readings.Fixed()) {
        // The set case's solution is its tap's Solve.
        readings.Keep(setTap.tap, setExtremes);
    } else {
        // With set voltage 120, tolerance 1 and relay voltages 118.8, 119.5, 120.2, 120.9 and
        // 121.6 on taps 3 to 7, a start at tap 5 stops at 3 and 7. The stopping taps stay in the
        // range.
        first = last = setTap.tap;
        while (first > -steps && !(readings.Relay(first) < setVoltage - tolerance)) --first;
        while (last < steps && !(readings.Relay(last) > setVoltage + tolerance)) ++last;
        // Equal neighbours count as not rising. The walks have cached these taps, except an end
        // tap they reached without reading, so this adds few solves.
        bool rising = true;
        for (int tap = first; tap < last; ++tap)
            rising = rising && readings.Relay(tap) < readings.Relay(tap + 1);
        if (!rising) {
            first = -steps;
            last = steps;
        }
    }
    RestingLevel resting;
    RestOnTaps(
        resting, first, last, setVoltage, tolerance, input.lowLimit_V, input.highLimit_V,
        [&readings](int tap) { return readings.Relay(tap); },
        [&readings](int tap) -> const TapVoltages & { return readings.Voltages(tap); });
    // The range between the two is what a picture shades; one tap alone is
    // the `set` case's line. Where the current is fixed the `set` case's
    // profile is its tap's.
    if (setProfile != nullptr && resting.tapLow != resting.tapHigh) {
        const auto profileOf = [&](int tap) {
            return readings.Fixed() && tap == setTap.tap ? *setProfile : readings.Profile(tap);
        };
        resting.lowTapProfile = profileOf(resting.tapLow);
        resting.highTapProfile = profileOf(resting.tapHigh);
    }
    return resting;
}

}  // namespace vantrel::feeder
