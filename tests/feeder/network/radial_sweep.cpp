/*
 * Solves a one-source radial feeder by repeated sweeps and yields its node voltages by bus.
 * SolveBySweep orders the buses breadth first from the source, turns lines, capacitors and loads
 * into shunts, and turns transformers and side-by-side branches into two-ports. A forward pass
 * then sets voltages from the source down; each round runs a backward pass, which turns those
 * voltages into drawn currents, and another forward pass. The passes share the tables of voltages,
 * drawn currents and line currents, so their order matters. LoadCurrent, TransformerY and
 * SolveDense supply the element laws and the small linear solves.
 */
#include "radial_sweep.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace vantrel::feeder::testing {

namespace {

using Matrix = std::vector<std::vector<Complex>>;

Matrix Zeros(std::size_t n)
{
    return Matrix(n, std::vector<Complex>(n, 0.0));
}

// Gaussian elimination with partial pivoting on |z| (the test's own).
std::vector<Complex> SolveDense(Matrix a, std::vector<Complex> b)
{
    // Both arguments are copies, since the elimination overwrites them; a caller's matrix, such as
    // a line's Z solved once per column, stays as it was.
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The largest entry left in column k becomes the pivot, so every factor f below has a size
        // of at most about 1. A zero pivot therefore means the rest of the column is zero and the
        // system has no unique solution.
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::abs(a[i][k]) > std::abs(a[pivot][k]))
                pivot = i;
        std::swap(a[k], a[pivot]);
        std::swap(b[k], b[pivot]);
        if (std::abs(a[k][k]) == 0)
            throw std::runtime_error("singular two-port");
        for (std::size_t i = k + 1; i < n; ++i) {
            const Complex f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    std::vector<Complex> x(n);
    // Back substitution from the last row up. The index is unsigned, so the test comes before the
    // decrement: k runs n - 1 down to 0 and never wraps inside the body.
    for (std::size_t k = n; k-- > 0;) {
        Complex sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j) sum -= a[k][j] * x[j];
        x[k] = sum / a[k][k];
    }
    return x;
}

