#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_model.h"
#include "feeder_reader.h"
#include "feeder_text.h"
#include "nodal_power_flow.h"
#include "regulator_cases.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::DefaultFeeder;
using testing::ExampleJson;
using testing::NodalPhasor;
using testing::NodalPowerFlow;

constexpr double Agreement_V = 1e-6;

std::string Feeder(const std::string &regulator, const std::string &rest)
{
    return R"({"regulator": {)" + regulator + "}, " + rest + "}";
}

// An independent tap output: source x (1 + step% / 100 x tap).
long double TapOutputOf(const RegulatorInput &regulator, int tap)
{
    return static_cast<long double>(regulator.sourceVoltage_V) *
           (1 + static_cast<long double>(regulator.stepPercent) / 100 * tap);
}

struct FlowFeeder {
    const char *name;
    std::string json;
};

// Every connection, 50 Hz, levels from 0 to heavy, sections whose own r or
// x is zero, end and spread loads, few lumps and the default 20.
const FlowFeeder FlowFeeders[] = {
    {"TwoSectionWye", ExampleJson("two-section-wye")},
    {"DeltaLagThreeSections", ExampleJson("delta-lag-three-sections")},
    {"SinglePhaseLateral", ExampleJson("single-phase-lateral")},
    {"DeltaLeadFiftyHertzLevelZeroToHeavy",
     Feeder(R"("connection": "delta-lead", "ct_primary": 250, "volt_primary": 11000, "volt_secondary": 110,
               "frequency": 50, "set_voltage": 112, "bandwidth": 2.5, "source_voltage": 108, "steps": 10,
               "step_percent": 1)",
            R"("power_factor": 0.8, "load_levels": [0, 0.4, 1.0, 1.75], "limits": [104.5, 115.5],
               "load_centre": 3.25, "spread_lumps": 7,
               "sections": [{"length": 1.25, "conductor": "copper", "size": "4/0 AWG", "spacings": [42, 42, 84],
                             "load_kva": 800, "load": "uniform"},
                            {"length": 2.5, "conductor": "acsr", "size": "1/0 AWG", "spacings": [48, 48, 48],
                             "load_kva": 600},
                            {"length": 0.75, "r_per_mile": 1.12, "x_per_mile": 0.74}])")},
    // A nine-mile delta-lag feeder of high X/R at power factor 0.95: the
    // voltage turns by degrees along it.
    {"DeltaLagNineMilesHighXOverR",
     Feeder(R"("connection": "delta-lag", "ct_primary": 400, "volt_primary": 13200, "volt_secondary": 120,
               "set_voltage": 122, "bandwidth": 2, "source_voltage": 120)",
            R"("power_factor": 0.95, "load_levels": [0.25, 1.0, 1.5], "spread_lumps": 4,
               "sections": [{"length": 4, "r_per_mile": 0.19, "x_per_mile": 0.8, "load_kva": 2500, "load": "uniform"},
                            {"length": 5, "r_per_mile": 0.31, "x_per_mile": 0.78, "load_kva": 1500}])")},
    {"WyeFiftyHertzOwnRAndXZero",
     Feeder(R"("connection": "wye", "ct_primary": 300, "volt_primary": 6350, "volt_secondary": 110,
               "frequency": 50, "set_voltage": 111, "bandwidth": 2, "source_voltage": 108)",
            R"("power_factor": 0.9, "load_levels": [0, 0.6, 1.3], "limits": [104.5, 115.5], "spread_lumps": 3,
               "sections": [{"length": 1.5, "r_per_mile": 0, "x_per_mile": 0.7, "load_kva": 900, "load": "uniform"},
                            {"length": 2, "r_per_mile": 0.5, "x_per_mile": 0, "load_kva": 700},
                            {"length": 1, "r_per_mile": 0.4, "x_per_mile": 0.6, "load_kva": 400, "load": "uniform"}])")},
    {"SinglePhaseHeavy",
     Feeder(R"("connection": "single-phase", "ct_primary": 100, "volt_primary": 7200, "volt_secondary": 120,
               "set_voltage": 120, "bandwidth": 3, "source_voltage": 119, "steps": 8, "step_percent": 1.25)",
            R"("power_factor": 0.85, "load_levels": [0.5, 1.0, 2.0], "spread_lumps": 5,
               "sections": [{"length": 1.5, "r_per_mile": 0.592, "x_per_mile": 0.65, "load_kva": 300, "load": "uniform"},
                            {"length": 0.7, "r_per_mile": 1.12, "x_per_mile": 0.7, "load_kva": 100}])")},
};

