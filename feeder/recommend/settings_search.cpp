#include "settings_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>

#include "recommendation_rules.h"
#include "set_voltage_grid.h"
#include "settings_ranking.h"

namespace vantrel::feeder {

namespace {

constexpr std::int32_t DialEnd_V = DialLimit_V;
// A level's margin at a set voltage where none of its taps rests.
constexpr double Unrested = std::numeric_limits<double>::infinity();
// A set voltage some level leaves out of band, or whose margin already loses.
constexpr double Closed = -std::numeric_limits<double>::infinity();
using Index = std::ptrdiff_t;

using KRange = SetVoltageGrid::Run;

// The least margin whose MarginTenths is `tenths`: MarginTenths rises with
// the margin, so a margin has fewer tenths exactly when it lies below this,
// and the search compares margins instead of rounding each one.
//   6 -> the double nearest 0.55 - 1e-9 from above, about 0.549999999
double LeastMarginWithTenths(double tenths)
{
    double margin = (tenths - 0.5 - 1e-8) / 10;
    while (MarginTenths(margin) >= tenths) margin = std::nextafter(margin, -Unrested);
    while (MarginTenths(margin) < tenths) margin = std::nextafter(margin, Unrested);
    return margin;
}

class SettingsSearch {
public:
    SettingsSearch(TapTable &table, const SearchSpace &space, SearchCounts &counts)
        : m_table(table),
          m_space(space),
          m_counts(counts),
          m_grid(space.setVoltages, space.setVoltageStep_V, space.tolerance_V),
          m_levels(table.LevelCount()),
          m_taps(table.TapCount()),
          m_k(m_grid.Size())
    {
        m_margins.assign(m_levels * static_cast<std::size_t>(m_k), Unrested);
        m_inBand.assign(m_levels * static_cast<std::size_t>(m_k), 0);
        m_drops.resize(table.Currents().size());
        m_spans.resize(m_levels);
        m_relays.resize(m_taps);
        m_order.resize(m_taps);
        m_scratch.tenths.resize(m_levels);
        m_best.tenths.reserve(m_levels);
        m_smallest.resize(static_cast<std::size_t>(m_k));
        m_levelOrder.resize(m_levels);
        std::iota(m_levelOrder.begin(), m_levelOrder.end(), std::size_t{0});
        m_bestLevelMargins.resize(m_levels);
    }

    SearchedSettings Run()
    {
        const std::uint64_t pairs = (2 * DialEnd_V + 1) * (2 * DialEnd_V + 1);
        m_counts.candidates = pairs * static_cast<std::uint64_t>(m_k);
        // The load centre's settings first: usually near the best, they
        // give the others a margin to meet from the start.
        const std::int32_t firstR = m_space.loadCentreResistance_V;
        const std::int32_t firstX = m_space.loadCentreReactance_V;
        SearchInBand(firstR, firstX);
        for (std::int32_t r = -DialEnd_V; r <= DialEnd_V; ++r)
            for (std::int32_t x = -DialEnd_V; x <= DialEnd_V; ++x)
                if (r != firstR || x != firstX)
                    SearchInBand(r, x);
        m_counts.someCandidateInBand = m_hasBest;
        if (m_hasBest) {
            m_counts.outOfBand = m_counts.candidates - m_inBandCandidates - m_closedCandidates;
        } else {
            // No candidate has every level in band, so rule 1 leaves them
            // all level, and each is ranked by its nearest taps.
            for (std::int32_t r = -DialEnd_V; r <= DialEnd_V; ++r)
                for (std::int32_t x = -DialEnd_V; x <= DialEnd_V; ++x) SearchEvery(r, x);
        }
        m_counts.solvedRows = m_table.SolvedRows();
        return {m_best.resistance_V, m_best.reactance_V, m_best.setVoltage_V};
    }

private:
    double Value(Index k) const { return m_grid.Value(k); }

    void FormDrops(std::int32_t r, std::int32_t x)
    {
        const Phasor settings(r, x);
        const std::vector<RelayCurrent> &currents = m_table.Currents();
        for (std::size_t c = 0; c < currents.size(); ++c) m_drops[c] = CompensatorDrop(settings, currents[c]);
    }

