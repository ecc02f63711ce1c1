#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "line_solution.h"

namespace vantrel::feeder {

// The one seam every solver of the line stands behind: it solves the
// feeder for an output and a load level, and says where its stretches lie
// and how the voltage runs inside them, which the one pass over a solution
// (solution_voltages.h) needs for the places of the extremes and for the
// profile's points. The study and the control see only this.
class LineSolver {
public:
    struct Stretch {
        double start_mi = 0;
        double end_mi = 0;
        double length_mi = 0;  // as the stretch's own length, not end_mi - start_mi
    };
    // Where the load centre lies: at the end of stretch `stretch`, or
    // strictly inside it.
    struct Centre {
        std::size_t stretch = 0;
        bool inside = false;
        double at_mi = 0;
    };

    virtual ~LineSolver() = default;

    // Solves the feeder for `output_V` at load level `level` (an index into
    // load_levels) into `solution`, whose buffers it reuses. A function of
    // the output and the level alone. Raises FeederError at that level when
    // its voltages do not settle.
    virtual void Solve(double output_V, std::size_t level, LineSolution &solution) const = 0;
    // The same, for a solver that iterates, started near `near` (and
    // `older`, when it is a solution of the same level at another output):
    // the same voltages within the solver's stopping rule, sooner.
    virtual void SolveNear(const LineSolution &older, const LineSolution &near, double output_V,
                           LineSolution &solution) const
    {
        (void)older;
        Solve(output_V, near.level, solution);
    }
    // The current the control measures at every output of level `level`,
    // where each load draws a current fixed by the level alone; none where
    // the current follows the output (then each output must be solved).
    virtual std::optional<RelayCurrent> FixedCurrent(std::size_t level) const = 0;

    const std::vector<Stretch> &Stretches() const { return m_stretches; }
    const Centre &LoadCentre() const { return m_centre; }

    // The distance of the point a share `fraction` of the way along stretch
    // `stretch`'s segment, miles from the regulator.
    virtual double DistanceAt(std::size_t stretch, double fraction) const = 0;
    // The voltage `into_mi` into stretch `stretch`.
    virtual Phasor VoltageAt(const LineSolution &solution, std::size_t stretch, double into_mi) const = 0;
    // |V| at the load centre.
    virtual double LoadCentreVoltage(const LineSolution &solution) const = 0;
    // How many equal parts of stretch `stretch` keep straight lines between
    // their points within 0.001 V of |V|, `lowest_V` being its lowest |V|.
    virtual int Subdivisions(const LineSolution &solution, std::size_t stretch, double lowest_V) const = 0;

protected:
    std::vector<Stretch> m_stretches;
    Centre m_centre;
};

}  // namespace vantrel::feeder
