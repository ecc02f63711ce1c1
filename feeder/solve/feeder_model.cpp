/*
 * Builds the solvers for a feeder at one power factor, and one such model for each distinct power
 * factor in the input. Ratings or drops that overflow are rejected during construction, so a
 * finished model has a finite frame and finite drops.
 */
#include "feeder_model.h"

#include <cmath>

#include "exact_math.h"
#include "input_places.h"

namespace vantrel::feeder {

namespace {

ControlFrame FiniteFrame(const FeederInput &input, double powerFactor)
{
    const ControlFrame frame = ControlFrameOf(input, powerFactor);
    if (!std::isfinite(Magnitude(frame.lineDropPerOhmKva)) ||
        !std::isfinite(Magnitude(frame.relayDropPerVoltKva)))
        Reject(RegulatorPlace(),
               "the ratings are beyond the range of numbers the voltages can be computed in");
    return frame;
}

}  // namespace

FeederModel::FeederModel(const FeederInput &input) : FeederModel(input, input.powerFactors.front()) {}

// The initializers run in the order the members are declared, and each uses those before it: the
// frame is checked before the direct solver forms drops from it. `feeder::` is needed because the
// member function of the same name hides the free one.
FeederModel::FeederModel(const FeederInput &input, double powerFactor)
    : m_input(input),
      m_powerFactor(powerFactor),
      m_loads(LoadsOfSections(input.sections)),
      m_centre(PlaceLoadCentre(input)),
      m_settings(feeder::LoadCentreSettings(input, m_loads, m_centre)),
      m_frame(FiniteFrame(input, powerFactor)),
      m_direct(input, m_loads, m_centre, m_frame),
      m_totalLoad_kva(static_cast<double>(TotalLoad(m_loads)))
{
    if (!m_direct.IsFinite())
        Reject(SectionsPlace(),
               "the voltage drops are beyond the range of numbers (check the loads, lengths and impedances)");
    if (input.loadModel.FollowsVoltage())
        m_sweep = std::make_unique<SweepSolver>(input, m_loads, m_centre, m_frame);
}

std::vector<double> FeederModel::SectionEnds_mi() const
{
    std::vector<double> ends;
    ends.reserve(m_direct.Stretches().size());
    for (const LineSolver::Stretch &stretch : m_direct.Stretches()) ends.push_back(stretch.end_mi);
    return ends;
}

FeederModels::FeederModels(const FeederInput &input) : m_pairs(LevelPairsOf(input))
{
    for (const double powerFactor : DistinctPowerFactors(input))
        m_models.push_back(std::make_unique<FeederModel>(input, powerFactor));
    for (const LevelPair &pair : m_pairs) {
        // Unbounded search by exact equality: each pair's power factor must be among the models'.
        // Models at 0.9 and 0.8 map pairs at 0.9, 0.8, 0.9 to 0, 1, 0.
        std::size_t k = 0;
        while (m_models[k]->PowerFactor() != pair.powerFactor) ++k;
        m_modelOfPair.push_back(k);
    }
}

}  // namespace vantrel::feeder
