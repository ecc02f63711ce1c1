#include "nodal_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>

#include "exact_math.h"

namespace vantrel::feeder {

namespace {

constexpr double SettledShare = 1e-9;
constexpr int MostIterations = 100;
constexpr std::size_t NoPosition = std::numeric_limits<std::size_t>::max();

using SparseMatrix = Eigen::SparseMatrix<Complex, Eigen::ColMajor, int>;
using Vector = Eigen::Matrix<Complex, Eigen::Dynamic, 1>;

}  // namespace

struct NodalSolver::Factored {
    SparseMatrix matrix;
    Eigen::SparseLU<SparseMatrix, Eigen::COLAMDOrdering<int>> lu;
    Vector rhs;
    Vector solution;

    // The index among the matrix's values of entry (row, column).
    std::size_t Position(std::size_t row, std::size_t column) const
    {
        const int *outer = matrix.outerIndexPtr();
        const int *inner = matrix.innerIndexPtr();
        const int *begin = inner + outer[column];
        const int *end = inner + outer[column + 1];
        const int *found = std::lower_bound(begin, end, static_cast<int>(row));
        return static_cast<std::size_t>(found - inner);
    }

    std::vector<std::size_t> Positions(const std::vector<std::size_t> &unknowns) const
    {
        const std::size_t n = unknowns.size();
        std::vector<std::size_t> positions(n * n, NoPosition);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                if (unknowns[i] != Ground && unknowns[j] != Ground)
                    positions[i * n + j] = Position(unknowns[i], unknowns[j]);
        return positions;
    }
};

namespace {

void AddInto(const ComplexMatrix &y, const std::vector<std::size_t> &positions, Complex *values)
{
    const std::vector<Complex> &entries = y.Values();
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (positions[k] != NoPosition)
            values[positions[k]] += entries[k];
}

}  // namespace

NodalSolver::NodalSolver(const Network &network) : m_network(network), m_lu(std::make_unique<Factored>())
{
    const std::size_t n = network.Unknowns();
    const std::vector<ElementBlock> fixed = FixedBlocks(network);
    // The pattern of every block that can ever be in the matrix, with
    // each unknown's diagonal.
    std::vector<Eigen::Triplet<Complex, int>> pattern;
    const auto addPattern = [&pattern](const std::vector<std::size_t> &unknowns) {
        for (const std::size_t i : unknowns)
            for (const std::size_t j : unknowns)
                if (i != Ground && j != Ground)
                    pattern.emplace_back(static_cast<int>(i), static_cast<int>(j), Complex(0, 0));
    };
    for (const ElementBlock &block : fixed) addPattern(block.unknowns);
    for (const NetworkLoad &load : network.loads) addPattern(load.unknowns);
    for (const NetworkControl &control : network.controls) addPattern(network.transformers[control.transformer].unknowns);
    for (std::size_t i = 0; i < n; ++i) pattern.emplace_back(static_cast<int>(i), static_cast<int>(i), Complex(0, 0));
    m_lu->matrix.resize(static_cast<int>(n), static_cast<int>(n));
    m_lu->matrix.setFromTriplets(pattern.begin(), pattern.end());
    m_lu->matrix.makeCompressed();

    m_fixedValues.assign(static_cast<std::size_t>(m_lu->matrix.nonZeros()), 0.0);
    for (const ElementBlock &block : fixed) AddInto(block.y_S, m_lu->Positions(block.unknowns), m_fixedValues.data());
    for (const NetworkLoad &load : network.loads) m_loadPositions.push_back(m_lu->Positions(load.unknowns));
    for (const NetworkControl &control : network.controls)
        m_controlPositions.push_back(m_lu->Positions(network.transformers[control.transformer].unknowns));

    // Only the diagonal is taken as the pivot (a symmetric ordering of a
    // symmetric matrix): no choice between entries by their size, which
    // would hang on the last bit of a magnitude.
    m_lu->lu.setPivotThreshold(0.0);
    m_lu->lu.analyzePattern(m_lu->matrix);

    m_sourceCurrents = SourceCurrents(network);
    m_toleranceSquared_V2.resize(n);
    for (std::size_t u = 0; u < n; ++u) {
        const double base = network.buses[network.nodes[u].bus].baseLn_kV * 1000.0;
        const double tolerance = SettledShare * (base > 0 ? base : 1.0);
        m_toleranceSquared_V2[u] = tolerance * tolerance;
    }
    m_taps.resize(network.controls.size());
    m_controlBlocks.resize(network.controls.size());
    for (std::size_t c = 0; c < network.controls.size(); ++c) {
        const NetworkControl &control = network.controls[c];
        m_taps[c] = network.input.transformers[network.transformers[control.transformer].input]
                        .windings[control.winding]
                        .tap_pu;
    }
    m_loads.resize(network.loads.size());
    m_lu->rhs.resize(static_cast<int>(n));
}

NodalSolver::~NodalSolver() = default;

void NodalSolver::SetLevel(double level)
{
    if (level == m_level)
        return;
    m_level = level;
    for (std::size_t l = 0; l < m_network.loads.size(); ++l) {
        const LoadInput &load = m_network.input.loads[m_network.loads[l].input];
        const LoadBranchLaw law = LoadLawAt(load, level);
        m_loads[l].laws.assign(m_network.loads[l].branches.size(), law);
        m_loads[l].y_S = LoadAdmittance(load, level);
    }
    m_dirty = true;
}

void NodalSolver::SetTaps(const std::vector<double> &taps_pu)
{
    for (std::size_t c = 0; c < taps_pu.size() && c < m_taps.size(); ++c)
        if (taps_pu[c] != m_taps[c] || m_controlBlocks[c].unknowns.empty()) {
            m_taps[c] = taps_pu[c];
            m_controlBlocks[c].unknowns.clear();
            m_dirty = true;
        }
}

void NodalSolver::Factor()
{
    Complex *values = m_lu->matrix.valuePtr();
    std::copy(m_fixedValues.begin(), m_fixedValues.end(), values);
    for (std::size_t l = 0; l < m_loads.size(); ++l) AddInto(m_loads[l].y_S, m_loadPositions[l], values);
    for (std::size_t c = 0; c < m_network.controls.size(); ++c) {
        const NetworkControl &control = m_network.controls[c];
        const TransformerInput &unit = m_network.input.transformers[m_network.transformers[control.transformer].input];
        double taps[2] = {unit.windings[0].tap_pu, unit.windings[1].tap_pu};
        taps[control.winding] = m_taps[c];
        if (m_controlBlocks[c].unknowns.empty())
            m_controlBlocks[c] = TransformerBlock(m_network, control.transformer, taps[0], taps[1]);
        AddInto(m_controlBlocks[c].y_S, m_controlPositions[c], values);
    }
    m_lu->lu.factorize(m_lu->matrix);
    ++m_factorizations;
    m_dirty = false;
}

void NodalSolver::LoadInjections(const std::vector<Complex> &voltages, std::vector<Complex> &rhs) const
{
    std::vector<Complex> terminal;
    std::vector<Complex> injection;
    for (std::size_t l = 0; l < m_network.loads.size(); ++l) {
        const NetworkLoad &load = m_network.loads[l];
        const std::size_t conductors = load.unknowns.size();
        terminal.assign(conductors, 0.0);
        for (std::size_t k = 0; k < conductors; ++k)
            if (load.unknowns[k] != Ground)
                terminal[k] = voltages[load.unknowns[k]];
        // The load's admittance times its voltages, less its own law's
        // currents: at the answer, the admittance in the matrix cancels.
        injection.assign(conductors, 0.0);
        const ComplexMatrix &y = m_loads[l].y_S;
        for (std::size_t i = 0; i < conductors; ++i)
            for (std::size_t j = 0; j < conductors; ++j) injection[i] += y(i, j) * terminal[j];
        for (std::size_t b = 0; b < load.branches.size(); ++b) {
            const NetworkLoad::Branch &branch = load.branches[b];
            const Complex current = LoadBranchCurrent(m_loads[l].laws[b], terminal[branch.from] - terminal[branch.to]);
            injection[branch.from] -= current;
            injection[branch.to] += current;
        }
        for (std::size_t k = 0; k < conductors; ++k)
            if (load.unknowns[k] != Ground)
                rhs[load.unknowns[k]] += injection[k];
    }
}

NodalSolver::Outcome NodalSolver::Solve(std::vector<Complex> &voltages)
{
    if (m_dirty)
        Factor();
    const std::size_t n = m_network.Unknowns();
    Outcome outcome;
    const auto solveFor = [this, n](const std::vector<Complex> &rhs, std::vector<Complex> &into) {
        for (std::size_t u = 0; u < n; ++u) m_lu->rhs[static_cast<int>(u)] = rhs[u];
        m_lu->solution = m_lu->lu.solve(m_lu->rhs);
        into.resize(n);
        for (std::size_t u = 0; u < n; ++u) into[u] = m_lu->solution[static_cast<int>(u)];
        ++m_solutions;
    };
    if (voltages.size() != n)
        solveFor(m_sourceCurrents, voltages);
    std::vector<Complex> rhs;
    std::vector<Complex> next;
    for (int iteration = 1; iteration <= MostIterations; ++iteration) {
        rhs = m_sourceCurrents;
        LoadInjections(voltages, rhs);
        solveFor(rhs, next);
        bool settled = true;
        for (std::size_t u = 0; u < n; ++u) {
            const Complex step = next[u] - voltages[u];
            const double moved = step.real() * step.real() + step.imag() * step.imag();
            if (!(moved <= m_toleranceSquared_V2[u]))
                settled = false;
            if (!std::isfinite(next[u].real()) || !std::isfinite(next[u].imag())) {
                voltages.swap(next);
                outcome.iterations = iteration;
                return outcome;
            }
        }
        voltages.swap(next);
        outcome.iterations = iteration;
        if (settled) {
            outcome.settled = true;
            return outcome;
        }
    }
    return outcome;
}

std::vector<Complex> NodalSolver::TransformerCurrents(std::size_t transformer, const std::vector<Complex> &voltages) const
{
    const NetworkTransformer &unit = m_network.transformers[transformer];
    const TransformerInput &input = m_network.input.transformers[unit.input];
    double taps[2] = {input.windings[0].tap_pu, input.windings[1].tap_pu};
    if (unit.control)
        taps[m_network.controls[*unit.control].winding] = m_taps[*unit.control];
    const ComplexMatrix y = TransformerBlock(m_network, transformer, taps[0], taps[1]).y_S;
    const std::size_t n = unit.unknowns.size();
    std::vector<Complex> terminal(n, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        if (unit.unknowns[k] != Ground)
            terminal[k] = voltages[unit.unknowns[k]];
    std::vector<Complex> currents(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) currents[i] += y(i, j) * terminal[j];
    return currents;
}

}  // namespace vantrel::feeder
