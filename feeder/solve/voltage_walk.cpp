/*
 * Computes voltages along a feeder from drops summed once, from the regulator outwards. The
 * constructor stores each section's drop at level 1 before and after it; Walk and Profile then
 * scale these by the level, subtract them from the output and take magnitudes, so one object
 * serves many cases. Both find a section's inner minimum through LowestInside, so the drawn curve
 * contains the lowest value Walk reports. Neither consults IsFinite, which is for the caller to
 * ask.
 */
#include "voltage_walk.h"

#include <algorithm>
#include <cmath>

#include "exact_math.h"
#include "segment_lowest.h"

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

// Each Section keeps a pointer into input.sections, so the input must outlive this object and that
// vector must stay unchanged. There must be at least one section, a load entry for each, and a
// centre section within range.
VoltageWalk::VoltageWalk(const FeederInput &input, const std::vector<SectionLoads> &loads,
                         const LoadCentrePlace &centre, const ControlFrame &frame)
    : m_centreSection(centre.section)
{
    m_sections.reserve(input.sections.size());
    Extended start = 0;
    Extended centreStart = 0;
    Phasor dropSoFar = 0;
    for (std::size_t i = 0; i < input.sections.size(); ++i) {
        const SectionInput &sectionInput = input.sections[i];
        Section section;
        section.input = &sectionInput;
        if (i == centre.section)
            centreStart = start;
        // The sum is turned to double only when stored, and this start is the same value as the
        // previous section's end, so neighbouring sections meet exactly.
        section.start_mi = static_cast<double>(start);
        start += sectionInput.length_mi;
        section.end_mi = static_cast<double>(start);
        section.through_kva = static_cast<double>(loads[i].through_kva);
        section.own_kva = static_cast<double>(loads[i].own_kva);
        const Phasor impedance(static_cast<double>(sectionInput.r_ohm_per_mi),
                               static_cast<double>(sectionInput.x_ohm_per_mi));
        section.dropPerLoadMile = impedance * frame.lineDropPerOhmKva;
        section.dropBefore = dropSoFar;
        // Section drops of 2 V and then 3 V give the second section a dropBefore of 2 and a
        // dropAfter of 5.
        dropSoFar += section.dropPerLoadMile *
                     SectionLoadMiles<double>(sectionInput, section.through_kva, section.own_kva);
        section.dropAfter = dropSoFar;
        m_finite = m_finite && std::isfinite(section.end_mi) && IsFinitePhasor(section.dropPerLoadMile) &&
                   IsFinitePhasor(section.dropAfter);
        m_sections.push_back(section);
    }

    const Section &centreSection = m_sections[centre.section];
    // A centre at the section's end reuses the stored end values, so it agrees exactly with the
    // section end and Profile needs no extra point for it.
    if (centre.atSectionEnd) {
        m_loadCentreDrop = centreSection.dropAfter;
        m_loadCentre_mi = centreSection.end_mi;
    } else {
        m_centreInside = true;
        m_loadCentreDrop = DropAt(centreSection, static_cast<double>(centre.into_mi));
        m_loadCentre_mi = static_cast<double>(centreStart + centre.into_mi);
    }
    m_finite = m_finite && IsFinitePhasor(m_loadCentreDrop);
}

Phasor VoltageWalk::DropAt(const Section &section, double into_mi) const
{
    return section.dropBefore + section.dropPerLoadMile * LoadMiles<double>(*section.input,
                                                                            section.through_kva,
                                                                            section.own_kva, into_mi);
}

// W runs from atStart to atStart + along. With output 120 V, level 0.5, a drop of 4 V before the
// section and 6 V in it, all in phase, W goes from 118 to 115: the point nearest zero is the end,
// so nothing lies inside.
VoltageWalk::InnerLowest VoltageWalk::LowestInside(const Section &section, double output_V,
                                                   double level) const
{
    InnerLowest lowest;
    const double loadMiles = SectionLoadMiles<double>(*section.input, section.through_kva, section.own_kva);
    const Phasor atStart = output_V - level * section.dropBefore;
    // The direction from the section's own drop, not from the difference of
    // its ends, which loses the digits the drop before it carries.
    const Phasor along = -level * section.dropPerLoadMile * loadMiles;
    const auto inside = LowestInsideSegment(atStart, along);
    if (!inside)
        return lowest;
    lowest.inside = true;
    lowest.voltage_V = inside->voltage_V;
    // The fraction is of load-miles, not of distance, and must be converted back. A uniform load
    // with nothing passing through collects half its load-miles in about the first 0.29 of the
    // length.
    lowest.at_mi = section.start_mi + DistanceAtLoadMiles(*section.input, section.through_kva,
                                                          section.own_kva, inside->fraction * loadMiles);
    return lowest;
}

