// docs/network-check.md's worked example of a bank's settings on the IEEE
// 13-node feeder, its load centre at bus 671: every figure the page gives.
// The load centre's Z_eq is the sweep's (load_centre_test.cpp) and the
// recommendation the plain enumeration's (bank_search_test.cpp); this holds
// the page to them.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "network_fixture.h"
#include "network_layout.h"
#include "network_settings.h"

namespace vantrel::feeder {
namespace {

double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

TEST(SettingsWorkedExample, TheIeee13NodeFeederAtItsLoadCentre671)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    BankOptions bank;
    bank.name = "reg1";
    bank.place = FieldPlace::Of("regulators").Key("reg1");
    bank.loadCentre = "671";
    const std::vector<BankPlan> plans = PlanBanks(network, LayOut(network), {bank});
    SettingsRequest request;
    request.recommend = true;
    const NetworkSettings settings = StudySettings(network, NetworkStudyOptions{}, plans, request);
    ASSERT_EQ(settings.banks.size(), 1u);
    const BankStudy &study = settings.banks[0];

    ASSERT_TRUE(study.loadCentre);
    const BankLoadCentre &centre = *study.loadCentre;
    EXPECT_EQ(centre.level, 2u);
    const double impedances[3][2] = {{0.1084, 0.4972}, {-0.0869, 0.2375}, {0.2145, 0.4125}};
    const double volts[3][2] = {{3.79, 17.40}, {-3.04, 8.31}, {7.51, 14.44}};
    for (std::size_t k = 0; k < 3; ++k) {
        const UnitLoadCentre &unit = centre.units[k];
        EXPECT_EQ(Rounded(unit.impedance_ohm.real(), 4), impedances[k][0]) << "unit " << k;
        EXPECT_EQ(Rounded(unit.impedance_ohm.imag(), 4), impedances[k][1]) << "unit " << k;
        EXPECT_EQ(Rounded(static_cast<double>(unit.settings.Resistance), 2), volts[k][0]) << "unit " << k;
        EXPECT_EQ(Rounded(static_cast<double>(unit.settings.Reactance), 2), volts[k][1]) << "unit " << k;
    }
    ASSERT_TRUE(centre.shared);
    EXPECT_EQ(Rounded(static_cast<double>(centre.shared->Resistance), 2), 2.75);
    EXPECT_EQ(Rounded(static_cast<double>(centre.shared->Reactance), 2), 13.38);
    EXPECT_EQ(centre.shared->ResistanceSetting, 3);
    EXPECT_EQ(centre.shared->ReactanceSetting, 13);

    // The published settings: -0.78 V, at 675b at level 1 with reg2 at +8.
    const BankAssessment &checked = study.checked;
    EXPECT_EQ(checked.settings[0], (UnitSettings{3, 9, 122, 2}));
    EXPECT_EQ(Rounded(checked.margin_V, 2), -0.78);
    ASSERT_TRUE(checked.marginAt);
    EXPECT_EQ(checked.marginLevel, 2u);
    ASSERT_TRUE(checked.marginAt->load);
    EXPECT_EQ(network.input.loads[network.loads[*checked.marginAt->load].input].name, "675b");
    EXPECT_EQ(Rounded(checked.marginAt->v120, 2), 126.78);
    ASSERT_TRUE(checked.marginAt->setting.moved);
    EXPECT_EQ(network.input.regControls[network.controls[*checked.marginAt->setting.moved].input].name,
              "reg2");
    EXPECT_EQ(checked.marginAt->setting.tap, 8);
    EXPECT_FALSE(checked.marginAtLowest);

    // The recommendation: R 6 V, X 16 V at 117 V, 1.39 V inside, binding at
    // 611 at level 1, the highest 124.40 V at 675b.
    ASSERT_TRUE(study.recommendation);
    const BankRecommendation &found = *study.recommendation;
    EXPECT_EQ(found.candidates, 60025u);
    EXPECT_EQ(found.solutions, 3059u);
    for (const UnitSettings &unit : found.recommended.settings)
        EXPECT_EQ(unit, (UnitSettings{6, 16, 117, 2}));
    EXPECT_TRUE(found.recommended.everyLevelInBand);
    EXPECT_EQ(std::floor(found.recommended.margin_V * 100) / 100, 1.39);
    ASSERT_TRUE(found.recommended.marginAt);
    EXPECT_EQ(found.recommended.marginLevel, 2u);
    EXPECT_TRUE(found.recommended.marginAtLowest);
    ASSERT_TRUE(found.recommended.marginAt->load);
    EXPECT_EQ(network.input.loads[network.loads[*found.recommended.marginAt->load].input].name, "611");
    EXPECT_EQ(Rounded(found.recommended.marginAt->v120, 2), 115.39);
    ASSERT_TRUE(found.recommended.levels[2].highest);
    EXPECT_EQ(Rounded(found.recommended.levels[2].highest->v120, 2), 124.40);
}

}  // namespace
}  // namespace vantrel::feeder
