#pragma once

#include <vector>

#include "case_voltages.h"
#include "line_solution.h"
#include "line_solver.h"

namespace vantrel::feeder {

// The one pass over a solution of any solver.

// Fills the voltages of `result`: the output, the load centre, the end, the
// lowest and the highest with their places (the first from the regulator
// where several share the value), and whether every voltage lies within
// [low, high]. Along a stretch |V| is highest at one of its ends and lowest
// at an end or at the segment's point nearest zero, so every extreme is
// exact, not sampled.
void FindExtremes(const LineSolver &solver, const LineSolution &solution, double low_V, double high_V,
                  CaseResult &result);

// Points for drawing |V| from the regulator to the far end: every stretch
// end, each stretch's lowest point where it lies inside it (so every
// extreme), the load centre, and inside a stretch as many equally spaced
// points as keep straight lines between them within 0.001 V of |V|.
// Increasing distances, no distance twice.
std::vector<ProfilePoint> ProfileOf(const LineSolver &solver, const LineSolution &solution);

}  // namespace vantrel::feeder
