#include "nodal_power_flow.h"

#include <algorithm>
#include <cmath>

namespace vantrel::feeder::testing {

namespace {

using Matrix = std::vector<std::vector<NodalPhasor>>;

constexpr int MostIterations = 1000;
constexpr long double Settled = 1e-13L;

// x = A^-1 b by Gaussian elimination with partial pivoting; A is copied.
std::vector<NodalPhasor> SolveLinear(Matrix a, std::vector<NodalPhasor> b)
{
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const NodalPhasor factor = a[row][col] / a[col][col];
            if (factor == NodalPhasor(0))
                continue;
            for (std::size_t k = col; k < n; ++k) a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    std::vector<NodalPhasor> x(n);
    for (std::size_t row = n; row-- > 0;) {
        NodalPhasor sum = b[row];
        for (std::size_t k = row + 1; k < n; ++k) sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

}  // namespace

NodalPowerFlow::NodalPowerFlow(const FeederInput &input) : m_input(input)
{
    const RegulatorInput &regulator = input.regulator;
    const long double sqrt3 = std::sqrt(3.0L);
    const long double pi = std::acos(-1.0L);
    const long double primary = regulator.voltPrimary_V;
    m_ratio = primary / regulator.voltSecondary_V;
    long double perPhaseShare = 1.0L / 3;
    long double wires = 1;
    m_nominal_V = primary;
    m_measuredPerVan = 1;
    m_currentTurn = 1;
    switch (regulator.connection) {
        case SystemConnection::SinglePhase:
            perPhaseShare = 1;
            wires = 2;
            break;
        case SystemConnection::Wye:
            break;
        case SystemConnection::DeltaLag:
            m_nominal_V = primary / sqrt3;
            m_measuredPerVan = std::polar(sqrt3, pi / 6);
            break;
        case SystemConnection::DeltaLead:
            m_nominal_V = primary / sqrt3;
            m_measuredPerVan = std::polar(sqrt3, pi / 2);
            m_currentTurn = std::polar(1.0L, 2 * pi / 3);
            break;
    }
    const long double pf = input.powerFactors.front();
    m_lag = {pf, -std::sqrt(1 - pf * pf)};

    long double start = 0;
    long double previous = 0;
    for (const SectionInput &section : input.sections) {
        const NodalPhasor perMile = wires * NodalPhasor(section.r_ohm_per_mi, section.x_ohm_per_mi);
        const long double length = section.length_mi;
        const long double va = section.load_kva * 1000 * perPhaseShare;
        if (section.load == LoadSpread::Uniform && section.load_kva > 0) {
            const int lumps = input.spreadLumps;
            for (int k = 1; k <= lumps; ++k) {
                const long double at = start + length * (2 * k - 1) / (2 * lumps);
                m_nodes.push_back({at, perMile * (at - previous), va / lumps});
                previous = at;
            }
            m_nodes.push_back({start + length, perMile * (start + length - previous), 0});
        } else {
            m_nodes.push_back({start + length, perMile * (start + length - previous), va});
        }
        start += length;
        previous = start;
    }
}

NodalPhasor NodalPowerFlow::LoadCurrent(long double load_va, long double level, NodalPhasor voltage) const
{
    const long double size = level * load_va;
    const NodalPhasor power = size * std::conj(m_lag);  // S = |S| (pf + j sin)
    const auto &[z, i, p] = m_input.loadModel.shares;
    const NodalPhasor impedance = voltage * std::conj(power) / (m_nominal_V * m_nominal_V);
    const NodalPhasor current = size / m_nominal_V * (voltage / std::abs(voltage)) * m_lag;
    const NodalPhasor constantPower = std::conj(power / voltage);
    return static_cast<long double>(z) * impedance + static_cast<long double>(i) * current +
           static_cast<long double>(p) * constantPower;
}

std::optional<NodalPowerFlow::Solution> NodalPowerFlow::Solve(long double output_V, long double level) const
{
    const std::size_t n = m_nodes.size();
    Matrix admittance(n, std::vector<NodalPhasor>(n));
    std::vector<NodalPhasor> branch(n);
    for (std::size_t k = 0; k < n; ++k) branch[k] = 1.0L / m_nodes[k].branch_ohm;
    for (std::size_t k = 0; k < n; ++k) {
        admittance[k][k] += branch[k];
        if (k + 1 < n) {
            admittance[k][k] += branch[k + 1];
            admittance[k][k + 1] -= branch[k + 1];
            admittance[k + 1][k] -= branch[k + 1];
        }
    }
    // V_an at the regulator such that the measured quantity / N is the
    // real output.
    const NodalPhasor source = output_V * m_ratio / m_measuredPerVan;
    std::vector<NodalPhasor> voltages(n, source);
    std::vector<NodalPhasor> loads(n);
    bool settled = false;
    for (int iteration = 0; iteration < MostIterations && !settled; ++iteration) {
        std::vector<NodalPhasor> injected(n);
        for (std::size_t k = 0; k < n; ++k) {
            loads[k] = m_nodes[k].load_va > 0 ? LoadCurrent(m_nodes[k].load_va, level, voltages[k]) : 0;
            injected[k] = -loads[k];
        }
        injected[0] += branch[0] * source;
        const std::vector<NodalPhasor> next = SolveLinear(admittance, injected);
        long double moved = 0;
        for (std::size_t k = 0; k < n; ++k) moved = std::max(moved, std::abs(next[k] - voltages[k]));
        if (!std::isfinite(moved))
            return std::nullopt;
        voltages = next;
        settled = moved <= Settled * m_nominal_V;
    }
    if (!settled)
        return std::nullopt;
    Solution solution;
    NodalPhasor total = 0;
    for (std::size_t k = 0; k < n; ++k) {
        solution.measured.push_back(voltages[k] * m_measuredPerVan / m_ratio);
        total += m_nodes[k].load_va > 0 ? LoadCurrent(m_nodes[k].load_va, level, voltages[k]) : 0;
    }
    solution.measuredCurrent = total * m_currentTurn;
    return solution;
}

long double NodalPowerFlow::Relay(const Solution &solution, long double output_V,
                                  NodalPhasor settings_V) const
{
    return std::abs(output_V - settings_V * solution.measuredCurrent / m_input.regulator.ctPrimary_A);
}

long double NodalPowerFlow::VoltageAt(const Solution &solution, long double output_V, long double at_mi) const
{
    NodalPhasor from = output_V;
    long double fromAt = 0;
    for (std::size_t k = 0; k < m_nodes.size(); ++k) {
        if (at_mi <= m_nodes[k].at_mi) {
            const long double share = (at_mi - fromAt) / (m_nodes[k].at_mi - fromAt);
            return std::abs(from + share * (solution.measured[k] - from));
        }
        from = solution.measured[k];
        fromAt = m_nodes[k].at_mi;
    }
    return std::abs(solution.measured.back());
}

long double NodalPowerFlow::Lowest(const Solution &solution, long double output_V) const
{
    long double lowest = output_V;
    NodalPhasor from = output_V;
    for (const NodalPhasor &to : solution.measured) {
        const NodalPhasor along = to - from;
        const long double length2 = std::norm(along);
        if (length2 > 0) {
            const long double t = -(from.real() * along.real() + from.imag() * along.imag()) / length2;
            if (t > 0 && t < 1)
                lowest = std::min(lowest, std::abs(from + t * along));
        }
        lowest = std::min(lowest, std::abs(to));
        from = to;
    }
    return lowest;
}

long double NodalPowerFlow::Highest(const Solution &solution, long double output_V) const
{
    long double highest = output_V;
    for (const NodalPhasor &to : solution.measured) highest = std::max(highest, std::abs(to));
    return highest;
}

}  // namespace vantrel::feeder::testing
