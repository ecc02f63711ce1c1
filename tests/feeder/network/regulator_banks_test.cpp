// The banks a network's controls form, the study's options for them with a
// message naming the field for every bad one, the overrides reaching the
// check, and the margin of the settings on the controls against the check's
// own voltages.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "fault_message.h"
#include "network_fixture.h"
#include "network_layout.h"
#include "network_settings.h"
#include "resting_rules.h"

namespace vantrel::feeder {
namespace {

using testing::RepositoryNetwork;

Network Ieee(const std::string &name)
{
    return RepositoryNetwork("docs/examples/ieee/" + name + ".dss");
}

// A unit is an index into network.controls, whose input is in turn an index into the script's
// regControls. The names keep the bank's order, so comparing them checks the order too.
std::vector<std::string> UnitNames(const Network &network, const RegulatorBank &bank)
{
    std::vector<std::string> names;
    for (const std::size_t unit : bank.units)
        names.push_back(network.input.regControls[network.controls[unit].input].name);
    return names;
}

TEST(RegulatorBanks, AreTheControlsSharingABankNameFromTheSourceOutwards)
{
    const Network ieee13 = Ieee("ieee13");
    const std::vector<RegulatorBank> banks13 = BanksOf(ieee13, LayOut(ieee13));
    // The size is asserted because the next lines index the first bank.
    ASSERT_EQ(banks13.size(), 1u);
    EXPECT_EQ(banks13[0].name, "reg1");
    EXPECT_EQ(UnitNames(ieee13, banks13[0]), (std::vector<std::string>{"reg1", "reg2", "reg3"}));
    EXPECT_FALSE(banks13[0].perUnitSettings);
    EXPECT_FALSE(banks13[0].phasePairs);

    const Network ieee37 = Ieee("ieee37");
    const std::vector<RegulatorBank> banks37 = BanksOf(ieee37, LayOut(ieee37));
    ASSERT_EQ(banks37.size(), 1u);
    // Two units make up this bank, so it covers both flags that the three-unit bank of ieee13
    // leaves false.
    EXPECT_EQ(UnitNames(ieee37, banks37[0]), (std::vector<std::string>{"creg1a", "creg1c"}));
    EXPECT_TRUE(banks37[0].phasePairs);
    EXPECT_TRUE(banks37[0].perUnitSettings);

    const Network ieee123 = Ieee("ieee123");
    const NetworkLayout layout = LayOut(ieee123);
    const std::vector<RegulatorBank> banks123 = BanksOf(ieee123, layout);
    std::vector<std::string> names;
    for (const RegulatorBank &bank : banks123) names.push_back(bank.name);
    // The three-phase reg1a, a bank of its own named by its transformer.
    EXPECT_EQ(names, (std::vector<std::string>{"reg1a", "reg2", "reg3", "reg4"}));
    EXPECT_EQ(UnitNames(ieee123, banks123[2]), (std::vector<std::string>{"creg3a", "creg3c"}));
    // Each bank feeds its own zone.
    for (const RegulatorBank &bank : banks123) {
        // The zone is looked up through the layout that BanksOf was given, since a bank holds only
        // zone indices and these mean nothing in another layout.
        ASSERT_EQ(bank.zones.size(), 1u);
        EXPECT_EQ(layout.zoneNames[bank.zones[0]], bank.name);
    }
}

TEST(RegulatorBanks, AnOpenDeltaBanksBusIsInItsZoneThoughItsJumperReachesItFirst)
{
    const Network network = Ieee("ieee37");
    const NetworkLayout layout = LayOut(network);
    // Both sides of the bank are checked: 799r and a bus beyond it belong to reg1, while 799,
    // which feeds the bank, stays with the source.
    const std::size_t regulated = network.busIndex.at("799r");
    EXPECT_EQ(layout.zoneNames[layout.zone[regulated]], "reg1");
    EXPECT_EQ(layout.zoneNames[layout.zone[network.busIndex.at("740")]], "reg1");
    EXPECT_EQ(layout.zoneNames[layout.zone[network.busIndex.at("799")]], "source");
}

// Returns the message PlanBanks fails with, or an empty string when it accepts the options. A
// second name adds a second entry, and a centre is set on every entry given.
std::string PlanFault(const Network &network, const std::string &name, const std::string &centre = "",
                      const std::string &second = "")
{
    std::vector<BankOptions> options;
    for (const std::string &each : {name, second}) {
        if (each.empty())
            continue;
        BankOptions bank;
        bank.name = each;
        // The place carries the name as the caller spelled it, which is why the expected messages
        // begin with regulators. and that name.
        bank.place = FieldPlace::Of("regulators").Key(each);
        if (!centre.empty())
            bank.loadCentre = centre;
        options.push_back(bank);
    }
    try {
        PlanBanks(network, LayOut(network), options);
    } catch (const FeederError &error) {
        return FaultMessage(error);
    }
    return "";
}

TEST(RegulatorBanks, EveryBadOptionNamesItsField)
{
    const Network ieee13 = Ieee("ieee13");
    EXPECT_EQ(PlanFault(ieee13, "reg9"),
              "regulators.reg9: the network has no regulator bank named \"reg9\" (its banks: reg1)");
    // The other units of a bank can't stand for it: reg2 is refused with a pointer to reg1.
    EXPECT_EQ(PlanFault(ieee13, "reg2"),
              "regulators.reg2: \"reg2\" is a unit of the bank \"reg1\": a bank's options go under the "
              "bank's name");
    EXPECT_EQ(PlanFault(ieee13, "reg1", "nowhere"),
              "regulators.reg1.load_centre: the network has no bus named \"nowhere\"");
    EXPECT_EQ(
        PlanFault(ieee13, "reg1", "650"),
        "regulators.reg1.load_centre: bus \"650\" is not in the bank's zone (the buses it feeds before the "
        "next regulator): it is in the zone source");
    // Both voltages are to neutral: 0.48 kV / 1.732 = 0.277 kV at the bus and 4.16 kV / 1.732 =
    // 2.402 kV at the bank.
    EXPECT_EQ(
        PlanFault(ieee13, "reg1", "634"),
        "regulators.reg1.load_centre: bus \"634\" is on another voltage (0.277 kV to neutral, the bank's "
        "2.402 kV): the load centre must be on the regulator's own voltage");
    EXPECT_EQ(PlanFault(ieee13, "reg1", "611"),
              "regulators.reg1.load_centre: bus \"611\" has no node 1, which reg1 measures");
    // The accepted case: the bank's name matches in any case, and 671 passes the zone, voltage and
    // node checks that the buses above fail.
    EXPECT_EQ(PlanFault(ieee13, "REG1", "671"), "");

    const Network ieee123 = Ieee("ieee123");
    // Two different spellings reach the same bank, so the clash shows only once names are resolved
    // to banks. The message falls on the later entry.
    EXPECT_EQ(PlanFault(ieee123, "reg1a", "", "creg1a"),
              "regulators.creg1a: gives the options of the bank \"reg1a\" a second time");
    // A lone unit's control names its bank too.
    EXPECT_EQ(PlanFault(ieee123, "creg1a", "13"), "");
    // Bus 13 was just accepted for reg1a's bank; it fails here because the zone that counts is
    // that of the bank being set.
    EXPECT_EQ(
        PlanFault(ieee123, "reg4", "13"),
        "regulators.reg4.load_centre: bus \"13\" is not in the bank's zone (the buses it feeds before the "
        "next regulator): it is in the zone reg1a");

    // Without any regulator there is no list of banks to offer, and the message ends differently.
    const Network none =
        testing::NetworkOf("New Circuit.c basekv=12.47 bus1=src\nNew Load.l bus1=src kw=10\n");
    EXPECT_EQ(PlanFault(none, "reg1"),
              "regulators.reg1: the network has no regulator bank named \"reg1\" (it has no "
              "regulators)");
}

TEST(RegulatorBanks, TheStudysOverridesAreWhatTheCheckUses)
{
    // Not const: the overrides are written into this network's own controls, and the study below
    // then reads them from there.
    Network network = Ieee("ieee13");
    BankOptions options;
    options.name = "reg1";
    options.resistance_V = -2;
    options.reactance_V = 5;
    options.setVoltage_V = 121;
    options.bandwidth_V = 3;
    const std::vector<BankPlan> plans = PlanBanks(network, LayOut(network), {options});
    ApplyBankOverrides(network, plans);
    // This feeder has a single bank, so every control must carry the override, not only the unit
    // that gives the bank its name.
    for (const NetworkControl &control : network.controls) {
        const RegControlInput &input = network.input.regControls[control.input];
        EXPECT_EQ(input.r_V, -2);
        EXPECT_EQ(input.x_V, 5);
        EXPECT_EQ(input.vreg_V, 121);
        EXPECT_EQ(input.band_V, 3);
    }
    const NetworkResult result = StudyNetwork(network, {});
    EXPECT_EQ(result.controls[0].vreg_V, 121);
    const NetworkSettings settings = StudySettings(network, {}, plans, {});
    // The third unit is compared so that an override reaching only the first one would show. The
    // values are in the order R, X, set voltage, bandwidth.
    EXPECT_EQ(settings.banks[0].checked.settings[2], (UnitSettings{-2, 5, 121, 3}));
}

// With one bank and no other control, the states the margin is taken over
// are the check's own: its zone's lowest and highest at every level give the
// same margin, but for the last digits of solutions started elsewhere.
class CheckedMarginTest : public ::testing::TestWithParam<const char *> {};

TEST_P(CheckedMarginTest, IsTheChecksOwnZoneMargin)
{
    const Network network = testing::RepositoryNetwork(GetParam());
    NetworkStudyOptions options;
    options.loadLevels = {0.25, 0.5, 0.75, 1.0};
    const NetworkResult check = StudyNetwork(network, options);
    // With no options given, the plans keep the settings on the controls, the same ones
    // StudyNetwork has just checked.
    const std::vector<BankPlan> plans = PlanBanks(network, LayOut(network), {});
    ASSERT_EQ(plans.size(), 1u);
    const NetworkSettings settings = StudySettings(network, options, plans, {});
    const BankAssessment &checked = settings.banks[0].checked;
    double margin = INFINITY;
    for (std::size_t i = 0; i < check.levels.size(); ++i) {
        // Infinity is the neutral start for a minimum: a zone without extremes is skipped and
        // leaves the level's margin alone.
        double level = INFINITY;
        for (const std::size_t zone : plans[0].bank.zones) {
            const ZoneExtremes &extremes = check.levels[i].zones[zone];
            if (extremes.lowest)
                level = std::min(level, TapMargin(extremes.lowest->v120, extremes.highest->v120, 114, 126));
        }
        EXPECT_NEAR(checked.levels[i].margin_V, level, 1e-6) << "level " << i;
        for (std::size_t k = 0; k < plans[0].bank.units.size(); ++k) {
            // The check lists its controls by their index in the network, the assessment by their
            // place in the bank, so the bank's unit list translates between them. Taps must agree
            // exactly, while voltages get a tolerance of 1e-6.
            const ControlLevel &control = check.levels[i].controls[plans[0].bank.units[k]];
            EXPECT_EQ(checked.levels[i].units[k].setTap, control.setTap);
            EXPECT_EQ(checked.levels[i].units[k].restingLow, control.restingLow);
            EXPECT_EQ(checked.levels[i].units[k].restingHigh, control.restingHigh);
        }
        margin = std::min(margin, level);
    }
    EXPECT_NEAR(checked.margin_V, margin, 1e-6);
}

// Each network listed must have exactly one regulator bank, which the test asserts before it
// compares.
INSTANTIATE_TEST_SUITE_P(Networks, CheckedMarginTest,
                         ::testing::Values("docs/examples/ieee/ieee13.dss", "docs/examples/ieee/ieee37.dss",
                                           "docs/examples/worked-example.dss"));

}  // namespace
}  // namespace vantrel::feeder
