#pragma once

#include <cstddef>

#include "feeder_input.h"
#include "power_flow.h"

namespace vantrel::feeder {

// The two cases of one load level when every load follows its own voltage
// (power_flow.h): the current the control measures, and so its relay
// voltage, depends on the output, and every output compared is solved.

// How much solving a check did, for benchmarks and tests.
struct FlowWork {
    std::size_t solutions = 0;
    std::size_t sweeps = 0;
};

// The `ideal` case: the output U at which |V_relay(U)| = |U - A(U)| is the
// set voltage, A(U) being the compensator's drop (`settings_V`, formed by
// CompensatorDrop) for the current solved at U. Where A does not move, the
// root is the linear model's, the larger root of the quadratic
//   U = Re A + sqrt(set^2 - (Im A)^2);
// here that step is repeated with A at the last U, and sped up by the
// secant through the last two, until U moves by at most 1e-9 of the set
// voltage: the root on the branch of the larger root, the largest. It
// starts from `start_V` (the linear model's root, where it has one) and
// leaves U's solution in `solution` and the first U's in `earlier` (empty
// when the first U was the root), for PowerFlow::SolveAlong. Raises the faults of the linear
// case, at load_levels[levelIndex], when some U gives |Im A| above
// the set voltage, a root that is not positive, or no settled U:
//   "load_levels[2]: no regulator output brings the relay voltage to set_voltage at this level ..."
//   "load_levels[2]: only a regulator output of zero or below would bring the relay voltage ..."
// and PowerFlow's when the voltages at a U tried do not settle.
double FlowIdealOutput(const PowerFlow &flow, Phasor settings_V, double level, double setVoltage_V,
                       double start_V, std::size_t levelIndex, FlowSolution &solution, FlowSolution &earlier,
                       FlowWork &work);

// The `set` case: the tap whose |V_relay| is nearest the set voltage, the
// lower tap on a tie, as ChooseTap decides it, every tap compared solved
// at its own output. |V_relay| rises with the tap (the output rises by a
// step and the compensator's drop moves far less), so the taps are solved
// from the one nearest the output whose relay voltage would be the set
// voltage for the measured current of the entry solution, towards the set
// voltage, until two neighbours lie on either side of it, or an end tap is
// reached; the nearest is one of those two. Should the relay voltages of
// the taps solved not rise with the tap, every tap is solved and compared.
// `solution` and `earlier` hold on entry solutions of the same level (the
// ideal search's last and first, FlowIdealOutput); each tap compared
// starts from the line through the last two solutions (SolveAlong). Leaves
// the chosen tap's solution in `solution`; raises PowerFlow's message when
// a tap compared does not settle.
//   relay voltages of taps +2, +3, +4: 121.2, 121.9, 122.7 with set 122 -> +3
TapChoice ChooseFlowTap(const PowerFlow &flow, Phasor settings_V, const RegulatorInput &regulator,
                        std::size_t levelIndex, FlowSolution &solution, FlowSolution &earlier,
                        FlowWork &work);

// The linear model's `ideal` output for a compensator drop, where it has a
// positive root; otherwise the set voltage, a start for FlowIdealOutput.
double LinearStart(Phasor drop, double setVoltage_V);

}  // namespace vantrel::feeder
