#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draws.h"
#include "fault_message.h"
#include "feeder_check.h"
#include "reference_model.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::Draws;
using testing::ReferenceModel;
using testing::ReferencePhasor;

constexpr double VoltTolerance = 1e-9;

const SystemConnection Connections[] = {SystemConnection::SinglePhase, SystemConnection::Wye,
                                        SystemConnection::DeltaLag, SystemConnection::DeltaLead};

std::string ConnectionText(SystemConnection connection)
{
    switch (connection) {
        case SystemConnection::SinglePhase:
            return "single phase";
        case SystemConnection::Wye:
            return "wye";
        case SystemConnection::DeltaLag:
            return "delta lag";
        case SystemConnection::DeltaLead:
            return "delta lead";
    }
    return "?";
}

// A feeder of one to six sections with end and uniform loads, some without
// load, drawn around what real feeders carry: the loads scaled so that the
// drop to the far end at level 1 is at most 8 % of the phase voltage, so
// that every ideal case has its root.
FeederInput DrawFeeder(Draws &draws, SystemConnection connection)
{
    FeederInput input;
    RegulatorInput &regulator = input.regulator;
    regulator.connection = connection;
    regulator.ctPrimary_A = draws.Between(50, 1000);
    const long long primaries[] = {2400, 4160, 7200, 7620, 13200, 14400, 19920};
    regulator.voltPrimary_V = primaries[draws.Between(0, 6)];
    regulator.voltSecondary_V = draws.Between(115, 125);
    regulator.frequency = LineFrequency::Hz60;
    regulator.setVoltage_V = draws.Uniform(118, 125);
    regulator.bandwidth_V = draws.Uniform(1, 3);
    regulator.sourceVoltage_V = draws.Uniform(112, 128);
    const int steps[] = {8, 16, 32};
    const double stepPercents[] = {1.25, 0.625, 0.3125};
    const long long stepChoice = draws.Between(0, 2);
    regulator.steps = steps[stepChoice];
    regulator.stepPercent = stepPercents[stepChoice];
    input.powerFactors = {draws.Between(0, 4) == 0 ? 1.0 : draws.Uniform(0.7, 1)};
    input.loadLevels = {0, 0.4, 1, 1.6};

    const int sectionCount = static_cast<int>(draws.Between(1, 6));
    Extended length = 0;
    for (int i = 0; i < sectionCount; ++i) {
        SectionInput section;
        section.length_mi = draws.Uniform(0.1, 4);
        section.r_ohm_per_mi = draws.Uniform(0, 2);
        section.x_ohm_per_mi = draws.Uniform(0, 0.9);
        section.load_kva = draws.Between(0, 3) == 0 ? 0 : draws.Uniform(10, 2000);
        section.load = draws.Between(0, 1) == 0 ? LoadSpread::End : LoadSpread::Uniform;
        length += section.length_mi;
        input.sections.push_back(section);
    }
    Extended total = 0;
    for (const SectionInput &section : input.sections) total += section.load_kva;
    if (total == 0)
        input.sections.back().load_kva = 100;
    const bool delta = connection == SystemConnection::DeltaLag || connection == SystemConnection::DeltaLead;
    const long double phaseVoltage = regulator.voltPrimary_V / (delta ? std::sqrt(3.0L) : 1.0L);
    const long double drop = std::abs(ReferenceModel(input).DropTo(length, 1));
    if (drop > 0.08L * phaseVoltage)
        for (SectionInput &section : input.sections) section.load_kva *= 0.08L * phaseVoltage / drop;
    if (draws.Between(0, 1) == 0)
        input.loadCentre_mi = length * static_cast<Extended>(draws.Uniform(0, 1));
    return input;
}

