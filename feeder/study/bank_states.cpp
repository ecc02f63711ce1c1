/*
 * Solves network states by load level and taps, keeps a summary of each, and gives relay voltages
 * for changing settings without solving again. Summary and Relays both go through Find, which
 * solves on the first request and raises UnsettledState for a state that failed. Relays reworks
 * its figures only when the summary's generation differs from the current one. Callers therefore
 * set the level before reading, and call SettingsChanged after altering the controls.
 */
#include "bank_states.h"

#include <limits>

#include "exact_math.h"
#include "relay_voltage.h"
#include "resting_rules.h"

namespace vantrel::feeder {

namespace {

std::vector<int> ScriptTaps(const Network &network)
{
    std::vector<int> taps;
    for (const NetworkControl &control : network.controls) taps.push_back(control.scriptTap);
    return taps;
}

std::vector<bool> HeldControls(const Network &network, bool fixed)
{
    std::vector<bool> held;
    for (const NetworkControl &control : network.controls)
        held.push_back(fixed || network.input.regControls[control.input].locked);
    return held;
}

}  // namespace

// Each tap is mixed in before the multiplication, so order counts. A collision costs only time,
// since the map still compares the whole vectors.
std::size_t BankStates::TapsHash::operator()(const std::vector<int> &taps) const noexcept
{
    std::size_t hash = 0xcbf29ce484222325ull;
    for (const int tap : taps) {
        hash ^= static_cast<std::size_t>(static_cast<unsigned>(tap));
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The solver is given m_network, the copy, so that member must stay declared ahead of m_states.
BankStates::BankStates(const Network &network, const NetworkLayout &layout,
                       const NetworkStudyOptions &options)
    : m_network(network),
      m_layout(layout),
      m_options(options),
      m_states(m_network, options.loadLevels, ScriptTaps(network),
               HeldControls(network, options.fixedControls))
{
    // One index per level keeps the same taps at two levels apart.
    m_index.resize(options.loadLevels.size());
}

const StateSummary &BankStates::Summary(const std::vector<int> &taps)
{
    return Find(taps);
}

StateSummary &BankStates::Find(const std::vector<int> &taps)
{
    auto &index = m_index[m_level];
    auto found = index.find(taps);
    if (found == index.end()) {
        Slot slot;
        TapStates::Solution solution = m_states.Solve(m_level, taps);
        // A failed state gets a slot as well, so it is not solved again.
        slot.settled = solution.settled;
        if (solution.settled) {
            StateSummary &summary = slot.summary;
            for (std::size_t c = 0; c < m_network.controls.size(); ++c) {
                const NetworkControl &control = m_network.controls[c];
                const RelayReading reading =
                    ReadRelay(m_network, control, solution.voltages, solution.currents[c]);
                summary.windingOverPt_V.push_back(reading.winding_V /
                                                  m_network.input.regControls[control.input].ptRatio);
                summary.current_A.push_back(reading.current_A);
            }
            summary.zones = ZoneMarksOf(m_network, m_layout, m_options.nodeVoltages, solution.voltages);
            for (const ZoneMarks &zone : summary.zones)
                summary.zoneMargins_V.push_back(zone.lowest ? TapMargin(zone.lowest->v120, zone.highest->v120,
                                                                        m_options.low_V, m_options.high_V)
                                                            : std::numeric_limits<double>::infinity());
            // Sized but not yet worked out: generation is still 0 while the counter starts at 1,
            // so the first call of Relays fills it.
            summary.relays.resize(m_network.controls.size());
            ++m_kept;
        }
        // Adding at the end of a deque leaves references to its elements valid, so summaries
        // handed out earlier survive.
        m_slots.push_back(std::move(slot));
        found = index.emplace(taps, m_slots.size() - 1).first;
    }
    Slot &slot = m_slots[found->second];
    if (!slot.settled)
        throw UnsettledState();
    return slot.summary;
}

const std::vector<double> &BankStates::Relays(const std::vector<int> &taps)
{
    StateSummary &summary = Find(taps);
    // Only R, X and the CT primary enter here; the set voltage and band do not. The vector is
    // rewritten in place, so a reference taken before a settings change shows the new values after
    // the next call for those taps.
    if (summary.generation != m_generation) {
        for (std::size_t c = 0; c < m_network.controls.size(); ++c) {
            const RegControlInput &input = m_network.input.regControls[m_network.controls[c].input];
            summary.relays[c] = Magnitude(RelayPhasor(summary.windingOverPt_V[c], summary.current_A[c],
                                                      input.r_V, input.x_V, input.ctPrimary_A));
        }
        summary.generation = m_generation;
    }
    return summary.relays;
}

}  // namespace vantrel::feeder