struct ModelText {
    const char *name;
    const char *json;
};
const ModelText Models[] = {
    {"ConstantCurrent", R"("constant-current")"},
    {"ConstantPower", R"("constant-power")"},
    {"ConstantImpedance", R"("constant-impedance")"},
    {"ZipMostlyPower", R"({"zip": [0.2, 0.3, 0.5]})"},
    {"ZipImpedanceAndPower", R"({"zip": [0.5, 0, 0.5]})"},
    {"ZipThirds", R"({"zip": [0.3333333333, 0.3333333333, 0.3333333334]})"},
};

FeederInput WithModel(const std::string &json, const ModelText &model)
{
    // The model goes in as the user writes it, through the reader.
    std::string text = json;
    text.insert(text.rfind('}'), std::string(R"(, "load_model": )") + model.json);
    return ReadFeeder(text);
}

using FlowRow = std::tuple<FlowFeeder, ModelText>;

class SweepAgainstNodalSolution : public ::testing::TestWithParam<FlowRow> {};

// The sweep's node voltages and the relay voltage against the nodal
// solution, at every tap from the lowest to the highest in four steps.
TEST_P(SweepAgainstNodalSolution, NodeVoltagesAgree)
{
    const FeederInput input = WithModel(std::get<0>(GetParam()).json, std::get<1>(GetParam()));
    const FeederModel model(input);
    const auto *sweep = dynamic_cast<const SweepSolver *>(&model.Solver());
    ASSERT_NE(sweep, nullptr);
    const SweepSolver &flow = *sweep;
    const NodalPowerFlow nodal(input);
    ASSERT_EQ(flow.Stretches().size(), nodal.NodeCount());
    const Phasor settings(7, -4);
    for (std::size_t node = 0; node < nodal.NodeCount(); ++node)
        EXPECT_NEAR(flow.Stretches()[node].end_mi, static_cast<double>(nodal.NodeAt_mi(node)), 1e-12);
    const int steps = input.regulator.steps;
    for (const double level : input.loadLevels) {
        for (int tap = -steps; tap <= steps; tap += steps / 2) {
            SCOPED_TRACE("level " + std::to_string(level) + ", tap " + std::to_string(tap));
            const long double output = TapOutputOf(input.regulator, tap);
            const auto expected = nodal.Solve(output, level);
            ASSERT_TRUE(expected.has_value());
            LineSolution solution;
            flow.SolveAt(TapOutput(input.regulator, tap), level, 0, solution);
            for (std::size_t node = 0; node < nodal.NodeCount(); ++node) {
                const NodalPhasor &voltage = expected->measured[node];
                EXPECT_NEAR(solution.ends[node].real(), static_cast<double>(voltage.real()), Agreement_V);
                EXPECT_NEAR(solution.ends[node].imag(), static_cast<double>(voltage.imag()), Agreement_V);
            }
            const double relay =
                RelayVoltage(solution.output_V, CompensatorDrop(settings, solution.measured));
            EXPECT_NEAR(relay, static_cast<double>(nodal.Relay(*expected, output, {7, -4})), Agreement_V);
        }
    }
}