// Drops of tens of volts and more, beyond any real feeder, so that the
// voltage phasor swings far enough for a section's lowest point to lie
// inside it. The load centre at the regulator keeps every ideal case
// solvable (no compensation).
FeederInput DrawHeavyFeeder(Draws &draws, SystemConnection connection)
{
    FeederInput input = DrawFeeder(draws, connection);
    for (SectionInput &section : input.sections) section.load_kva *= 10;
    input.loadCentre_mi = 0;
    return input;
}

// What the relay sees and what the line does, in the output's frame: the
// relay's drop is A = (R + jX) I_meas / ct and the line's drop to the load
// centre is kappa x A. For single phase and wye kappa is 1: the ideal case
// holds the load centre at the set voltage. For delta the settings use
// 1.732 and the rotation 0.866 +- j0.5 where the line has sqrt3 at +-30 deg,
// and the relay's current is turned by -+30 deg into the output's frame:
//   kappa = sqrt3 / (1.732 (0.866 +- j0.5)(sqrt3/2 -+ j/2))
//         = 1.0000513... - +j0.0000127... (lag: -, lead: +)
ReferencePhasor Kappa(SystemConnection connection)
{
    const long double sqrt3 = std::sqrt(3.0L);
    switch (connection) {
        case SystemConnection::DeltaLag:
            return sqrt3 / (1.732L * ReferencePhasor(0.866L, 0.5L) * ReferencePhasor(sqrt3 / 2, -0.5L));
        case SystemConnection::DeltaLead:
            return sqrt3 / (1.732L * ReferencePhasor(0.866L, -0.5L) * ReferencePhasor(sqrt3 / 2, 0.5L));
        default:
            return 1;
    }
}

TEST(VoltageInvariants, KappaIsTheDeltaConstantsAlone)
{
    // Worked by hand: 0.866 x sqrt3/2 + 0.25 = 0.99997806..., 0.5 x sqrt3/2 -
    // 0.433 = 0.0000127..., times 1.732: 1.73196200 + j0.0000220; sqrt3 over
    // that is 1.0000513... - j0.0000127...
    EXPECT_NEAR(static_cast<double>(Kappa(SystemConnection::DeltaLag).real()), 1.0000513, 1e-7);
    EXPECT_NEAR(static_cast<double>(Kappa(SystemConnection::DeltaLag).imag()), -0.0000127, 1e-7);
    EXPECT_NEAR(static_cast<double>(Kappa(SystemConnection::DeltaLead).imag()), 0.0000127, 1e-7);
}

class EveryConnection : public ::testing::TestWithParam<SystemConnection> {};

std::string ConnectionName(const ::testing::TestParamInfo<SystemConnection> &info)
{
    std::string name = ConnectionText(info.param);
    std::erase(name, ' ');
    return name;
}

// The ideal case: |V_relay| is the set voltage; the load centre is there
// too for single phase and wye, and off it for delta by kappa alone.
TEST_P(EveryConnection, IdealCaseHoldsTheLoadCentre)
{
    Draws draws(0x1DEA1u + static_cast<std::uint64_t>(GetParam()));
    int departures = 0;
    for (int row = 0; row < 150; ++row) {
        const FeederInput input = DrawFeeder(draws, GetParam());
        const ReferenceModel reference(input);
        const FeederResult result = CheckFeeder(input);
        const ReferencePhasor settings(result.settings.Resistance, result.settings.Reactance);
        for (const LevelResult &level : result.levels) {
            SCOPED_TRACE("row " + std::to_string(row) + ", level " + std::to_string(level.multiplier));
            const CaseResult &ideal = level.ideal;
            const long double output = ideal.regulatorOutput_V;
            EXPECT_NEAR(ideal.relay_V, input.regulator.setVoltage_V, VoltTolerance);
            EXPECT_NEAR(static_cast<double>(reference.Relay(output, settings, level.multiplier)),
                        input.regulator.setVoltage_V, VoltTolerance);

            const ReferencePhasor relayDrop = reference.RelayDrop(settings, level.multiplier);
            const long double expected = std::abs(output - Kappa(GetParam()) * relayDrop);
            EXPECT_NEAR(ideal.loadCentre_V, static_cast<double>(expected), VoltTolerance);
            EXPECT_NEAR(
                ideal.loadCentre_V,
                static_cast<double>(reference.VoltageAt(output, reference.LoadCentre(), level.multiplier)),
                VoltTolerance);
            if (GetParam() == SystemConnection::SinglePhase || GetParam() == SystemConnection::Wye)
                EXPECT_NEAR(ideal.loadCentre_V, input.regulator.setVoltage_V, VoltTolerance);
            else if (std::abs(relayDrop) > 0.5L)
                departures += std::fabs(ideal.loadCentre_V - input.regulator.setVoltage_V) > 1e-6;
        }
    }
    if (GetParam() == SystemConnection::DeltaLag || GetParam() == SystemConnection::DeltaLead) {
        EXPECT_GT(departures, 0);
    }
}

