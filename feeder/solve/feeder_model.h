#pragma once

#include <memory>
#include <vector>

#include "comp_settings.h"
#include "direct_solver.h"
#include "feeder_input.h"
#include "feeder_phasors.h"
#include "level_pairs.h"
#include "line_solver.h"
#include "load_centre.h"
#include "section_loads.h"
#include "sweep_solver.h"

namespace vantrel::feeder {

// What every calculation on one feeder starts from: the sections' loads,
// the load centre and its settings, the control's frame and the solver
// that gives the voltages along the feeder for any output and load level.
// The check and the recommendation both build it here, so they raise the
// same faults for a feeder neither can work on:
//   no load at all         -> "sections: no section carries a load (load_kva), ..."
//   absurd but finite      -> "regulator: the ratings give a scale factor beyond the range of numbers"
//                             "regulator: the ratings are beyond the range of numbers the voltages ..."
//                             "sections: the voltage drops are beyond the range of numbers ..."
// The load law chooses the solver, in this one place: every load at a
// fixed current (the "linear" law) is solved directly (direct_solver.h);
// loads that follow their voltage by the power flow's sweeps
// (sweep_solver.h), which start from the direct solution's drops.
// A model is of one power factor: the control's frame, and so every drop,
// turns with it; the sections' loads, the load centre and its settings do
// not. The model refers to `input`: it must not outlive `input`.
class FeederModel {
public:
    // At the feeder's first listed power factor.
    explicit FeederModel(const FeederInput &input);
    FeederModel(const FeederInput &input, double powerFactor);

    const LineSolver &Solver() const
    {
        return m_sweep ? static_cast<const LineSolver &>(*m_sweep) : m_direct;
    }
    const CompSettings &LoadCentreSettings() const { return m_settings; }
    // Miles from the regulator: the load centre, the whole feeder and the
    // far end of every section, in order, as the sections' lengths add up.
    double LoadCentre_mi() const { return m_direct.LoadCentre().at_mi; }
    double Length_mi() const { return m_direct.Stretches().back().end_mi; }
    std::vector<double> SectionEnds_mi() const;
    const ControlFrame &Frame() const { return m_frame; }
    double PowerFactor() const { return m_powerFactor; }
    // The regulator's whole load at level 1, kVA.
    double TotalLoad_kva() const { return m_totalLoad_kva; }
    // The current the control measures at load level `level` with every
    // load at its nominal current: the start of the searches of a solver
    // whose current follows the output.
    RelayCurrent NominalCurrent(std::size_t level) const
    {
        return {m_frame.relayDropPerVoltKva, m_totalLoad_kva, m_input.loadLevels[level]};
    }

private:
    const FeederInput &m_input;
    double m_powerFactor = 1;
    std::vector<SectionLoads> m_loads;
    LoadCentrePlace m_centre;
    CompSettings m_settings;
    ControlFrame m_frame;
    DirectSolver m_direct;
    std::unique_ptr<SweepSolver> m_sweep;
    double m_totalLoad_kva = 0;
};

// The models of every power factor a feeder's (level, power factor) pairs
// are checked at, one each, and the pairs in input order (LevelPairsOf).
// The first model is the first listed power factor's, whose settings are
// the load centre's. Refers to `input` likewise.
class FeederModels {
public:
    explicit FeederModels(const FeederInput &input);

    const std::vector<LevelPair> &Pairs() const { return m_pairs; }
    const FeederModel &First() const { return *m_models.front(); }
    // The model of pair `pair` (an index into Pairs()).
    const FeederModel &Of(std::size_t pair) const { return *m_models[m_modelOfPair[pair]]; }

private:
    std::vector<LevelPair> m_pairs;
    std::vector<std::unique_ptr<FeederModel>> m_models;
    std::vector<std::size_t> m_modelOfPair;
};

}  // namespace vantrel::feeder
