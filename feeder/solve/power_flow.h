#pragma once

#include <cstddef>
#include <vector>

#include "feeder_input.h"
#include "feeder_phasors.h"
#include "feeder_result.h"
#include "load_centre.h"
#include "regulator_cases.h"

namespace vantrel::feeder {

// The voltages along the feeder for one regulator output and load level,
// as the power flow solved them.
struct FlowSolution {
    double output_V = 0;
    double level = 0;
    // At the far end of every piece (PowerFlow's nodes, in order), in the
    // output's frame on the secondary base, as the last sweep left them.
    std::vector<Phasor> voltages;
    // Through every piece: the sum of the load currents beyond its start,
    // in kVA at the nominal voltage (level x load_kva x the load model's
    // factor), as the last sweep summed them for those voltages.
    std::vector<Phasor> currents;
    int sweeps = 0;  // backward/forward sweeps it took
};

// The feeder as a radial power flow, for every load model but "linear":
// each load draws a current that follows the voltage at its own place.
//
// The line is cut into pieces, each with one load at its far end or none:
// an end load is one piece; a uniform load is `spread_lumps` equal lumps at
// the midpoints of as many equal sub-sections, so that its section is a
// piece from its start to the first lump, a piece from each lump to the
// next and a piece from the last lump to its end. Along a piece the current
// is constant, so the voltage moves along a straight segment of the complex
// plane and its extremes are exact as in VoltageWalk.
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
// and level (Solve), or from a solution at a nearby output (SolveFrom, as
// the check's two cases do). Solve's solution is a function of the output
// and the level alone, so the recommendation's table and its plain
// enumeration see the same bits for the same tap; a solution from
// elsewhere settles to the same voltages within the stopping rule.
class PowerFlow {
public:
    PowerFlow(const FeederInput &input, const std::vector<SectionLoads> &loads, const LoadCentrePlace &centre,
              const ControlFrame &frame);

    // Solves the feeder for `output_V` at `level` into `solution` (whose
    // buffers it reuses). Raises FeederError at load_levels[levelIndex]
    // when the voltages do not settle within 100 sweeps, or leave the range
    // of numbers on the way (the feeder cannot carry the load):
    //   "load_levels[2]: the voltages at this level do not settle (the feeder cannot carry this load
    //    at this voltage)"
    void Solve(double output_V, double level, std::size_t levelIndex, FlowSolution &solution) const;
    // The same, starting from `near` moved by the difference of the
    // outputs: for outputs close together, as a search for one output
    // tries them.
    void SolveFrom(const FlowSolution &near, double output_V, std::size_t levelIndex,
                   FlowSolution &solution) const;
    // The same, starting from the straight line through the voltages of
    // `older` and `near` carried on to `output_V`: beside two solved
    // outputs, a guess far nearer the solution than `near` moved, and so
    // fewer sweeps. Starts as SolveFrom does when `older` is not a solution
    // of the same level at another output, or lies so close to `near` that
    // carrying the line on would magnify the last digits of both.
    void SolveAlong(const FlowSolution &older, const FlowSolution &near, double output_V,
                    std::size_t levelIndex, FlowSolution &solution) const;

    // The current the control measures for a solution, in the form the
    // compensator turns into its drop (CompensatorDrop): the regulator's
    // current, relayDropPerVoltKva x C, per volt of setting, at level 1 and
    // 1 kVA.
    RelayCurrent MeasuredCurrent(const FlowSolution &solution) const;

    // The voltages of `result` for a solution, as VoltageWalk::Walk gives
    // them for the linear model: output, load centre, end, lowest and
    // highest with their places (the first from the regulator where several
    // share the value), and whether every voltage lies within [low, high].
    void Walk(const FlowSolution &solution, double low_V, double high_V, CaseResult &result) const;

    // Points for drawing, as VoltageWalk::Profile: every node, each
    // piece's lowest point where it lies inside it, the load centre, and
    // inside a piece as many equally spaced points as keep straight lines
    // between them within 0.001 V of |W|.
    std::vector<ProfilePoint> Profile(const FlowSolution &solution) const;

    std::size_t NodeCount() const { return m_pieces.size(); }
    // The far end of piece `node`, miles from the regulator.
    double NodeAt_mi(std::size_t node) const { return m_pieces[node].end_mi; }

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

    void Sweep(FlowSolution &solution, std::size_t levelIndex) const;
    Phasor VoltageAt(const FlowSolution &solution, std::size_t piece, double into_mi) const;
    Phasor StartOf(const FlowSolution &solution, std::size_t piece) const
    {
        return piece == 0 ? Phasor(solution.output_V) : solution.voltages[piece - 1];
    }

    struct InnerLowest {
        bool inside = false;
        double at_mi = 0;
        double voltage_V = 0;
    };
    InnerLowest LowestInside(const FlowSolution &solution, std::size_t piece) const;

    std::vector<Piece> m_pieces;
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
    double m_loadCentre_mi = 0;
};

}  // namespace vantrel::feeder