void VoltageWalk::Walk(double output_V, double level, double low_V, double high_V, CaseResult &result) const
{
    auto voltage = [output_V, level](Phasor drop) { return Magnitude(output_V - level * drop); };
    result.regulatorOutput_V = output_V;
    double lowest = output_V;
    double lowestAt = 0;
    double highest = output_V;
    double highestAt = 0;
    // Strict comparisons keep the place nearest the regulator among equals.
    for (const Section &section : m_sections) {
        // A section's start needs no test, being the output or the end before it. The inner point
        // is tested before the end so that candidates come in order of distance.
        const InnerLowest inner = LowestInside(section, output_V, level);
        if (inner.inside && inner.voltage_V < lowest) {
            lowest = inner.voltage_V;
            lowestAt = inner.at_mi;
        }
        const double atEnd = voltage(section.dropAfter);
        if (atEnd < lowest) {
            lowest = atEnd;
            lowestAt = section.end_mi;
        }
        if (atEnd > highest) {
            highest = atEnd;
            highestAt = section.end_mi;
        }
    }
    result.loadCentre_V = voltage(m_loadCentreDrop);
    result.end_V = voltage(m_sections.back().dropAfter);
    result.lowest_V = lowest;
    result.lowestAt_mi = lowestAt;
    result.highest_V = highest;
    result.highestAt_mi = highestAt;
    // The limits themselves count as within. Testing the two extremes covers every point of the
    // feeder.
    result.withinLimits = lowest >= low_V && highest <= high_V;
}

std::vector<ProfilePoint> VoltageWalk::Profile(double output_V, double level) const
{
    auto voltage = [output_V, level](Phasor drop) { return Magnitude(output_V - level * drop); };
    std::vector<ProfilePoint> points = {{0, output_V}};
    std::vector<ProfilePoint> inside;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section &section = m_sections[i];
        const double length = static_cast<double>(section.input->length_mi);
        inside.clear();
        const InnerLowest inner = LowestInside(section, output_V, level);
        // The smallest magnitude in the section, which Subdivisions divides by to bound the
        // curvature. The huge value merely drops out of the minimum when there is no inner point.
        const double lowest = std::min({voltage(section.dropBefore), voltage(section.dropAfter),
                                        inner.inside ? inner.voltage_V : 1e300});
        const int subdivisions = Subdivisions(section, level, lowest);
        // Four subdivisions of a 2 mile section give points at 0.5, 1 and 1.5 miles; the end is
        // added after the sort.
        for (int k = 1; k < subdivisions; ++k) {
            const double into = length * k / subdivisions;
            inside.push_back({section.start_mi + into, voltage(DropAt(section, into))});
        }
        if (inner.inside)
            inside.push_back({inner.at_mi, inner.voltage_V});
        if (m_centreInside && i == m_centreSection)
            inside.push_back({m_loadCentre_mi, voltage(m_loadCentreDrop)});
        std::sort(inside.begin(), inside.end(),
                  [](const ProfilePoint &a, const ProfilePoint &b) { return a.at_mi < b.at_mi; });
        inside.push_back({section.end_mi, voltage(section.dropAfter)});
        for (const ProfilePoint &point : inside) {
            // Of several points at one distance only the first is kept, so a section of zero
            // length does not repeat its start.
            if (point.at_mi > points.back().at_mi)
                points.push_back(point);
        }
    }
    return points;
}

// Take a 2 mile uniform load of 1000 kVA with nothing passing through and 1000 kVA-miles, a travel
// of 4 V and a lowest of 100 V. Slope is 1 and bend 0.5, so curvature is 0.16 + 2 = 2.16, and 2 x
// sqrt(2.16 / 0.008) = 32.9 rounds up to 33 subdivisions.
int VoltageWalk::Subdivisions(const Section &section, double level, double lowest_V) const
{
    // |W| over the distance d is |W(t(d))|, W moving along a straight
    // segment of length `travel` as t = LoadMiles / SectionLoadMiles goes
    // from 0 to 1. Its second derivative is at most
    //   travel^2 / lowest x t'^2 + travel x |t''|,
    // t' <= (through + own) / SectionLoadMiles, |t''| = own / (length x
    // SectionLoadMiles) for a uniform load and 0 for an end load; a chord
    // over h strays from the curve by at most that x h^2 / 8.
    const double loadMiles = SectionLoadMiles<double>(*section.input, section.through_kva, section.own_kva);
    const double travel = level * Magnitude(section.dropPerLoadMile) * loadMiles;
    // No travel means a constant voltage, which one chord draws exactly. Returning here also keeps
    // zero load-miles out of the divisions below.
    if (!(travel > 0))
        return 1;
    // The bound grows without limit as the voltage nears zero, so the cap is used instead.
    if (!(lowest_V > 0))
        return MaxSubdivisions;
    const double length = static_cast<double>(section.input->length_mi);
    const double slope = (section.through_kva + section.own_kva) / loadMiles;
    const double bend =
        section.input->load == LoadSpread::Uniform ? section.own_kva / (length * loadMiles) : 0;
    const double curvature = travel * travel / lowest_V * slope * slope + travel * bend;
    const double needed = std::ceil(length * std::sqrt(curvature / (8 * ChordTolerance_V)));
    // Clamped while still a double, since a very large count would not fit an int.
    return static_cast<int>(std::clamp(needed, 1.0, static_cast<double>(MaxSubdivisions)));
}

// Distances from the regulator, one a section in feeder order; the last equals Length_mi.
std::vector<double> VoltageWalk::SectionEnds_mi() const
{
    std::vector<double> ends;
    ends.reserve(m_sections.size());
    for (const Section &section : m_sections) ends.push_back(section.end_mi);
    return ends;
}

}  // namespace vantrel::feeder
