#pragma once

#include <optional>
#include <vector>

#include "feeder_input.h"
#include "feeder_phasors.h"
#include "line_solver.h"
#include "load_centre.h"
#include "section_loads.h"

namespace vantrel::feeder {

// The feeder solved directly where every load draws a fixed current (the
// "linear" load law: its size at the nominal voltage, at its angle to the
// regulator's output). In the output's frame the voltage at a point P is
//   W(P) = output - multiplier x drop(P),
// where drop(P), the drop from the regulator to P at level 1, is the same
// for every output and level and is formed once here. Within a section the
// drop is the section's per-mile impedance times the current per kVA times
// LoadMiles, a real function of the distance that grows with it: W moves
// along a straight segment of the complex plane, one stretch per section.
class DirectSolver final : public LineSolver {
public:
    DirectSolver(const FeederInput &input, const std::vector<SectionLoads> &loads,
                 const LoadCentrePlace &centre, const ControlFrame &frame);

    // False when some drop left the range of doubles.
    bool IsFinite() const { return m_finite; }

    void Solve(double output_V, std::size_t level, LineSolution &solution) const override;
    std::optional<RelayCurrent> FixedCurrent(std::size_t level) const override;

    double DistanceAt(std::size_t stretch, double fraction) const override;
    Phasor VoltageAt(const LineSolution &solution, std::size_t stretch, double into_mi) const override;
    double LoadCentreVoltage(const LineSolution &solution) const override;
    // A uniform load bends the curve; drops of everyday size along an
    // end-loaded section need no inner points. Up to 256 parts.
    int Subdivisions(const LineSolution &solution, std::size_t stretch, double lowest_V) const override;

private:
    struct Section {
        const SectionInput *input = nullptr;
        double through_kva = 0;
        double own_kva = 0;
        Phasor dropPerLoadMile;  // per kVA-mile at level 1
        Phasor dropBefore;       // at the section's start
        Phasor dropAfter;        // at its end
    };
    Phasor DropAt(const Section &section, double into_mi) const;

    const std::vector<double> &m_multipliers;
    std::vector<Section> m_sections;
    Phasor m_loadCentreDrop;
    Phasor m_relayPerVoltKva;
    double m_load_kva = 0;
    bool m_finite = true;
};

}  // namespace vantrel::feeder