std::string Lower(std::string text)
{
    // Bus names are map keys throughout the sweep, so two spellings of one bus must give one key.
    // Only A to Z change, whatever the locale.
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The node of each conductor: 1 ... phases, then ground; the listed ones first.
std::vector<int> Nodes(const TerminalInput &terminal, std::size_t conductors, std::size_t phases)
{
    std::vector<int> nodes(conductors);
    // The defaults go in first and the listed nodes overwrite them from the front. A one-phase
    // load with two conductors that lists only node 2 gets {2, 0}: from node 2 to ground.
    for (std::size_t k = 0; k < conductors; ++k) nodes[k] = k < phases ? static_cast<int>(k) + 1 : 0;
    for (std::size_t k = 0; k < terminal.nodes.size() && k < conductors; ++k) nodes[k] = terminal.nodes[k];
    return nodes;
}

// A load branch's current for the voltage across it, from the models'
// table: the model's law within [vminpu, vmaxpu] of the branch's base,
// constant impedance above vmaxpu and below vlowpu, and between vlowpu
// and vminpu a current linear in |V| from the constant-impedance one to
// the model's own at vminpu, at the load's angle.
Complex LoadCurrent(const LoadInput &load, double level, Complex v)
{
    const double phases = load.phases;
    const double factor = load.followsLevel ? level : 1.0;
    // Watts and vars of one branch, not of the whole load: 300 kW on three phases at level 0.5
    // gives p = 50000 W, or 100000 W if the load doesn't follow the level.
    const double p = 1000 * load.kw_kW * factor / phases;
    const double q = 1000 * load.kvar_kvar * factor / phases;
    const bool wye = load.connection == Connection::Wye;
    // A two- or three-phase wye load's rating is line to line while its branches see line to
    // neutral, so 4.16 kV becomes about 2402 V. One-phase and delta branches take the rating as it
    // stands.
    const double vb = wye && (load.phases == 2 || load.phases == 3) ? load.kv_kV * 1000 / std::sqrt(3.0)
                                                                    : load.kv_kV * 1000;
    // The admittance that draws p + jq at the base voltage. The reactive part is negative because
    // the current is the conjugate of power over voltage. The limits and the interpolation below
    // are all written as multiples of it.
    const Complex y = Complex(p, -q) / (vb * vb);
    const double size = std::abs(v);
    // This return also catches a voltage of zero, as on a node with no supply, before the division
    // by its size below.
    if (load.model == LoadModelCode::ConstantImpedance || size <= load.vLowPu * vb)
        return y * v;
    const Complex unit = v / size;
    const double low = load.vLowPu * vb;
    const double min = load.vMinPu * vb;
    // The current size at vminpu per unit of the constant-impedance admittance's:
    // constant power and exponential join at Vb / vminpu, constant current at Vb.
    // The interpolated current's size times the load's angle (before the
    // voltage's own angle is put on it).
    const auto joined = [&](double atMin) { return y * low + (size - low) * (y * atMin - y * low) / (min - low); };
    // With vb = 2400, vlowpu 0.5 and vminpu 0.95, the line runs from 1200 V to 2280 V. For
    // constant power the multiple of y goes from 1200 to 2400 / 0.95 = 2526, so at 1740 V,
    // halfway, it is 1863. The denominator can't be zero here: a size at or below both limits has
    // already returned.
    const auto join = [&](double atMin) { return joined(atMin) * unit; };
    const bool between = size <= min;
    const bool above = size > load.vMaxPu * vb;
    const double vmax = load.vMaxPu;
    switch (load.model) {
        case LoadModelCode::ConstantPower:
            if (between)
                return join(vb / load.vMinPu);
            // Dividing by vmaxpu squared makes the impedance meet the constant-power law at the
            // limit: at |V| = vmax * vb both give a current of |y| * vb / vmax, so the current
            // doesn't jump there.
            if (above)
                return y / (vmax * vmax) * v;
            return std::conj(Complex(p, q) / v);
        case LoadModelCode::Exponential: {
            if (between)
                return join(vb / load.vMinPu);
            if (above)
                return y / (vmax * vmax) * v;
            // Active and reactive power each follow their own exponent, so their currents are
            // formed apart and added. With cvrWatts 1 a voltage of 0.98 of the base gives 0.98 p,
            // and with an exponent of 0 the power stays constant.
            const double ratio = size / vb;
            Complex current = std::conj(Complex(p * std::pow(ratio, load.cvrWatts), 0) / v);
            current += std::conj(Complex(0, q * std::pow(ratio, load.cvrVars)) / v);
            return current;
        }
        case LoadModelCode::ConstantCurrent:
            if (between)
                return join(vb);
            if (above)
                return y / vmax * v;
            // The size is fixed at |p + jq| / vb while the angle turns with the voltage, which
            // keeps the power factor.
            return std::conj(Complex(p, q) / (vb * unit));
        case LoadModelCode::Zipv: {
            const auto &z = load.zipv;
            // Weights 0 to 2 scale the active part and 3 to 5 the reactive part, in the order
            // impedance, current, power. The real and imaginary parts are scaled apart, so this
            // must be applied before the voltage's angle is multiplied in; afterwards the two
            // parts would be mixed.
            const auto part = [](Complex a, double re, double im) { return Complex(a.real() * re, a.imag() * im); };
            Complex current = part(y, z[0], z[3]) * v;
            if (between) {
                current += part(joined(vb), z[1], z[4]) * unit;
                current += part(joined(vb / load.vMinPu), z[2], z[5]) * unit;
            } else if (above) {
                current += part(y / vmax, z[1], z[4]) * v;
                current += part(y / (vmax * vmax), z[2], z[5]) * v;
            } else {
                current += std::conj(Complex(p * z[1], q * z[4]) / (vb * unit));
                current += std::conj(Complex(p * z[2], q * z[5]) / v);
            }
            // A smooth cut-off around z[6] per unit: at exactly that voltage half the current
            // remains, and below it the factor falls quickly to zero. From 500 * (difference) = 20
            // up, which is 0.04 above the cut-off, tanh is 1 in double precision and the factor is
            // skipped.
            if (z[6] > 0 && 500 * (size / vb - z[6]) < 20)
                current *= 0.5 * (1 + std::tanh(500 * (size / vb - z[6])));
            return current;
        }
        case LoadModelCode::ConstantImpedance:
            break;
    }
    return y * v;
}

// A transformer's primitive admittance, from the currents of its coils on
// a one-volt basis: each phase's coils carry y (e1 - e2) and y (e2 - e1)
// (winding 2 with its magnetising admittance too), e the coil's voltage
// over its turns (base voltage times tap); plus each coil end's small
// shunt to ground and a wye neutral's grounding.
Matrix TransformerY(const TransformerInput &unit)
{
    const std::size_t n = static_cast<std::size_t>(unit.phases);
    const std::size_t c = n + 1;
    const double va = unit.windings[0].kva_kVA * 1000;
    // The coils are treated on a base of one volt, where the impedance base is 1 / (VA per phase):
    // a 500 kVA three-phase unit gives 3 / 500000 = 6e-6 ohm. Dividing by the turns on the way in
    // and out brings the currents back to real volts and amperes.
    const double base = static_cast<double>(n) / va;
    double x = unit.xhl_percent / 100;
    if (x == 0)
        x = 7.0;
    const Complex y = 1.0 / (Complex((unit.windings[0].r_percent + unit.windings[1].r_percent) / 100, x) * base);
    const Complex magnetising = Complex(unit.noLoadLoss_percent / 100, -unit.magnetising_percent / 100) / base;
    double turns[2];
    double vbase[2];
    for (int w = 0; w < 2; ++w) {
        const WindingInput &winding = unit.windings[w];
        vbase[w] = winding.kv_kV * 1000 / (n > 1 && winding.connection == Connection::Wye ? std::sqrt(3.0) : 1.0);
        turns[w] = vbase[w] * winding.tap_pu;
    }
    // The coil ends of phase p in winding w.
    const auto coil = [&](int w, std::size_t p) -> std::pair<std::size_t, std::size_t> {
        if (n == 1)
            return {0, 1};
        if (unit.windings[w].connection == Connection::Wye)
            return {p, n};
        // Two deltas both close towards the next phase. In a wye-delta pair the direction sets the
        // phase shift: the delta closes forwards if the higher-voltage winding is the wye,
        // backwards if it is the delta, and leads turns either choice round. Backwards joins phase
        // 0 to phase 2 of three.
        bool ahead = true;
        if (unit.windings[0].connection != unit.windings[1].connection) {
            const int high = unit.windings[0].kv_kV >= unit.windings[1].kv_kV ? 0 : 1;
            ahead = unit.windings[high].connection == Connection::Wye;
            if (unit.leads)
                ahead = !ahead;
        }
        return {p, ahead ? (p + 1) % n : (p + n - 1) % n};
    };
    const auto currents = [&](const std::vector<Complex> &v) {
        std::vector<Complex> i(2 * c, 0.0);
        for (std::size_t p = 0; p < n; ++p) {
            const auto [a1, b1] = coil(0, p);
            const auto [a2, b2] = coil(1, p);
            const Complex e1 = (v[a1] - v[b1]) / turns[0];
            const Complex e2 = (v[c + a2] - v[c + b2]) / turns[1];
            const Complex i1 = y * (e1 - e2);
            const Complex i2 = y * (e2 - e1) + magnetising * e2;
            i[a1] += i1 / turns[0];
            i[b1] -= i1 / turns[0];
            i[c + a2] += i2 / turns[1];
            i[c + b2] -= i2 / turns[1];
        }
        for (int w = 0; w < 2; ++w) {
            const WindingInput &winding = unit.windings[w];
            // The shunt is small and inductive. It ties a winding without a path to ground, such
            // as a delta, to a definite voltage; without it the delta's down-side rows would sum
            // to zero and SolveDense would meet a singular matrix.
            const Complex shunt(0, -unit.ppmAntiFloat * 1e-6 * va / static_cast<double>(n) / (2 * vbase[w] * vbase[w]));
            for (std::size_t p = 0; p < n; ++p) {
                const auto [a, b] = coil(w, p);
                i[w * c + a] += shunt * v[w * c + a];
                i[w * c + b] += shunt * v[w * c + b];
            }
            if (winding.connection == Connection::Wye) {
                const std::size_t neutral = w * c + n;
                // A negative neutral resistance stands for an ungrounded neutral, which gets only
                // one more small shunt. Zero resistance with zero reactance would divide by zero,
                // so a solid connection is a conductance of 1e6 S instead.
                if (winding.rNeutral_ohm >= 0)
                    i[neutral] += (winding.rNeutral_ohm == 0 && winding.xNeutral_ohm == 0
                                       ? Complex(1e6, 0)
                                       : 1.0 / Complex(winding.rNeutral_ohm, winding.xNeutral_ohm)) *
                                  v[neutral];
                else
                    i[neutral] += shunt * v[neutral];
            }
        }
        return i;
    };
    Matrix yprim = Zeros(2 * c);
    // The currents are linear in the voltages, so one volt on conductor j with all others at zero
    // gives column j of the matrix directly. Winding 1's conductors come first, then winding 2's,
    // c of each.
    for (std::size_t j = 0; j < 2 * c; ++j) {
        std::vector<Complex> unitVoltage(2 * c, 0.0);
        unitVoltage[j] = 1.0;
        const std::vector<Complex> column = currents(unitVoltage);
        for (std::size_t i = 0; i < 2 * c; ++i) yprim[i][j] = column[i];
    }
    return yprim;
}

// Built with the first terminal as the up side and turned round, if need be, when the tree is
// walked. Code that reads up or down must therefore come after that walk. An empty twoPort marks a
// line that feeds its bus alone and is swept by its series drop.
struct Branch {
    bool line = true;
    // Into network.lines or network.transformers, as line says.
    std::size_t index = 0;
    std::string up;    // the bus towards the source
    std::string down;
    std::vector<int> upNodes;    // per conductor of the up side (line) or of the whole two-port (transformer)
    std::vector<int> downNodes;
    bool reversed = false;  // the script's second terminal is the up side
    Matrix twoPort;         // the up side's conductors first; for transformers and banks
};

}  // namespace

