/*
 * Finds a bank's best whole-volt settings by trying candidates on the network's own states.
 * SearchBank copies the settings off the controls and hands the copy to one UnitsSearch, which
 * overwrites it in place. For each candidate, Search puts R, X and the set voltage into that copy,
 * Write carries them to the controls, and Try reads the levels back, builds a key with BankKey and
 * keeps it if it beats the best so far. The controls hold trial values meanwhile, and SearchBank
 * puts the old ones back at the end.
 */
#include "bank_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "recommendation_rules.h"
#include "setting_mark.h"

namespace vantrel::feeder {

namespace {

// Whole volts nearest a setting, kept to the dial: where the search takes
// its first candidate from.
std::int32_t DialNearest(double volts)
{
    const double whole = std::floor(volts + 0.5);
    return static_cast<std::int32_t>(
        std::clamp(whole, -static_cast<double>(DialLimit_V), static_cast<double>(DialLimit_V)));
}

// Keeps references to the states, bank, space and settings, so all four must outlive it. What one
// unit's search finds stays in the shared settings, where the next unit's search sees it.
class UnitsSearch {
public:
    UnitsSearch(BankStates &states, const RegulatorBank &bank, const BankSearchSpace &space,
                std::vector<UnitSettings> &settings)
        : m_states(states),
          m_bank(bank),
          m_space(space),
          m_settings(settings),
          m_levels(states.Options().loadLevels.size())
    {
        m_order.resize(m_levels);
        std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    }

    // The best of the candidates for the units `searched` (all of them
    // alike, or one), the others as `m_settings` holds them; writes it into
    // m_settings and returns whether it differs from what was there.
    bool Search(const std::vector<std::size_t> &searched, std::uint64_t &candidates)
    {
        const std::vector<UnitSettings> before = m_settings;
        const std::size_t keyUnit = searched.front();
        const UnitSettings &own = m_settings[keyUnit];
        // A best from an earlier call was ranked with the other units at settings that may since
        // have changed, so it cannot be carried over.
        m_hasBest = false;
        // A first candidate near the best, so that the others have a margin
        // to meet from the start: the load centre's settings, at the set
        // voltage nearest the unit's own.
        std::int32_t firstR = DialNearest(own.resistance_V);
        std::int32_t firstX = DialNearest(own.reactance_V);
        if (m_space.loadCentre) {
            firstR = (*m_space.loadCentre)[keyUnit].first;
            firstX = (*m_space.loadCentre)[keyUnit].second;
        }
        std::vector<double> voltages = m_space.setVoltages;
        std::size_t firstV = 0;
        // Only a strictly nearer voltage replaces the choice, so of two equally near the lower
        // wins: 120.25 takes 120 over 120.5. An empty list leaves index 0, which voltageOf turns
        // into each unit's own vreg.
        for (std::size_t k = 1; k < voltages.size(); ++k)
            if (std::fabs(voltages[k] - own.setVoltage_V) < std::fabs(voltages[firstV] - own.setVoltage_V))
                firstV = k;
        const auto voltageOf = [&](std::size_t k, std::size_t unit) {
            return voltages.empty() ? before[unit].setVoltage_V : voltages[k];
        };
        const std::size_t count = voltages.empty() ? 1 : voltages.size();
        const auto tryAll = [&](std::int32_t r, std::int32_t x, bool skipFirst) {
            for (const std::size_t unit : searched) {
                m_settings[unit].resistance_V = r;
                m_settings[unit].reactance_V = x;
            }
            // SettingsChanged is called once for each R and X pair; the set voltages tried after
            // it need only the controls rewritten.
            Write(true);
            for (std::size_t k = 0; k < count; ++k) {
                // The first candidate has been decided already, and skipping it keeps the count
                // right: with 25 set voltages and a first candidate on the dial, one search counts
                // 49 x 49 x 25 = 60,025.
                if (skipFirst && k == firstV)
                    continue;
                for (const std::size_t unit : searched) m_settings[unit].setVoltage_V = voltageOf(k, unit);
                Write(false);
                ++candidates;
                Try(keyUnit);
            }
        };
        // The first candidate alone, then every one.
        for (const std::size_t unit : searched) {
            m_settings[unit].resistance_V = firstR;
            m_settings[unit].reactance_V = firstX;
            m_settings[unit].setVoltage_V = voltageOf(firstV, unit);
        }
        Write(true);
        ++candidates;
        Try(keyUnit);
        for (std::int32_t r = -DialLimit_V; r <= DialLimit_V; ++r)
            for (std::int32_t x = -DialLimit_V; x <= DialLimit_V; ++x)
                tryAll(r, x, r == firstR && x == firstX);
        // The first Try has no best to lose to and stores its candidate, so m_best is filled by
        // now. The controls still hold the last trial until this Write.
        m_settings = m_best;
        Write(true);
        return m_settings != before;
    }