    KRange RestingRange(double output, Phasor drop, Index low, Index high)
    {
        bool exact = false;
        const KRange range = m_grid.RestingRun(output, drop, low, high, exact);
        ++(exact ? m_counts.relaysExact : m_counts.relaysApproximate);
        return range;
    }

    // The taps of a level whose relay voltages may lie within reach of the
    // set voltages from low to high. With one current for every tap, output
    // - Re drop rises with the tap; while it is not negative the relay
    // voltage lies between it and it + |Im drop|, so the taps below and
    // above the reach are runs at either end, found by bisection; each
    // would be passed over by RestingRun's own first look anyway.
    struct TapSpan {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    TapSpan TapsWithin(std::size_t level, Index low, Index high) const
    {
        if (!m_table.SharesOneCurrent(level))
            return {0, m_taps};
        const Phasor drop = m_drops[m_table.Row(level, 0).current];
        const auto along = [&](std::size_t j) { return m_table.Row(level, j).output_V - drop.real(); };
        if (!(along(0) >= 0))
            return {0, m_taps};
        const double across = std::fabs(drop.imag());
        const double lowReach = m_grid.LowReach(low);
        const double highReach = m_grid.HighReach(high);
        std::size_t first = 0;
        std::size_t count = m_taps;
        while (count > 0) {  // the first tap not wholly below the reach
            const std::size_t half = count / 2;
            if (along(first + half) + across < lowReach) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        std::size_t end = first;
        while (end < m_taps && !(along(end) > highReach)) ++end;
        return {first, end};
    }

    double *MarginsOf(std::size_t level) { return &m_margins[level * static_cast<std::size_t>(m_k)]; }

    // Every candidate (r, x, V_s) with a resting tap in the band at every
    // level, level by level: after each, the set voltages left open are
    // those where every level so far has a resting tap and whose smallest
    // margin so far does not already lose to the best candidate (the final
    // smallest margin can only be smaller); the next level is searched over
    // those alone. The levels go in the order of the best candidate's
    // margins, the one that binds it first, which closes most set voltages
    // at the first level.
    void SearchInBand(std::int32_t r, std::int32_t x)
    {
        FormDrops(r, x);
        Index low = 0;
        Index high = m_k - 1;
        std::size_t touched = 0;
        for (std::size_t n = 0; n < m_levels && low <= high; ++n) {
            const std::size_t i = m_levelOrder[n];
            double *margins = MarginsOf(i);
            KRange span{high + 1, low - 1};
            const TapSpan taps = TapsWithin(i, low, high);
            for (std::size_t j = taps.first; j < taps.end; ++j) {
                const TapRow &row = m_table.Row(i, j);
                const KRange range = RestingRange(row.output_V, m_drops[row.current], low, high);
                if (range.Empty())
                    continue;
                const double margin = m_table.Margin(i, j);
                for (Index k = range.first; k <= range.last; ++k) margins[k] = std::min(margins[k], margin);
                span.first = std::min(span.first, range.first);
                span.last = std::max(span.last, range.last);
            }
            m_spans[i] = span;
            touched = n + 1;
            Index open = high + 1;
            Index lastOpen = low - 1;
            for (Index k = low; k <= high; ++k) {
                double &smallest = m_smallest[static_cast<std::size_t>(k)];
                if (margins[k] == Unrested) {
                    smallest = Closed;
                    continue;
                }
                smallest = n == 0 ? margins[k] : std::min(smallest, margins[k]);
                if (smallest == Closed)
                    continue;
                if (LosesOnItsSmallestMargin(smallest)) {
                    smallest = Closed;
                    ++m_closedCandidates;
                    continue;
                }
                open = std::min(open, k);
                lastOpen = k;
            }
            low = open;
            high = lastOpen;
        }
        if (touched == m_levels) {
            for (Index k = low; k <= high; ++k) {
                const double smallest = m_smallest[static_cast<std::size_t>(k)];
                if (smallest == Closed)
                    continue;
                ++m_inBandCandidates;
                Consider(r, x, k, true, smallest);
            }
        }
        for (std::size_t n = 0; n < touched; ++n) {
            const std::size_t i = m_levelOrder[n];
            double *margins = MarginsOf(i);
            for (Index k = m_spans[i].first; k <= m_spans[i].last; ++k) margins[k] = Unrested;
        }
    }

