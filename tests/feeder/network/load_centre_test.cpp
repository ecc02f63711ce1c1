// A bank's load-centre settings (Kersting's method): the textbook's
// balanced example 7.4, an unbalanced network whose Z_eq a current divider
// gives by hand, the IEEE 13-node feeder against the independent sweep, and
// a feeder of sections written with --dss against the feeder check's own
// load-centre settings.
#include <cmath>
#include <complex>
#include <string>

#include <gtest/gtest.h>
#include <Eigen/Dense>

#include "bank_load_centre.h"
#include "bank_states.h"
#include "feeder_check.h"
#include "feeder_dss_writer.h"
#include "feeder_reader.h"
#include "network_fixture.h"
#include "network_layout.h"
#include "network_settings.h"
#include "radial_sweep.h"

namespace vantrel::feeder {
namespace {

BankOptions CentreAt(const std::string &bank, const std::string &bus)
{
    BankOptions options;
    options.name = bank;
    options.place = FieldPlace::Of("regulators").Key(bank);
    options.loadCentre = bus;
    return options;
}

// The load-centre settings of the network's first bank, centred at `bus`.
BankLoadCentre LoadCentre(const Network &network, const std::string &bank, const std::string &bus,
                          const std::vector<double> &levels = {0.25, 0.5, 1.0})
{
    const NetworkLayout layout = LayOut(network);
    const std::vector<BankPlan> plans = PlanBanks(network, layout, {CentreAt(bank, bus)});
    NetworkStudyOptions options;
    options.loadLevels = levels;
    BankStates states(network, layout, options);
    for (const BankPlan &plan : plans)
        if (plan.given)
            return LoadCentreOf(states, plan);
    throw std::logic_error("no such bank");
}

TEST(LoadCentre, TheTextbooksBalancedExampleLimitsXToTheDial)
{
    // Example 7.4: Z = 0.3 + j0.9 ohm to the load centre, CT 700 A, PT
    // 2400:120 (20): R 10.5 V, X 31.5 V; 10.5 rounds up to 11 V, and 31.5 V
    // is beyond the dial, so X is +24 V with its mark.
    const Complex volts = CompensatorVolts({0.3, 0.9}, 700, 20);
    EXPECT_EQ(volts, Complex(10.5, 31.5));
    CompSettings settings;
    SettleSettings(settings, SystemConnection::Wye, volts.real(), volts.imag());
    EXPECT_EQ(settings.ResistanceSetting, 11);
    EXPECT_EQ(settings.ReactanceSetting, 24);
    EXPECT_TRUE(settings.ReactanceAbove);
    EXPECT_FALSE(settings.ResistanceAbove || settings.ResistanceBelow || settings.ReactanceBelow);

    // The same on a network: three wye units, a balanced load beyond a line
    // of 0.3 + j0.9 ohm in positive sequence; each unit's Z_eq is that.
    const Network network = testing::NetworkOf(R"(Clear
New Circuit.k basekv=4.16 pu=1.0 phases=3 bus1=src MVAsc3=1000000 MVAsc1=1000000
New Transformer.ra phases=1 bank=r buses=[src.1 reg.1] kvs=[2.4 2.4] kva=5000 xhl=0.01 ppm_antifloat=0
New Transformer.rb phases=1 bank=r buses=[src.2 reg.2] kvs=[2.4 2.4] kva=5000 xhl=0.01 ppm_antifloat=0
New Transformer.rc phases=1 bank=r buses=[src.3 reg.3] kvs=[2.4 2.4] kva=5000 xhl=0.01 ppm_antifloat=0
New RegControl.ca transformer=ra winding=2 vreg=120 band=2 ptratio=20 ctprim=700
New RegControl.cb transformer=rb winding=2 vreg=120 band=2 ptratio=20 ctprim=700
New RegControl.cc transformer=rc winding=2 vreg=120 band=2 ptratio=20 ctprim=700
New Line.l phases=3 bus1=reg bus2=centre r1=0.3 x1=0.9 r0=0.9 x0=2.7 c1=0 c0=0 length=1
New Load.c phases=3 bus1=centre kv=4.16 kw=1500 kvar=700 model=1
Set voltagebases=[4.16]
CalcVoltageBases
)");
    const BankLoadCentre centre = LoadCentre(network, "r", "centre");
    ASSERT_EQ(centre.units.size(), 3u);
    for (const UnitLoadCentre &unit : centre.units) {
        EXPECT_NEAR(unit.impedance_ohm.real(), 0.3, 1e-9);
        EXPECT_NEAR(unit.impedance_ohm.imag(), 0.9, 1e-9);
        EXPECT_NEAR(static_cast<double>(unit.settings.Resistance), 10.5, 1e-7);
        EXPECT_NEAR(static_cast<double>(unit.settings.Reactance), 31.5, 1e-7);
        EXPECT_EQ(unit.settings.ReactanceSetting, 24);
        EXPECT_TRUE(unit.settings.ReactanceAbove);
    }
    ASSERT_TRUE(centre.shared);
    EXPECT_NEAR(static_cast<double>(centre.shared->Reactance), 31.5, 1e-7);
    EXPECT_TRUE(centre.shared->ReactanceAbove);
}

// docs/network-check.md's hand example: three wye units; the phases do not
// couple (r0 = r1, x0 = x1) and the loads are of constant impedance, so
// each phase is a ladder: Z_eq = Z1 + Z2 Zm / (Zm + Z2 + Ze), the current
// dividing at m between its load and the rest of the line.
const char *const HandExample = R"(Clear
New Circuit.hand basekv=4.16 pu=1.0 phases=3 bus1=src MVAsc3=2000 MVAsc1=2100
New Transformer.ra phases=1 bank=wye buses=[src.1 reg.1] kvs=[2.4 2.4] kva=3000 xhl=0.5 ppm_antifloat=0
New Transformer.rb phases=1 bank=wye buses=[src.2 reg.2] kvs=[2.4 2.4] kva=3000 xhl=0.5 ppm_antifloat=0
New Transformer.rc phases=1 bank=wye buses=[src.3 reg.3] kvs=[2.4 2.4] kva=3000 xhl=0.5 ppm_antifloat=0
New RegControl.ca transformer=ra winding=2 vreg=122 band=2 ptratio=20 ctprim=300 R=3 X=6
New RegControl.cb transformer=rb winding=2 vreg=122 band=2 ptratio=20 ctprim=300 R=3 X=6
New RegControl.cc transformer=rc winding=2 vreg=122 band=2 ptratio=20 ctprim=300 R=3 X=6
New Line.one phases=3 bus1=reg bus2=m r1=0.3 x1=0.6 r0=0.3 x0=0.6 c1=0 c0=0 length=1
New Line.two phases=3 bus1=m bus2=e r1=0.2 x1=0.4 r0=0.2 x0=0.4 c1=0 c0=0 length=1
New Load.m1 phases=1 bus1=m.1 kv=2.4 kw=400 kvar=200 model=2
New Load.m2 phases=1 bus1=m.2 kv=2.4 kw=300 kvar=100 model=2
New Load.m3 phases=1 bus1=m.3 kv=2.4 kw=500 kvar=300 model=2
New Load.e1 phases=1 bus1=e.1 kv=2.4 kw=600 kvar=300 model=2
New Load.e2 phases=1 bus1=e.2 kv=2.4 kw=200 kvar=100 model=2
New Load.e3 phases=1 bus1=e.3 kv=2.4 kw=400 kvar=100 model=2
Set voltagebases=[4.16]
CalcVoltageBases
)";

TEST(LoadCentre, AnUnbalancedBankOfWyeUnitsTakesTheMeanOfItsUnits)
{
    const Network network = testing::NetworkOf(HandExample);
    const BankLoadCentre centre = LoadCentre(network, "wye", "e", {0.5, 1.0});
    EXPECT_EQ(centre.level, 1u);
    const Complex z1(0.3, 0.6);
    const Complex z2(0.2, 0.4);
    // A load of P + jQ at 2400 V: Z = 2400^2 / (P - jQ).
    const auto load = [](double kw, double kvar) {
        return 2400.0 * 2400.0 / Complex(kw * 1000, -kvar * 1000);
    };
    const Complex zm[3] = {load(400, 200), load(300, 100), load(500, 300)};
    const Complex ze[3] = {load(600, 300), load(200, 100), load(400, 100)};
    ASSERT_EQ(centre.units.size(), 3u);
    double sumR = 0;
    double sumX = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        const Complex expected = z1 + z2 * zm[p] / (zm[p] + z2 + ze[p]);
        const UnitLoadCentre &unit = centre.units[p];
        EXPECT_NEAR(unit.impedance_ohm.real(), expected.real(), 1e-9) << "phase " << p + 1;
        EXPECT_NEAR(unit.impedance_ohm.imag(), expected.imag(), 1e-9) << "phase " << p + 1;
        const Complex volts = expected * 300.0 / 20.0;
        EXPECT_NEAR(static_cast<double>(unit.settings.Resistance), volts.real(), 1e-7);
        EXPECT_NEAR(static_cast<double>(unit.settings.Reactance), volts.imag(), 1e-7);
        sumR += volts.real();
        sumX += volts.imag();
    }
    ASSERT_TRUE(centre.shared);
    EXPECT_NEAR(static_cast<double>(centre.shared->Resistance), sumR / 3, 1e-7);
    EXPECT_NEAR(static_cast<double>(centre.shared->Reactance), sumX / 3, 1e-7);
    // The figures docs/network-check.md gives.
    const double figures[3][2] = {{6.3138, 12.5187}, {5.9525, 11.3514}, {5.3263, 11.6432}};
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_NEAR(static_cast<double>(centre.units[p].settings.Resistance), figures[p][0], 5e-5);
        EXPECT_NEAR(static_cast<double>(centre.units[p].settings.Reactance), figures[p][1], 5e-5);
    }
    EXPECT_NEAR(static_cast<double>(centre.shared->Resistance), 5.8642, 5e-5);
    EXPECT_NEAR(static_cast<double>(centre.shared->Reactance), 11.8378, 5e-5);
    EXPECT_EQ(centre.units[0].settings.ResistanceSetting, 6);
    EXPECT_EQ(centre.units[0].settings.ReactanceSetting, 13);
    EXPECT_EQ(centre.units[1].settings.ResistanceSetting, 6);
    EXPECT_EQ(centre.units[1].settings.ReactanceSetting, 11);
    EXPECT_EQ(centre.units[2].settings.ResistanceSetting, 5);
    EXPECT_EQ(centre.units[2].settings.ReactanceSetting, 12);
    EXPECT_EQ(centre.shared->ResistanceSetting, 6);
    EXPECT_EQ(centre.shared->ReactanceSetting, 12);
}