    // Writes m_settings into the controls the readings use.
    void Write(bool relaysChange)
    {
        SetSettings(m_states.Controls(), m_bank, m_settings);
        if (relaysChange)
            m_states.SettingsChanged();
    }

private:
    void Try(std::size_t keyUnit)
    {
        std::vector<LevelRest> levels(m_levels);
        const bool mayLose = m_hasBest && m_bestKey.everyLevelInBand;
        for (const std::size_t i : m_order) {
            levels[i] = RestAtLevel(m_states, m_bank, i);
            // With the best's worst level at 12 tenths, a level of 1.14 V gives 11 and ends the
            // candidate, since its own worst can be no higher than that. A level at 12 goes on, as
            // the other levels or the later ranking rules may still decide for it.
            if (mayLose && (!levels[i].inBand || MarginTenths(levels[i].margin_V) < m_bestKey.tenths.front()))
                return;
        }
        CandidateKey key = BankKey(levels, m_settings, m_space, keyUnit);
        if (m_hasBest && !DecideRank(key, m_bestKey).firstIsBetter)
            return;
        m_hasBest = true;
        m_bestKey = std::move(key);
        m_best = m_settings;
        // The best's worst level first: a candidate most often loses there.
        std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
            return levels[a].margin_V < levels[b].margin_V;
        });
    }

    BankStates &m_states;
    const RegulatorBank &m_bank;
    const BankSearchSpace &m_space;
    std::vector<UnitSettings> &m_settings;
    std::size_t m_levels;
    // A permutation of the level indexes. It changes only how soon a losing candidate is dropped:
    // results are stored by index, and BankKey sorts the margins itself.
    std::vector<std::size_t> m_order;
    bool m_hasBest = false;
    CandidateKey m_bestKey;
    std::vector<UnitSettings> m_best;
};

// Rounds of unit-by-unit searches: few in practice; each round that
// changes a unit ranks the bank strictly higher, so the rounds end.
constexpr int MostRounds = 50;

}  // namespace

CandidateKey BankKey(const std::vector<LevelRest> &levels, const std::vector<UnitSettings> &settings,
                     const BankSearchSpace &space, std::size_t unit)
{
    CandidateKey key;
    key.everyLevelInBand = true;
    double margin = std::numeric_limits<double>::infinity();
    for (const LevelRest &level : levels) {
        key.everyLevelInBand = key.everyLevelInBand && level.inBand;
        margin = std::min(margin, level.margin_V);
        key.tenths.push_back(MarginTenths(level.margin_V));
    }
    key.holds = HoldsEveryVoltage(margin);
    // Ascending, so front() is the worst level, which the early exit in Try compares against.
    std::sort(key.tenths.begin(), key.tenths.end());
    for (std::size_t k = 0; k < settings.size(); ++k) {
        if (space.loadCentre) {
            const auto [r, x] = (*space.loadCentre)[k];
            key.distance += static_cast<int>(std::fabs(settings[k].resistance_V - r) +
                                             std::fabs(settings[k].reactance_V - x));
        }
        key.fromMiddle_V += std::fabs(settings[k].setVoltage_V - space.middle_V);
    }
    key.setVoltage_V = settings[unit].setVoltage_V;
    key.resistance_V = static_cast<std::int32_t>(settings[unit].resistance_V);
    key.reactance_V = static_cast<std::int32_t>(settings[unit].reactance_V);
    return key;
}

BankSearchResult SearchBank(BankStates &states, const RegulatorBank &bank, const BankSearchSpace &space)
{
    BankSearchResult result;
    const std::vector<UnitSettings> onControl = SettingsOf(states.Controls(), bank);
    std::vector<UnitSettings> settings = onControl;
    UnitsSearch search(states, bank, space, settings);
    // A bank of one unit takes the shared path even with per-unit settings: it has no other units
    // to settle against, so one pass is enough.
    result.unitByUnit = bank.perUnitSettings && bank.units.size() > 1;
    if (!result.unitByUnit) {
        std::vector<std::size_t> all(bank.units.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        search.Search(all, result.candidates);
    } else {
        result.rounds = 0;
        bool changed = true;
        // The closing round, which changes nothing, is counted too, so a bank whose first round
        // changes a unit reports at least two.
        while (changed && result.rounds < MostRounds) {
            ++result.rounds;
            changed = false;
            // Search stands left of || so that it runs for every unit, even once an earlier one
            // has changed.
            for (std::size_t k = 0; k < bank.units.size(); ++k)
                changed = search.Search({k}, result.candidates) || changed;
        }
    }
    result.settings = settings;
    SetSettings(states.Controls(), bank, onControl);
    states.SettingsChanged();
    return result;
}

}  // namespace vantrel::feeder