struct Sample {
    double at_mi;
    double voltage_V;
    long double step_V;  // how far the measured phasor moved from the sample before
};

// The profile sampled densely by the reference model: every section's ends
// and 150 points between them.
std::vector<Sample> DenseProfile(const FeederInput &input, const ReferenceModel &reference, double output,
                                 double level)
{
    constexpr int PointsInside = 150;
    ReferencePhasor before = reference.MeasuredAt(output, 0, level);
    std::vector<Sample> samples = {{0, static_cast<double>(std::abs(before)), 0}};
    long double start = 0;
    for (const SectionInput &section : input.sections) {
        for (int k = 1; k <= PointsInside + 1; ++k) {
            const long double at = start + section.length_mi * k / (PointsInside + 1);
            const ReferencePhasor measured = reference.MeasuredAt(output, at, level);
            samples.push_back({static_cast<double>(at), static_cast<double>(std::abs(measured)),
                               std::abs(measured - before)});
            before = measured;
        }
        start += section.length_mi;
    }
    return samples;
}

void ExpectExactExtremes(const FeederInput &input, const ReferenceModel &reference, const CaseResult &result,
                         double level)
{
    const double output = result.regulatorOutput_V;
    const std::vector<Sample> samples = DenseProfile(input, reference, output, level);
    double sampledLow = samples.front().voltage_V;
    double sampledHigh = samples.front().voltage_V;
    long double longestStep = 0;
    for (const Sample &sample : samples) {
        longestStep = std::max(longestStep, sample.step_V);
        // No sampled voltage lies outside the exact extremes.
        EXPECT_GE(sample.voltage_V, result.lowest_V - VoltTolerance) << "at " << sample.at_mi;
        EXPECT_LE(sample.voltage_V, result.highest_V + VoltTolerance) << "at " << sample.at_mi;
        sampledLow = std::min(sampledLow, sample.voltage_V);
        sampledHigh = std::max(sampledHigh, sample.voltage_V);
    }
    // The highest is at a section end, which the samples hold. The lowest
    // may lie between two samples, but |W| there is at most the phasor's
    // step between them below the nearer one.
    EXPECT_NEAR(result.highest_V, sampledHigh, VoltTolerance);
    EXPECT_LE(result.lowest_V, sampledLow + VoltTolerance);
    EXPECT_GE(result.lowest_V, sampledLow - static_cast<double>(longestStep) - VoltTolerance);
    // And each is what the reference gives at its place.
    EXPECT_NEAR(result.lowest_V, static_cast<double>(reference.VoltageAt(output, result.lowestAt_mi, level)),
                VoltTolerance);
    EXPECT_NEAR(result.highest_V,
                static_cast<double>(reference.VoltageAt(output, result.highestAt_mi, level)), VoltTolerance);
    EXPECT_NEAR(result.end_V, static_cast<double>(reference.VoltageAt(output, reference.Length(), level)),
                VoltTolerance);
    EXPECT_NEAR(result.loadCentre_V,
                static_cast<double>(reference.VoltageAt(output, reference.LoadCentre(), level)),
                VoltTolerance);
    EXPECT_EQ(result.withinLimits,
              result.lowest_V >= input.lowLimit_V && result.highest_V <= input.highLimit_V);
}

