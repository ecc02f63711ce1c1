#pragma once

#include <cstddef>
#include <vector>

#include "feeder_phasors.h"
#include "relay_current.h"

namespace vantrel::feeder {

// What every solver of the line gives for one regulator output at one load
// level: the current the control measures, and the voltage along the
// feeder as stretches along each of which the current does not change, so
// that the voltage moves on a straight segment of the complex plane. In
// the output's frame on the secondary base (ControlFrame). One pass reads
// the extremes and the profile from any solution (solution_voltages.h).
//
// Stretch k runs from the end of stretch k - 1 (the output itself for the
// first) to ends[k]; inside it the voltage is start + t x travels[k] for t
// from 0 to 1, travels[k] formed from the stretch's own drop rather than
// from the difference of its ends, which would lose the digits the voltage
// before it carries.
struct LineSolution {
    double output_V = 0;
    std::size_t level = 0;  // the load level's index in load_levels
    double multiplier = 0;  // its multiplier of every load
    RelayCurrent measured;  // the current the control measures
    std::vector<Phasor> ends;
    std::vector<Phasor> travels;
    // The power flow's currents through each stretch, in kVA at the
    // nominal voltage, for its next solution to start from; empty where the
    // currents are fixed.
    std::vector<Phasor> currents;
    int sweeps = 0;  // backward/forward sweeps it took; 0 where none were needed
};

}  // namespace vantrel::feeder
