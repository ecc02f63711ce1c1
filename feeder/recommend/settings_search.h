#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tap_table.h"

namespace vantrel::feeder {

// What the search tries: R and X each a whole number from -24 to +24, and
// every set voltage of `setVoltages`; and what it ranks them by.
struct SearchSpace {
    std::vector<double> setVoltages;  // ascending; evenly `setVoltageStep_V` apart when several
    double setVoltageStep_V = 0.5;
    std::int32_t loadCentreResistance_V = 0;  // R_c and X_c of rule 4
    std::int32_t loadCentreReactance_V = 0;
    double middle_V = 0;     // (low + high) / 2, rule 6
    double tolerance_V = 0;  // RestingTolerance(bandwidth)
};

// How the search decided its candidates, for a reader who wants to see
// that every one was decided and how cheaply.
struct SearchCounts {
    std::uint64_t candidates = 0;  // every (R, X, V_s)
    // Decided by rule 1 as a class: some level has no tap in the band while
    // another candidate has one at every level. Their margins are never formed.
    std::uint64_t outOfBand = 0;
    // Compared with the best candidate so far and decided by rule n
    // (decidedBy[0]: the first candidate compared, which had nothing to
    // meet). Rules 2 and 3 mostly decide on the smallest margin alone.
    std::array<std::uint64_t, 8> decidedBy = {};
    // Relay voltages placed against the set voltages from sqrt(a^2 + b^2)
    // alone, where that cannot differ in any comparison from |output -
    // drop|; and those formed exactly, for a comparison too close to call
    // or for the nearest tap out of band.
    std::uint64_t relaysApproximate = 0;
    std::uint64_t relaysExact = 0;
    std::size_t solvedRows = 0;  // (level, tap) rows solved
    // True when some candidate had a resting tap in the band at every level
    // (so the out-of-band candidates were decided by rule 1 alone).
    bool someCandidateInBand = false;
};

struct SearchedSettings {
    std::int32_t resistance_V = 0;
    std::int32_t reactance_V = 0;
    double setVoltage_V = 0;
};

// The best candidate by the ranking rules (settings_ranking.h), deciding
// every candidate exactly: every relay comparison is the one the control's
// rule makes with |output - drop| formed by RelayVoltage and
// CompensatorDrop, every margin the check's walk. Candidates that some
// level leaves out of band lose to any that has every level in band, so
// they are looked at one by one only when no candidate has every level in
// band; then a level out of band rests on its nearest tap (ChooseTap's
// rule, the lower tap on a tie).
SearchedSettings SearchSettings(TapTable &table, const SearchSpace &space, SearchCounts &counts);

}  // namespace vantrel::feeder
