#pragma once

#include <cstddef>

#include <optional>

#include "feeder_input.h"
#include "line_solution.h"
#include "line_solver.h"
#include "regulator_cases.h"

namespace vantrel::feeder {

// The two cases of one load level on any solver. Where every load draws a
// fixed current (LineSolver::FixedCurrent) the control's current is the
// same at every output, and the cases are the closed forms of
// regulator_cases.h, solved once at the output they choose. Where the
// loads follow their voltage the current the control measures, and so its
// relay voltage, depends on the output, and every output compared is
// solved.

// How much iterative solving a check did, for benchmarks and tests (none
// where the currents are fixed).
struct FlowWork {
    std::size_t solutions = 0;
    std::size_t sweeps = 0;
};

// The `ideal` case: the output U at which |V_relay(U)| = |U - A(U)| is the
// set voltage, A(U) being the compensator's drop (`settings_V`, formed by
// CompensatorDrop) for the current measured at U. With a fixed current A
// does not move and U is IdealOutput's closed form. Otherwise the root is
// sought from `start_V` (the linear model's root, where it has one): the
// closed form's step repeated with A at the last U, and sped up by the
// secant through the last two, until U moves by at most 1e-9 of the set
// voltage: the root on the branch of the larger root, the largest. Leaves
// U's solution in `solution` and, when the search took several steps, the
// first U's in `earlier` (else it is emptied), for SolveNear. Raises the
// closed form's faults at the level when some U gives |Im A| above the set
// voltage, a root that is not positive, or no settled U:
//   "load_levels[2]: no regulator output brings the relay voltage to set_voltage at this level ..."
//   "load_levels[2]: only a regulator output of zero or below would bring the relay voltage ..."
// and the solver's when the voltages at a U tried do not settle.
double IdealCaseOutput(const LineSolver &solver, Phasor settings_V, std::size_t level, double setVoltage_V,
                       double start_V, LineSolution &solution, LineSolution &earlier, FlowWork &work);

// The `set` case: the tap whose |V_relay| is nearest the set voltage, the
// lower tap on a tie, as ChooseTap decides it. With a fixed current that is
// ChooseTap itself; otherwise every tap compared is solved at its own
// output. |V_relay| rises with the tap (the output rises by a step and the
// compensator's drop moves far less), so the taps are solved from the one
// nearest the output whose relay voltage would be the set voltage for the
// measured current of the entry solution, towards the set voltage, until
// two neighbours lie on either side of it, or an end tap is reached; the
// nearest is one of those two. Should the relay voltages of the taps solved
// not rise with the tap, every tap is solved and compared. `solution` and
// `earlier` hold on entry solutions of the same level (IdealCaseOutput's);
// each tap compared starts from the line through the last two solutions
// (SolveNear). Leaves the chosen tap's solution in `solution`; raises the
// solver's fault when a tap compared does not settle.
//   relay voltages of taps +2, +3, +4: 121.2, 121.9, 122.7 with set 122 -> +3
TapChoice SetCaseTap(const LineSolver &solver, Phasor settings_V, const RegulatorInput &regulator,
                     std::size_t level, LineSolution &solution, LineSolution &earlier, FlowWork &work);

// The linear model's `ideal` output for a compensator drop, where it has a
// positive root; otherwise the set voltage, a start for IdealCaseOutput.
double LinearStart(Phasor drop, double setVoltage_V);

}  // namespace vantrel::feeder
