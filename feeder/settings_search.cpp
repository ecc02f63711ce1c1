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

constexpr std::int32_t DialEnd_V = 24;
// A level's margin at a set voltage where none of its taps rests.
constexpr double Unrested = std::numeric_limits<double>::infinity();
using Index = std::ptrdiff_t;

using KRange = SetVoltageGrid::Run;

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
    }

    SearchedSettings Run()
    {
        const std::uint64_t pairs = (2 * DialEnd_V + 1) * (2 * DialEnd_V + 1);
        m_counts.candidates = pairs * static_cast<std::uint64_t>(m_k);
        for (std::int32_t r = -DialEnd_V; r <= DialEnd_V; ++r)
            for (std::int32_t x = -DialEnd_V; x <= DialEnd_V; ++x) SearchInBand(r, x);
        m_counts.someCandidateInBand = m_hasBest;
        if (m_hasBest) {
            m_counts.outOfBand = m_counts.candidates - m_inBandCandidates;
        } else {
            // No candidate has every level in band, so rule 1 leaves them
            // all level, and each is ranked by its nearest taps.
            for (std::int32_t r = -DialEnd_V; r <= DialEnd_V; ++r)
                for (std::int32_t x = -DialEnd_V; x <= DialEnd_V; ++x) SearchEvery(r, x);
        }
        m_counts.walks = m_table.Walks();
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

    double *MarginsOf(std::size_t level) { return &m_margins[level * static_cast<std::size_t>(m_k)]; }

    // Every candidate (r, x, V_s) with a resting tap in the band at every
    // level. A level is searched only over the set voltages the levels
    // before it left open.
    void SearchInBand(std::int32_t r, std::int32_t x)
    {
        FormDrops(r, x);
        Index low = 0;
        Index high = m_k - 1;
        std::size_t touched = 0;
        for (std::size_t i = 0; i < m_levels && low <= high; ++i) {
            double *margins = MarginsOf(i);
            KRange span{high + 1, low - 1};
            for (std::size_t j = 0; j < m_taps; ++j) {
                const TapRow &row = m_table.Row(i, j);
                const KRange range = RestingRange(row.output_V, m_drops[row.current], low, high);
                if (range.Empty())
                    continue;
                const double margin = m_table.Voltages(i, j).margin_V;
                for (Index k = range.first; k <= range.last; ++k) margins[k] = std::min(margins[k], margin);
                span.first = std::min(span.first, range.first);
                span.last = std::max(span.last, range.last);
            }
            m_spans[i] = span;
            touched = i + 1;
            low = std::max(low, span.first);
            high = std::min(high, span.last);
        }
        if (touched == m_levels)
            for (Index k = low; k <= high; ++k) ConsiderInBand(r, x, k);
        for (std::size_t i = 0; i < touched; ++i) {
            double *margins = MarginsOf(i);
            for (Index k = m_spans[i].first; k <= m_spans[i].last; ++k) margins[k] = Unrested;
        }
    }

    void ConsiderInBand(std::int32_t r, std::int32_t x, Index k)
    {
        double smallest = Unrested;
        for (std::size_t i = 0; i < m_levels; ++i) {
            const double margin = MarginsOf(i)[k];
            if (margin == Unrested)
                return;
            smallest = std::min(smallest, margin);
        }
        ++m_inBandCandidates;
        Consider(r, x, k, true, smallest);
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
                const double margin = m_table.Voltages(i, j).margin_V;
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
            margins[k] = m_table.Voltages(level, tap).margin_V;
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
            return;
        }
        const RankDecision decision = DecideRank(m_scratch, m_best);
        ++m_counts.decidedBy[static_cast<std::size_t>(decision.rule)];
        if (decision.firstIsBetter)
            std::swap(m_best, m_scratch);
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
};

}  // namespace

SearchedSettings SearchSettings(TapTable &table, const SearchSpace &space, SearchCounts &counts)
{
    counts = {};
    return SettingsSearch(table, space, counts).Run();
}

}  // namespace vantrel::feeder
