#include "sweep_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "exact_math.h"
#include "input_places.h"

namespace vantrel::feeder {

namespace {

// The stopping rule: no voltage moves by more than this share of the
// nominal between two sweeps.
constexpr double SettledShare = 1e-9;
// A feeder still unsettled after this many sweeps cannot carry its load.
constexpr int MostSweeps = 100;
// Two solutions settled to the stopping rule differ from the true ones in
// their last digits; a line through them carried on this many times their
// distance apart magnifies those digits to about a thousandth of a volt,
// still a far better guess than a plain shift.
constexpr double MostReach = 5000;
// As the direct solver draws its profiles: a thousandth of a volt is far
// below a pixel, and no piece asks for more points than a section there.
constexpr double ChordTolerance_V = 0.001;
constexpr int MaxSubdivisions = 256;

}  // namespace

SweepSolver::SweepSolver(const FeederInput &input, const std::vector<SectionLoads> &loads,
                         const LoadCentrePlace &centre, const ControlFrame &frame)
    : m_relayPerVolt(frame.relayDropPerVoltKva), m_multipliers(input.loadLevels)
{
    const double secondary = static_cast<double>(input.regulator.voltSecondary_V);
    const auto &[z, i, p] = input.loadModel.shares;
    m_law = {z / secondary, i, p * secondary};
    m_tolerance_V = SettledShare * secondary;

    Extended start = 0;
    for (std::size_t s = 0; s < input.sections.size(); ++s) {
        const SectionInput &section = input.sections[s];
        const Phasor dropPerMile =
            Phasor(static_cast<double>(section.r_ohm_per_mi), static_cast<double>(section.x_ohm_per_mi)) *
            frame.lineDropPerOhmKva;
        const Extended end = start + section.length_mi;
        const bool lumped = section.load == LoadSpread::Uniform && loads[s].own_kva > 0;
        const int lumps = lumped ? input.spreadLumps : 0;
        const double lump_kva = lumped ? static_cast<double>(loads[s].own_kva / lumps) : 0;
        // Distances into the section, extended, so that a lump's place
        // and a piece's length are each rounded once.
        std::vector<Extended> pieceEnds;
        for (int k = 1; k <= lumps; ++k) pieceEnds.push_back(section.length_mi * (2 * k - 1) / (2 * lumps));
        pieceEnds.push_back(section.length_mi);
        Extended from = 0;
        for (std::size_t k = 0; k < pieceEnds.size(); ++k) {
            const bool last = k + 1 == pieceEnds.size();
            Piece piece;
            piece.start_mi = static_cast<double>(start + from);
            // The section's end as the linear model places it.
            piece.end_mi = static_cast<double>(last ? end : start + pieceEnds[k]);
            piece.length_mi = static_cast<double>(pieceEnds[k] - from);
            piece.dropPerMile = dropPerMile;
            piece.drop = dropPerMile * piece.length_mi;
            piece.load_kva = lumped ? (last ? 0 : lump_kva) : static_cast<double>(loads[s].own_kva);
            if (s == centre.section && m_centrePiece == NoPiece &&
                (last || (!centre.atSectionEnd && centre.into_mi <= pieceEnds[k]))) {
                m_centrePiece = m_pieces.size();
                m_centreAtNode = centre.atSectionEnd || centre.into_mi == pieceEnds[k];
                m_centreInto_mi =
                    centre.atSectionEnd ? piece.length_mi : static_cast<double>(centre.into_mi - from);
                m_centre.stretch = m_centrePiece;
                m_centre.inside = !m_centreAtNode;
                m_centre.at_mi =
                    static_cast<double>(start + (centre.atSectionEnd ? section.length_mi : centre.into_mi));
            }
            m_pieces.push_back(piece);
            m_stretches.push_back({piece.start_mi, piece.end_mi, piece.length_mi});
            from = pieceEnds[k];
        }
        start = end;
    }

    // The linear model's drops, every load at its nominal current: the
    // first guess of every solution.
    std::vector<double> beyond(m_pieces.size());
    double carried = 0;
    for (std::size_t k = m_pieces.size(); k-- > 0;) {
        carried += m_pieces[k].load_kva;
        beyond[k] = carried;
    }
    m_sweepPieces.reserve(m_pieces.size());
    for (const Piece &piece : m_pieces)
        m_sweepPieces.push_back({piece.drop.real(), piece.drop.imag(), piece.load_kva});
    m_linearDrop.resize(m_pieces.size());
    Phasor drop = 0;
    for (std::size_t k = 0; k < m_pieces.size(); ++k) {
        drop += m_pieces[k].drop * beyond[k];
        m_linearDrop[k] = drop;
    }
}

void SweepSolver::SolveAt(double output_V, double multiplier, std::size_t level, LineSolution &solution) const
{
    solution.output_V = output_V;
    solution.level = level;
    solution.multiplier = multiplier;
    solution.ends.resize(m_pieces.size());
    solution.currents.resize(m_pieces.size());
    for (std::size_t k = 0; k < m_pieces.size(); ++k)
        solution.ends[k] = output_V - multiplier * m_linearDrop[k];
    Sweep(solution);
}

void SweepSolver::Solve(double output_V, std::size_t level, LineSolution &solution) const
{
    SolveAt(output_V, m_multipliers[level], level, solution);
}

void SweepSolver::SolveFrom(const LineSolution &near, double output_V, LineSolution &solution) const
{
    const double shift = output_V - near.output_V;
    solution.output_V = output_V;
    solution.level = near.level;
    solution.multiplier = near.multiplier;
    solution.ends.resize(m_pieces.size());
    solution.currents.resize(m_pieces.size());
    for (std::size_t k = 0; k < m_pieces.size(); ++k) solution.ends[k] = near.ends[k] + shift;
    Sweep(solution);
}

void SweepSolver::SolveAlong(const LineSolution &older, const LineSolution &near, double output_V,
                             LineSolution &solution) const
{
    const double span = near.output_V - older.output_V;
    const double reach = output_V - near.output_V;
    if (older.ends.size() != m_pieces.size() || near.ends.size() != m_pieces.size() ||
        older.multiplier != near.multiplier || span == 0 ||
        !(std::fabs(reach) <= MostReach * std::fabs(span))) {
        SolveFrom(near, output_V, solution);
        return;
    }
    const double along = reach / span;
    solution.output_V = output_V;
    solution.level = near.level;
    solution.multiplier = near.multiplier;
    solution.ends.resize(m_pieces.size());
    solution.currents.resize(m_pieces.size());
    for (std::size_t k = 0; k < m_pieces.size(); ++k)
        solution.ends[k] = near.ends[k] + along * (near.ends[k] - older.ends[k]);
    Sweep(solution);
}

void SweepSolver::Sweep(LineSolution &solution) const
{
    // Complex products written out: std::complex's operators check for
    // infinities on every product, which the sweep does not need (a value
    // gone beyond the range fails the stopping rule below).
    const std::size_t count = m_pieces.size();
    const SweepPiece *pieces = m_sweepPieces.data();
    Phasor *voltages = solution.ends.data();
    Phasor *currents = solution.currents.data();
    const double level = solution.multiplier;
    const bool magnitude = m_law.b != 0;
    const double tolerance2 = m_tolerance_V * m_tolerance_V;
    for (int sweep = 1; sweep <= MostSweeps; ++sweep) {
        double re = 0;
        double im = 0;
        for (std::size_t k = count; k-- > 0;) {
            const double load = pieces[k].load_kva;
            if (load != 0) {
                const double wr = voltages[k].real();
                const double wi = voltages[k].imag();
                const double norm = wr * wr + wi * wi;
                double factor = m_law.a + m_law.d / norm;
                if (magnitude)
                    factor += m_law.b / std::sqrt(norm);
                const double scale = level * load * factor;
                re += scale * wr;
                im += scale * wi;
            }
            currents[k] = {re, im};
        }
        double wr = solution.output_V;
        double wi = 0;
        double moved2 = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const double dr0 = pieces[k].dropRe;
            const double di0 = pieces[k].dropIm;
            const Phasor current = currents[k];
            wr -= dr0 * current.real() - di0 * current.imag();
            wi -= dr0 * current.imag() + di0 * current.real();
            const double dr = wr - voltages[k].real();
            const double di = wi - voltages[k].imag();
            const double moved = dr * dr + di * di;
            // Written so that a NaN is kept, and fails the rule below.
            if (!(moved <= moved2))
                moved2 = moved;
            voltages[k] = {wr, wi};
        }
        if (!std::isfinite(moved2))
            break;
        if (moved2 <= tolerance2) {
            solution.sweeps = sweep;
            solution.measured = {m_relayPerVolt * solution.currents.front(), 1, 1};
            // The direction from the piece's own drop, not from the
            // difference of its ends, which loses the digits of the voltage
            // before it.
            solution.travels.resize(count);
            for (std::size_t k = 0; k < count; ++k) solution.travels[k] = -m_pieces[k].drop * currents[k];
            return;
        }
    }
    Reject(LevelPlace(solution.level),
           "the voltages at this level do not settle (the feeder cannot carry this load at this voltage)");
}

