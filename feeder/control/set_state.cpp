/*
 * Finds the taps at which a network's controls come to rest, seeing relay voltages through
 * TapReadings. FindSetState sweeps the controls in the given order, each choosing with the moves
 * made earlier in that sweep already in place, until a sweep moves none or the round limit is
 * reached. FindRestingRange holds the others still and widens one control's range from its own
 * tap. Both try taps on copies, so the caller's vectors stay as they were.
 */
#include "set_state.h"

#include <algorithm>
#include <cmath>

#include "relay_voltage.h"

namespace vantrel::feeder {

namespace {

// The tap of control `c` nearest its vreg with the others at `taps`.
int NearestTap(const Network &network, TapReadings &readings, std::vector<int> taps, std::size_t c)
{
    const NetworkControl &control = network.controls[c];
    const double vreg = network.input.regControls[control.input].vreg_V;
    // `taps` is this function's own copy, and both lambdas write taps[c] before reading, so no
    // trial tap has to be put back.
    const auto misfit = [&](int tap) {
        taps[c] = tap;
        return std::fabs(readings.Relays(taps)[c] - vreg);
    };
    const auto relayAt = [&](int tap) {
        taps[c] = tap;
        return readings.Relays(taps)[c];
    };
    int best = taps[c];
    // A first guess from the relay's own size: a tap moves it by about its
    // share of a tap step.
    const double relay = relayAt(best);
    // relay 120, tapStep_pu 0.00625, TapOf 1 -> 0.75 V a tap; vreg 122 is then 2.67 taps away, a
    // guess of 3 taps up.
    const double perTap = relay * control.tapStep_pu / network.TapOf(control, best);
    if (perTap > 0 && std::isfinite(perTap)) {
        const double steps = std::nearbyint((vreg - relay) / perTap);
        // Clamped while still a double, so the cast to int sees only a tap within the control's
        // range.
        const int guess = static_cast<int>(std::clamp(static_cast<double>(best) + steps,
                                                      static_cast<double>(control.lowestTap),
                                                      static_cast<double>(control.highestTap)));
        if (guess != best && misfit(guess) < misfit(best))
            best = guess;
    }
    // Each move brings a smaller misfit, or the same misfit at a lower tap, so with repeatable
    // readings the walk cannot circle.
    while (true) {
        const double here = relayAt(best);
        if (here == vreg)
            return best;
        const int next = best + (here < vreg ? 1 : -1);
        if (next < control.lowestTap || next > control.highestTap)
            return best;
        const double there = misfit(next);
        const double ours = misfit(best);
        if (there < ours || (there == ours && next < best))
            best = next;
        else
            return best;
    }
}

}  // namespace

SetState FindSetState(const Network &network, TapReadings &readings, const std::vector<int> &start,
                      const std::vector<std::size_t> &order)
{
    SetState state;
    state.taps = start;
    for (int round = 1; round <= MostSetRounds; ++round) {
        state.rounds = round;
        // Cleared each round, so that when the limit is reached it names the last round's movers
        // alone.
        state.moving.clear();
        for (const std::size_t c : order) {
            if (network.input.regControls[network.controls[c].input].locked)
                continue;
            const int tap = NearestTap(network, readings, state.taps, c);
            if (tap != state.taps[c]) {
                state.taps[c] = tap;
                state.moving.push_back(c);
            }
        }
        if (state.moving.empty()) {
            // The round that finds nothing to move is counted too: a start already at rest gives
            // rounds = 1.
            state.settled = true;
            return state;
        }
    }
    return state;
}

std::optional<RestingRange> FindRestingRange(const Network &network, TapReadings &readings,
                                             const std::vector<int> &taps, std::size_t c)
{
    const NetworkControl &control = network.controls[c];
    const RegControlInput &input = network.input.regControls[control.input];
    std::vector<int> at = taps;
    const auto rests = [&](int tap) {
        at[c] = tap;
        return InBand(input, readings.Relays(at)[c]);
    };
    if (!rests(taps[c]))
        return std::nullopt;
    // Each side stops at its first tap out of band, so the range has no gaps.
    RestingRange range{taps[c], taps[c]};
    if (input.locked)
        return range;
    while (range.low > control.lowestTap && rests(range.low - 1)) --range.low;
    while (range.high < control.highestTap && rests(range.high + 1)) ++range.high;
    return range;
}

}  // namespace vantrel::feeder
