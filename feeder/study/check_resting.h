#pragma once

#include <cstddef>
#include <vector>

#include "control_cases.h"
#include "feeder_input.h"
#include "feeder_result.h"
#include "line_solution.h"
#include "line_solver.h"
#include "regulator_cases.h"

namespace vantrel::feeder {

// The taps the control may rest on at one level with the `set` case's
// settings (`settings_V`), and the voltages over them, by the rules the
// recommendation's account of settings uses (RestOnTaps), with the same
// numbers: each tap's voltages are the solver's Solve for that tap's output
// (a function of the output and the level alone) read by FindExtremes,
// its relay voltage the one of the current measured there.
//
// Where the solver measures a fixed current every tap's relay voltage is
// a closed form, and every tap is looked at; the `set` case's own solution
// (`setSolution`, `setExtremes`, then a Solve of its tap) stands for its
// tap. Where the current follows the output each tap looked at is solved:
// from the `set` case's tap down and up, until a tap lies below the band and
// one above it (or an end tap is reached), which holds every tap that can
// rest while |V_relay| rises with the tap, as it does where the
// compensator's drop moves far less than a step from tap to tap; should the
// relay voltages looked at not rise, every tap is solved. `work` counts the
// solutions. Given the `set` case's profile (profiles asked for), the
// lowest and highest resting taps' profiles too where more than one tap
// rests (RestingLevel::lowTapProfile, highTapProfile; else they stay empty).
// Raises the level's fault (RejectLevel) where numbers leave the range, and
// the solver's where a tap's voltages do not settle.
RestingLevel RestingOfCheck(const LineSolver &solver, const FeederInput &input, Phasor settings_V,
                            std::size_t level, const TapChoice &setTap, const CaseResult &setExtremes,
                            const std::vector<ProfilePoint> *setProfile, FlowWork &work);

}  // namespace vantrel::feeder
