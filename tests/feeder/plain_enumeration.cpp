#include "plain_enumeration.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "feeder_model.h"
#include "regulator_cases.h"
#include "solution_voltages.h"

namespace vantrel::feeder::testing {

namespace {

struct Key {
    bool everyLevelInBand = false;
    bool holds = false;
    double worstTenths = 0;
    std::vector<double> otherTenths;  // every other pair's, smallest first
    int distance = 0;
    double fromMiddle = 0;
    double setVoltage = 0;
    int resistance = 0;
    int reactance = 0;
};

// The rules as docs/feeder-check.md states them, the first that separates
// deciding: (1) every pair in band, (2) a margin of zero or more, (3) the
// worst pair's margin in tenths, (4) nearer the load centre's settings, (5)
// the other pairs' margins, worst first, in tenths, (6) the set voltage
// nearer the middle of the limits, (7) the smaller set voltage, R, X.
bool Before(const Key &a, const Key &b)
{
    if (a.everyLevelInBand != b.everyLevelInBand)
        return a.everyLevelInBand;
    if (a.holds != b.holds)
        return a.holds;
    if (a.worstTenths != b.worstTenths)
        return a.worstTenths > b.worstTenths;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.otherTenths != b.otherTenths)
        return std::lexicographical_compare(b.otherTenths.begin(), b.otherTenths.end(), a.otherTenths.begin(),
                                            a.otherTenths.end());
    return std::tie(a.fromMiddle, a.setVoltage, a.resistance, a.reactance) <
           std::tie(b.fromMiddle, b.setVoltage, b.resistance, b.reactance);
}

// Every (level, power factor) pair, written out once more: each level at its
// own power factor, or at each of the feeder's in turn.
struct Pair {
    std::size_t level;
    double powerFactor;
};
std::vector<Pair> PairsOf(const FeederInput &input)
{
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < input.loadLevels.size(); ++i) {
        if (i < input.levelPowerFactors.size() && input.levelPowerFactors[i]) {
            pairs.push_back({i, *input.levelPowerFactors[i]});
            continue;
        }
        for (const double powerFactor : input.powerFactors) pairs.push_back({i, powerFactor});
    }
    return pairs;
}

class PlainSearch {
public:
    explicit PlainSearch(const FeederInput &input)
        : m_input(input),
          m_model(input),
          m_pairs(PairsOf(input)),
          m_regulator(input.regulator),
          m_low(input.lowLimit_V),
          m_high(input.highLimit_V),
          m_tolerance(input.regulator.bandwidth_V / 2 + 1e-9),
          m_taps(2 * input.regulator.steps + 1)
    {
        // Each (level, tap)'s measured current and voltages, as the check
        // forms its set case: solved by the model's own solver, the
        // extremes by its one pass.
        // Each pair's own model: the control's frame turns with the power
        // factor.
        LineSolution solution;
        for (const Pair &pair : m_pairs) {
            const FeederModel model(input, pair.powerFactor);
            for (int t = -m_regulator.steps; t <= m_regulator.steps; ++t) {
                model.Solver().Solve(TapOutput(m_regulator, t), pair.level, solution);
                CaseResult voltages;
                FindExtremes(model.Solver(), solution, m_low, m_high, voltages);
                m_currents.push_back(solution.measured);
                m_extremes.push_back(voltages);
            }
        }
    }

    // The relay voltages of every tap at every level for settings r, x,
    // each from the current measured at that tap.
    void FormRelays(int r, int x)
    {
        m_relays.clear();
        for (std::size_t k = 0; k < m_currents.size(); ++k) {
            // Undoes Index: with 16 steps there are 33 taps, so k = 40 is level 1, tap 7 - 16 =
            // -9.
            const int tap = static_cast<int>(k % static_cast<std::size_t>(m_taps)) - m_regulator.steps;
            m_relays.push_back(
                RelayVoltage(TapOutput(m_regulator, tap), CompensatorDrop(Phasor(r, x), m_currents[k])));
        }
    }

    // ChooseTap's rule written out over the relay voltages: the nearest to
    // v, the lower tap on a tie.
    int NearestTap(std::size_t level, double v) const
    {
        int best = -m_regulator.steps;
        double bestMiss = 0;
        for (int t = -m_regulator.steps; t <= m_regulator.steps; ++t) {
            const double miss = std::fabs(m_relays[Index(level, t)] - v);
            // Taps rise, so the strict comparison keeps the lower one on a tie. The first tap is
            // taken unconditionally because bestMiss has no real value yet.
            if (t == -m_regulator.steps || miss < bestMiss) {
                best = t;
                bestMiss = miss;
            }
        }
        return best;
    }

