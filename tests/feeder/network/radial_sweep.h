#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "network_input.h"

namespace vantrel::feeder::testing {

// An independent solution of a radial network: a three-phase backward /
// forward sweep of the tree from the source, written apart from the
// engine, element equations included (docs/network-check.md gives both):
//   backward: the current every bus draws, its shunts' (loads by their own
//     laws, capacitors, half of each line's shunt) and its children's;
//   forward: from the source's Thevenin equivalent down, each line's drop
//     Z I, each transformer's far winding from its own two-port equations
//     (the winding's admittances solved for its voltages given the near
//     winding's voltages and the current drawn beyond);
// repeated until no voltage moves by more than 1e-11 of its nominal.
// Every element's records as the script reader made them, at `level`.
// Refuses a network with a loop (naming a bus on it) or more than one
// source, which a sweep cannot solve: the nodal engine solves loops.
struct SweepSolution {
    std::map<std::string, std::map<int, Complex>> voltages;  // by lower-case bus name, then node
    int sweeps = 0;
};

class SweepRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

SweepSolution SolveBySweep(const NetworkInput &network, double level);

}  // namespace vantrel::feeder::testing