bool InsideASection(const FeederResult &result, double at_mi)
{
    if (at_mi <= 0)
        return false;
    for (const double end : result.sectionEnds_mi)
        if (at_mi == end)
            return false;
    return true;
}

// The extremes found exactly, segment by segment, agree with a dense
// sampling of the reference model's profile, in both cases.
TEST_P(EveryConnection, ExactExtremesAgreeWithDenseSampling)
{
    Draws draws(0xE87u + static_cast<std::uint64_t>(GetParam()));
    int lowestInside = 0;
    for (int row = 0; row < 60; ++row) {
        const FeederInput input =
            row % 2 == 0 ? DrawFeeder(draws, GetParam()) : DrawHeavyFeeder(draws, GetParam());
        const ReferenceModel reference(input);
        const FeederResult result = CheckFeeder(input);
        for (const LevelResult &level : result.levels) {
            SCOPED_TRACE("row " + std::to_string(row) + ", level " + std::to_string(level.multiplier));
            ExpectExactExtremes(input, reference, level.ideal, level.multiplier);
            ExpectExactExtremes(input, reference, level.set, level.multiplier);
            lowestInside += InsideASection(result, level.set.lowestAt_mi);
        }
    }
    // Some rows must put the lowest point inside a section, or the search
    // for it went untested.
    EXPECT_GT(lowestInside, 0);
}

// The set case: a tap within +-steps, the output it gives, and no other
// tap whose relay voltage (by the reference model) is nearer the set
// voltage; in_band as the band says.
TEST_P(EveryConnection, SetCaseChoosesTheNearestTap)
{
    Draws draws(0x7A9u + static_cast<std::uint64_t>(GetParam()));
    int atTheEnds = 0;
    for (int row = 0; row < 150; ++row) {
        FeederInput input = DrawFeeder(draws, GetParam());
        // Some set voltages the taps cannot reach.
        if (row % 10 == 0)
            input.regulator.setVoltage_V = row % 20 == 0 ? 150 : 95;
        const RegulatorInput &regulator = input.regulator;
        const ReferenceModel reference(input);
        const FeederResult result = CheckFeeder(input);
        const ReferencePhasor whole(result.settings.ResistanceSetting, result.settings.ReactanceSetting);
        for (const LevelResult &level : result.levels) {
            SCOPED_TRACE("row " + std::to_string(row) + ", level " + std::to_string(level.multiplier));
            const CaseResult &set = level.set;
            ASSERT_TRUE(set.tap.has_value());
            ASSERT_TRUE(set.inBand.has_value());
            EXPECT_FALSE(level.ideal.tap.has_value());
            EXPECT_FALSE(level.ideal.inBand.has_value());
            const int tap = *set.tap;
            EXPECT_GE(tap, -regulator.steps);
            EXPECT_LE(tap, regulator.steps);
            atTheEnds += tap == regulator.steps || tap == -regulator.steps;
            EXPECT_NEAR(set.regulatorOutput_V,
                        regulator.sourceVoltage_V * (1 + regulator.stepPercent / 100 * tap),
                        1e-12 * regulator.sourceVoltage_V);
            EXPECT_NEAR(set.relay_V,
                        static_cast<double>(reference.Relay(set.regulatorOutput_V, whole, level.multiplier)),
                        VoltTolerance);
            const double miss = std::fabs(set.relay_V - regulator.setVoltage_V);
            for (int other = -regulator.steps; other <= regulator.steps; ++other) {
                const double output = regulator.sourceVoltage_V * (1 + regulator.stepPercent / 100 * other);
                const double otherMiss =
                    std::fabs(static_cast<double>(reference.Relay(output, whole, level.multiplier)) -
                              regulator.setVoltage_V);
                EXPECT_LE(miss, otherMiss + VoltTolerance) << "tap " << other << " is nearer";
            }
            if (std::fabs(miss - regulator.bandwidth_V / 2) > VoltTolerance) {
                EXPECT_EQ(*set.inBand, miss <= regulator.bandwidth_V / 2);
            }
        }
    }
    EXPECT_GT(atTheEnds, 0);
}

