/*
 * Assembles the network's nodal matrix, solves it once for the source's currents and sets each
 * bus's base voltage from the solution. Element blocks become triplets, the triplets a compressed
 * sparse matrix, and one L D L^T factoring gives the voltage at every unknown. The last loop reads
 * those voltages and writes only each bus's baseLn_kV.
 */
#include "voltage_bases.h"

#include <cmath>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "exact_math.h"
#include "symmetric_scalar.h"

namespace vantrel::feeder {

void CalculateVoltageBases(Network &network)
{
    using SparseMatrix = Eigen::SparseMatrix<SymmetricScalar, Eigen::ColMajor, int>;
    const std::size_t n = network.Unknowns();
    std::vector<ElementBlock> blocks = FixedBlocks(network, true);
    for (std::size_t t = 0; t < network.transformers.size(); ++t)
        if (network.transformers[t].control) {
            const TransformerInput &unit = network.input.transformers[network.transformers[t].input];
            blocks.push_back(TransformerBlock(network, t, unit.windings[0].tap_pu, unit.windings[1].tap_pu, true));
        }
    for (const NetworkLoad &load : network.loads)
        blocks.push_back({load.unknowns, LoadAdmittance(network.input.loads[load.input], 1.0, true)});
    std::vector<Eigen::Triplet<SymmetricScalar, int>> entries;
    for (const ElementBlock &block : blocks)
        for (std::size_t i = 0; i < block.unknowns.size(); ++i)
            for (std::size_t j = 0; j < block.unknowns.size(); ++j)
                if (block.unknowns[i] != Ground && block.unknowns[j] != Ground)
                    entries.emplace_back(static_cast<int>(block.unknowns[i]), static_cast<int>(block.unknowns[j]),
                                         SymmetricScalar(block.y_S(i, j)));
    // Triplets at the same place are summed, so 2 and 3 from two blocks store 5. These zeros
    // change no sum but give every diagonal a stored entry, even for an unknown no block touches.
    for (std::size_t i = 0; i < n; ++i)
        entries.emplace_back(static_cast<int>(i), static_cast<int>(i), SymmetricScalar(0.0));
    SparseMatrix matrix(static_cast<int>(n), static_cast<int>(n));
    matrix.setFromTriplets(entries.begin(), entries.end());
    matrix.makeCompressed();
    Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>> lu;
    lu.compute(matrix);
    const std::vector<Complex> currents = SourceCurrents(network);
    Eigen::Matrix<SymmetricScalar, Eigen::Dynamic, 1> rhs(static_cast<int>(n));
    for (std::size_t u = 0; u < n; ++u) rhs[static_cast<int>(u)] = currents[u];
    Eigen::Matrix<SymmetricScalar, Eigen::Dynamic, 1> voltages(static_cast<int>(n));
    // After a failed factoring every voltage is zero, so each bus below falls to the first base.
    if (lu.info() == Eigen::Success)
        voltages = lu.solve(rhs);
    else
        voltages.setConstant(SymmetricScalar(0.0));

    const std::vector<double> &bases = network.input.voltageBases_kV;
    for (NetworkBus &bus : network.buses) {
        double size = 0;
        if (!bus.unknowns.empty()) {
            const Complex v = voltages[static_cast<int>(bus.unknowns.front())].z;
            size = std::isfinite(v.real()) && std::isfinite(v.imag()) ? Magnitude(v) : 0;
        }
        // Index 0 is read even when no voltage was found, so the list of bases must not be empty.
        std::size_t chosen = 0;
        if (size > 0) {
            // For 7200 V the estimate is 12.4704 kV. Against bases 4.16 and 12.47 the misfits are
            // about 2.0 and 0.00003, so 12.47 is chosen and the bus gets 12.47 / sqrt 3, about 7.2
            // kV.
            const double estimate = size * 0.001732;
            double best = INFINITY;
            for (std::size_t k = 0; k < bases.size(); ++k) {
                const double misfit = std::fabs(1.0 - estimate / bases[k]);
                if (misfit < best) {
                    best = misfit;
                    chosen = k;
                }
            }
        }
        bus.baseLn_kV = bases[chosen] / std::sqrt(3.0);
    }
}

}  // namespace vantrel::feeder
