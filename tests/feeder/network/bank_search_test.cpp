// The search of a bank's settings held to the plain enumeration: on every
// network of the table, each bank's recommended settings, their margin and
// whether every level is in band are the plain enumeration's (every
// candidate through the check's own rules, nothing pruned, the ranking
// written out again), bank by bank from the source outwards with the banks
// before at their recommended settings; and so is the margin of the
// settings on the controls.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network_fixture.h"
#include "network_layout.h"
#include "network_settings.h"
#include "plain_bank_enumeration.h"
#include "settings_networks.h"

namespace vantrel::feeder {
namespace {

// Takes the function and not its text, so that the network is built inside the running test. Built
// along with the table, a failure would have no test to belong to.
std::function<Network()> Script(std::string (*text)())
{
    return [text] { return testing::NetworkOf(text()); };
}

// The name is captured by copy, because the returned function outlives the argument.
std::function<Network()> Ieee(const std::string &name)
{
    return [name] { return testing::RepositoryNetwork("docs/examples/ieee/" + name + ".dss"); };
}

// Lets a row state only what it changes: set receives the bank with its name and place already
// filled in, and may be left out.
BankOptions Bank(const std::string &name, std::function<void(BankOptions &)> set = {})
{
    BankOptions bank;
    bank.name = name;
    bank.place = FieldPlace::Of("regulators").Key(name);
    // Calling an empty std::function throws std::bad_function_call, so the default has to be
    // tested for.
    if (set)
        set(bank);
    return bank;
}

// The rows below fill this by position, so the order of the members is part of the table. A new
// member belongs at the end with a default value, or the existing rows shift.
struct SearchRow {
    const char *name;
    std::function<Network()> network;
    std::vector<BankOptions> banks;
    std::vector<double> levels = {0.25, 0.5, 1.0};
    // The default limits are 120 V less and plus 5 percent, that is 6 V either way.
    double low_V = 114;
    double high_V = 126;
    bool keepSetVoltage = false;
    bool nodes = false;
    const char *only = nullptr;  // one bank searched, the others at their settings on the controls
};

class BankSearchTest : public ::testing::TestWithParam<SearchRow> {};

TEST_P(BankSearchTest, FindsWhatThePlainEnumerationFinds)
{
    const SearchRow &row = GetParam();
    Network network = row.network();
    NetworkStudyOptions options;
    options.loadLevels = row.levels;
    options.low_V = row.low_V;
    options.high_V = row.high_V;
    options.nodeVoltages = row.nodes;
    const std::vector<BankPlan> plans = PlanBanks(network, LayOut(network), row.banks);
    // The overrides go in before the study and before the copy below is taken, so the search and
    // the enumeration start from the same controls.
    ApplyBankOverrides(network, plans);
    SettingsRequest request;
    request.recommend = true;
    request.keepSetVoltage = row.keepSetVoltage;
    // When no bank is named the request stays without one, and the loop below then expects a
    // recommendation for each bank.
    if (row.only != nullptr)
        request.bank = FindBank(network, plans, row.only);
    const NetworkSettings settings = StudySettings(network, options, plans, request);
    ASSERT_EQ(settings.banks.size(), plans.size());

    // Two networks are kept apart from here on. This copy takes on each bank's recommendation as
    // the loop goes, while network keeps the settings on the controls. With two banks in series,
    // the second one's checked margin is therefore worked out with the first as it stands, and its
    // recommendation with the first already changed.
    Network searched = network;
    for (std::size_t b = 0; b < plans.size(); ++b) {
        const BankStudy &study = settings.banks[b];
        const RegulatorBank &bank = study.plan.bank;
        SCOPED_TRACE("bank " + bank.name);
        const testing::PlainBank checked = testing::PlainBankAssessment(network, options, bank);
        EXPECT_EQ(study.checked.margin_V, checked.margin_V);
        EXPECT_EQ(study.checked.everyLevelInBand, checked.everyLevelInBand);
        // A bank that was not asked for is still checked above, but it must have no
        // recommendation. Skipping the rest leaves it unchanged in searched: with only b2
        // requested, b2 is compared with b1 at the settings on its controls.
        if (request.bank && *request.bank != b) {
            EXPECT_FALSE(study.recommendation);
            continue;
        }

        testing::PlainCentre centre;
        // The load centre's settings come from the study and are not worked out again, so this
        // test holds the search to account and not the load centre's calculation.
        if (study.loadCentre) {
            centre.emplace();
            for (const UnitLoadCentre &unit : study.loadCentre->units) {
                // Settings shared by the bank take precedence over a unit's own. Either way the
                // enumeration gets one resistance and reactance pair per unit, in the order of the
                // units.
                const CompSettings &whole =
                    study.loadCentre->shared ? *study.loadCentre->shared : unit.settings;
                centre->emplace_back(whole.ResistanceSetting, whole.ReactanceSetting);
            }
        }
        const testing::PlainBank plain =
            testing::PlainBankRecommendation(searched, options, bank, centre, row.keepSetVoltage);
        ASSERT_TRUE(study.recommendation);
        const BankRecommendation &found = *study.recommendation;
        // Asserted, because the loop below indexes both lists with the same k.
        ASSERT_EQ(found.recommended.settings.size(), plain.settings.size());
        for (std::size_t k = 0; k < plain.settings.size(); ++k) {
            EXPECT_EQ(found.recommended.settings[k].resistance_V, plain.settings[k].resistance_V)
                << "unit " << k;
            EXPECT_EQ(found.recommended.settings[k].reactance_V, plain.settings[k].reactance_V)
                << "unit " << k;
            EXPECT_EQ(found.recommended.settings[k].setVoltage_V, plain.settings[k].setVoltage_V)
                << "unit " << k;
        }
        // Compared exactly, so that a search ending on another candidate of nearly the same margin
        // does not pass.
        EXPECT_EQ(found.recommended.margin_V, plain.margin_V);
        EXPECT_EQ(found.recommended.everyLevelInBand, plain.everyLevelInBand);
        EXPECT_EQ(found.rounds, plain.rounds);
        // The counts of rounds and candidates must agree as well, so a candidate the search prunes
        // still has to be counted.
        EXPECT_EQ(found.candidates, plain.candidates);
        for (std::size_t i = 0; i < plain.levels.size(); ++i) {
            EXPECT_EQ(found.recommended.levels[i].margin_V, plain.levels[i].margin_V) << "level " << i;
            EXPECT_EQ(found.recommended.levels[i].inBand, plain.levels[i].inBand) << "level " << i;
        }
        // The next banks are searched with this one at its recommendation.
        for (std::size_t k = 0; k < bank.units.size(); ++k) {
            // Two lookups lead to the control: a unit is an index into controls, and that entry's
            // input is an index into regControls, where the settings are held.
            RegControlInput &control = searched.input.regControls[searched.controls[bank.units[k]].input];
            // Written from the plain settings and not from the ones found, so a wrong result for
            // one bank does not shift the yardstick for the next.
            control.r_V = plain.settings[k].resistance_V;
            control.x_V = plain.settings[k].reactance_V;
            control.vreg_V = plain.settings[k].setVoltage_V;
        }
        // Recorded in the test report and not compared, because the enumeration prunes nothing and
        // gives no figure to hold it to. The bank's name in the key keeps the banks of one network
        // apart.
        RecordProperty("bank_" + bank.name + "_solutions", static_cast<int>(found.solutions));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Networks, BankSearchTest,
    ::testing::Values(
        SearchRow{"ieee13", Ieee("ieee13"), {Bank("reg1", [](BankOptions &b) { b.loadCentre = "671"; })}},
        SearchRow{"ieee34", Ieee("ieee34"), {}},
        SearchRow{"open_delta_pair", Script(testing::OpenDeltaPair), {}},
        SearchRow{"ganged_regulator", Script(testing::GangedRegulator), {}},
        SearchRow{"two_banks_in_series", Script(testing::TwoBanksInSeries), {}},
        SearchRow{"a_level_out_of_band", Script(testing::FewTaps), {}, {0.25, 0.5, 1.0}},
        SearchRow{"limits_nobody_meets", Script(testing::ThreeWyeUnits), {}, {0.25, 1.0}, 119.5, 120.5},
        SearchRow{"per_unit_settings",
                  Script(testing::ThreeWyeUnits),
                  {Bank("wye", [](BankOptions &b) { b.perUnitSettings = true; })}},
        SearchRow{"node_voltages_kept_set_voltage",
                  Script(testing::TwoBanksInSeries),
                  {},
                  {0.5, 1.0},
                  114,
                  126,
                  true,
                  true},
        // The cases of vantrel-feeder's golden files (tests/cli/feeder_golden/network_recommend_*).
        SearchRow{"two_banks_load_centre",
                  Script(testing::TwoBanksInSeries),
                  {Bank("b1", [](BankOptions &b) { b.loadCentre = "mid"; })}},
        SearchRow{"the_second_of_two_banks",
                  Script(testing::TwoBanksInSeries),
                  {},
                  {0.25, 0.5, 1.0},
                  114,
                  126,
                  false,
                  false,
                  "b2"},
        SearchRow{"overrides_kept_set_voltage",
                  Script(testing::TwoBanksInSeries),
                  {Bank("b1",
                        [](BankOptions &b) {
                            b.loadCentre = "mid";
                            // This voltage and the reactance below reach the controls through
                            // ApplyBankOverrides before either search starts, and the row also
                            // sets keepSetVoltage, so the two options are tried together.
                            b.setVoltage_V = 121.5;
                            b.reactance_V = 6;
                        })},
                  {0.5, 1.0},
                  114,
                  126,
                  true}),
    [](const ::testing::TestParamInfo<SearchRow> &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