// Settings given for the control drive both cases: the ideal output
// brings the reference's relay voltage with those settings to the set
// voltage, the set case's relay is the reference's with them, and the load
// centre's settings are still reported beside them.
TEST_P(EveryConnection, SettingsOnTheControlDriveBothCases)
{
    Draws draws(0xC0FFu + static_cast<std::uint64_t>(GetParam()));
    for (int row = 0; row < 60; ++row) {
        FeederInput input = DrawFeeder(draws, GetParam());
        const FeederResult loadCentre = CheckFeeder(input);
        const CompensatorInput given{static_cast<std::int32_t>(draws.Between(-24, 24)),
                                     static_cast<std::int32_t>(draws.Between(0, 24))};
        input.regulator.compensator = given;
        const ReferenceModel reference(input);
        FeederResult result;
        try {
            result = CheckFeeder(input);
        } catch (const FeederError &) {
            continue;  // settings far from the feeder's may leave an ideal case without a root
        }
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(result.settings.ResistanceSetting, loadCentre.settings.ResistanceSetting);
        EXPECT_EQ(result.settings.Reactance, loadCentre.settings.Reactance);
        EXPECT_EQ(result.settingsInUse.resistance_V, given.resistance_V);
        EXPECT_EQ(result.settingsInUse.reactance_V, given.reactance_V);
        EXPECT_TRUE(result.settingsInUse.given);
        EXPECT_FALSE(loadCentre.settingsInUse.given);
        const ReferencePhasor settings(given.resistance_V, given.reactance_V);
        for (const LevelResult &level : result.levels) {
            SCOPED_TRACE("level " + std::to_string(level.multiplier));
            EXPECT_NEAR(static_cast<double>(
                            reference.Relay(level.ideal.regulatorOutput_V, settings, level.multiplier)),
                        input.regulator.setVoltage_V, VoltTolerance);
            EXPECT_NEAR(
                level.set.relay_V,
                static_cast<double>(reference.Relay(level.set.regulatorOutput_V, settings, level.multiplier)),
                VoltTolerance);
        }
    }
}