TEST(LoadCentre, PerUnitSettingsKeepEachUnitsOwn)
{
    const Network network = testing::NetworkOf(HandExample);
    BankOptions options = CentreAt("wye", "e");
    options.perUnitSettings = true;
    const NetworkLayout layout = LayOut(network);
    const std::vector<BankPlan> plans = PlanBanks(network, layout, {options});
    NetworkStudyOptions study;
    BankStates states(network, layout, study);
    const BankLoadCentre centre = LoadCentreOf(states, plans.front());
    EXPECT_FALSE(centre.shared);
    EXPECT_EQ(centre.units.size(), 3u);
}

TEST(LoadCentre, TheIeee13NodeFeedersAtBus671AgreeWithTheSweep)
{
    const Network network = testing::RepositoryNetwork("docs/examples/ieee/ieee13.dss");
    const BankLoadCentre centre = LoadCentre(network, "reg1", "671");
    // The sweep of the same records, the bank on tap 0 at level 1.
    NetworkInput input = network.input;
    for (TransformerInput &transformer : input.transformers)
        if (transformer.bank == "reg1")
            transformer.windings[1].tap_pu = 1.0;
    const testing::SweepSolution sweep = testing::SolveBySweep(input, 1.0);
    // The regulators' current is the line 650632's at rg60: its series
    // impedance's current and half its shunt's.
    const LineInput *line = nullptr;
    for (const LineInput &each : input.lines)
        if (each.name == "650632")
            line = &each;
    ASSERT_NE(line, nullptr);
    const double length = line->length * line->dataUnitsPerLength;
    Eigen::Matrix3cd z;
    Eigen::Matrix3cd y;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            z(i, j) = line->z_ohmPerUnit(static_cast<std::size_t>(i), static_cast<std::size_t>(j)) * length;
            y(i, j) =
                line->y_siemensPerUnit(static_cast<std::size_t>(i), static_cast<std::size_t>(j)) * length;
        }
    Eigen::Vector3cd from;
    Eigen::Vector3cd to;
    Eigen::Vector3cd centreV;
    for (int p = 0; p < 3; ++p) {
        from(p) = sweep.voltages.at("rg60").at(p + 1);
        to(p) = sweep.voltages.at("632").at(p + 1);
        centreV(p) = sweep.voltages.at("671").at(p + 1);
    }
    const Eigen::Vector3cd current = z.inverse() * (from - to) + 0.5 * y * from;
    ASSERT_EQ(centre.units.size(), 3u);
    double sumR = 0;
    double sumX = 0;
    for (int p = 0; p < 3; ++p) {
        const Complex zEq = (from(p) - centreV(p)) / current(p);
        const UnitLoadCentre &unit = centre.units[static_cast<std::size_t>(p)];
        EXPECT_NEAR(unit.impedance_ohm.real(), zEq.real(), 1e-7) << "phase " << p + 1;
        EXPECT_NEAR(unit.impedance_ohm.imag(), zEq.imag(), 1e-7) << "phase " << p + 1;
        sumR += (zEq * 700.0 / 20.0).real();
        sumX += (zEq * 700.0 / 20.0).imag();
    }
    ASSERT_TRUE(centre.shared);
    EXPECT_NEAR(static_cast<double>(centre.shared->Resistance), sumR / 3, 1e-5);
    EXPECT_NEAR(static_cast<double>(centre.shared->Reactance), sumX / 3, 1e-5);
    RecordProperty("R_V", testing::Figure(sumR / 3));
    RecordProperty("X_V", testing::Figure(sumX / 3));
}

