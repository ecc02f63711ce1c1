#pragma once

#include "network.h"

namespace vantrel::feeder {

// Gives every bus its base voltage as OpenDSS's CalcVoltageBases does:
// the network solved with no load (shunts made negligible, the source
// alone driving it), each bus's first node's voltage taken as the phase
// voltage of a line-to-line estimate (|V| x 0.001732, OpenDSS's cut
// sqrt 3 / 1000), and of the listed bases (voltageBases_kV) the nearest
// to it in ratio, the first on a tie, divided by sqrt 3. A bus left at 0 V
// takes the first base. Bases only name per-unit values and the stopping
// rule; they change no voltage.
void CalculateVoltageBases(Network &network);

}  // namespace vantrel::feeder
