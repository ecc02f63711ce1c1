#include "feeder_model.h"

#include <cmath>

#include "json_fields.h"

namespace vantrel::feeder {

namespace {

ControlFrame CheckedFrame(const FeederInput &input)
{
    const ControlFrame frame = ControlFrameOf(input);
    if (!std::isfinite(std::abs(frame.lineDropPerOhmKva)) ||
        !std::isfinite(std::abs(frame.relayDropPerVoltKva)))
        RejectField("regulator",
                    "the ratings are beyond the range of numbers the voltages can be computed in");
    return frame;
}

}  // namespace

FeederModel::FeederModel(const FeederInput &input)
    : m_loads(LoadsOfSections(input.sections)),
      m_centre(PlaceLoadCentre(input)),
      m_settings(feeder::LoadCentreSettings(input, m_loads, m_centre)),
      m_frame(CheckedFrame(input)),
      m_walk(input, m_loads, m_centre, m_frame),
      m_totalLoad_kva(static_cast<double>(TotalLoad(m_loads)))
{
    if (!m_walk.IsFinite())
        RejectField(
            "sections",
            "the voltage drops are beyond the range of numbers (check the loads, lengths and impedances)");
}

void RejectLevel(const std::string &levelPath)
{
    RejectField(levelPath,
                "the voltages at this level are beyond the range of numbers (check the loads, lengths and "
                "impedances)");
}

}  // namespace vantrel::feeder
