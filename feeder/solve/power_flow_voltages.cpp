#include <algorithm>
#include <cmath>

#include "exact_math.h"
#include "power_flow.h"
#include "segment_lowest.h"

namespace vantrel::feeder {

namespace {

// As VoltageWalk draws its profiles: a thousandth of a volt is far below a
// pixel, and no piece asks for more points than a section there.
constexpr double ChordTolerance_V = 0.001;
constexpr int MaxSubdivisions = 256;

}  // namespace

Phasor PowerFlow::VoltageAt(const FlowSolution &solution, std::size_t piece, double into_mi) const
{
    return StartOf(solution, piece) - m_pieces[piece].dropPerMile * into_mi * solution.currents[piece];
}

PowerFlow::InnerLowest PowerFlow::LowestInside(const FlowSolution &solution, std::size_t piece) const
{
    InnerLowest lowest;
    const Phasor atStart = StartOf(solution, piece);
    // The direction from the piece's own drop, not from the difference of
    // its ends, which loses the digits of the voltage before it.
    const Phasor along = -m_pieces[piece].drop * solution.currents[piece];
    const auto inside = LowestInsideSegment(atStart, along);
    if (!inside)
        return lowest;
    lowest.inside = true;
    lowest.voltage_V = inside->voltage_V;
    lowest.at_mi = m_pieces[piece].start_mi + inside->fraction * m_pieces[piece].length_mi;
    return lowest;
}

void PowerFlow::Walk(const FlowSolution &solution, double low_V, double high_V, CaseResult &result) const
{
    const double output = solution.output_V;
    result.regulatorOutput_V = output;
    double lowest = output;
    double lowestAt = 0;
    double highest = output;
    double highestAt = 0;
    // Strict comparisons keep the place nearest the regulator among equals.
    for (std::size_t k = 0; k < m_pieces.size(); ++k) {
        const InnerLowest inner = LowestInside(solution, k);
        if (inner.inside && inner.voltage_V < lowest) {
            lowest = inner.voltage_V;
            lowestAt = inner.at_mi;
        }
        const double atEnd = Magnitude(solution.voltages[k]);
        if (atEnd < lowest) {
            lowest = atEnd;
            lowestAt = m_pieces[k].end_mi;
        }
        if (atEnd > highest) {
            highest = atEnd;
            highestAt = m_pieces[k].end_mi;
        }
    }
    result.loadCentre_V = Magnitude(m_centreAtNode ? solution.voltages[m_centrePiece]
                                                  : VoltageAt(solution, m_centrePiece, m_centreInto_mi));
    result.end_V = Magnitude(solution.voltages.back());
    result.lowest_V = lowest;
    result.lowestAt_mi = lowestAt;
    result.highest_V = highest;
    result.highestAt_mi = highestAt;
    result.withinLimits = lowest >= low_V && highest <= high_V;
}

std::vector<ProfilePoint> PowerFlow::Profile(const FlowSolution &solution) const
{
    std::vector<ProfilePoint> points = {{0, solution.output_V}};
    std::vector<ProfilePoint> inside;
    for (std::size_t k = 0; k < m_pieces.size(); ++k) {
        const Piece &piece = m_pieces[k];
        inside.clear();
        const InnerLowest inner = LowestInside(solution, k);
        const double atStart = Magnitude(StartOf(solution, k));
        const double atEnd = Magnitude(solution.voltages[k]);
        const double lowest = std::min({atStart, atEnd, inner.inside ? inner.voltage_V : atEnd});
        // |W| along a straight segment of length `travel` bends by at most
        // travel^2 / lowest over the piece; a chord over a share h of it
        // strays from the curve by at most that x h^2 / 8.
        const double travel = Magnitude(piece.drop * solution.currents[k]);
        int subdivisions = 1;
        if (travel > 0)
            subdivisions = lowest > 0 ? static_cast<int>(std::clamp(
                                            std::ceil(travel / std::sqrt(8 * lowest * ChordTolerance_V)), 1.0,
                                            static_cast<double>(MaxSubdivisions)))
                                      : MaxSubdivisions;
        for (int j = 1; j < subdivisions; ++j) {
            const double into = piece.length_mi * j / subdivisions;
            inside.push_back({piece.start_mi + into, Magnitude(VoltageAt(solution, k, into))});
        }
        if (inner.inside)
            inside.push_back({inner.at_mi, inner.voltage_V});
        if (!m_centreAtNode && k == m_centrePiece)
            inside.push_back({m_loadCentre_mi, Magnitude(VoltageAt(solution, k, m_centreInto_mi))});
        std::sort(inside.begin(), inside.end(),
                  [](const ProfilePoint &a, const ProfilePoint &b) { return a.at_mi < b.at_mi; });
        inside.push_back({piece.end_mi, atEnd});
        for (const ProfilePoint &point : inside)
            if (point.at_mi > points.back().at_mi)
                points.push_back(point);
    }
    return points;
}

}  // namespace vantrel::feeder