    // Whether a candidate with every level in band whose smallest margin is
    // at most `smallest` loses to the best (which has every level in band)
    // by rule 2 or 3, and counts it under that rule.
    bool LosesOnItsSmallestMargin(double smallest)
    {
        if (!m_hasBest)
            return false;
        const bool holds = HoldsEveryVoltage(smallest);
        if (m_best.holds && !holds) {
            ++m_counts.decidedBy[2];
            return true;
        }
        // A margin that holds may still fall below zero with more levels,
        // and would then lose by rule 2 instead; one that does not hold
        // meets a best that does not either.
        if ((m_best.holds || !holds) && smallest < m_fewerTenthsBelow) {
            ++m_counts.decidedBy[3];
            return true;
        }
        return false;
    }

    // Every candidate of (r, x), each level resting on its nearest tap where
    // none is in the band.
    void SearchEvery(std::int32_t r, std::int32_t x)
    {
        FormDrops(r, x);
        for (std::size_t i = 0; i < m_levels; ++i) {
            double *margins = MarginsOf(i);
            char *inBand = &m_inBand[i * static_cast<std::size_t>(m_k)];
            std::fill(margins, margins + m_k, Unrested);
            for (std::size_t j = 0; j < m_taps; ++j) {
                const TapRow &row = m_table.Row(i, j);
                m_relays[j] = RelayVoltage(row.output_V, m_drops[row.current]);
                ++m_counts.relaysExact;
                const KRange range = m_grid.RestingRun(m_relays[j], 0, m_k - 1);
                if (range.Empty())
                    continue;
                const double margin = m_table.Margin(i, j);
                for (Index k = range.first; k <= range.last; ++k) margins[k] = std::min(margins[k], margin);
            }
            for (Index k = 0; k < m_k; ++k) inBand[k] = margins[k] != Unrested;
            RestOnNearestTaps(i, margins, inBand);
        }
        for (Index k = 0; k < m_k; ++k) {
            double smallest = Unrested;
            bool everyInBand = true;
            for (std::size_t i = 0; i < m_levels; ++i) {
                smallest = std::min(smallest, MarginsOf(i)[k]);
                everyInBand = everyInBand && m_inBand[i * static_cast<std::size_t>(m_k) + k];
            }
            Consider(r, x, k, everyInBand, smallest);
        }
    }

    // Where no tap rests, the control stops on the tap whose relay voltage
    // is nearest the set voltage, the lower tap on a tie: ChooseTap's rule
    // on the same relay voltages. With the taps in order of relay voltage
    // the misses fall towards the set voltage and rise beyond it, so the
    // nearest are next to where the set voltage falls in that order, and a
    // sweep over the rising set voltages finds each in a step or two.
    void RestOnNearestTaps(std::size_t level, double *margins, const char *inBand)
    {
        std::iota(m_order.begin(), m_order.end(), std::size_t{0});
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](std::size_t a, std::size_t b) { return m_relays[a] < m_relays[b]; });
        std::size_t above = 0;  // the first tap in that order with relay - v >= 0
        for (Index k = 0; k < m_k; ++k) {
            const double v = Value(k);
            while (above < m_taps && m_relays[m_order[above]] - v < 0) ++above;
            if (inBand[k])
                continue;
            const auto miss = [this, v](std::size_t position) {
                return std::fabs(m_relays[m_order[position]] - v);
            };
            double nearest = Unrested;
            if (above > 0)
                nearest = miss(above - 1);
            if (above < m_taps)
                nearest = std::min(nearest, miss(above));
            std::size_t tap = m_taps;
            for (std::size_t p = above; p-- > 0 && miss(p) == nearest;) tap = std::min(tap, m_order[p]);
            for (std::size_t p = above; p < m_taps && miss(p) == nearest; ++p)
                tap = std::min(tap, m_order[p]);
            margins[k] = m_table.Margin(level, tap);
        }
    }

