#include "tap_table.h"

#include <cmath>

#include "exact_math.h"
#include "recommendation_rules.h"

namespace vantrel::feeder {

namespace {

// The dial's ends: no setting the search tries goes beyond them.
constexpr double DialEnd_V = 24;

bool IsFinite(const TapVoltages &voltages)
{
    return std::isfinite(voltages.lowest_V) && std::isfinite(voltages.highest_V) &&
           std::isfinite(voltages.lowestAt_mi) && std::isfinite(voltages.highestAt_mi) &&
           std::isfinite(voltages.margin_V);
}

// Every setting within the dial gives a finite drop when its four corners
// do, with room to spare for the relay voltage formed from it.
bool DropsStayFinite(const RelayCurrent &current)
{
    constexpr double Largest = 1e300;
    for (const double r : {-DialEnd_V, DialEnd_V})
        for (const double x : {-DialEnd_V, DialEnd_V})
            if (!(Magnitude(CompensatorDrop(Phasor(r, x), current)) < Largest))
                return false;
    return true;
}

}  // namespace

TapTable::TapTable(const FeederInput &input, const FeederModel &model)
    : m_input(input),
      m_model(model),
      m_steps(input.regulator.steps),
      m_tapCount(static_cast<std::size_t>(2 * input.regulator.steps + 1)),
      m_levels(input.loadLevels)
{
    m_currents.reserve(m_levels.size());
    m_rows.reserve(m_levels.size() * m_tapCount);
    m_voltages.resize(m_levels.size() * m_tapCount);
    m_walked.resize(m_levels.size() * m_tapCount);
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        if (model.Flow() != nullptr) {
            // Every tap's current is its own: each tap is solved, and its
            // voltages come with it.
            for (std::size_t j = 0; j < m_tapCount; ++j) {
                const double output = TapOutput(input.regulator, TapAt(j));
                const FeederModel::ControlState state = model.StateAt(output, i);
                if (!DropsStayFinite(state.current))
                    RejectLevel(i);
                m_currents.push_back(state.current);
                m_rows.push_back({output, m_currents.size() - 1});
                Keep(m_rows.size() - 1, i, state.voltages);
            }
            m_sharesOneCurrent.push_back(false);
            continue;
        }
        const RelayCurrent current{model.Frame().relayDropPerVoltKva, model.TotalLoad_kva(), m_levels[i]};
        if (!DropsStayFinite(current))
            RejectLevel(i);
        m_currents.push_back(current);
        for (std::size_t j = 0; j < m_tapCount; ++j)
            m_rows.push_back({TapOutput(input.regulator, TapAt(j)), m_currents.size() - 1});
        m_sharesOneCurrent.push_back(true);
    }
}

void TapTable::Keep(std::size_t index, std::size_t level, const CaseResult &walked)
{
    TapVoltages &voltages = m_voltages[index];
    voltages = {walked.lowest_V, walked.lowestAt_mi, walked.highest_V, walked.highestAt_mi,
                TapMargin(walked.lowest_V, walked.highest_V, m_input.lowLimit_V, m_input.highLimit_V)};
    if (!IsFinite(voltages))
        RejectLevel(level);
    m_walked[index] = true;
    ++m_walks;
}

const TapVoltages &TapTable::Voltages(std::size_t level, std::size_t tapIndex)
{
    const std::size_t index = level * m_tapCount + tapIndex;
    if (!m_walked[index]) {
        CaseResult walked;
        m_model.Walk().Walk(m_rows[index].output_V, m_levels[level], m_input.lowLimit_V, m_input.highLimit_V,
                            walked);
        Keep(index, level, walked);
    }
    return m_voltages[index];
}

std::vector<ProfilePoint> TapTable::Profile(std::size_t level, std::size_t tapIndex) const
{
    std::vector<ProfilePoint> points = m_model.ProfileAt(Row(level, tapIndex).output_V, level);
    for (const ProfilePoint &point : points)
        if (!std::isfinite(point.at_mi) || !std::isfinite(point.voltage_V))
            RejectLevel(level);
    return points;
}

}  // namespace vantrel::feeder
