#pragma once

#include <vector>

#include "feeder_input.h"
#include "feeder_phasors.h"
#include "feeder_result.h"
#include "load_centre.h"
#include "section_loads.h"

namespace vantrel::feeder {

// The feeder's voltages for a given regulator output and load level. In the
// output's frame the voltage at a point P is
//   W(P) = output - level x drop(P),
// where drop(P), the drop from the regulator to P at level 1, is the same
// for every case and level and is formed once here. Within a section the
// drop is the section's per-mile impedance times the current per kVA times
// LoadMiles, a real function of the distance that grows with it: W moves
// along a straight segment of the complex plane. |W| is therefore highest
// at one of the segment's ends and lowest at an end or at the segment's
// point nearest zero, so every extreme is found exactly, not by sampling.
class VoltageWalk {
public:
    VoltageWalk(const FeederInput &input, const std::vector<SectionLoads> &loads,
                const LoadCentrePlace &centre, const ControlFrame &frame);

    // False when some drop left the range of doubles.
    bool IsFinite() const { return m_finite; }

    // Fills the voltages of `result`: output, load centre, end, lowest and
    // highest with their places (the first from the regulator where several
    // share the value), and whether every voltage lies within [low, high].
    void Walk(double output_V, double level, double low_V, double high_V, CaseResult &result) const;

    // Points for drawing |W| from the regulator to the far end: every
    // section end, each section's lowest point where it lies inside the
    // section (so every extreme), the load centre, and inside a section as
    // many equally spaced points (up to 255) as keep straight lines between
    // them within 0.001 V of the curve. A uniform load bends the curve;
    // drops of everyday size along an end-loaded section need none.
    // Increasing distances, no distance twice.
    std::vector<ProfilePoint> Profile(double output_V, double level) const;

    double LoadCentre_mi() const { return m_loadCentre_mi; }
    double Length_mi() const { return m_sections.back().end_mi; }
    std::vector<double> SectionEnds_mi() const;

private:
    struct Section {
        const SectionInput *input = nullptr;
        double start_mi = 0;
        double end_mi = 0;
        double through_kva = 0;
        double own_kva = 0;
        Phasor dropPerLoadMile;  // per kVA-mile at level 1
        Phasor dropBefore;       // at the section's start
        Phasor dropAfter;        // at its end
    };

    // The section's point nearest zero, when it lies strictly inside.
    struct InnerLowest {
        bool inside = false;
        double at_mi = 0;
        double voltage_V = 0;
    };
    InnerLowest LowestInside(const Section &section, double output_V, double level) const;
    Phasor DropAt(const Section &section, double into_mi) const;
    int Subdivisions(const Section &section, double level, double lowest_V) const;

    std::vector<Section> m_sections;
    std::size_t m_centreSection = 0;
    bool m_centreInside = false;  // strictly before its section's end
    Phasor m_loadCentreDrop;
    double m_loadCentre_mi = 0;
    bool m_finite = true;
};

}  // namespace vantrel::feeder
