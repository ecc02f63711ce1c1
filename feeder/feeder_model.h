#pragma once

#include <string>
#include <vector>

#include "comp_settings.h"
#include "feeder_input.h"
#include "feeder_phasors.h"
#include "load_centre.h"
#include "section_loads.h"
#include "voltage_walk.h"

namespace vantrel::feeder {

// What every calculation on one feeder starts from: the sections' loads,
// the load centre and its settings, the control's frame and the walk that
// gives the voltages along the feeder for any output and load level. The
// check and the recommendation both build it here, so they raise the same
// messages for a feeder neither can work on:
//   no load at all         -> "sections: no section carries a load (load_kva), ..."
//   absurd but finite      -> "regulator: the ratings give a scale factor beyond the range of numbers"
//                             "regulator: the ratings are beyond the range of numbers the voltages ..."
//                             "sections: the voltage drops are beyond the range of numbers ..."
// The model refers to `input`'s sections: it must not outlive `input`.
class FeederModel {
public:
    explicit FeederModel(const FeederInput &input);

    const std::vector<SectionLoads> &Loads() const { return m_loads; }
    const LoadCentrePlace &Centre() const { return m_centre; }
    const CompSettings &LoadCentreSettings() const { return m_settings; }
    const ControlFrame &Frame() const { return m_frame; }
    const VoltageWalk &Walk() const { return m_walk; }
    // The regulator's whole load at level 1, kVA.
    double TotalLoad_kva() const { return m_totalLoad_kva; }

private:
    std::vector<SectionLoads> m_loads;
    LoadCentrePlace m_centre;
    CompSettings m_settings;
    ControlFrame m_frame;
    VoltageWalk m_walk;
    double m_totalLoad_kva = 0;
};

// Raises "load_levels[1]: the voltages at this level are beyond the range of
// numbers (check the loads, lengths and impedances)" for the level at
// `levelPath`.
[[noreturn]] void RejectLevel(const std::string &levelPath);

}  // namespace vantrel::feeder