// The whole check: the set case's tap is the nearest by the nodal relay
// voltages and its voltages agree; the ideal output brings the nodal relay
// voltage to the set voltage, no larger output does, and its voltages
// agree.
TEST_P(SweepAgainstNodalSolution, CheckAgrees)
{
    const FeederInput input = WithModel(std::get<0>(GetParam()).json, std::get<1>(GetParam()));
    const FeederResult result = CheckFeeder(input);
    const NodalPowerFlow nodal(input);
    const RegulatorInput &regulator = input.regulator;
    const NodalPhasor setSettings(result.settingsInUse.resistance_V, result.settingsInUse.reactance_V);
    const NodalPhasor idealSettings(static_cast<long double>(result.settings.Resistance),
                                    static_cast<long double>(result.settings.Reactance));
    const auto expectCase = [&](const CaseResult &got, long double output,
                                const NodalPowerFlow::Solution &solution) {
        EXPECT_NEAR(got.regulatorOutput_V, static_cast<double>(output), Agreement_V);
        EXPECT_NEAR(got.end_V, static_cast<double>(std::abs(solution.measured.back())), Agreement_V);
        EXPECT_NEAR(got.loadCentre_V,
                    static_cast<double>(nodal.VoltageAt(solution, output, result.loadCentre_mi)),
                    Agreement_V);
        EXPECT_NEAR(got.lowest_V, static_cast<double>(nodal.Lowest(solution, output)), Agreement_V);
        EXPECT_NEAR(got.highest_V, static_cast<double>(nodal.Highest(solution, output)), Agreement_V);
        EXPECT_NEAR(static_cast<double>(nodal.VoltageAt(solution, output, got.lowestAt_mi)), got.lowest_V,
                    Agreement_V);
        EXPECT_NEAR(static_cast<double>(nodal.VoltageAt(solution, output, got.highestAt_mi)), got.highest_V,
                    Agreement_V);
    };
    for (const LevelResult &level : result.levels) {
        SCOPED_TRACE("level " + std::to_string(level.multiplier));
        const int tap = *level.set.tap;
        const long double setOutput = TapOutputOf(regulator, tap);
        const auto set = nodal.Solve(setOutput, level.multiplier);
        ASSERT_TRUE(set.has_value());
        expectCase(level.set, setOutput, *set);
        const long double relay = nodal.Relay(*set, setOutput, setSettings);
        EXPECT_NEAR(level.set.relay_V, static_cast<double>(relay), Agreement_V);
        const long double miss = std::fabs(relay - regulator.setVoltage_V);
        for (const int neighbour : {tap - 1, tap + 1}) {
            if (neighbour < -regulator.steps || neighbour > regulator.steps)
                continue;
            const long double output = TapOutputOf(regulator, neighbour);
            const auto near = nodal.Solve(output, level.multiplier);
            ASSERT_TRUE(near.has_value());
            const long double nearMiss =
                std::fabs(nodal.Relay(*near, output, setSettings) - regulator.setVoltage_V);
            // Nearer, or as near and the lower tap (within the agreement).
            if (neighbour < tap)
                EXPECT_LT(miss, nearMiss + Agreement_V);
            else
                EXPECT_LE(miss, nearMiss + Agreement_V);
        }
        EXPECT_EQ(*level.set.inBand, miss <= regulator.bandwidth_V / 2 + Agreement_V);

        const long double idealOutput = level.ideal.regulatorOutput_V;
        const auto ideal = nodal.Solve(idealOutput, level.multiplier);
        ASSERT_TRUE(ideal.has_value());
        EXPECT_NEAR(static_cast<double>(nodal.Relay(*ideal, idealOutput, idealSettings)),
                    regulator.setVoltage_V, Agreement_V);
        EXPECT_NEAR(level.ideal.relay_V, regulator.setVoltage_V, Agreement_V);
        expectCase(level.ideal, idealOutput, *ideal);
        for (const long double above : {0.5L, 3.0L, 10.0L}) {
            const auto higher = nodal.Solve(idealOutput + above, level.multiplier);
            ASSERT_TRUE(higher.has_value());
            EXPECT_GT(nodal.Relay(*higher, idealOutput + above, idealSettings), regulator.setVoltage_V);
        }
    }
}

