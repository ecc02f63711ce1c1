#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "complex_matrix.h"
#include "load_law.h"
#include "network.h"

namespace vantrel::feeder {

// The network's voltages for one load level and one set of taps, by the
// nodal method as OpenDSS solves it: Y V = I, with Y every element's
// primitive admittance (the loads' as constant impedances at the level's
// power) factored as L D L^T by Eigen's SimplicialLDLT arithmetic (the
// matrix being complex symmetric: symmetric_scalar.h, symmetric_factor.h),
// and I the
// source's currents plus each load's correction to its own law, iterated
// until no node voltage moves by more than 1e-9 of its base between two
// solutions (docs/network-check.md, "The solution").
//
// The factorization is kept for as long as the matrix stands: a new level
// changes the loads' part, a new tap only the blocks of the transformer it
// moves, so a search over taps at one level refactors nothing but what
// changed (SetTaps): the rows of the factor that a moved tap's
// transformer reaches.
class NodalSolver {
public:
    // `network` must outlive the solver; its voltage bases must be set.
    explicit NodalSolver(const Network &network);
    ~NodalSolver();
    NodalSolver(const NodalSolver &) = delete;
    NodalSolver &operator=(const NodalSolver &) = delete;

    // The load level (a multiplier of every load that follows the levels).
    void SetLevel(double level);
    // Each control's tap, per unit of its winding's rating, in the order of
    // Network::controls.
    void SetTaps(const std::vector<double> &taps_pu);

    struct Outcome {
        bool settled = false;   // within 100 solutions
        bool singular = false;  // the matrix has no factor (a zero pivot): nothing was solved
        int iterations = 0;    // solutions of Y V = I after the first
    };
    // The voltages at the level and taps set, starting from `voltages`
    // (one per unknown), or, when it is empty, from the network with every
    // load at its constant impedance (OpenDSS's first start). `voltages`
    // holds the result; an unsettled or non-finite one reports so.
    Outcome Solve(std::vector<Complex> &voltages);

    // The two steps of the iteration alone, as docs/network-check.md shows
    // them: OpenDSS's start, Y V0 = I_source (every load its constant
    // impedance at the level's power); and one plain step V <- G(V).
    std::vector<Complex> FirstVoltages();
    void Step(std::vector<Complex> &voltages);

    // The currents into a controlled transformer's conductors for a
    // solution at the taps set (2(n + 1) of them, winding 1's first).
    std::vector<Complex> TransformerCurrents(std::size_t transformer, const std::vector<Complex> &voltages) const;
    // One of them, into conductor `conductor`: the same number.
    Complex TransformerCurrent(std::size_t transformer, std::size_t conductor,
                               const std::vector<Complex> &voltages) const;

    // How many times the matrix has been factored whole, how many times
    // only the rows a tap's change reaches, and solutions of it solved:
    // for benchmarks and tests.
    std::size_t Factorizations() const { return m_factorizations; }
    std::size_t Refactorizations() const { return m_refactorizations; }
    std::size_t Solutions() const { return m_solutions; }

private:
    struct Factored;
    bool Dirty() const;
    // A transformer's block at the taps set: the control's own when formed,
    // else formed into `fresh`.
    const ElementBlock &BlockOf(std::size_t transformer, ElementBlock &fresh) const;
    void Factor();
    // rhs += each load's correction at `voltages`, both in the factor's numbering.
    void LoadInjections(const Complex *voltages, Complex *rhs) const;
    void ToFactor(const std::vector<Complex> &voltages, std::vector<Complex> &into) const;
    void FromFactor(const std::vector<Complex> &from, std::vector<Complex> &voltages) const;

    const Network &m_network;
    std::unique_ptr<Factored> m_lu;
    std::vector<Complex> m_sourceCurrents;
    std::vector<Complex> m_factorSourceCurrents;  // the same in the factor's numbering
    // In the factor's numbering: (1e-9 of each unknown's base)^2, and its inverse.
    std::vector<double> m_factorTolerance;
    std::vector<double> m_factorWeight;
    std::vector<Complex> m_fixedValues;         // lines, capacitors, sources, fixed transformers
    // The matrix's values that some control's block adds to, and those
    // values without the controls (the fixed elements' and the loads').
    std::vector<std::size_t> m_controlledPositions;
    std::vector<Complex> m_uncontrolledValues;
    // Where each block's entries go among the matrix's values (Ground
    // entries have none).
    std::vector<std::size_t> m_loadPositions;  // every load's, as m_loadAdmittances holds their entries
    std::vector<std::vector<std::size_t>> m_controlPositions;  // by control
    // The loads packed for the iteration's inner loop: each load's
    // conductors' unknowns, its admittance at the level (row by row), its
    // branches' conductor pairs and its law, one after another.
    std::vector<std::size_t> m_loadFirst;        // per load, then the end: into m_loadUnknowns
    std::vector<std::size_t> m_loadPlaces;       // in the factor's numbering, or Ground
    std::vector<std::uint8_t> m_loadSingle;      // per load: one branch from a node to ground
    std::vector<std::size_t> m_loadAdmittanceFirst;  // per load: into m_loadAdmittances
    std::vector<Complex> m_loadAdmittances;
    // Each load's conductors that are not ground (their places among its
    // conductors) and its admittance among those alone, row by row.
    std::vector<std::size_t> m_liveFirst;        // per load, then the end: into m_live
    std::vector<std::uint8_t> m_live;
    std::vector<std::size_t> m_liveAdmittanceFirst;  // per load: into m_liveAdmittances
    std::vector<Complex> m_liveAdmittances;
    std::vector<std::size_t> m_branchFirst;      // per load, then the end: into m_branches
    std::vector<std::pair<std::uint8_t, std::uint8_t>> m_branches;
    std::vector<LoadBranchLaw> m_loadLaws;       // per load
    // Each control's block at the taps set (none until formed), from the
    // blocks of every tap it has stood at.
    const ElementBlock &ControlBlock(std::size_t control);
    std::vector<const ElementBlock *> m_controlBlocks;
    std::vector<std::deque<std::pair<double, ElementBlock>>> m_blockCache;
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>>
        m_contributions;                                       // per controlled entry: (control, entry)
    std::vector<std::vector<std::size_t>> m_controlledPlaces;  // per control: into m_controlledPositions
    std::vector<std::size_t> m_placeStamp;
    std::size_t m_stamp = 0;
    std::vector<double> m_taps;
    std::vector<bool> m_tapChanged;  // per control, since the last factoring
    double m_level = -1;
    bool m_levelChanged = true;
    bool m_singular = false;
    std::size_t m_factorizations = 0;
    std::size_t m_refactorizations = 0;
    std::size_t m_solutions = 0;
    // The iteration's vectors, kept from one solution to the next, in the
    // factor's numbering: V, G(V), its step and the last ones.
    std::vector<Complex> m_work;
    mutable std::vector<Complex> m_terminal;   // a load's conductors' voltages
    mutable std::vector<Complex> m_injection;  // and its corrections
    std::vector<Complex> m_voltages;
    std::vector<Complex> m_mapped;
    std::vector<Complex> m_step;
    std::vector<Complex> m_lastStep;
    std::vector<Complex> m_lastMapped;
};

}  // namespace vantrel::feeder
