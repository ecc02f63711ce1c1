#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "network.h"

namespace vantrel::feeder {

// What every control reads with the controls at given taps: the study's
// solver behind the control rules, so that the rules see taps and relay
// voltages alone.
class TapReadings {
public:
    virtual ~TapReadings() = default;
    // |V_relay| of every control (in Network::controls' order) with each
    // at its tap number in `taps`.
    virtual const std::vector<double> &Relays(const std::vector<int> &taps) = 0;
};

// The set state: every control, in turn from the source outwards (the
// order of `order`, indices into Network::controls), takes the tap whose
// |V_relay| is nearest its vreg, the lower on a tie, with the others as
// they stand; rounds repeat until no control moves. Locked controls
// (maxtapchange=0) keep their taps. The relay voltage rises with a
// control's own tap, so the nearest tap is found by walking from a guess
// towards vreg until the next tap is no nearer.
struct SetState {
    std::vector<int> taps;
    int rounds = 0;
    bool settled = false;         // no control moved in the last round
    std::vector<std::size_t> moving;  // when not settled: the controls that moved in the 20th round
};
inline constexpr int MostSetRounds = 20;
SetState FindSetState(const Network &network, TapReadings &readings, const std::vector<int> &start,
                      const std::vector<std::size_t> &order);

// A control's resting range: its lowest and highest taps at which its
// |V_relay| lies in its band with every other control at its tap in
// `taps`; none when it is out of band at its own tap there.
struct RestingRange {
    int low = 0;
    int high = 0;
};
std::optional<RestingRange> FindRestingRange(const Network &network, TapReadings &readings,
                                             const std::vector<int> &taps, std::size_t control);

}  // namespace vantrel::feeder