// Where a solution starts does not change where it settles: from the
// linear model (Solve), from a neighbour moved (SolveFrom) or from the line
// through two neighbours (SolveAlong), every node agrees within the
// stopping rule's reach; a line it cannot draw falls back to the
// neighbour moved. (That the line saves sweeps on long feeders, the
// benchmark counts.)
TEST_P(SweepAgainstNodalSolution, EveryStartSettlesAlike)
{
    const FeederInput input = WithModel(std::get<0>(GetParam()).json, std::get<1>(GetParam()));
    const FeederModel model(input);
    const SweepSolver &flow = dynamic_cast<const SweepSolver &>(model.Solver());
    const RegulatorInput &regulator = input.regulator;
    const int steps = regulator.steps;
    for (const double level : input.loadLevels) {
        for (const int tap : {-steps / 2, 0, steps / 2 + 1, steps}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", tap " + std::to_string(tap));
            LineSolution below2;
            LineSolution below1;
            LineSolution plain;
            LineSolution from;
            LineSolution along;
            flow.SolveAt(TapOutput(regulator, tap - 2), level, 0, below2);
            flow.SolveAt(TapOutput(regulator, tap - 1), level, 0, below1);
            flow.SolveAt(TapOutput(regulator, tap), level, 0, plain);
            flow.SolveFrom(below1, TapOutput(regulator, tap), from);
            flow.SolveAlong(below2, below1, TapOutput(regulator, tap), along);
            for (std::size_t node = 0; node < flow.Stretches().size(); ++node) {
                EXPECT_NEAR(std::abs(from.ends[node] - plain.ends[node]), 0, 1e-7);
                EXPECT_NEAR(std::abs(along.ends[node] - plain.ends[node]), 0, 1e-7);
            }

            // No line through one solution twice, or through none.
            LineSolution same;
            flow.SolveAlong(below1, below1, TapOutput(regulator, tap), same);
            EXPECT_EQ(same.ends, from.ends);
            LineSolution none;
            flow.SolveAlong(LineSolution(), below1, TapOutput(regulator, tap), none);
            EXPECT_EQ(none.ends, from.ends);
            LineSolution again;
            LineSolution stay;
            flow.SolveFrom(below1, below1.output_V, stay);
            flow.SolveAlong(below1, below1, below1.output_V, again);
            EXPECT_EQ(again.ends, stay.ends);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Feeders, SweepAgainstNodalSolution,
                         ::testing::Combine(::testing::ValuesIn(FlowFeeders), ::testing::ValuesIn(Models)),
                         [](const auto &row) {
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    std::get<1>(row.param).name;
                         });

// With "linear" written out, every bit is the default's.
TEST(LoadModel, LinearWrittenOutIsTheDefault)
{
    for (const char *example : {"two-section-wye", "delta-lag-three-sections", "single-phase-lateral"}) {
        SCOPED_TRACE(example);
        const FeederInput plain = ReadFeeder(ExampleJson(example));
        const FeederInput written = WithModel(ExampleJson(example), {"Linear", R"("linear")"});
        EXPECT_EQ(written.loadModel, LoadModel{});
        EXPECT_EQ(plain.loadModel, LoadModel{});
        const FeederResult a = CheckFeeder(plain);
        const FeederResult b = CheckFeeder(written);
        ASSERT_EQ(a.levels.size(), b.levels.size());
        for (std::size_t i = 0; i < a.levels.size(); ++i)
            for (const auto &[x, y] : {std::pair{a.levels[i].ideal, b.levels[i].ideal},
                                       std::pair{a.levels[i].set, b.levels[i].set}}) {
                EXPECT_EQ(x.tap, y.tap);
                EXPECT_EQ(x.regulatorOutput_V, y.regulatorOutput_V);
                EXPECT_EQ(x.relay_V, y.relay_V);
                EXPECT_EQ(x.loadCentre_V, y.loadCentre_V);
                EXPECT_EQ(x.end_V, y.end_V);
                EXPECT_EQ(x.lowest_V, y.lowest_V);
                EXPECT_EQ(x.lowestAt_mi, y.lowestAt_mi);
                EXPECT_EQ(x.highest_V, y.highest_V);
            }
        EXPECT_EQ(b.flowSolutions, 0u);
    }
}

TEST(LoadModel, ReaderTakesTheFieldsAndTheirDefaults)
{
    const FeederInput defaults = ReadFeeder(DefaultFeeder().Object());
    EXPECT_EQ(defaults.loadModel.kind, LoadModelKind::Linear);
    EXPECT_EQ(defaults.spreadLumps, 20);
    const FeederInput zip = ReadFeeder(DefaultFeeder()
                                           .With("load_model", R"({"zip": [0.25, 0.25, 0.5]})")
                                           .With("spread_lumps", "1000")
                                           .Object());
    EXPECT_EQ(zip.loadModel, (LoadModel{LoadModelKind::Zip, {0.25, 0.25, 0.5}}));
    EXPECT_EQ(zip.spreadLumps, 1000);
    EXPECT_EQ(ReadFeeder(DefaultFeeder().With("spread_lumps", "1").Object()).spreadLumps, 1);
    EXPECT_EQ(ReadFeeder(DefaultFeeder().With("load_model", R"("constant-impedance")").Object()).loadModel,
              (LoadModel{LoadModelKind::ConstantImpedance, {1, 0, 0}}));
    // Within a billionth of 1.
    EXPECT_NO_THROW(
        ReadFeeder(DefaultFeeder().With("load_model", R"({"zip": [0.3, 0.3, 0.3999999995]})").Object()));
}

// One wye section, its load at the far end, on 7620 V : 120 V: the far end's
// voltage in closed form for each named model. Per phase in primary volts,
// U the output, Z = (r + jx) l, S = |S| (pf + j sin), V_n = 7620:
//   constant power      |V|^2 = (a + sqrt(a^2 - 4 |Z|^2 |S|^2)) / 2,
//                       a = U^2 - 2 (R P + X Q)
//   constant impedance  V = U Zl / (Zl + Z),  Zl = V_n^2 / conj(S)
//   constant current    |V| = -Re k + sqrt(U^2 - (Im k)^2),  k = Z |S| / V_n (pf - j sin)
struct SingleSection {
    const char *name;
    const char *model;
    double level;
};

class OneSectionClosedForm : public ::testing::TestWithParam<SingleSection> {};

const std::string OneLine = R"("regulator": {"connection": "wye", "ct_primary": 400, "volt_primary": 7620,
    "volt_secondary": 120, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
    "power_factor": 0.85,
    "sections": [{"length": 3, "r_per_mile": 0.306, "x_per_mile": 0.627, "load_kva": 3000}])";

