#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::feeder {

// Where one candidate (R, X, V_s) stands by the rules that rank candidates,
// in the order they are applied. The "levels" are the (level, power factor)
// pairs.
struct CandidateKey {
    bool everyLevelInBand = false;  // 1. every pair has a resting tap within the band
    bool holds = false;             // 2. margin of zero or more (HoldsEveryVoltage)
    // 3. the worst pair's margin in tenths (MarginTenths), tenths[0]; and
    // 5. the other pairs' margins, worst first, tenths[1] on: smallest first
    std::vector<double> tenths;
    int distance = 0;               // 4. |R - R_c| + |X - X_c|
    double fromMiddle_V = 0;        // 6. |V_s - (low + high) / 2|
    double setVoltage_V = 0;        // 7. then the smaller V_s,
    std::int32_t resistance_V = 0;  //    the smaller R,
    std::int32_t reactance_V = 0;   //    the smaller X
};

// The first rule (1 to 7) that separates `a` and `b`, and whether it puts
// `a` first; rule 0 when they are the same candidate. Both keys must hold
// as many tenths (one per pair).
//   a in band at every pair, b not                   -> {1, a first}
//   both hold; tenths a {2, 5}, b {3, 4}             -> {3, b first}
//   tenths a {2, 5}, b {2, 6}; distances 1 and 3     -> {4, a first}
//   tenths a {2, 5}, b {2, 6}; distances equal        -> {5, b first}
struct RankDecision {
    int rule = 0;
    bool firstIsBetter = false;
};
RankDecision DecideRank(const CandidateKey &a, const CandidateKey &b);

}  // namespace vantrel::feeder
