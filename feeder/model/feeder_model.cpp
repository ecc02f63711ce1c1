/*
 * Derives once what a feeder's calculations share, then answers for a given regulator output and
 * load level. The constructor builds loads, load centre, settings, frame and walk in turn, and
 * rejects input whose scale factors or drops are not finite. StateAt and ProfileAt then take the
 * linear walk or, where loads follow their voltage, a power flow solved afresh on each call.
 */
#include "feeder_model.h"

#include <cmath>

#include "exact_math.h"
#include "input_places.h"

namespace vantrel::feeder {

namespace {

// Runs before the walk is built from the frame, so ratings that overflow are reported at the
// regulator, not at the sections.
ControlFrame CheckedFrame(const FeederInput &input)
{
    const ControlFrame frame = ControlFrameOf(input);
    if (!std::isfinite(Magnitude(frame.lineDropPerOhmKva)) ||
        !std::isfinite(Magnitude(frame.relayDropPerVoltKva)))
        Reject(RegulatorPlace(),
               "the ratings are beyond the range of numbers the voltages can be computed in");
    return frame;
}

}  // namespace

// Members initialise in the header's declaration order and later ones read earlier ones, so keep
// that order. `feeder::` reaches the free function that the member of the same name hides.
FeederModel::FeederModel(const FeederInput &input)
    : m_input(input),
      m_loads(LoadsOfSections(input.sections)),
      m_centre(PlaceLoadCentre(input)),
      m_settings(feeder::LoadCentreSettings(input, m_loads, m_centre)),
      m_frame(CheckedFrame(input)),
      m_walk(input, m_loads, m_centre, m_frame),
      m_totalLoad_kva(static_cast<double>(TotalLoad(m_loads)))
{
    if (!m_walk.IsFinite())
        Reject(SectionsPlace(),
               "the voltage drops are beyond the range of numbers (check the loads, lengths and impedances)");
    // Left empty for a linear model; StateAt and ProfileAt choose their path by that.
    if (input.loadModel.FollowsVoltage())
        m_flow.emplace(input, m_loads, m_centre, m_frame);
}

FeederModel::ControlState FeederModel::StateAt(double output_V, std::size_t level) const
{
    // The index is not checked here: `level` must be below loadLevels.size().
    const double multiplier = m_input.loadLevels[level];
    ControlState state;
    if (!m_flow) {
        state.current = {m_frame.relayDropPerVoltKva, m_totalLoad_kva, multiplier};
        m_walk.Walk(output_V, multiplier, m_input.lowLimit_V, m_input.highLimit_V, state.voltages);
        return state;
    }
    FlowSolution solution;
    m_flow->Solve(output_V, multiplier, level, solution);
    state.current = m_flow->MeasuredCurrent(solution);
    m_flow->Walk(solution, m_input.lowLimit_V, m_input.highLimit_V, state.voltages);
    return state;
}

std::vector<ProfilePoint> FeederModel::ProfileAt(double output_V, std::size_t level) const
{
    const double multiplier = m_input.loadLevels[level];
    if (!m_flow)
        return m_walk.Profile(output_V, multiplier);
    FlowSolution solution;
    m_flow->Solve(output_V, multiplier, level, solution);
    return m_flow->Profile(solution);
}

void RejectLevel(std::size_t level)
{
    Reject(LevelPlace(level),
           "the voltages at this level are beyond the range of numbers (check the loads, lengths and "
           "impedances)");
}

}  // namespace vantrel::feeder