long double ClosedFormEnd(const SingleSection &row, long double output_V)
{
    const long double ratio = 7620.0L / 120;
    const long double u = output_V * ratio;
    const long double r = 3 * 0.306L;
    const long double x = 3 * 0.627L;
    const long double size = row.level * 3000 * 1000 / 3;
    const long double pf = 0.85L;
    const long double sine = std::sqrt(1 - pf * pf);
    const long double p = size * pf;
    const long double q = size * sine;
    const std::string model = row.model;
    if (model == "constant-power") {
        const long double a = u * u - 2 * (r * p + x * q);
        return std::sqrt((a + std::sqrt(a * a - 4 * (r * r + x * x) * size * size)) / 2) / ratio;
    }
    if (model == "constant-impedance") {
        const NodalPhasor load = 7620.0L * 7620.0L / std::conj(NodalPhasor(p, q));
        return std::abs(u * load / (load + NodalPhasor(r, x))) / ratio;
    }
    const NodalPhasor k = NodalPhasor(r, x) * (size / 7620.0L) * NodalPhasor(pf, -sine);
    return (-k.real() + std::sqrt(u * u - k.imag() * k.imag())) / ratio;
}

// The sweep stops once no voltage moves by more than 1.2e-7 V (1e-9 of
// 120 V); at heavy loads each sweep takes off a share of the error near a
// half, so the error left is of that order.
constexpr double ClosedFormAgreement_V = 1e-7;

TEST_P(OneSectionClosedForm, FarEndAgrees)
{
    const SingleSection &row = GetParam();
    const FeederInput input = ReadFeeder("{" + OneLine + R"(, "load_model": ")" + row.model + R"("})");
    const FeederModel model(input);
    for (const int tap : {-16, 0, 16}) {
        LineSolution solution;
        dynamic_cast<const SweepSolver &>(model.Solver())
            .SolveAt(TapOutput(input.regulator, tap), row.level, 0, solution);
        EXPECT_NEAR(std::abs(solution.ends.back()),
                    static_cast<double>(ClosedFormEnd(row, TapOutputOf(input.regulator, tap))),
                    ClosedFormAgreement_V);
    }
}

