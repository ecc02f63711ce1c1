/*
 * Reads a solved feeder stretch by stretch, from the regulator outward, and turns its complex
 * voltages into magnitudes: once for the extremes and limit check of a case, once for the points
 * of a drawn profile. Both passes rebuild each stretch as a segment from its start voltage and its
 * travel, so the solution must already be solved by the same solver, with one end and one travel
 * per stretch.
 */
#include "solution_voltages.h"

#include <algorithm>

#include "exact_math.h"
#include "segment_lowest.h"

namespace vantrel::feeder {

namespace {

// Only far ends are stored, so a stretch starts where the one before it ended; the first starts at
// the output, which has no imaginary part.
Phasor StartOf(const LineSolution &solution, std::size_t stretch)
{
    return stretch == 0 ? Phasor(solution.output_V) : solution.ends[stretch - 1];
}

}  // namespace

void FindExtremes(const LineSolver &solver, const LineSolution &solution, double low_V, double high_V,
                  CaseResult &result)
{
    const double output = solution.output_V;
    result.regulatorOutput_V = output;
    double lowest = output;
    double lowestAt = 0;
    double highest = output;
    double highestAt = 0;
    const std::vector<LineSolver::Stretch> &stretches = solver.Stretches();
    // Strict comparisons keep the place nearest the regulator among equals.
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        // From 120 V with travel (-60, -120), the inside point gives 107.33 V at 0.4 of the
        // stretch, while the end, (60, -120), gives 134.16 V: one stretch can set both extremes.
        const auto inside = LowestInsideSegment(StartOf(solution, k), solution.travels[k]);
        if (inside && inside->voltage_V < lowest) {
            lowest = inside->voltage_V;
            lowestAt = solver.DistanceAt(k, inside->fraction);
        }
        const double atEnd = Magnitude(solution.ends[k]);
        if (atEnd < lowest) {
            lowest = atEnd;
            lowestAt = stretches[k].end_mi;
        }
        if (atEnd > highest) {
            highest = atEnd;
            highestAt = stretches[k].end_mi;
        }
    }
    result.loadCentre_V = solver.LoadCentreVoltage(solution);
    result.end_V = Magnitude(solution.ends.back());
    result.lowest_V = lowest;
    result.lowestAt_mi = lowestAt;
    result.highest_V = highest;
    result.highestAt_mi = highestAt;
    result.withinLimits = lowest >= low_V && highest <= high_V;
}

std::vector<ProfilePoint> ProfileOf(const LineSolver &solver, const LineSolution &solution)
{
    std::vector<ProfilePoint> points = {{0, solution.output_V}};
    std::vector<ProfilePoint> inside;
    const std::vector<LineSolver::Stretch> &stretches = solver.Stretches();
    const LineSolver::Centre &centre = solver.LoadCentre();
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const LineSolver::Stretch &stretch = stretches[k];
        inside.clear();
        const auto inner = LowestInsideSegment(StartOf(solution, k), solution.travels[k]);
        const double atEnd = Magnitude(solution.ends[k]);
        // The lowest magnitude sets how finely the curve is cut, as it bends more sharply nearer
        // zero. In SweepSolver, a travel of 2 V at 100 V gives 2 / sqrt(0.8) = 2.24, so 3 parts.
        const double lowest =
            std::min({Magnitude(StartOf(solution, k)), atEnd, inner ? inner->voltage_V : atEnd});
        const int subdivisions = solver.Subdivisions(solution, k, lowest);
        for (int j = 1; j < subdivisions; ++j) {
            const double into = stretch.length_mi * j / subdivisions;
            inside.push_back({stretch.start_mi + into, Magnitude(solver.VoltageAt(solution, k, into))});
        }
        if (inner)
            inside.push_back({solver.DistanceAt(k, inner->fraction), inner->voltage_V});
        if (centre.inside && k == centre.stretch)
            inside.push_back({centre.at_mi, solver.LoadCentreVoltage(solution)});
        std::sort(inside.begin(), inside.end(),
                  [](const ProfilePoint &a, const ProfilePoint &b) { return a.at_mi < b.at_mi; });
        inside.push_back({stretch.end_mi, atEnd});
        // Drops places already drawn, such as a load centre falling on a subdivision; the first at
        // a distance is kept.
        for (const ProfilePoint &point : inside)
            if (point.at_mi > points.back().at_mi)
                points.push_back(point);
    }
    return points;
}

}  // namespace vantrel::feeder
