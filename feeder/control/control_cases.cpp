#include "control_cases.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "regulator_cases.h"

namespace vantrel::feeder {

namespace {

// The output is settled when the next step would move it by at most this
// share of the set voltage: the compensator's drop, formed from currents
// settled to 1e-9 of the nominal, is itself no surer than that.
constexpr double SettledShare = 1e-9;
// Each step gains digits; a search this long is going nowhere.
constexpr int MostSteps = 50;
// A secant step this many times longer than the plain one is a flat
// stretch, not the root: the plain step is taken instead.
constexpr double LongestSecant = 4;

}  // namespace

double LinearStart(Phasor drop, double setVoltage_V)
{
    const double across = std::fabs(drop.imag());
    const double rootSquared = (setVoltage_V - across) * (setVoltage_V + across);
    const double output = drop.real() + std::sqrt(rootSquared);
    return rootSquared >= 0 && output > 0 ? output : setVoltage_V;
}

double IdealCaseOutput(const LineSolver &solver, Phasor settings_V, std::size_t level, double setVoltage_V,
                       double start_V, LineSolution &solution, LineSolution &earlier, FlowWork &work)
{
    earlier.ends.clear();
    if (const std::optional<RelayCurrent> fixed = solver.FixedCurrent(level)) {
        const double output = IdealOutput(CompensatorDrop(settings_V, *fixed), setVoltage_V, level);
        solver.Solve(output, level, solution);
        return output;
    }
    double output = start_V;
    solver.Solve(output, level, solution);
    ++work.solutions;
    work.sweeps += static_cast<std::size_t>(solution.sweeps);
    double previousOutput = 0;
    double previousMiss = 0;
    bool hasPrevious = false;
    LineSolution next;
    for (int step = 0; step < MostSteps; ++step) {
        // The linear model's root for the drop at this output, with its
        // messages; the output is the root when it is its own.
        const double target =
            IdealOutput(CompensatorDrop(settings_V, solution.measured), setVoltage_V, level);
        const double miss = output - target;
        if (std::fabs(miss) <= SettledShare * setVoltage_V)
            return output;
        double nextOutput = target;
        if (hasPrevious && miss != previousMiss) {
            const double secant = output - miss * (output - previousOutput) / (miss - previousMiss);
            if (secant > 0 && std::fabs(secant - output) <= LongestSecant * std::fabs(miss))
                nextOutput = secant;
        }
        previousOutput = output;
        previousMiss = miss;
        hasPrevious = true;
        // The first output stays in `earlier`: the outputs tried close in on
        // the root, and the first lies farthest from the last, the surest
        // line to carry on.
        solver.SolveNear(earlier, solution, nextOutput, next);
        if (step == 0)
            std::swap(earlier, solution);
        ++work.solutions;
        work.sweeps += static_cast<std::size_t>(next.sweeps);
        std::swap(solution, next);
        output = nextOutput;
    }
    RejectNoIdealOutput(level);
}

TapChoice SetCaseTap(const LineSolver &solver, Phasor settings_V, const RegulatorInput &regulator,
                     std::size_t level, LineSolution &solution, LineSolution &earlier, FlowWork &work)
{
    if (const std::optional<RelayCurrent> fixed = solver.FixedCurrent(level)) {
        const TapChoice tap = ChooseTap(CompensatorDrop(settings_V, *fixed), regulator);
        solver.Solve(tap.output_V, level, solution);
        return tap;
    }
    const int steps = regulator.steps;
    const double setVoltage = regulator.setVoltage_V;
    std::vector<double> relays(static_cast<std::size_t>(2 * steps + 1));
    std::vector<char> solved(relays.size());
    // Each tap starts from the line through the last two solutions (on
    // entry the ideal search's), carried on to its output: a sweep or two
    // instead of a start from the linear model. The last two are kept: the
    // nearest tap is nearly always one of the last two compared.
    LineSolution &older = earlier;
    LineSolution scratch;
    int lastSolved = steps + 1;
    int olderSolved = steps + 1;
    const auto relayOf = [&](int tap) {
        const std::size_t index = static_cast<std::size_t>(tap + steps);
        if (!solved[index]) {
            const double output = TapOutput(regulator, tap);
            solver.SolveNear(older, solution, output, scratch);
            std::swap(older, solution);
            std::swap(solution, scratch);
            olderSolved = lastSolved;
            lastSolved = tap;
            ++work.solutions;
            work.sweeps += static_cast<std::size_t>(solution.sweeps);
            relays[index] = RelayVoltage(output, CompensatorDrop(settings_V, solution.measured));
            solved[index] = true;
        }
        return relays[index];
    };

    // From the tap nearest the output that would bring the relay voltage to
    // the set voltage were the measured current the entry solution's
    // (the current moves little from tap to tap), towards the set voltage.
    const double predicted = LinearStart(CompensatorDrop(settings_V, solution.measured), setVoltage);
    const double nearest = std::round(TapForOutput(regulator, predicted));
    const int start =
        static_cast<int>(std::clamp(nearest, static_cast<double>(-steps), static_cast<double>(steps)));
    // The highest tap whose relay voltage lies below the set voltage next to
    // one at or above it (-steps - 1 when none lies below).
    int below = start;
    if (relayOf(start) < setVoltage) {
        while (below < steps && relayOf(below + 1) < setVoltage) ++below;
    } else {
        below = start - 1;
        while (below >= -steps && !(relayOf(below) < setVoltage)) --below;
    }

    bool rising = true;
    double previous = 0;
    bool first = true;
    for (std::size_t index = 0; index < relays.size(); ++index) {
        if (!solved[index])
            continue;
        rising = rising && (first || relays[index] > previous);
        previous = relays[index];
        first = false;
    }
    int low = std::max(below, -steps);
    int high = std::min(below + 1, steps);
    if (!rising) {
        low = -steps;
        high = steps;
    }

    // ChooseTap's rule over the taps that can be nearest: from the lowest
    // up, a tie keeps the lower one.
    TapChoice best;
    double bestMiss = 0;
    for (int t = low; t <= high; ++t) {
        const double relay = relayOf(t);
        const double miss = std::fabs(relay - setVoltage);
        if (t == low || miss < bestMiss) {
            best = {t, TapOutput(regulator, t), relay, false};
            bestMiss = miss;
        }
    }
    best.inBand = bestMiss <= regulator.bandwidth_V / 2;
    if (olderSolved == best.tap) {
        std::swap(solution, older);
    } else if (lastSolved != best.tap) {
        solver.SolveNear(older, solution, best.output_V, scratch);
        std::swap(solution, scratch);
        ++work.solutions;
        work.sweeps += static_cast<std::size_t>(solution.sweeps);
    }
    return best;
}

}  // namespace vantrel::feeder