    void FillKey(CandidateKey &key, std::int32_t r, std::int32_t x, Index k, bool everyInBand,
                 double smallest) const
    {
        key.everyLevelInBand = everyInBand;
        key.holds = HoldsEveryVoltage(smallest);
        for (std::size_t i = 0; i < m_levels; ++i)
            key.tenths[i] = MarginTenths(m_margins[i * static_cast<std::size_t>(m_k) + k]);
        std::sort(key.tenths.begin(), key.tenths.end());
        key.distance =
            std::abs(r - m_space.loadCentreResistance_V) + std::abs(x - m_space.loadCentreReactance_V);
        key.fromMiddle_V = std::fabs(Value(k) - m_space.middle_V);
        key.setVoltage_V = Value(k);
        key.resistance_V = r;
        key.reactance_V = x;
    }

    void Consider(std::int32_t r, std::int32_t x, Index k, bool everyInBand, double smallest)
    {
        if (m_hasBest && everyInBand == m_best.everyLevelInBand) {
            // Most candidates lose on their smallest margin alone, before
            // the levels' margins are sorted.
            const bool holds = HoldsEveryVoltage(smallest);
            if (holds != m_best.holds) {
                if (!holds) {
                    ++m_counts.decidedBy[2];
                    return;
                }
            } else if (MarginTenths(smallest) < m_best.tenths.front()) {
                ++m_counts.decidedBy[3];
                return;
            }
        }
        FillKey(m_scratch, r, x, k, everyInBand, smallest);
        if (!m_hasBest) {
            ++m_counts.decidedBy[0];
            m_best = m_scratch;
            m_hasBest = true;
            OrderLevelsBy(k);
            return;
        }
        const RankDecision decision = DecideRank(m_scratch, m_best);
        ++m_counts.decidedBy[static_cast<std::size_t>(decision.rule)];
        if (decision.firstIsBetter) {
            std::swap(m_best, m_scratch);
            OrderLevelsBy(k);
        }
    }

    // The levels in the order of the new best candidate's margins, at set
    // voltage k of the settings being searched; and the margin below which
    // a candidate's smallest margin has fewer tenths than the best's.
    void OrderLevelsBy(Index k)
    {
        m_fewerTenthsBelow = LeastMarginWithTenths(m_best.tenths.front());
        for (std::size_t i = 0; i < m_levels; ++i) m_bestLevelMargins[i] = MarginsOf(i)[k];
        std::stable_sort(m_levelOrder.begin(), m_levelOrder.end(), [this](std::size_t a, std::size_t b) {
            return m_bestLevelMargins[a] < m_bestLevelMargins[b];
        });
    }

    TapTable &m_table;
    const SearchSpace &m_space;
    SearchCounts &m_counts;
    SetVoltageGrid m_grid;
    std::size_t m_levels;
    std::size_t m_taps;
    Index m_k;

    std::vector<Phasor> m_drops;    // per distinct current
    std::vector<double> m_margins;  // level x set voltage: the smallest margin of its resting taps
    std::vector<char> m_inBand;     // level x set voltage, when every candidate is looked at
    std::vector<KRange> m_spans;    // per level, the set voltages whose margins were touched
    std::vector<double> m_relays;   // per tap, exact
    std::vector<std::size_t> m_order;

    CandidateKey m_scratch;
    CandidateKey m_best;
    bool m_hasBest = false;
    std::uint64_t m_inBandCandidates = 0;
    std::uint64_t m_closedCandidates = 0;
    std::vector<double> m_smallest;  // per set voltage: the smallest margin of the levels so far, or Closed
    std::vector<std::size_t> m_levelOrder;
    std::vector<double> m_bestLevelMargins;
    double m_fewerTenthsBelow = 0;
};

}  // namespace

SearchedSettings SearchSettings(TapTable &table, const SearchSpace &space, SearchCounts &counts)
{
    counts = {};
    return SettingsSearch(table, space, counts).Run();
}

}  // namespace vantrel::feeder