SweepSolution SolveBySweep(const NetworkInput &network, double level)
{
    if (network.sources.size() != 1)
        throw SweepRefused("a sweep solves from one source");
    const SourceInput &source = network.sources[0];
    const std::size_t sourcePhases = static_cast<std::size_t>(source.phases);
    const std::string root = Lower(source.terminal.bus);
    const std::vector<int> sourceNodes = Nodes(source.terminal, sourcePhases, sourcePhases);

    // The tree, breadth first from the source's bus.
    std::map<std::string, std::vector<std::size_t>> touching;  // bus -> branches
    std::vector<Branch> all;
    for (std::size_t l = 0; l < network.lines.size(); ++l) {
        const LineInput &line = network.lines[l];
        const std::size_t n = static_cast<std::size_t>(line.phases);
        Branch branch;
        branch.index = l;
        branch.up = Lower(line.from.bus);
        branch.down = Lower(line.to.bus);
        branch.upNodes = Nodes(line.from, n, n);
        branch.downNodes = Nodes(line.to, n, n);
        // The size before the push is the index this branch is about to get. Indices are kept
        // rather than pointers because the vector moves its elements as it grows.
        touching[branch.up].push_back(all.size());
        touching[branch.down].push_back(all.size());
        all.push_back(branch);
    }
    for (std::size_t t = 0; t < network.transformers.size(); ++t) {
        const TransformerInput &unit = network.transformers[t];
        const std::size_t n = static_cast<std::size_t>(unit.phases);
        Branch branch;
        branch.line = false;
        branch.index = t;
        branch.up = Lower(unit.windings[0].terminal.bus);
        branch.down = Lower(unit.windings[1].terminal.bus);
        branch.upNodes = Nodes(unit.windings[0].terminal, n + 1, n);
        branch.downNodes = Nodes(unit.windings[1].terminal, n + 1, n);
        touching[branch.up].push_back(all.size());
        touching[branch.down].push_back(all.size());
        all.push_back(branch);
    }
    std::vector<std::string> order = {root};
    // Each bus's branches from the source: one, or a bank of one-phase
    // units from the same bus on nodes of their own.
    std::map<std::string, std::vector<std::size_t>> parents;
    std::map<std::string, bool> seen = {{root, true}};
    std::vector<bool> used(all.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        // A copy, because order grows inside the loop and a reference into it could dangle.
        const std::string bus = order[k];
        for (const std::size_t b : touching[bus]) {
            if (used[b])
                continue;
            used[b] = true;
            Branch &branch = all[b];
            // The walk came in at the branch's second terminal, so its ends and their nodes are
            // exchanged together. From here on up is the side nearer the source.
            if (branch.down == bus) {
                std::swap(branch.up, branch.down);
                std::swap(branch.upNodes, branch.downNodes);
                branch.reversed = true;
            }
            if (seen[branch.down]) {
                // Branches side by side from one bus form a bank, solved
                // together; any other second way to a bus closes a loop.
                bool bank = !parents[branch.down].empty();
                for (const std::size_t other : parents[branch.down])
                    if (all[other].up != branch.up)
                        bank = false;
                if (!bank)
                    throw SweepRefused("the network has a loop: " + branch.up + " and " + branch.down +
                                       " are joined twice");
                parents[branch.down].push_back(b);
                continue;
            }
            seen[branch.down] = true;
            // Breadth-first order puts a bus after the one that feeds it. The forward pass relies
            // on this to find the up voltages ready, and the backward pass walks the same list in
            // reverse.
            parents[branch.down].push_back(b);
            order.push_back(branch.down);
        }
    }

    // Shunts: what each bus's nodes draw, from their voltages.
    struct Shunt {
        std::string bus;
        std::vector<int> nodes;
        Matrix y;  // linear: line halves and capacitors
        const LoadInput *load = nullptr;
    };
    std::vector<Shunt> shunts;
    std::vector<Matrix> lineZ(network.lines.size());
    for (std::size_t l = 0; l < network.lines.size(); ++l) {
        const LineInput &line = network.lines[l];
        const std::size_t n = static_cast<std::size_t>(line.phases);
        const double length = line.length * line.dataUnitsPerLength;
        lineZ[l] = Zeros(n);
        // Half of the line's shunt admittance sits at each end, outside the series impedance, so a
        // lone line's series current is just what is drawn at its down bus.
        Matrix half = Zeros(n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                lineZ[l][i][j] = line.z_ohmPerUnit(i, j) * length;
                half[i][j] = line.y_siemensPerUnit(i, j) * length / 2.0;
            }
        shunts.push_back({Lower(line.from.bus), Nodes(line.from, n, n), half, nullptr});
        shunts.push_back({Lower(line.to.bus), Nodes(line.to, n, n), half, nullptr});
    }
    for (const CapacitorInput &capacitor : network.capacitors) {
        const std::size_t n = static_cast<std::size_t>(capacitor.phases);
        const bool wye = capacitor.connection == Connection::Wye;
        if (wye && capacitor.terminal2.given)
            throw SweepRefused("a sweep takes shunt capacitors only");
        // The voltage across one capacitor branch: line to neutral for a wye of several phases,
        // else the rating itself. For 600 kvar in wye at 4.16 kV, b = 200000 / 2402^2, about
        // 0.0347 S. One out of service stays in the list with b = 0.
        const double kv = (!wye || n == 1) ? capacitor.kv_kV : capacitor.kv_kV / std::sqrt(3.0);
        const double b = capacitor.inService ? 1000 * capacitor.kvar_kvar / static_cast<double>(n) / (1e6 * kv * kv) : 0;
        // A wye needs no neutral conductor, since a diagonal entry is already a branch to ground.
        // A delta of one or two phases is open and needs an extra conductor for its last branch;
        // with three phases the modulo closes the ring.
        const std::size_t conductors = wye ? n : (n <= 2 ? n + 1 : n);
        Matrix y = Zeros(conductors);
        for (std::size_t i = 0; i < n; ++i) {
            if (wye) {
                y[i][i] += Complex(0, b);
                continue;
            }
            const std::size_t j = (i + 1) % conductors;
            y[i][i] += Complex(0, b);
            y[j][j] += Complex(0, b);
            y[i][j] -= Complex(0, b);
            y[j][i] -= Complex(0, b);
        }
        shunts.push_back({Lower(capacitor.terminal1.bus), Nodes(capacitor.terminal1, conductors, n), y, nullptr});
    }
    for (const LoadInput &load : network.loads) {
        const std::size_t n = static_cast<std::size_t>(load.phases);
        const std::size_t conductors = load.connection == Connection::Wye || n <= 2 ? n + 1 : n;
        shunts.push_back({Lower(load.terminal.bus), Nodes(load.terminal, conductors, n), {}, &load});
    }
    std::vector<Matrix> transformerY;
    for (const TransformerInput &unit : network.transformers) transformerY.push_back(TransformerY(unit));

    // Two-ports, the up side first: every transformer's, and each line's
    // that shares its bus with others of a bank (its Z inverted).
    for (std::size_t b = 0; b < all.size(); ++b) {
        Branch &branch = all[b];
        // Only the finished tree tells whether a line shares its down bus, so this can't be done
        // while the branches are being collected.
        const bool bank = parents[branch.down].size() > 1;
        if (branch.line && !bank)
            continue;
        if (!branch.line) {
            const Matrix &y = transformerY[branch.index];
            const std::size_t c = y.size() / 2;
            branch.twoPort = Zeros(2 * c);
            for (std::size_t i = 0; i < 2 * c; ++i)
                for (std::size_t j = 0; j < 2 * c; ++j) {
                    // Rotating by half the size exchanges the windings' blocks to match the node
                    // lists swapped in the walk. With c = 4, row 1 is read from row 5 and row 6
                    // from row 2.
                    const std::size_t from = branch.reversed ? (i + c) % (2 * c) : i;
                    const std::size_t to = branch.reversed ? (j + c) % (2 * c) : j;
                    branch.twoPort[i][j] = y[from][to];
                }
            continue;
        }
        const Matrix &z = lineZ[branch.index];
        const std::size_t n = z.size();
        Matrix inverse = Zeros(n);
        for (std::size_t j = 0; j < n; ++j) {
            std::vector<Complex> unit(n, 0.0);
            unit[j] = 1.0;
            const std::vector<Complex> column = SolveDense(z, unit);
            for (std::size_t i = 0; i < n; ++i) inverse[i][j] = column[i];
        }
        branch.twoPort = Zeros(2 * n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                // A line's two-port is the same seen from either end, so reversed has no part
                // here. Its shunt halves are left out because they are already among the shunts.
                branch.twoPort[i][j] = branch.twoPort[n + i][n + j] = inverse[i][j];
                branch.twoPort[i][n + j] = branch.twoPort[n + i][j] = -inverse[i][j];
            }
    }

    // The source: its EMFs and Thevenin impedance from its sequence values.
    const double kv = source.baseKv_kV;
    double r1 = source.r1_ohm, x1 = source.x1_ohm, r0 = source.r0_ohm, x0 = source.x0_ohm;
    if (!source.impedanceInOhms) {
        const double f = sourcePhases == 1 ? 1 : std::sqrt(3.0);
        x1 = kv * kv / source.mvaSc3_MVA / std::sqrt(1 + 1 / (source.x1r1 * source.x1r1));
        r1 = x1 / source.x1r1;
        const double isc1 = source.mvaSc1_MVA * 1000 / (f * kv);
        const double a = 1 + source.x0r0 * source.x0r0;
        const double bq = 4 * (r1 + x1 * source.x0r0);
        // Isc1 fixes |2 Z1 + Z0| = 3 V / Isc1, with V the line-to-neutral voltage. Putting x0 = r0
        // * x0r0 into it and squaring gives a quadratic in r0, whose larger root is taken.
        const double cq = 4 * (r1 * r1 + x1 * x1) - std::pow(3 * kv * 1000 / f / isc1, 2);
        r0 = (-bq + std::sqrt(bq * bq - 4 * a * cq)) / (2 * a);
        x0 = r0 * source.x0r0;
    } else if (sourcePhases == 1) {
        r0 = r1;
        x0 = x1;
    }
    // The self and mutual impedances of the phases. With Z0 equal to Z1, as set above for a
    // one-phase source in ohms, the mutual one is zero and the self one is Z1.
    const Complex zs = (2.0 * Complex(r1, x1) + Complex(r0, x0)) / 3.0;
    const Complex zm = (Complex(r0, x0) - Complex(r1, x1)) / 3.0;
    const double pi = 3.14159265358979323846;
    // Turns a voltage between neighbouring phases into one to neutral: three phases divide by 2
    // sin 60 = 1.732. The angles below then step by -120 degrees.
    const double magnitude = sourcePhases == 1 ? kv * source.perUnit * 1000
                                               : kv * source.perUnit * 1000 / (2 * std::sin(pi / static_cast<double>(sourcePhases)));
    std::vector<Complex> emf(sourcePhases);
    for (std::size_t k = 0; k < sourcePhases; ++k)
        emf[k] = std::polar(magnitude, (source.angle_deg - 360.0 * static_cast<double>(k) / static_cast<double>(sourcePhases)) * pi / 180);

    // Voltages, currents drawn, by bus and node; ground is node 0.
    std::map<std::string, std::map<int, Complex>> v;
    std::map<std::string, std::map<int, Complex>> drawn;
    std::map<std::string, std::map<int, double>> scale;
    const auto voltage = [&v](const std::string &bus, int node) {
        return node == 0 ? Complex(0, 0) : v[bus][node];
    };
    const auto draw = [&drawn](const std::string &bus, int node, Complex current) {
        if (node != 0)
            drawn[bus][node] += current;
    };
    std::vector<std::vector<Complex>> series(all.size());  // each line's current down, per conductor

    // A bus fed by a transformer, or by a bank of branches from one bus
    // (one-phase units with a jumper beside them): the down rows of their
    // two-ports, summed, solved for the down nodes' voltages given the up
    // voltages and the current drawn beyond.
    const auto forwardJoint = [&](const std::vector<std::size_t> &branches) {
        const std::string &down = all[branches.front()].down;
        // The distinct ungrounded down nodes are the unknowns. Units that share a node must share
        // its row, since the drawn current splits between them in a way only the joint solution
        // gives.
        std::vector<int> nodes;
        for (const std::size_t b : branches)
            for (const int node : all[b].downNodes)
                if (node != 0 && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
                    nodes.push_back(node);
        const auto indexOf = [&nodes](int node) {
            return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
        };
        Matrix a = Zeros(nodes.size());
        std::vector<Complex> rhs(nodes.size());
        // The current into the two-ports at a down node is the opposite of what is drawn there.
        // For one conductor of 2 S with 100 V above and 10 A drawn, 2 V = -10 + 200 gives 95 V.
        for (std::size_t i = 0; i < nodes.size(); ++i) rhs[i] = -drawn[down][nodes[i]];
        for (const std::size_t b : branches) {
            const Branch &branch = all[b];
            const std::size_t ups = branch.upNodes.size();
            for (std::size_t i = 0; i < branch.downNodes.size(); ++i) {
                if (branch.downNodes[i] == 0)
                    continue;
                const std::size_t row = indexOf(branch.downNodes[i]);
                for (std::size_t k = 0; k < ups; ++k)
                    rhs[row] -= branch.twoPort[ups + i][k] * voltage(branch.up, branch.upNodes[k]);
                for (std::size_t j = 0; j < branch.downNodes.size(); ++j)
                    if (branch.downNodes[j] != 0)
                        a[row][indexOf(branch.downNodes[j])] += branch.twoPort[ups + i][ups + j];
            }
        }
        const std::vector<Complex> solved = SolveDense(a, rhs);
        for (std::size_t i = 0; i < nodes.size(); ++i) v[down][nodes[i]] = solved[i];
    };
    const auto forward = [&]() {
        for (std::size_t k = 0; k < sourcePhases; ++k) {
            Complex drop = 0;
            for (std::size_t j = 0; j < sourcePhases; ++j)
                drop += (k == j ? zs : zm) * drawn[root][sourceNodes[j]];
            if (sourceNodes[k] != 0)
                v[root][sourceNodes[k]] = emf[k] - drop;
        }
        for (std::size_t k = 1; k < order.size(); ++k) {
            // Every bus after the root has at least one feeding branch, so front() is valid. A
            // lone line skips the dense solve and just subtracts its drop.
            const std::vector<std::size_t> &feeding = parents[order[k]];
            if (feeding.size() > 1 || !all[feeding.front()].line) {
                forwardJoint(feeding);
                continue;
            }
            for (const std::size_t b : feeding) {
                const Branch &branch = all[b];
                const Matrix &z = lineZ[branch.index];
                for (std::size_t i = 0; i < z.size(); ++i) {
                    Complex drop = 0;
                    // Before the first backward pass no line has a current yet, so the opening
                    // forward pass carries the source's voltages down without any drop.
                    for (std::size_t j = 0; j < z.size(); ++j)
                        drop += z[i][j] * (series[b].empty() ? Complex(0) : series[b][j]);
                    if (branch.downNodes[i] != 0)
                        v[branch.down][branch.downNodes[i]] = voltage(branch.up, branch.upNodes[i]) - drop;
                }
            }
        }
    };
    const auto backward = [&]() {
        // The draws accumulate, so those of the previous sweep must go before this one's are
        // added.
        drawn.clear();
        for (const Shunt &shunt : shunts) {
            std::vector<Complex> vt(shunt.nodes.size());
            for (std::size_t k = 0; k < vt.size(); ++k) vt[k] = voltage(shunt.bus, shunt.nodes[k]);
            if (!shunt.load) {
                for (std::size_t i = 0; i < vt.size(); ++i) {
                    Complex current = 0;
                    for (std::size_t j = 0; j < vt.size(); ++j) current += shunt.y[i][j] * vt[j];
                    draw(shunt.bus, shunt.nodes[i], current);
                }
                continue;
            }
            const LoadInput &load = *shunt.load;
            const std::size_t n = static_cast<std::size_t>(load.phases);
            for (std::size_t i = 0; i < n; ++i) {
                // A wye branch returns through the last conductor. In delta the modulo runs over
                // the conductors: two phases use 0-1 and 1-2, three use 0-1, 1-2 and 2-0.
                const std::size_t j = load.connection == Connection::Wye ? n : (i + 1) % vt.size();
                const Complex current = LoadCurrent(load, level, vt[i] - vt[j]);
                draw(shunt.bus, shunt.nodes[i], current);
                draw(shunt.bus, shunt.nodes[j], -current);
            }
        }
        // From the far ends inwards, so a bus already holds its children's currents when its own
        // branch is summed. The root, at index 0, has no branch and is left out.
        for (std::size_t k = order.size(); k-- > 1;)
            for (const std::size_t b : parents[order[k]]) {
            const Branch &branch = all[b];
            if (branch.twoPort.empty()) {
                series[b].assign(branch.downNodes.size(), 0.0);
                for (std::size_t i = 0; i < branch.downNodes.size(); ++i) {
                    series[b][i] = branch.downNodes[i] == 0 ? Complex(0) : drawn[branch.down][branch.downNodes[i]];
                    draw(branch.up, branch.upNodes[i], series[b][i]);
                }
                continue;
            }
            const std::size_t ups = branch.upNodes.size();
            for (std::size_t i = 0; i < ups; ++i) {
                // The up-side current comes from the voltages at both ends, not from this pass's
                // draw below. A change beyond a transformer therefore reaches the up side only
                // after the next forward pass has moved the down voltages.
                Complex current = 0;
                for (std::size_t j = 0; j < ups; ++j)
                    current += branch.twoPort[i][j] * voltage(branch.up, branch.upNodes[j]);
                for (std::size_t j = 0; j < branch.downNodes.size(); ++j)
                    current += branch.twoPort[i][ups + j] * voltage(branch.down, branch.downNodes[j]);
                draw(branch.up, branch.upNodes[i], current);
            }
            }
    };

    SweepSolution solution;
    // The backward pass reads voltages, so a no-current forward pass has to provide the first
    // ones.
    forward();
    for (int sweep = 1; sweep <= 2000; ++sweep) {
        const auto before = v;
        backward();
        forward();
        double moved = 0;
        for (const auto &[bus, nodes] : v)
            for (const auto &[node, value] : nodes) {
                const auto old = before.find(bus);
                const Complex was = old == before.end() || !old->second.count(node) ? Complex(0) : old->second.at(node);
                // The change is relative to the node's own voltage, but to at least 1 V, so a node
                // at or near zero neither divides by zero nor holds up the end of the sweeps.
                moved = std::max(moved, std::abs(value - was) / std::max(std::abs(value), 1.0));
            }
        solution.sweeps = sweep;
        if (moved < 1e-12)
            break;
        if (!std::isfinite(moved))
            throw std::runtime_error("the sweep did not settle");
    }
    solution.voltages = v;
    return solution;
}

}  // namespace vantrel::feeder::testing
