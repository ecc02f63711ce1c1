#pragma once

#include <optional>
#include <string>
#include <vector>

#include "comp_settings.h"
#include "feeder_input.h"
#include "feeder_phasors.h"
#include "load_centre.h"
#include "power_flow.h"
#include "regulator_cases.h"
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
// With any load model but "linear" it also holds the power flow
// (power_flow.h) that gives those voltages instead.
// The model refers to `input`: it must not outlive `input`.
class FeederModel {
public:
    explicit FeederModel(const FeederInput &input);

    // The control on one output at load level `level` (an index into
    // load_levels): the current it measures and the voltages along the
    // feeder, by the walk or, where the loads follow their voltage, by a
    // power flow solved for that output. A function of the output and the
    // level alone. Raises PowerFlow's message for a level whose voltages
    // do not settle at that output.
    struct ControlState {
        RelayCurrent current;
        CaseResult voltages;
    };
    ControlState StateAt(double output_V, std::size_t level) const;
    // The profile for drawing at that output and level.
    std::vector<ProfilePoint> ProfileAt(double output_V, std::size_t level) const;

    const std::vector<SectionLoads> &Loads() const { return m_loads; }
    const LoadCentrePlace &Centre() const { return m_centre; }
    const CompSettings &LoadCentreSettings() const { return m_settings; }
    const ControlFrame &Frame() const { return m_frame; }
    const VoltageWalk &Walk() const { return m_walk; }
    // Absent with the linear model.
    const PowerFlow *Flow() const { return m_flow ? &*m_flow : nullptr; }
    // The regulator's whole load at level 1, kVA.
    double TotalLoad_kva() const { return m_totalLoad_kva; }

private:
    const FeederInput &m_input;
    std::vector<SectionLoads> m_loads;
    LoadCentrePlace m_centre;
    CompSettings m_settings;
    ControlFrame m_frame;
    VoltageWalk m_walk;
    std::optional<PowerFlow> m_flow;
    double m_totalLoad_kva = 0;
};

// Raises "load_levels[1]: the voltages at this level are beyond the range of
// numbers (check the loads, lengths and impedances)" at the load level
// `level` (its index in load_levels).
[[noreturn]] void RejectLevel(std::size_t level);

}  // namespace vantrel::feeder
