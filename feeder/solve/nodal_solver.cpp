#include "nodal_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "elimination_order.h"
#include "exact_math.h"
#include "hot_code.h"
#include "symmetric_factor.h"
#include "symmetric_scalar.h"

namespace vantrel::feeder {

namespace {

constexpr double SettledShare = 1e-9;
constexpr int MostIterations = 100;
constexpr std::size_t NoPosition = std::numeric_limits<std::size_t>::max();

// A complex number's two halves as one vector of the machine's (GCC's and
// Clang's vector extension: each lane's arithmetic is the scalar's).
using Pair = double __attribute__((vector_size(16)));

using SparseMatrix = Eigen::SparseMatrix<SymmetricScalar, Eigen::ColMajor, int>;

}  // namespace

struct NodalSolver::Factored {
    SparseMatrix matrix;
    // L D L^T of the upper triangle, the unknowns numbered once in an order
    // that keeps the factor of a radial network as sparse as the network
    // (outwards-in, the source last: elimination_order.h), so that neither factoring nor solving
    // permutes anything again; a tap's change refactors only the rows its
    // transformer's entries reach.
    std::unique_ptr<SymmetricFactor> factor;
    std::vector<int> order;  // each unknown's place in the factor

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

    // Where a block's entries go: only those on or above the diagonal of
    // the factored numbering, which is all the symmetric factor reads.
    std::vector<std::size_t> Positions(const std::vector<std::size_t> &unknowns) const
    {
        std::vector<std::size_t> positions;
        Positions(unknowns, positions);
        return positions;
    }
    void Positions(const std::vector<std::size_t> &unknowns, std::vector<std::size_t> &positions) const
    {
        const std::size_t n = unknowns.size();
        positions.assign(n * n, NoPosition);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                if (unknowns[i] != Ground && unknowns[j] != Ground) {
                    const auto row = static_cast<std::size_t>(order[unknowns[i]]);
                    const auto column = static_cast<std::size_t>(order[unknowns[j]]);
                    if (row <= column)
                        positions[i * n + j] = Position(row, column);
                }
    }
};

namespace {

Complex &ValueOf(Complex &value)
{
    return value;
}
Complex &ValueOf(SymmetricScalar &value)
{
    return value.z;
}

template <typename Value>
void AddInto(const ComplexMatrix &y, const std::vector<std::size_t> &positions, Value *values)
{
    const std::vector<Complex> &entries = y.Values();
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (positions[k] != NoPosition)
            ValueOf(values[positions[k]]) += entries[k];
}

}  // namespace

NodalSolver::NodalSolver(const Network &network) : m_network(network), m_lu(std::make_unique<Factored>())
{
    const std::size_t n = network.Unknowns();
    const std::vector<ElementBlock> fixed = FixedBlocks(network);
    // The pattern of every block that can ever be in the matrix, with
    // each unknown's diagonal.
    std::vector<Eigen::Triplet<SymmetricScalar, int>> pattern;
    const auto addPattern = [&pattern](const std::vector<std::size_t> &unknowns) {
        for (const std::size_t i : unknowns)
            for (const std::size_t j : unknowns)
                if (i != Ground && j != Ground)
                    pattern.emplace_back(static_cast<int>(i), static_cast<int>(j), SymmetricScalar(0.0));
    };
    for (const ElementBlock &block : fixed) addPattern(block.unknowns);
    for (const NetworkLoad &load : network.loads) addPattern(load.unknowns);
    for (const NetworkControl &control : network.controls) addPattern(network.transformers[control.transformer].unknowns);
    for (std::size_t i = 0; i < n; ++i)
        pattern.emplace_back(static_cast<int>(i), static_cast<int>(i), SymmetricScalar(0.0));
    SparseMatrix full(static_cast<int>(n), static_cast<int>(n));
    full.setFromTriplets(pattern.begin(), pattern.end());
    std::vector<int> source;
    for (const NetworkSource &unit : network.sources)
        for (const std::size_t u : unit.unknowns)
            if (u != Ground)
                source.push_back(static_cast<int>(u));
    m_lu->order = EliminationOrder(full, source);
    {
        // The same pattern renumbered: each column's entries moved to their
        // places, then put in order.
        const std::vector<int> &order = m_lu->order;
        const int *outer = full.outerIndexPtr();
        const int *inner = full.innerIndexPtr();
        std::vector<int> columns(n + 1, 0);
        for (std::size_t u = 0; u < n; ++u)
            columns[static_cast<std::size_t>(order[u]) + 1] = outer[u + 1] - outer[u];
        for (std::size_t k = 0; k < n; ++k) columns[k + 1] += columns[k];
        std::vector<int> rows(static_cast<std::size_t>(columns[n]));
        for (std::size_t u = 0; u < n; ++u) {
            int *into = rows.data() + columns[static_cast<std::size_t>(order[u])];
            for (int p = outer[u]; p < outer[u + 1]; ++p) *into++ = order[static_cast<std::size_t>(inner[p])];
        }
        for (std::size_t k = 0; k < n; ++k)
            std::sort(rows.begin() + columns[k], rows.begin() + columns[k + 1]);
        m_lu->matrix = Eigen::Map<const SparseMatrix>(static_cast<int>(n), static_cast<int>(n), columns[n],
                                                      columns.data(), rows.data(), full.valuePtr());
    }
    m_lu->matrix.makeCompressed();

    m_fixedValues.assign(static_cast<std::size_t>(m_lu->matrix.nonZeros()), 0.0);
    std::vector<std::size_t> positions;
    for (const ElementBlock &block : fixed) {
        m_lu->Positions(block.unknowns, positions);
        AddInto(block.y_S, positions, m_fixedValues.data());
    }
    // Each load's positions, one after another as its admittance's entries are.
    for (const NetworkLoad &load : network.loads) {
        m_lu->Positions(load.unknowns, positions);
        m_loadPositions.insert(m_loadPositions.end(), positions.begin(), positions.end());
    }
    std::vector<std::vector<int>> groups;
    for (const NetworkControl &control : network.controls) {
        const std::vector<std::size_t> &unknowns = network.transformers[control.transformer].unknowns;
        m_controlPositions.push_back(m_lu->Positions(unknowns));
        std::vector<int> group;
        for (const std::size_t u : unknowns)
            if (u != Ground)
                group.push_back(m_lu->order[u]);
        groups.push_back(std::move(group));
    }
    // The entries any control's block adds to: where a tap's change starts
    // again from the rest of the matrix.
    for (const std::vector<std::size_t> &controlPositions : m_controlPositions)
        for (const std::size_t position : controlPositions)
            if (position != NoPosition)
                m_controlledPositions.push_back(position);
    std::sort(m_controlledPositions.begin(), m_controlledPositions.end());
    m_controlledPositions.erase(std::unique(m_controlledPositions.begin(), m_controlledPositions.end()),
                                m_controlledPositions.end());
    m_uncontrolledValues.resize(m_controlledPositions.size());
    // For each of those entries, every control's block entry added to it, in
    // the order the whole matrix adds them; for each control, its entries.
    m_contributions.resize(m_controlledPositions.size());
    m_controlledPlaces.resize(network.controls.size());
    for (std::size_t c = 0; c < network.controls.size(); ++c)
        for (std::size_t e = 0; e < m_controlPositions[c].size(); ++e) {
            const std::size_t position = m_controlPositions[c][e];
            if (position == NoPosition)
                continue;
            const auto k = static_cast<std::size_t>(
                std::lower_bound(m_controlledPositions.begin(), m_controlledPositions.end(), position) -
                m_controlledPositions.begin());
            m_contributions[k].emplace_back(c, e);
            if (m_controlledPlaces[c].empty() || m_controlledPlaces[c].back() != k)
                m_controlledPlaces[c].push_back(k);
        }
    m_placeStamp.assign(m_controlledPositions.size(), 0);
    m_lu->factor = std::make_unique<SymmetricFactor>(m_lu->matrix, groups);

    m_sourceCurrents = SourceCurrents(network);
    m_factorSourceCurrents.resize(n);
    for (std::size_t u = 0; u < n; ++u)
        m_factorSourceCurrents[static_cast<std::size_t>(m_lu->order[u])] = m_sourceCurrents[u];
    m_factorTolerance.resize(n);
    m_factorWeight.resize(n);
    for (std::size_t u = 0; u < n; ++u) {
        const double base = network.buses[network.nodes[u].bus].baseLn_kV * 1000.0;
        const double tolerance = SettledShare * (base > 0 ? base : 1.0);
        const auto f = static_cast<std::size_t>(m_lu->order[u]);
        m_factorTolerance[f] = tolerance * tolerance;
        m_factorWeight[f] = 1.0 / m_factorTolerance[f];
    }
    m_taps.resize(network.controls.size());
    m_controlBlocks.assign(network.controls.size(), nullptr);
    m_blockCache.resize(network.controls.size());
    m_tapChanged.assign(network.controls.size(), true);
    for (std::size_t c = 0; c < network.controls.size(); ++c) {
        const NetworkControl &control = network.controls[c];
        m_taps[c] = network.input.transformers[network.transformers[control.transformer].input]
                        .windings[control.winding]
                        .tap_pu;
    }
    for (const NetworkLoad &load : network.loads) {
        m_loadFirst.push_back(m_loadPlaces.size());
        for (const std::size_t u : load.unknowns)
            m_loadPlaces.push_back(u == Ground ? Ground : static_cast<std::size_t>(m_lu->order[u]));
        m_loadAdmittanceFirst.push_back(m_loadAdmittances.size());
        m_loadAdmittances.resize(m_loadAdmittances.size() + load.unknowns.size() * load.unknowns.size());
        m_liveFirst.push_back(m_live.size());
        for (std::size_t k = 0; k < load.unknowns.size(); ++k)
            if (load.unknowns[k] != Ground)
                m_live.push_back(static_cast<std::uint8_t>(k));
        m_liveAdmittanceFirst.push_back(m_liveAdmittances.size());
        const std::size_t live = m_live.size() - m_liveFirst.back();
        m_liveAdmittances.resize(m_liveAdmittances.size() + live * live);
        m_branchFirst.push_back(m_branches.size());
        for (const NetworkLoad::Branch &branch : load.branches)
            m_branches.emplace_back(static_cast<std::uint8_t>(branch.from), static_cast<std::uint8_t>(branch.to));
        // One branch from a node to ground: the usual one-phase load.
        const bool single = load.unknowns.size() == 2 && load.unknowns[0] != Ground &&
                            load.unknowns[1] == Ground && load.branches.size() == 1 &&
                            load.branches[0].from == 0 && load.branches[0].to == 1;
        m_loadSingle.push_back(single ? 1 : 0);
    }
    m_loadFirst.push_back(m_loadPlaces.size());
    std::size_t most = 0;
    for (std::size_t l = 0; l + 1 < m_loadFirst.size(); ++l)
        most = std::max(most, m_loadFirst[l + 1] - m_loadFirst[l]);
    m_terminal.resize(most);
    m_injection.resize(most);
    m_liveFirst.push_back(m_live.size());
    m_branchFirst.push_back(m_branches.size());
    m_loadLaws.resize(network.loads.size());
    m_work.resize(n);
    m_voltages.resize(n);
    m_mapped.resize(n);
    m_step.resize(n);
    m_lastStep.resize(n);
    m_lastMapped.resize(n);
}

NodalSolver::~NodalSolver() = default;

void NodalSolver::SetLevel(double level)
{
    if (level == m_level)
        return;
    m_level = level;
    for (std::size_t l = 0; l < m_network.loads.size(); ++l) {
        const LoadInput &load = m_network.input.loads[m_network.loads[l].input];
        m_loadLaws[l] = LoadLawAt(load, level);
        const ComplexMatrix y = LoadAdmittance(load, level);
        std::copy(y.Values().begin(), y.Values().end(),
                  m_loadAdmittances.begin() + static_cast<std::ptrdiff_t>(m_loadAdmittanceFirst[l]));
        const std::size_t conductors = m_loadFirst[l + 1] - m_loadFirst[l];
        const std::uint8_t *live = m_live.data() + m_liveFirst[l];
        const std::size_t lives = m_liveFirst[l + 1] - m_liveFirst[l];
        Complex *into = m_liveAdmittances.data() + m_liveAdmittanceFirst[l];
        for (std::size_t i = 0; i < lives; ++i)
            for (std::size_t j = 0; j < lives; ++j) into[i * lives + j] = y.Values()[live[i] * conductors + live[j]];
    }
    m_levelChanged = true;
}

void NodalSolver::SetTaps(const std::vector<double> &taps_pu)
{
    for (std::size_t c = 0; c < taps_pu.size() && c < m_taps.size(); ++c)
        if (taps_pu[c] != m_taps[c] || m_controlBlocks[c] == nullptr) {
            m_taps[c] = taps_pu[c];
            m_controlBlocks[c] = nullptr;
            m_tapChanged[c] = true;
        }
}

const ElementBlock &NodalSolver::ControlBlock(std::size_t c)
{
    if (m_controlBlocks[c] != nullptr)
        return *m_controlBlocks[c];
    // A control's taps are few: each block is formed once.
    for (const auto &[tap, block] : m_blockCache[c])
        if (tap == m_taps[c]) {
            m_controlBlocks[c] = &block;
            return block;
        }
    const NetworkControl &control = m_network.controls[c];
    const TransformerInput &unit =
        m_network.input.transformers[m_network.transformers[control.transformer].input];
    double taps[2] = {unit.windings[0].tap_pu, unit.windings[1].tap_pu};
    taps[control.winding] = m_taps[c];
    m_blockCache[c].emplace_back(m_taps[c],
                                 TransformerBlock(m_network, control.transformer, taps[0], taps[1]));
    m_controlBlocks[c] = &m_blockCache[c].back().second;
    return *m_controlBlocks[c];
}

bool NodalSolver::Dirty() const
{
    return m_levelChanged || std::find(m_tapChanged.begin(), m_tapChanged.end(), true) != m_tapChanged.end();
}

void NodalSolver::Factor()
{
    SymmetricScalar *values = m_lu->matrix.valuePtr();
    const bool whole = m_levelChanged || !m_lu->factor->Valid();
    if (whole) {
        for (std::size_t k = 0; k < m_fixedValues.size(); ++k) values[k].z = m_fixedValues[k];
        for (std::size_t k = 0; k < m_loadPositions.size(); ++k)
            if (m_loadPositions[k] != NoPosition)
                values[m_loadPositions[k]].z += m_loadAdmittances[k];
        for (std::size_t k = 0; k < m_controlledPositions.size(); ++k)
            m_uncontrolledValues[k] = values[m_controlledPositions[k]].z;
        for (std::size_t c = 0; c < m_network.controls.size(); ++c)
            AddInto(ControlBlock(c).y_S, m_controlPositions[c], values);
    } else {
        // Only the entries a moved control adds to change; each is summed
        // again from the rest of the matrix and every control's entry there,
        // in the whole matrix's order, so that it is the same bits.
        ++m_stamp;
        for (std::size_t c = 0; c < m_network.controls.size(); ++c)
            if (m_tapChanged[c])
                for (const std::size_t k : m_controlledPlaces[c]) m_placeStamp[k] = m_stamp;
        for (std::size_t k = 0; k < m_controlledPositions.size(); ++k) {
            if (m_placeStamp[k] != m_stamp)
                continue;
            Complex value = m_uncontrolledValues[k];
            for (const auto &[c, entry] : m_contributions[k]) value += ControlBlock(c).y_S.Values()[entry];
            values[m_controlledPositions[k]].z = value;
        }
    }
    const bool factored =
        whole ? m_lu->factor->Factor(m_lu->matrix) : m_lu->factor->Refactor(m_lu->matrix, m_tapChanged);
    if (whole)
        ++m_factorizations;
    else
        ++m_refactorizations;
    m_singular = !factored;
    m_levelChanged = false;
    std::fill(m_tapChanged.begin(), m_tapChanged.end(), false);
}

VANTREL_HOT_CODE void NodalSolver::LoadInjections(const Complex *voltages, Complex *rhs) const
{
    // Each load's conductors, filled before they are read.
    Complex *terminal = m_terminal.data();
    Complex *injection = m_injection.data();
    const std::size_t loads = m_loadLaws.size();
    for (std::size_t l = 0; l < loads; ++l) {
        const std::size_t *places = m_loadPlaces.data() + m_loadFirst[l];
        const LoadBranchLaw &law = m_loadLaws[l];
        const Complex *y = m_liveAdmittances.data() + m_liveAdmittanceFirst[l];
        // The load's admittance times its voltages, less its own law's
        // currents: at the answer, the admittance in the matrix cancels.
        // Ground's voltage is zero, so only the other conductors count.
        if (m_loadSingle[l]) {
            const Complex v = voltages[places[0]];
            rhs[places[0]] += y[0] * v - LoadBranchCurrent(law, v);
            continue;
        }
        const std::size_t conductors = m_loadFirst[l + 1] - m_loadFirst[l];
        for (std::size_t k = 0; k < conductors; ++k) {
            terminal[k] = places[k] == Ground ? Complex(0, 0) : voltages[places[k]];
            injection[k] = 0;
        }
        const std::uint8_t *live = m_live.data() + m_liveFirst[l];
        const std::size_t lives = m_liveFirst[l + 1] - m_liveFirst[l];
        for (std::size_t i = 0; i < lives; ++i) {
            Complex sum = 0;
            for (std::size_t j = 0; j < lives; ++j) sum += y[i * lives + j] * terminal[live[j]];
            injection[live[i]] = sum;
        }
        for (std::size_t b = m_branchFirst[l]; b < m_branchFirst[l + 1]; ++b) {
            const auto [from, to] = m_branches[b];
            const Complex current = LoadBranchCurrent(law, terminal[from] - terminal[to]);
            injection[from] -= current;
            injection[to] += current;
        }
        for (std::size_t k = 0; k < conductors; ++k)
            if (places[k] != Ground)
                rhs[places[k]] += injection[k];
    }
}

void NodalSolver::ToFactor(const std::vector<Complex> &voltages, std::vector<Complex> &into) const
{
    const std::vector<int> &order = m_lu->order;
    for (std::size_t u = 0; u < voltages.size(); ++u) into[static_cast<std::size_t>(order[u])] = voltages[u];
}

void NodalSolver::FromFactor(const std::vector<Complex> &from, std::vector<Complex> &voltages) const
{
    const std::vector<int> &order = m_lu->order;
    voltages.resize(from.size());
    for (std::size_t u = 0; u < voltages.size(); ++u) voltages[u] = from[static_cast<std::size_t>(order[u])];
}

VANTREL_HOT_CODE NodalSolver::Outcome NodalSolver::Solve(std::vector<Complex> &voltages)
{
    if (Dirty())
        Factor();
    const std::size_t n = m_network.Unknowns();
    Outcome outcome;
    if (m_singular) {
        outcome.singular = true;
        return outcome;
    }
    // The iteration runs in the factor's numbering; only its start and its
    // answer are numbered as the network's.
    std::vector<Complex> &at = m_voltages;
    if (voltages.size() != n) {
        std::copy(m_factorSourceCurrents.begin(), m_factorSourceCurrents.end(), at.begin());
        m_lu->factor->SolveInPlace(at.data());
        ++m_solutions;
    } else {
        ToFactor(voltages, at);
    }
    // The fixed point V = G(V), G(V) = Y^-1 (I_source + the loads'
    // corrections at V), with Anderson's mixing of the last two steps
    // (depth one): the next voltages are G(V) less the share gamma of the
    // last change of G that best cancels the present step, gamma from the
    // steps measured per unit of each node's tolerance. The answer is a
    // plain G(V) whose step from V moves no node by more than 1e-9 of its
    // base: the stopping rule holds of the plain iteration's own step.
    std::vector<Complex> &mapped = m_mapped;
    std::vector<Complex> &step = m_step;
    std::vector<Complex> &lastStep = m_lastStep;
    std::vector<Complex> &lastMapped = m_lastMapped;
    const double *tolerance = m_factorTolerance.data();
    const double *weight = m_factorWeight.data();
    bool haveLast = false;
    double lastSize = INFINITY;
    for (int iteration = 1; iteration <= MostIterations; ++iteration) {
        std::copy(m_factorSourceCurrents.begin(), m_factorSourceCurrents.end(), mapped.begin());
        LoadInjections(at.data(), mapped.data());
        m_lu->factor->SolveInPlace(mapped.data());
        ++m_solutions;
        outcome.iterations = iteration;
        // One pass: each node's step and whether it settled, the steps'
        // size (not finite when G(V) is not), and the sums the mixing
        // takes, should it mix; each sum kept in two halves (real and
        // imaginary parts), for even and odd nodes apart, added at the end.
        bool settled = true;
        Pair sizeSum[2] = {};
        Pair acrossReSum[2] = {};
        Pair acrossImSum[2] = {};
        Pair alongSum[2] = {};
        const auto *g = reinterpret_cast<const Pair *>(mapped.data());
        const auto *v = reinterpret_cast<const Pair *>(at.data());
        auto *d = reinterpret_cast<Pair *>(step.data());
        const auto *last = reinterpret_cast<const Pair *>(lastStep.data());
        // The mixing's sums only where it may mix: never on a solution's
        // first step, which has no last one.
        const auto pass = [&](auto mixing) {
            const auto node = [&](std::size_t f, std::size_t half) {
                const Pair moved = g[f] - v[f];
                d[f] = moved;
                const Pair squares = moved * moved;
                settled &= squares[0] + squares[1] <= tolerance[f];
                const Pair w = {weight[f], weight[f]};
                sizeSum[half] += squares * w;
                if constexpr (decltype(mixing)::value) {
                    const Pair change = moved - last[f];
                    // conj(change) step: (cr dr + ci di) + j (cr di - ci dr)
                    acrossReSum[half] += change * moved * w;
                    acrossImSum[half] += change * Pair{moved[1], moved[0]} * w;
                    alongSum[half] += change * change * w;
                }
            };
            std::size_t f = 0;
            for (; f + 1 < n; f += 2) {
                node(f, 0);
                node(f + 1, 1);
            }
            if (f < n)
                node(f, 0);
        };
        if (haveLast)
            pass(std::true_type{});
        else
            pass(std::false_type{});
        const auto total = [](const Pair(&sums)[2]) {
            return (sums[0][0] + sums[1][0]) + (sums[0][1] + sums[1][1]);
        };
        const double size = total(sizeSum);
        const double acrossRe = total(acrossReSum);
        const double acrossIm =
            (acrossImSum[0][0] + acrossImSum[1][0]) - (acrossImSum[0][1] + acrossImSum[1][1]);
        const double along = total(alongSum);
        if (!std::isfinite(size)) {
            FromFactor(mapped, voltages);
            return outcome;
        }
        if (settled) {
            FromFactor(mapped, voltages);
            outcome.settled = true;
            return outcome;
        }
        // Mix only while the steps shrink; else a plain step, afresh.
        if (haveLast && size < lastSize && along > 0) {
            const double gr = acrossRe / along;
            const double gi = acrossIm / along;
            const auto *lastG = reinterpret_cast<const Pair *>(lastMapped.data());
            auto *next = reinterpret_cast<Pair *>(at.data());
            const Pair real = {gr, gr};
            const Pair imaginary = {-gi, gi};
            for (std::size_t k = 0; k < n; ++k) {
                const Pair change = g[k] - lastG[k];
                // gamma times the change: (gr cr - gi ci, gr ci + gi cr)
                next[k] = g[k] - (real * change + imaginary * Pair{change[1], change[0]});
            }
        } else {
            std::copy(mapped.begin(), mapped.end(), at.begin());
        }
        lastStep.swap(step);
        lastMapped.swap(mapped);
        haveLast = true;
        lastSize = size;
    }
    FromFactor(at, voltages);
    return outcome;
}

std::vector<Complex> NodalSolver::FirstVoltages()
{
    std::vector<Complex> voltages;
    if (Dirty())
        Factor();
    std::copy(m_factorSourceCurrents.begin(), m_factorSourceCurrents.end(), m_work.begin());
    m_lu->factor->SolveInPlace(m_work.data());
    FromFactor(m_work, voltages);
    return voltages;
}

void NodalSolver::Step(std::vector<Complex> &voltages)
{
    if (Dirty())
        Factor();
    ToFactor(voltages, m_voltages);
    std::copy(m_factorSourceCurrents.begin(), m_factorSourceCurrents.end(), m_work.begin());
    LoadInjections(m_voltages.data(), m_work.data());
    m_lu->factor->SolveInPlace(m_work.data());
    FromFactor(m_work, voltages);
}

const ElementBlock &NodalSolver::BlockOf(std::size_t transformer, ElementBlock &fresh) const
{
    const NetworkTransformer &unit = m_network.transformers[transformer];
    if (unit.control && m_controlBlocks[*unit.control] != nullptr)
        return *m_controlBlocks[*unit.control];
    const TransformerInput &input = m_network.input.transformers[unit.input];
    double taps[2] = {input.windings[0].tap_pu, input.windings[1].tap_pu};
    if (unit.control)
        taps[m_network.controls[*unit.control].winding] = m_taps[*unit.control];
    fresh = TransformerBlock(m_network, transformer, taps[0], taps[1]);
    return fresh;
}

std::vector<Complex> NodalSolver::TransformerCurrents(std::size_t transformer,
                                                      const std::vector<Complex> &voltages) const
{
    std::vector<Complex> currents(m_network.transformers[transformer].unknowns.size());
    for (std::size_t k = 0; k < currents.size(); ++k)
        currents[k] = TransformerCurrent(transformer, k, voltages);
    return currents;
}

Complex NodalSolver::TransformerCurrent(std::size_t transformer, std::size_t conductor,
                                        const std::vector<Complex> &voltages) const
{
    ElementBlock fresh;
    const ComplexMatrix &y = BlockOf(transformer, fresh).y_S;
    const std::vector<std::size_t> &unknowns = m_network.transformers[transformer].unknowns;
    Complex current = 0.0;
    for (std::size_t j = 0; j < unknowns.size(); ++j)
        current += y(conductor, j) * (unknowns[j] == Ground ? Complex(0.0) : voltages[unknowns[j]]);
    return current;
}

}  // namespace vantrel::feeder