// Given settings equal to the load centre's whole volts change nothing in
// the set case.
TEST_P(EveryConnection, GivenLoadCentreSettingsChangeNothingInTheSetCase)
{
    Draws draws(0x5E7u + static_cast<std::uint64_t>(GetParam()));
    for (int row = 0; row < 30; ++row) {
        FeederInput input = DrawFeeder(draws, GetParam());
        const FeederResult without = CheckFeeder(input);
        input.regulator.compensator =
            CompensatorInput{without.settings.ResistanceSetting, without.settings.ReactanceSetting};
        const FeederResult with = CheckFeeder(input);
        SCOPED_TRACE("row " + std::to_string(row));
        for (std::size_t i = 0; i < with.levels.size(); ++i) {
            EXPECT_EQ(with.levels[i].set.tap, without.levels[i].set.tap);
            EXPECT_EQ(with.levels[i].set.relay_V, without.levels[i].set.relay_V);
            EXPECT_EQ(with.levels[i].set.lowest_V, without.levels[i].set.lowest_V);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(VoltageInvariants, EveryConnection, ::testing::ValuesIn(Connections),
                         ConnectionName);

// A feeder whose every number is exact in binary: level 0 draws no
// current, so the relay voltage is the output itself, and a step of
// 1.5625 % of 120 V is 1.875 V: the taps give 120 + 1.875 tap exactly.
FeederInput ExactTapFeeder(double setVoltage, double bandwidth)
{
    FeederInput input;
    input.regulator.connection = SystemConnection::Wye;
    input.regulator.ctPrimary_A = 400;
    input.regulator.voltPrimary_V = 7620;
    input.regulator.voltSecondary_V = 120;
    input.regulator.setVoltage_V = setVoltage;
    input.regulator.bandwidth_V = bandwidth;
    input.regulator.sourceVoltage_V = 120;
    input.regulator.steps = 16;
    input.regulator.stepPercent = 1.5625;
    input.powerFactors = {0.9};
    input.loadLevels = {0};
    SectionInput section;
    section.length_mi = 2;
    section.r_ohm_per_mi = 0.3;
    section.x_ohm_per_mi = 0.6;
    section.load_kva = 1000;
    input.sections = {section};
    return input;
}

struct TapRow {
    const char *name;
    double setVoltage;
    double bandwidth;
    int tap;
    bool inBand;
};

const TapRow TapRows[] = {
    // 120.9375 lies halfway between taps 0 (120) and 1 (121.875).
    {"TieAboveTakesTheLowerTap", 120.9375, 2, 0, true},
    // 119.0625 lies halfway between taps -1 (118.125) and 0 (120).
    {"TieBelowTakesTheLowerTap", 119.0625, 2, -1, true},
    {"JustAboveTheTieTakesTheUpperTap", 120.9376, 2, 1, true},
    // The band's edge belongs to the band: a miss of 0.9375 in 1.875.
    {"MissOnTheBandEdgeIsInBand", 120.9375, 1.875, 0, true},
    {"MissJustOutsideTheBand", 120.9375, 1.874, 0, false},
    {"ExactTapWithNoBand", 121.875, 0, 1, true},
    {"HighestTapWhenTheSetVoltageIsOutOfReach", 200, 2, 16, false},
    {"LowestTapWhenTheSetVoltageIsOutOfReach", 50, 2, -16, false},
};

class TapChoices : public ::testing::TestWithParam<TapRow> {};

TEST_P(TapChoices, FollowTheNearestAndLowerTapRule)
{
    const TapRow &row = GetParam();
    const FeederResult result = CheckFeeder(ExactTapFeeder(row.setVoltage, row.bandwidth));
    const CaseResult &set = result.levels[0].set;
    EXPECT_EQ(*set.tap, row.tap);
    EXPECT_EQ(*set.inBand, row.inBand);
    EXPECT_EQ(set.regulatorOutput_V, 120 + 1.875 * row.tap);
    EXPECT_EQ(set.relay_V, set.regulatorOutput_V);
}

INSTANTIATE_TEST_SUITE_P(VoltageInvariants, TapChoices, ::testing::ValuesIn(TapRows),
                         [](const auto &row) { return std::string(row.param.name); });

FeederInput TailFeeder()
{
    FeederInput input = ExactTapFeeder(122, 2);
    input.loadLevels = {0, 1};
    SectionInput tail;
    tail.length_mi = 1.5;
    tail.r_ohm_per_mi = 0.3;
    tail.x_ohm_per_mi = 0.6;
    input.sections.push_back(tail);
    input.sections.push_back(tail);
    return input;
}

// Where several places share an extreme, the one nearest the regulator.
TEST(VoltageInvariants, SharedExtremesAreReportedNearestTheRegulator)
{
    const FeederResult result = CheckFeeder(TailFeeder());
    // No current at level 0: the whole feeder at the output.
    for (const CaseResult *level0 : {&result.levels[0].ideal, &result.levels[0].set}) {
        EXPECT_EQ(level0->lowestAt_mi, 0);
        EXPECT_EQ(level0->highestAt_mi, 0);
        EXPECT_EQ(level0->lowest_V, level0->regulatorOutput_V);
        EXPECT_EQ(level0->end_V, level0->regulatorOutput_V);
    }
    // At level 1 nothing flows past the load at 2 mi: the two unloaded
    // sections beyond share its voltage, the lowest.
    for (const CaseResult *level1 : {&result.levels[1].ideal, &result.levels[1].set}) {
        EXPECT_EQ(level1->lowestAt_mi, 2);
        EXPECT_EQ(level1->lowest_V, level1->end_V);
        EXPECT_EQ(level1->highestAt_mi, 0);
    }
}

TEST(VoltageInvariants, LimitsIncludeTheirEnds)
{
    FeederInput input = TailFeeder();
    input.loadLevels = {0};
    input.regulator.setVoltage_V = 120;  // tap 0: the whole feeder at 120 V
    input.lowLimit_V = 120;
    input.highLimit_V = 121;
    EXPECT_TRUE(CheckFeeder(input).levels[0].set.withinLimits);
    input.lowLimit_V = 119;
    input.highLimit_V = 120;
    EXPECT_TRUE(CheckFeeder(input).levels[0].set.withinLimits);
    input.highLimit_V = 119.999;
    EXPECT_FALSE(CheckFeeder(input).levels[0].set.withinLimits);
}

void ExpectProfileFollowsTheFeeder(const FeederInput &input)
{
    CheckOptions options;
    options.profiles = true;
    const FeederResult result = CheckFeeder(input, options);
    const ReferenceModel reference(input);
    for (const LevelResult &level : result.levels) {
        SCOPED_TRACE("level " + std::to_string(level.multiplier));
        const std::vector<ProfilePoint> &points = level.setProfile;
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points.front().at_mi, 0);
        EXPECT_EQ(points.front().voltage_V, level.set.regulatorOutput_V);
        EXPECT_EQ(points.back().at_mi, result.length_mi);
        EXPECT_EQ(points.back().voltage_V, level.set.end_V);
        for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].at_mi, points[i].at_mi);
        for (const ProfilePoint &point : points)
            EXPECT_NEAR(point.voltage_V,
                        static_cast<double>(
                            reference.VoltageAt(level.set.regulatorOutput_V, point.at_mi, level.multiplier)),
                        VoltTolerance);
        auto has = [&points](double at, double voltage) {
            return std::any_of(points.begin(), points.end(), [at, voltage](const ProfilePoint &point) {
                return point.at_mi == at && point.voltage_V == voltage;
            });
        };
        for (const double end : result.sectionEnds_mi)
            EXPECT_TRUE(
                std::any_of(points.begin(), points.end(), [end](const auto &p) { return p.at_mi == end; }))
                << "section end " << end;
        EXPECT_TRUE(has(level.set.lowestAt_mi, level.set.lowest_V));
        EXPECT_TRUE(has(level.set.highestAt_mi, level.set.highest_V));
        EXPECT_TRUE(has(result.loadCentre_mi, level.set.loadCentre_V));
        // Straight lines between the points stay with the curve: at each
        // midpoint within a thousandth of a volt of it.
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double middle = (points[i - 1].at_mi + points[i].at_mi) / 2;
            const double onTheLine = (points[i - 1].voltage_V + points[i].voltage_V) / 2;
            EXPECT_NEAR(onTheLine,
                        static_cast<double>(
                            reference.VoltageAt(level.set.regulatorOutput_V, middle, level.multiplier)),
                        0.001 + VoltTolerance)
                << "between " << points[i - 1].at_mi << " and " << points[i].at_mi;
        }
    }
}

TEST(VoltageInvariants, ProfileFollowsTheFeeder)
{
    Draws draws(0x9F0u);
    for (int row = 0; row < 40; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const SystemConnection connection = Connections[row % 4];
        ExpectProfileFollowsTheFeeder(row % 2 == 0 ? DrawFeeder(draws, connection)
                                                   : DrawHeavyFeeder(draws, connection));
    }
}

TEST(VoltageInvariants, NoProfileUnlessAskedFor)
{
    const FeederResult result = CheckFeeder(TailFeeder());
    for (const LevelResult &level : result.levels) EXPECT_TRUE(level.setProfile.empty());
}

}  // namespace
}  // namespace vantrel::feeder