const SingleSection SingleSections[] = {
    {"ConstantPowerLight", "constant-power", 0.3},
    {"ConstantPowerHeavy", "constant-power", 2.5},
    {"ConstantImpedanceLight", "constant-impedance", 0.3},
    {"ConstantImpedanceHeavy", "constant-impedance", 2.5},
    {"ConstantCurrentLight", "constant-current", 0.3},
    {"ConstantCurrentHeavy", "constant-current", 2.5},
};
INSTANTIATE_TEST_SUITE_P(Models, OneSectionClosedForm, ::testing::ValuesIn(SingleSections),
                         [](const auto &row) { return std::string(row.param.name); });

// On a feeder of pure resistance with loads at power factor 1 no voltage
// turns, so constant current draws exactly the linear model's currents:
// every figure of the check agrees (end loads: the linear model spreads a
// uniform load evenly, the power flow in lumps).
TEST(LoadModel, ConstantCurrentWithoutAngleIsLinear)
{
    for (const char *connection : {"single-phase", "wye", "delta-lag", "delta-lead"}) {
        SCOPED_TRACE(connection);
        const std::string feeder =
            R"({"regulator": {"connection": ")" + std::string(connection) +
            R"(", "ct_primary": 200, "volt_primary": 7200, "volt_secondary": 120, "set_voltage": 122,
                "bandwidth": 2, "source_voltage": 119},
               "power_factor": 1, "load_levels": [0, 0.5, 1, 1.6], "load_centre": 2.2,
               "sections": [{"length": 1.5, "r_per_mile": 0.3, "x_per_mile": 0, "load_kva": 900},
                            {"length": 2, "r_per_mile": 0.6, "x_per_mile": 0, "load_kva": 500},
                            {"length": 1, "r_per_mile": 0.9, "x_per_mile": 0, "load_kva": 300}]})";
        const FeederResult linear = CheckFeeder(ReadFeeder(feeder));
        FeederInput flowInput = ReadFeeder(feeder);
        flowInput.loadModel = LoadModel{LoadModelKind::ConstantCurrent, {0, 1, 0}};
        const FeederResult flow = CheckFeeder(flowInput);
        EXPECT_GT(flow.flowSolutions, 0u);
        ASSERT_EQ(linear.levels.size(), flow.levels.size());
        for (std::size_t i = 0; i < linear.levels.size(); ++i)
            for (const auto &[x, y] : {std::pair{linear.levels[i].ideal, flow.levels[i].ideal},
                                       std::pair{linear.levels[i].set, flow.levels[i].set}}) {
                EXPECT_EQ(x.tap, y.tap);
                EXPECT_EQ(x.inBand, y.inBand);
                EXPECT_NEAR(x.regulatorOutput_V, y.regulatorOutput_V, 1e-9);
                EXPECT_NEAR(x.relay_V, y.relay_V, 1e-9);
                EXPECT_NEAR(x.loadCentre_V, y.loadCentre_V, 1e-9);
                EXPECT_NEAR(x.end_V, y.end_V, 1e-9);
                EXPECT_NEAR(x.lowest_V, y.lowest_V, 1e-9);
                EXPECT_NEAR(x.lowestAt_mi, y.lowestAt_mi, 1e-12);
                EXPECT_NEAR(x.highest_V, y.highest_V, 1e-9);
                EXPECT_EQ(x.withinLimits, y.withinLimits);
            }
    }
}

