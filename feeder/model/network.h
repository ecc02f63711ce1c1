#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "complex_matrix.h"
#include "network_input.h"

namespace vantrel::feeder {

// The network as equations: every node of every bus but ground is an
// unknown voltage; every element is a primitive admittance placed on the
// unknowns its conductors connect to (ground drops out). Built once from
// the script's records, checked for what would leave the equations without
// an answer (a bus the source does not reach, a node nothing holds).

inline constexpr std::size_t Ground = std::numeric_limits<std::size_t>::max();

struct NetworkBus {
    std::string name;                   // as the script first spells it
    std::vector<int> nodes;             // 1, 2, 3 ... in the order elements first name them
    std::vector<std::size_t> unknowns;  // the unknown of each node
    double baseLn_kV = 0;               // phase to neutral; set by the voltage bases
    ScriptPlace firstPlace;             // the first element on the bus, for messages
};

// One unknown: the bus and node it is.
struct NetworkNode {
    std::size_t bus = 0;
    int node = 0;
};

// A primitive admittance and the unknown (or Ground) of each conductor.
struct ElementBlock {
    std::vector<std::size_t> unknowns;
    ComplexMatrix y_S;
};

struct NetworkLine {
    std::size_t input = 0;  // in NetworkInput::lines
    std::vector<std::size_t> unknowns;
    std::size_t fromBus = 0;
    std::size_t toBus = 0;
    double length_mi = 0;     // for distances; the length as given where it has no unit
    bool lengthKnown = true;  // false: the line and its code name no unit
};

struct NetworkTransformer {
    std::size_t input = 0;  // in NetworkInput::transformers
    std::vector<std::size_t> unknowns;  // 2(n + 1): winding 1's conductors, then winding 2's
    std::size_t bus1 = 0;
    std::size_t bus2 = 0;
    std::optional<std::size_t> control;  // the regulator control that moves its taps
};

struct NetworkLoad {
    std::size_t input = 0;  // in NetworkInput::loads
    std::vector<std::size_t> unknowns;
    std::size_t bus = 0;
    // Each branch's two conductors: phase and neutral for wye, phase and
    // the next phase for delta.
    struct Branch {
        std::size_t from = 0;
        std::size_t to = 0;
    };
    std::vector<Branch> branches;
};

struct NetworkCapacitor {
    std::size_t input = 0;
    std::vector<std::size_t> unknowns;
    std::size_t bus = 0;
};

struct NetworkSource {
    std::size_t input = 0;
    std::vector<std::size_t> unknowns;
    std::size_t bus = 0;
};

// A regulator control resolved against its transformer.
struct NetworkControl {
    std::size_t input = 0;        // in NetworkInput::regControls
    std::size_t transformer = 0;  // in Network::transformers
    std::size_t winding = 0;      // 0 or 1: the winding it measures and taps
    // Conductors of the transformer's primitive admittance: the PT's two
    // (its voltage is the first less the second) and the CT's.
    std::size_t ptFrom = 0;
    std::size_t ptTo = 0;
    std::size_t ct = 0;
    double middleTap_pu = 1;   // (maxtap + mintap) / 2
    double tapStep_pu = 0;     // (maxtap - mintap) / numtaps
    int lowestTap = -16;       // tap numbers, -numtaps / 2 ... numtaps / 2
    int highestTap = 16;
    int scriptTap = 0;         // the script's tap, as the nearest tap number
    double scriptTap_pu = 1;   // and as the script gives it
    double windingBase_V = 0;  // the winding's base voltage, for the report
};

struct Network {
    NetworkInput input;
    std::vector<NetworkBus> buses;
    std::map<std::string, std::size_t> busIndex;  // by lower-case name
    std::vector<NetworkNode> nodes;               // one per unknown
    std::vector<NetworkSource> sources;
    std::vector<NetworkLine> lines;
    std::vector<NetworkTransformer> transformers;
    std::vector<NetworkLoad> loads;
    std::vector<NetworkCapacitor> capacitors;
    std::vector<NetworkControl> controls;  // from the source outwards once the study orders them

    std::size_t Unknowns() const { return nodes.size(); }
    // The per-unit tap of a control's winding at tap number `tap`.
    double TapOf(const NetworkControl &control, int tap) const
    {
        return control.middleTap_pu + tap * control.tapStep_pu;
    }
};

// The network of a script's records. Raises FeederError at the element at
// fault:
//   a terminal whose nodes do not fit its phases
//     -> "bus1: \"632.1.2\" names 2 nodes for 3 phases"
//   an element left unconnected -> "bus2: not given, so the line is connected to nothing"
//   a control on no transformer -> "transformer: there is no Transformer named \"reg9\""
//   a bus the source does not reach -> "bus \"x\" is not connected to the source (an island)"
//   a node that nothing holds to ground or the source -> "node 611.3 floats: ..."
Network BuildNetwork(NetworkInput input);

// The primitive admittances of the lines, capacitors, sources and the
// transformers no control moves: the share of the network's equations that
// neither taps nor load levels change.
std::vector<ElementBlock> FixedBlocks(const Network &network, bool seriesOnly = false);

// A load's primitive admittance at `level`: each branch its constant
// impedance at the level's power (OpenDSS's Y_eq), which the load's
// current injections correct to its own law.
ComplexMatrix LoadAdmittance(const LoadInput &load, double level, bool seriesOnly = false);

// A transformer's block at the taps of its windings.
ElementBlock TransformerBlock(const Network &network, std::size_t transformer, double tap1_pu, double tap2_pu,
                              bool seriesOnly = false);

// The source's injected currents, per unknown.
std::vector<Complex> SourceCurrents(const Network &network);

}  // namespace vantrel::feeder