    // Candidate (r, x, v) with the relays of FormRelays(r, x).
    Key Assess(int r, int x, double v, std::vector<PlainLevel> &levels, double &smallest) const
    {
        Key key{true,
                false,
                0,
                {},
                std::abs(r - m_model.LoadCentreSettings().ResistanceSetting) +
                    std::abs(x - m_model.LoadCentreSettings().ReactanceSetting),
                std::fabs(v - (m_low + m_high) / 2),
                v,
                r,
                x};
        levels.clear();
        std::vector<double> tenths;
        for (std::size_t i = 0; i < m_pairs.size(); ++i) {
            PlainLevel level;
            for (int t = -m_regulator.steps; t <= m_regulator.steps; ++t)
                if (std::fabs(m_relays[Index(i, t)] - v) <= m_tolerance)
                    level.taps.push_back(t);
            level.inBand = !level.taps.empty();
            if (!level.inBand)
                level.taps.push_back(NearestTap(i, v));
            key.everyLevelInBand = key.everyLevelInBand && level.inBand;
            for (std::size_t k = 0; k < level.taps.size(); ++k) {
                const CaseResult &walked = Extremes(i, level.taps[k]);
                if (k == 0 || walked.lowest_V < level.lowest_V) {
                    level.lowest_V = walked.lowest_V;
                    level.lowestAt_mi = walked.lowestAt_mi;
                }
                if (k == 0 || walked.highest_V > level.highest_V) {
                    level.highest_V = walked.highest_V;
                    level.highestAt_mi = walked.highestAt_mi;
                }
                level.margin_V = k == 0 ? MarginOf(walked) : std::min(level.margin_V, MarginOf(walked));
            }
            smallest = i == 0 ? level.margin_V : std::min(smallest, level.margin_V);
            tenths.push_back(std::floor(10 * level.margin_V + 0.5 + 1e-8));
            levels.push_back(std::move(level));
        }
        key.holds = smallest > -1e-9;
        std::sort(tenths.begin(), tenths.end());
        key.worstTenths = tenths.front();
        key.otherTenths.assign(tenths.begin() + 1, tenths.end());
        return key;
    }

    // The result's binding place: the first level, and in it the lowest
    // tap, whose margin is the settings' margin.
    void Bind(PlainBest &result) const
    {
        for (std::size_t i = 0; i < result.levels.size(); ++i) {
            const std::vector<int> &resting = result.levels[i].taps;
            const auto binding = std::find_if(resting.begin(), resting.end(), [&](int tap) {
                return MarginOf(Extremes(i, tap)) == result.margin_V;
            });
            if (binding == resting.end())
                continue;
            const CaseResult &walked = Extremes(i, *binding);
            result.marginLevel = i;
            result.marginTap = *binding;
            result.marginAtLowest = walked.lowest_V - m_low <= m_high - walked.highest_V;
            result.marginAt_mi = result.marginAtLowest ? walked.lowestAt_mi : walked.highestAt_mi;
            return;
        }
    }

private:
    std::size_t Index(std::size_t level, int tap) const
    {
        return level * static_cast<std::size_t>(m_taps) + static_cast<std::size_t>(tap + m_regulator.steps);
    }
    const CaseResult &Extremes(std::size_t level, int tap) const { return m_extremes[Index(level, tap)]; }
    double MarginOf(const CaseResult &walked) const
    {
        return std::min(walked.lowest_V - m_low, m_high - walked.highest_V);
    }

    const FeederInput &m_input;
    const FeederModel m_model;  // the first listed power factor's: the load centre's settings
    std::vector<Pair> m_pairs;
    const RegulatorInput &m_regulator;
    double m_low;
    double m_high;
    double m_tolerance;
    int m_taps;
    std::vector<CaseResult> m_extremes;
    std::vector<RelayCurrent> m_currents;
    std::vector<double> m_relays;
};

}  // namespace

PlainBest PlainRecommendation(const FeederInput &input, bool keepSetVoltage)
{
    std::vector<double> setVoltages;
    if (keepSetVoltage) {
        setVoltages = {input.regulator.setVoltage_V};
    } else {
        // Starts at the first half volt not below the limit: 113.7 gives ceil(227.4) / 2 = 114.
        // Steps of 0.5 are exact in binary, so no error builds up.
        for (double v = std::ceil(2 * input.lowLimit_V) / 2; v <= input.highLimit_V; v += 0.5)
            if (v > 0)
                setVoltages.push_back(v);
    }
    PlainSearch search(input);
    Key best;
    bool found = false;
    PlainBest result;
    std::vector<PlainLevel> levels;
    for (int r = -24; r <= 24; ++r) {
        for (int x = -24; x <= 24; ++x) {
            // Relay voltages do not depend on the set voltage, so one call serves the whole inner
            // loop.
            search.FormRelays(r, x);
            for (const double v : setVoltages) {
                ++result.candidates;
                double smallest = 0;
                const Key key = search.Assess(r, x, v, levels, smallest);
                // The first candidate is taken without comparison, as best holds no candidate yet.
                if (found && !Before(key, best))
                    continue;
                found = true;
                best = key;
                result.resistance_V = r;
                result.reactance_V = x;
                result.setVoltage_V = v;
                result.margin_V = smallest;
                // Copied, because Assess clears and refills levels for the next candidate.
                result.levels = levels;
            }
        }
    }
    // Needs only the stored walks and the result, not the relay voltages, which by now belong to
    // the last pair tried. With no set voltage to try, levels is empty and the result keeps its
    // defaults.
    search.Bind(result);
    return result;
}

PlainBest PlainAssessment(const FeederInput &input, int resistance_V, int reactance_V, double setVoltage_V)
{
    PlainSearch search(input);
    search.FormRelays(resistance_V, reactance_V);
    PlainBest result;
    // The returned Key is dropped, since there is nothing to rank against; levels and margin
    // arrive through the reference arguments.
    search.Assess(resistance_V, reactance_V, setVoltage_V, result.levels, result.margin_V);
    result.resistance_V = resistance_V;
    result.reactance_V = reactance_V;
    result.setVoltage_V = setVoltage_V;
    result.candidates = 1;
    search.Bind(result);
    return result;
}

}  // namespace vantrel::feeder::testing