// A balanced feeder of sections written as a script by --dss and read back
// as a network: its load-centre settings before rounding are the feeder
// check's within 0.01 V (the feeder weighs each section by its loads'
// nominal kVA, the network by the power flow's currents, which the
// voltage drop turns a little).
struct RoundTripRow {
    const char *name;
    const char *connection;
    const char *model;
    const char *centre;  // the feeder's load centre, miles, at a section's end
    const char *bus;     // that end's bus in the script
};

class LoadCentreRoundTripTest : public ::testing::TestWithParam<RoundTripRow> {};

TEST_P(LoadCentreRoundTripTest, IsTheFeederChecksWithinAHundredthOfAVolt)
{
    const RoundTripRow &row = GetParam();
    const std::string json =
        std::string("{\"regulator\": {\"connection\": \"") + row.connection +
        "\", \"ct_primary\": 300, \"volt_primary\": 7200, \"volt_secondary\": 120, \"frequency\": 60,"
        " \"set_voltage\": 122, \"bandwidth\": 2, \"source_voltage\": 120},"
        "\"power_factor\": 0.9, \"load_levels\": [0.5, 1.0], \"load_model\": \"" +
        row.model + "\", \"load_centre\": " + row.centre +
        ", \"sections\": ["
        "{\"length\": 1.0, \"r_per_mile\": 0.306, \"x_per_mile\": 0.627, \"load_kva\": 200},"
        "{\"length\": 1.5, \"r_per_mile\": 0.306, \"x_per_mile\": 0.627, \"load_kva\": 150},"
        "{\"length\": 2.0, \"r_per_mile\": 0.592, \"x_per_mile\": 0.66, \"load_kva\": 100}]}";
    const FeederInput input = ReadFeeder(json);
    const FeederResult feeder = CheckFeeder(input, {});
    const Network network =
        PrepareNetwork(testing::ReadScript(FeederDssScript("round-trip.json", input, feeder)));
    const BankLoadCentre centre = LoadCentre(network, "regulator", row.bus, input.loadLevels);
    ASSERT_TRUE(centre.shared);
    const double r = static_cast<double>(centre.shared->Resistance);
    const double x = static_cast<double>(centre.shared->Reactance);
    EXPECT_NEAR(r, static_cast<double>(feeder.settings.Resistance), 0.01);
    EXPECT_NEAR(x, static_cast<double>(feeder.settings.Reactance), 0.01);
    RecordProperty("difference_R_V", testing::Figure(r - static_cast<double>(feeder.settings.Resistance)));
    RecordProperty("difference_X_V", testing::Figure(x - static_cast<double>(feeder.settings.Reactance)));
}

INSTANTIATE_TEST_SUITE_P(
    Feeders, LoadCentreRoundTripTest,
    ::testing::Values(RoundTripRow{"wye_current_end", "wye", "constant-current", "4.5", "s3"},
                      RoundTripRow{"wye_current_middle", "wye", "constant-current", "2.5", "s2"},
                      RoundTripRow{"wye_impedance_first", "wye", "constant-impedance", "1.0", "s1"},
                      RoundTripRow{"wye_power_end", "wye", "constant-power", "4.5", "s3"},
                      RoundTripRow{"wye_impedance_end", "wye", "constant-impedance", "4.5", "s3"},
                      RoundTripRow{"wye_power_middle", "wye", "constant-power", "2.5", "s2"}),
    [](const ::testing::TestParamInfo<RoundTripRow> &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