double SweepSolver::DistanceAt(std::size_t stretch, double fraction) const
{
    return m_pieces[stretch].start_mi + fraction * m_pieces[stretch].length_mi;
}

Phasor SweepSolver::VoltageAt(const LineSolution &solution, std::size_t stretch, double into_mi) const
{
    return StartOf(solution, stretch) - m_pieces[stretch].dropPerMile * into_mi * solution.currents[stretch];
}

double SweepSolver::LoadCentreVoltage(const LineSolution &solution) const
{
    return Magnitude(m_centreAtNode ? solution.ends[m_centrePiece]
                                    : VoltageAt(solution, m_centrePiece, m_centreInto_mi));
}

int SweepSolver::Subdivisions(const LineSolution &solution, std::size_t stretch, double lowest_V) const
{
    // |W| along a straight segment of length `travel` bends by at most
    // travel^2 / lowest over the piece; a chord over a share h of it
    // strays from the curve by at most that x h^2 / 8.
    const double travel = Magnitude(m_pieces[stretch].drop * solution.currents[stretch]);
    if (!(travel > 0))
        return 1;
    if (!(lowest_V > 0))
        return MaxSubdivisions;
    return static_cast<int>(std::clamp(std::ceil(travel / std::sqrt(8 * lowest_V * ChordTolerance_V)), 1.0,
                                       static_cast<double>(MaxSubdivisions)));
}

}  // namespace vantrel::feeder