// The edge of collapse: one wye line with a constant-power load at its far
// end, output 120 V. The nose of its P-V curve, where the quadratic for
// |V|^2 above loses its real roots, is
//   S_max = U^2 / (2 (|Z| + R pf + X sin))   per phase,
// 3 x S_max / 3000 kVA as a load level. The sweep settles below it; above
// it there is no solution and the level gets its message.
TEST(Collapse, SettlesBelowTheNoseAndSaysSoBeyondIt)
{
    const FeederInput input = ReadFeeder("{" + OneLine + R"(, "load_model": "constant-power"})");
    const long double u = 120.0L * 7620 / 120;
    const long double r = 3 * 0.306L;
    const long double x = 3 * 0.627L;
    const long double pf = 0.85L;
    const long double nosePerPhase_va =
        u * u / (2 * (std::hypot(r, x) + r * pf + x * std::sqrt(1 - pf * pf)));
    const double nose = static_cast<double>(3 * nosePerPhase_va / 1000 / 3000);
    // About 7.51: 22,500 kVA on a 3-mile line.
    EXPECT_NEAR(nose, 7.51, 0.01);
    const FeederModel model(input);
    const auto settles = [&](double level) {
        LineSolution solution;
        try {
            dynamic_cast<const SweepSolver &>(model.Solver()).SolveAt(120, level, 1, solution);
        } catch (const FeederError &error) {
            EXPECT_EQ(FaultMessage(error),
                      "load_levels[1]: the voltages at this level do not settle (the feeder cannot "
                      "carry this load at this voltage)");
            return false;
        }
        return true;
    };
    // Raised in steps of a hundredth of the nose: it settles at every step up
    // to where it stops, and at none after.
    double lastSettled = 0;
    bool stopped = false;
    for (int step = 1; step <= 110; ++step) {
        const double level = nose * step / 100;
        const bool settled = settles(level);
        EXPECT_FALSE(stopped && settled) << "settles again at " << step << " % of the nose";
        if (settled)
            lastSettled = step;
        stopped = stopped || !settled;
    }
    // Found: it settles up to 99 % of the nose, in 86 sweeps (29 at 90 %,
    // 14 at 64 %): each sweep takes off a share of the error that nears 1
    // as the two roots of the quadratic meet at the nose.
    EXPECT_EQ(lastSettled, 99);
    EXPECT_FALSE(settles(nose * 1.0001));

    // Through the whole check, the control without compensation (the ideal
    // output is the set voltage, 122 V, whose nose lies 3 % higher): the
    // message names the level.
    FeederInput heavy = input;
    heavy.regulator.compensator = CompensatorInput{0, 0};
    heavy.loadLevels = {1, nose * 1.2};
    try {
        CheckFeeder(heavy);
        ADD_FAILURE() << "no error";
    } catch (const FeederError &error) {
        EXPECT_EQ(FaultMessage(error),
                  "load_levels[1]: the voltages at this level do not settle (the feeder cannot "
                  "carry this load at this voltage)");
    }
}

}  // namespace
}  // namespace vantrel::feeder

namespace vantrel::feeder {
namespace {

// docs/feeder-check.md, "Worked example: two sections at constant power",
// computed by hand: the solution after 5 sweeps.
TEST(WorkedExample, TwoSectionsAtConstantPower)
{
    const FeederInput input = ReadFeeder(R"({
        "regulator": {"connection": "wye", "ct_primary": 200, "volt_primary": 7200, "volt_secondary": 120,
                      "set_voltage": 120, "bandwidth": 2, "source_voltage": 120},
        "power_factor": 1, "load_levels": [1], "load_model": "constant-power",
        "sections": [{"length": 2, "r_per_mile": 0.3, "x_per_mile": 0.6, "load_kva": 1296},
                     {"length": 1, "r_per_mile": 0.5, "x_per_mile": 0.5, "load_kva": 648}]})");
    const FeederModel model(input);
    LineSolution solution;
    dynamic_cast<const SweepSolver &>(model.Solver()).SolveAt(120, 1, 0, solution);
    EXPECT_EQ(solution.sweeps, 5);
    ASSERT_EQ(solution.ends.size(), 2u);
    EXPECT_NEAR(solution.ends[0].real(), 119.063764, 5e-7);
    EXPECT_NEAR(solution.ends[0].imag(), -1.800637, 5e-7);
    EXPECT_NEAR(solution.ends[1].real(), 118.806976, 5e-7);
    EXPECT_NEAR(solution.ends[1].imag(), -2.048720, 5e-7);
    EXPECT_NEAR(std::abs(solution.ends[0]), 119.077379, 5e-7);
    EXPECT_NEAR(std::abs(solution.ends[1]), 118.824639, 5e-7);
    // The regulator current: section 1 carries 1960.20 - j31.03 kVA-at-nominal.
    EXPECT_NEAR(solution.currents[0].real(), 1960.2044, 1e-3);
    EXPECT_NEAR(solution.currents[0].imag(), -31.0324, 1e-3);
}

}  // namespace
}  // namespace vantrel::feeder
