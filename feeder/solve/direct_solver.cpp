#include "direct_solver.h"

#include <algorithm>
#include <cmath>

#include "exact_math.h"

namespace vantrel::feeder {

namespace {

// How far a straight line between two drawn points may stray from the
// curve: a thousandth of a volt is far below a pixel of any profile.
constexpr double ChordTolerance_V = 0.001;
// Enough for any section; only a voltage swinging through zero asks more.
constexpr int MaxSubdivisions = 256;

bool IsFinitePhasor(Phasor value)
{
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

}  // namespace

DirectSolver::DirectSolver(const FeederInput &input, const std::vector<SectionLoads> &loads,
                           const LoadCentrePlace &centre, const ControlFrame &frame)
    : m_multipliers(input.loadLevels),
      m_relayPerVoltKva(frame.relayDropPerVoltKva),
      m_load_kva(static_cast<double>(TotalLoad(loads)))
{
    m_sections.reserve(input.sections.size());
    m_stretches.reserve(input.sections.size());
    Extended start = 0;
    Extended centreStart = 0;
    Phasor dropSoFar = 0;
    for (std::size_t i = 0; i < input.sections.size(); ++i) {
        const SectionInput &sectionInput = input.sections[i];
        Section section;
        Stretch stretch;
        section.input = &sectionInput;
        if (i == centre.section)
            centreStart = start;
        stretch.start_mi = static_cast<double>(start);
        start += sectionInput.length_mi;
        stretch.end_mi = static_cast<double>(start);
        stretch.length_mi = static_cast<double>(sectionInput.length_mi);
        section.through_kva = static_cast<double>(loads[i].through_kva);
        section.own_kva = static_cast<double>(loads[i].own_kva);
        const Phasor impedance(static_cast<double>(sectionInput.r_ohm_per_mi),
                               static_cast<double>(sectionInput.x_ohm_per_mi));
        section.dropPerLoadMile = impedance * frame.lineDropPerOhmKva;
        section.dropBefore = dropSoFar;
        dropSoFar += section.dropPerLoadMile *
                     SectionLoadMiles<double>(sectionInput, section.through_kva, section.own_kva);
        section.dropAfter = dropSoFar;
        m_finite = m_finite && std::isfinite(stretch.end_mi) && IsFinitePhasor(section.dropPerLoadMile) &&
                   IsFinitePhasor(section.dropAfter);
        m_sections.push_back(section);
        m_stretches.push_back(stretch);
    }

    m_centre.stretch = centre.section;
    const Section &centreSection = m_sections[centre.section];
    if (centre.atSectionEnd) {
        m_loadCentreDrop = centreSection.dropAfter;
        m_centre.at_mi = m_stretches[centre.section].end_mi;
    } else {
        m_centre.inside = true;
        m_loadCentreDrop = DropAt(centreSection, static_cast<double>(centre.into_mi));
        m_centre.at_mi = static_cast<double>(centreStart + centre.into_mi);
    }
    m_finite = m_finite && IsFinitePhasor(m_loadCentreDrop);
}

Phasor DirectSolver::DropAt(const Section &section, double into_mi) const
{
    return section.dropBefore + section.dropPerLoadMile * LoadMiles<double>(*section.input,
                                                                            section.through_kva,
                                                                            section.own_kva, into_mi);
}

void DirectSolver::Solve(double output_V, std::size_t level, LineSolution &solution) const
{
    const double multiplier = m_multipliers[level];
    solution.output_V = output_V;
    solution.level = level;
    solution.multiplier = multiplier;
    solution.measured = {m_relayPerVoltKva, m_load_kva, multiplier};
    solution.ends.resize(m_sections.size());
    solution.travels.resize(m_sections.size());
    solution.currents.clear();
    solution.sweeps = 0;
    for (std::size_t k = 0; k < m_sections.size(); ++k) {
        const Section &section = m_sections[k];
        const double loadMiles =
            SectionLoadMiles<double>(*section.input, section.through_kva, section.own_kva);
        solution.ends[k] = output_V - multiplier * section.dropAfter;
        // The direction from the section's own drop, not from the
        // difference of its ends, which loses the digits the drop before it
        // carries.
        solution.travels[k] = -multiplier * section.dropPerLoadMile * loadMiles;
    }
}

std::optional<RelayCurrent> DirectSolver::FixedCurrent(std::size_t level) const
{
    return RelayCurrent{m_relayPerVoltKva, m_load_kva, m_multipliers[level]};
}

double DirectSolver::DistanceAt(std::size_t stretch, double fraction) const
{
    const Section &section = m_sections[stretch];
    const double loadMiles = SectionLoadMiles<double>(*section.input, section.through_kva, section.own_kva);
    return m_stretches[stretch].start_mi +
           DistanceAtLoadMiles(*section.input, section.through_kva, section.own_kva, fraction * loadMiles);
}

Phasor DirectSolver::VoltageAt(const LineSolution &solution, std::size_t stretch, double into_mi) const
{
    return solution.output_V - solution.multiplier * DropAt(m_sections[stretch], into_mi);
}

double DirectSolver::LoadCentreVoltage(const LineSolution &solution) const
{
    return Magnitude(solution.output_V - solution.multiplier * m_loadCentreDrop);
}

int DirectSolver::Subdivisions(const LineSolution &solution, std::size_t stretch, double lowest_V) const
{
    // |W| over the distance d is |W(t(d))|, W moving along a straight
    // segment of length `travel` as t = LoadMiles / SectionLoadMiles goes
    // from 0 to 1. Its second derivative is at most
    //   travel^2 / lowest x t'^2 + travel x |t''|,
    // t' <= (through + own) / SectionLoadMiles, |t''| = own / (length x
    // SectionLoadMiles) for a uniform load and 0 for an end load; a chord
    // over h strays from the curve by at most that x h^2 / 8.
    const Section &section = m_sections[stretch];
    const double loadMiles = SectionLoadMiles<double>(*section.input, section.through_kva, section.own_kva);
    const double travel = solution.multiplier * Magnitude(section.dropPerLoadMile) * loadMiles;
    if (!(travel > 0))
        return 1;
    if (!(lowest_V > 0))
        return MaxSubdivisions;
    const double length = static_cast<double>(section.input->length_mi);
    const double slope = (section.through_kva + section.own_kva) / loadMiles;
    const double bend =
        section.input->load == LoadSpread::Uniform ? section.own_kva / (length * loadMiles) : 0;
    const double curvature = travel * travel / lowest_V * slope * slope + travel * bend;
    const double needed = std::ceil(length * std::sqrt(curvature / (8 * ChordTolerance_V)));
    return static_cast<int>(std::clamp(needed, 1.0, static_cast<double>(MaxSubdivisions)));
}

}  // namespace vantrel::feeder
