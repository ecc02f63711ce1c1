#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::feeder {

// Where one candidate (R, X, V_s) stands by the rules that rank candidates,
// in the order they are applied.
struct CandidateKey {
    bool everyLevelInBand = false;  // 1. every level has a resting tap within the band
    bool holds = false;             // 2. margin of zero or more (HoldsEveryVoltage)
    std::vector<double> tenths;     // 3. the levels' own margins in tenths (MarginTenths), smallest first
    int distance = 0;               // 4. |R - R_c| + |X - X_c|
    double fromMiddle_V = 0;        // 5. |V_s - (low + high) / 2|
    double setVoltage_V = 0;        // 6. then the smaller V_s,
    std::int32_t resistance_V = 0;  //    the smaller R,
    std::int32_t reactance_V = 0;   //    the smaller X
};

// The first rule (1 to 6) that separates `a` and `b`, and whether it puts
// `a` first; rule 0 when they are the same candidate. Both keys must hold
// as many tenths (one per load level).
//   a in band at every level, b not                 -> {1, a first}
//   both hold; tenths a {2, 5}, b {2, 6}             -> {3, b first}
//   equal up to 3; distances 1 and 3                 -> {4, a first}
struct RankDecision {
    int rule = 0;
    bool firstIsBetter = false;
};
RankDecision DecideRank(const CandidateKey &a, const CandidateKey &b);

}  // namespace vantrel::feeder
