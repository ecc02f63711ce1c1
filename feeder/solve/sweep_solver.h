#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "feeder_input.h"
#include "feeder_phasors.h"
#include "line_solver.h"
#include "load_centre.h"
#include "section_loads.h"

namespace vantrel::feeder {

// The feeder solved as a radial power flow by backward/forward sweeps, for
// every load law but "linear": each load draws a current that follows the
// voltage at its own place.
//
// The line is cut into pieces, each with one load at its far end or none:
// an end load is one piece; a uniform load is `spread_lumps` equal lumps at
// the midpoints of as many equal sub-sections, so that its section is a
// piece from its start to the first lump, a piece from each lump to the
// next and a piece from the last lump to its end. Along a piece the current
// is constant, so the voltage moves along a straight segment of the complex
// plane: each piece is one stretch of the solution (line_solution.h).
//
// In the output's frame on the secondary base (ControlFrame), with
// u = W / volt_secondary the load's voltage per unit of the nominal, a
// load of S kVA at level `level` draws, in kVA at the nominal voltage,
//   level x S x (z u + i u / |u| + p / conj(u))
// for the model's shares (z, i, p): u for constant impedance, u / |u|
// (|S| / V_n lagging its own voltage) for constant current, 1 / conj(u)
// (conj(S / V)) for constant power. The drop over a piece of impedance z
// per mile and length l carrying C is z l x lineDropPerOhmKva x C.
//
// Solve repeats the backward/forward sweep (currents summed from the far
// end, voltages dropped from the regulator) until no voltage changes by
// more than 1e-9 of the nominal (1e-9 x volt_secondary) between two
// sweeps, starting from the linear model's voltages for the same output
// and level (Solve), or from a solution at a nearby output (SolveFrom,
// SolveAlong, as the check's two cases do). Solve's solution is a function
// of the output and the level alone, so the recommendation's table and its
// plain enumeration see the same bits for the same tap; a solution from
// elsewhere settles to the same voltages within the stopping rule. The
// control measures the regulator's current, relayDropPerVoltKva x C, per
// volt of setting: {that, 1 kVA, 1}.
class SweepSolver final : public LineSolver {
public:
    // The solver refers to `input`: it must not outlive it.
    SweepSolver(const FeederInput &input, const std::vector<SectionLoads> &loads,
                const LoadCentrePlace &centre, const ControlFrame &frame);

    // Solves the feeder for `output_V` with every load times `multiplier`
    // into `solution` (whose buffers it reuses), for load level `level`.
    // Raises FeederError at load_levels[level]
    // when the voltages do not settle within 100 sweeps, or leave the range
    // of numbers on the way (the feeder cannot carry the load):
    //   "load_levels[2]: the voltages at this level do not settle (the feeder cannot carry this load
    //    at this voltage)"
    void SolveAt(double output_V, double multiplier, std::size_t level, LineSolution &solution) const;
    // SolveAt at the multiplier of load level `level`.
    void Solve(double output_V, std::size_t level, LineSolution &solution) const override;
    // The same, starting from `near` moved by the difference of the
    // outputs: for outputs close together, as a search for one output
    // tries them.
    void SolveFrom(const LineSolution &near, double output_V, LineSolution &solution) const;
    // The same, starting from the straight line through the voltages of
    // `older` and `near` carried on to `output_V`: beside two solved
    // outputs, a guess far nearer the solution than `near` moved, and so
    // fewer sweeps. Starts as SolveFrom does when `older` is not a solution
    // of the same level at another output, or lies so close to `near` that
    // carrying the line on would magnify the last digits of both.
    void SolveAlong(const LineSolution &older, const LineSolution &near, double output_V,
                    LineSolution &solution) const;
    // SolveAlong.
    void SolveNear(const LineSolution &older, const LineSolution &near, double output_V,
                   LineSolution &solution) const override
    {
        SolveAlong(older, near, output_V, solution);
    }
    // None: each load's current follows its own voltage.
    std::optional<RelayCurrent> FixedCurrent(std::size_t) const override { return std::nullopt; }

    double DistanceAt(std::size_t stretch, double fraction) const override;
    Phasor VoltageAt(const LineSolution &solution, std::size_t stretch, double into_mi) const override;
    double LoadCentreVoltage(const LineSolution &solution) const override;
    // |W| along a straight segment bends by at most travel^2 / lowest over
    // the piece; up to 256 parts.
    int Subdivisions(const LineSolution &solution, std::size_t stretch, double lowest_V) const override;

private:
    struct Piece {
        double start_mi = 0;
        double end_mi = 0;
        double length_mi = 0;
        Phasor dropPerMile;   // z x lineDropPerOhmKva: per mile and per kVA carried
        Phasor drop;          // over the whole piece, per kVA carried
        double load_kva = 0;  // at level 1, drawn at its far end
    };
    // The load's current per kVA at level 1 for a voltage W with |W|^2 =
    // `norm`: W x (a + b / |W| + d / |W|^2).
    struct LoadLaw {
        double a = 0;  // z / volt_secondary
        double b = 0;  // i
        double d = 0;  // p x volt_secondary
    };

    // Repeats the sweep until the voltages settle, then forms the
    // solution's stretches and measured current.
    void Sweep(LineSolution &solution) const;
    Phasor StartOf(const LineSolution &solution, std::size_t piece) const
    {
        return piece == 0 ? Phasor(solution.output_V) : solution.ends[piece - 1];
    }

    std::vector<Piece> m_pieces;  // the stretches' own figures
    // What one sweep reads of every piece, packed: a sweep over thousands
    // of pieces then stays within the cache.
    struct SweepPiece {
        double dropRe = 0;
        double dropIm = 0;
        double load_kva = 0;
    };
    std::vector<SweepPiece> m_sweepPieces;
    std::vector<Phasor> m_linearDrop;  // to each node at level 1, the linear model's
    LoadLaw m_law;
    double m_tolerance_V = 0;  // 1e-9 x volt_secondary
    Phasor m_relayPerVolt;     // ControlFrame::relayDropPerVoltKva
    static constexpr std::size_t NoPiece = static_cast<std::size_t>(-1);
    std::size_t m_centrePiece = NoPiece;
    double m_centreInto_mi = 0;  // into that piece
    bool m_centreAtNode = true;  // at the piece's far end
    const std::vector<double> &m_multipliers;
};

}  // namespace vantrel::feeder
