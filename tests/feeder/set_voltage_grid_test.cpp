#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draws.h"
#include "recommendation_rules.h"
#include "regulator_cases.h"
#include "set_voltage_grid.h"

namespace vantrel::feeder {
namespace {

using testing::Draws;
using SetVoltages = SetVoltageGrid::Run;
using Index = SetVoltageGrid::Index;

// 114 V to 126 V in half volts, a 2 V band.
SetVoltageGrid RangeA()
{
    std::vector<double> values;
    for (int half = 228; half <= 252; ++half) values.push_back(half * 0.5);
    return SetVoltageGrid(values, 0.5, RestingTolerance(2));
}

// The run by looking at every set voltage from low to high in turn.
SetVoltages ScannedRun(const SetVoltageGrid &grid, double relay, Index low, Index high)
{
    SetVoltages run{high + 1, low - 1};
    for (Index k = low; k <= high; ++k) {
        if (!Rests(relay, grid.Value(k), grid.Tolerance()))
            continue;
        run.first = std::min(run.first, k);
        run.last = std::max(run.last, k);
    }
    // An empty run is any first > last; scanned, it is {high + 1, low - 1}.
    return run;
}

void ExpectRun(const SetVoltageGrid &grid, double relay, Index low, Index high)
{
    const SetVoltages run = grid.RestingRun(relay, low, high);
    const SetVoltages scanned = ScannedRun(grid, relay, low, high);
    if (scanned.Empty()) {
        EXPECT_TRUE(run.Empty()) << relay << " in [" << low << ", " << high << "]";
    } else {
        EXPECT_EQ(run, scanned) << relay << " in [" << low << ", " << high << "]";
    }
}

struct RunRow {
    const char *name;
    double relay;
    Index first;
    Index last;
};

class RunsOfRangeA : public ::testing::TestWithParam<RunRow> {};

TEST_P(RunsOfRangeA, AreTheSetVoltagesWithinTheBand)
{
    const SetVoltages run = RangeA().RestingRun(GetParam().relay, 0, 24);
    EXPECT_EQ(run.first, GetParam().first);
    EXPECT_EQ(run.last, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Rows, RunsOfRangeA,
                         ::testing::Values(
                             // |121.2 - V| <= 1.000000001 for V = 120.5 .. 122.
                             RunRow{"Inside", 121.2, 13, 16},
                             // 121 V: 120 V and 122 V lie 1 V away, inside the tolerance.
                             RunRow{"OnAHalfVolt", 121, 12, 16},
                             RunRow{"BelowTheLowestOnlyTheLowest", 113.2, 0, 0},
                             RunRow{"AboveTheHighestOnlyTheHighest", 126.9, 24, 24},
                             RunRow{"FarBelow", 100, 0, -1}, RunRow{"FarAbove", 130, 25, 24}),
                         [](const auto &row) { return std::string(row.param.name); });

// Relays on and a few units in the last place around every edge of every
// band, and at random, agree with a scan of every set voltage, in the whole
// grid and in windows of it.
TEST(SetVoltageGrid, RunsAgreeWithAScanAtEveryEdge)
{
    const SetVoltageGrid grid = RangeA();
    std::vector<double> relays;
    for (Index k = 0; k < grid.Size(); ++k) {
        for (const double edge :
             {grid.Value(k) - grid.Tolerance(), grid.Value(k) + grid.Tolerance(), grid.Value(k)}) {
            double relay = edge;
            for (int i = 0; i < 4; ++i) relay = std::nextafter(relay, 0.0);
            for (int i = 0; i < 9; ++i, relay = std::nextafter(relay, 1e9)) relays.push_back(relay);
        }
    }
    Draws draws(0x6E1Du);
    for (int i = 0; i < 2000; ++i) relays.push_back(draws.Uniform(100, 140) + draws.Uniform(0, 0.001));
    for (const double relay : relays) {
        ExpectRun(grid, relay, 0, grid.Size() - 1);
        ExpectRun(grid, relay, 5, 17);
        ExpectRun(grid, relay, 9, 9);
    }
}

// A band of zero (the tolerance alone), a band of 1.499999998 V whose
// tolerance is 0.75 V exactly (so that relays fall on its edges exactly), a
// band wider than the whole grid, and the one set voltage kept.
TEST(SetVoltageGrid, RunsAgreeWithAScanForAnyBand)
{
    std::vector<double> values;
    for (int half = 228; half <= 252; ++half) values.push_back(half * 0.5);
    ASSERT_EQ(RestingTolerance(1.499999998), 0.75);
    Draws draws(0xBA2Du);
    for (const double bandwidth : {0.0, 0.5, 1.499999998, 1.5, 40.0}) {
        const SetVoltageGrid grid(values, 0.5, RestingTolerance(bandwidth));
        for (int i = 0; i < 500; ++i) ExpectRun(grid, draws.Uniform(100, 140), 0, grid.Size() - 1);
        for (Index k = 0; k < grid.Size(); ++k) {
            ExpectRun(grid, grid.Value(k) + grid.Tolerance(), 0, grid.Size() - 1);
            ExpectRun(grid, grid.Value(k) - grid.Tolerance(), 0, grid.Size() - 1);
        }
    }
    const SetVoltageGrid kept({121.7}, 0.5, RestingTolerance(2));
    for (const double relay : {120.6, 120.699999999, 120.7, 121.7, 122.700000001, 122.71, 130.0})
        ExpectRun(kept, relay, 0, 0);
}

// The relay voltage as |output - drop| or from its square-root form: the
// same run every time, the exact form taken where the two could differ.
TEST(SetVoltageGrid, ApproximateRelaysGiveTheExactRuns)
{
    const SetVoltageGrid grid = RangeA();
    Draws draws(0xA77Eu);
    int formedExactly = 0;
    for (int i = 0; i < 20000; ++i) {
        // Aimed at an edge of a band, within a few units in the last place,
        // through a drop with a part across the output.
        const Index k = static_cast<Index>(draws.Between(0, grid.Size() - 1));
        const double target = grid.Value(k) + (draws.Between(0, 1) == 0 ? 1 : -1) * grid.Tolerance() +
                              (i % 2 == 0 ? 0 : draws.Uniform(-1e-12, 1e-12));
        const double across = draws.Uniform(-30, 30);
        const double along = std::sqrt(target * target - across * across);
        const double output = draws.Uniform(110, 130);
        const Phasor drop(output - along, -across);
        bool exact = false;
        const SetVoltages run = grid.RestingRun(output, drop, 0, grid.Size() - 1, exact);
        const SetVoltages expected = grid.RestingRun(RelayVoltage(output, drop), 0, grid.Size() - 1);
        formedExactly += exact;
        if (expected.Empty()) {
            EXPECT_TRUE(run.Empty());
        } else {
            EXPECT_EQ(run, expected) << output << " - (" << drop.real() << ", " << drop.imag() << ")";
        }
    }
    EXPECT_GT(formedExactly, 0);
}

}  // namespace
}  // namespace vantrel::feeder
