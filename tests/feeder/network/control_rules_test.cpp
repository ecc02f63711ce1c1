// The control rules on their own: the set state and the resting ranges
// over relay voltages given as straight lines in the taps, so that every
// rule (nearest tap, the lower on a tie, the band's edge, a locked
// control, rounds that never settle, a control out of band) is seen
// without a solver.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network_fixture.h"
#include "relay_voltage.h"
#include "set_state.h"

namespace vantrel::feeder {
namespace {

using testing::NetworkOf;

// Two single-phase regulators on phases 1 and 2 of one source, vreg 120,
// band 2; `extra` adds properties to the second control.
std::string TwoRegulators(const std::string &extra = "")
{
    return "New Circuit.c basekv=12.47 bus1=src\n"
           "New Transformer.ta phases=1 buses=[src.1 a.1] kvs=[7.2 7.2] kva=5000\n"
           "New Transformer.tb phases=1 buses=[src.2 b.2] kvs=[7.2 7.2] kva=5000\n"
           "New RegControl.ca transformer=ta winding=2 vreg=120 band=2 ptratio=60\n"
           "New RegControl.cb transformer=tb winding=2 vreg=120 band=2 ptratio=60 " +
           extra +
           "\n"
           "New Load.la bus1=a.1 phases=1 kv=7.2 kw=100\n"
           "New Load.lb bus1=b.2 phases=1 kv=7.2 kw=100\n";
}

// Relay voltages as a function of the taps, counting the readings.
class LineReadings : public TapReadings {
public:
    explicit LineReadings(std::function<std::vector<double>(const std::vector<int> &)> law) : m_law(std::move(law)) {}
    const std::vector<double> &Relays(const std::vector<int> &taps) override
    {
        ++readings;
        m_relays = m_law(taps);
        return m_relays;
    }
    int readings = 0;

private:
    std::function<std::vector<double>(const std::vector<int> &)> m_law;
    std::vector<double> m_relays;
};

TEST(ControlRules, EachControlTakesTheTapNearestItsVreg)
{
    const Network network = NetworkOf(TwoRegulators());
    ASSERT_EQ(network.controls.size(), 2u);
    // 118 + 0.75 t: 119.5 at +2, 120.25 at +3; 118.6 + 0.6 t: 119.8 at +2, 120.4 at +3.
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{118 + 0.75 * t[0], 118.6 + 0.6 * t[1]};
    });
    const SetState state = FindSetState(network, readings, {0, 0}, {0, 1});
    EXPECT_TRUE(state.settled);
    EXPECT_EQ(state.taps, (std::vector<int>{3, 2}));
    EXPECT_EQ(state.rounds, 2);  // the second round moves nothing
}

TEST(ControlRules, ATieGoesToTheLowerTap)
{
    const Network network = NetworkOf(TwoRegulators());
    // 119.5 + t: 119.5 at 0, 120.5 at +1, exactly as far from 120; and from
    // either side the lower is taken.
    for (const int start : {-5, 0, 1, 7}) {
        LineReadings readings([](const std::vector<int> &t) {
            return std::vector<double>{119.5 + t[0], 120};
        });
        const SetState state = FindSetState(network, readings, {start, 0}, {0, 1});
        EXPECT_TRUE(state.settled) << start;
        EXPECT_EQ(state.taps[0], 0) << start;
    }
}

TEST(ControlRules, TheTapStopsAtTheEndOfItsRange)
{
    const Network network = NetworkOf(TwoRegulators());
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{100 + 0.5 * t[0], 140 + 0.5 * t[1]};
    });
    const SetState state = FindSetState(network, readings, {0, 0}, {0, 1});
    EXPECT_TRUE(state.settled);
    EXPECT_EQ(state.taps, (std::vector<int>{16, -16}));
}

TEST(ControlRules, ALockedControlKeepsItsTap)
{
    const Network network = NetworkOf(TwoRegulators("maxtapchange=0"));
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{118 + 0.75 * t[0], 118 + 0.75 * t[1]};
    });
    const SetState state = FindSetState(network, readings, {0, 4}, {0, 1});
    EXPECT_TRUE(state.settled);
    EXPECT_EQ(state.taps, (std::vector<int>{3, 4}));
    // It rests only where it is.
    const std::optional<RestingRange> range = FindRestingRange(network, readings, state.taps, 1);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->low, 4);
    EXPECT_EQ(range->high, 4);
}

TEST(ControlRules, TheControlsTakeTurnsFromTheSourceOutwards)
{
    const Network network = NetworkOf(TwoRegulators());
    // The second control's relay follows the first's tap: taken from the
    // source outwards (0, then 1) one round finds the set state and a second
    // sees nothing move; taken the other way the second control moves
    // first and back again, a round more.
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{118 + 0.75 * t[0], 118 + 0.75 * t[1] + 0.75 * t[0]};
    });
    const SetState forwards = FindSetState(network, readings, {0, 0}, {0, 1});
    EXPECT_TRUE(forwards.settled);
    EXPECT_EQ(forwards.taps, (std::vector<int>{3, 0}));
    EXPECT_EQ(forwards.rounds, 2);
    const SetState backwards = FindSetState(network, readings, {0, 0}, {1, 0});
    EXPECT_TRUE(backwards.settled);
    EXPECT_EQ(backwards.taps, (std::vector<int>{3, 0}));
    EXPECT_EQ(backwards.rounds, 3);
}

TEST(ControlRules, ControlsThatKeepMovingAreNamedAfterTwentyRounds)
{
    const Network network = NetworkOf(TwoRegulators());
    // Each undoes the other, more each time: -2, -4; +8, +16; then end to end.
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{120 + t[0] + 2.0 * t[1], 120 + t[1] - 2.0 * t[0]};
    });
    const SetState state = FindSetState(network, readings, {0, 1}, {0, 1});
    EXPECT_FALSE(state.settled);
    EXPECT_EQ(state.rounds, MostSetRounds);
    EXPECT_EQ(state.moving, (std::vector<std::size_t>{0, 1}));
}

TEST(ControlRules, TheRestingRangeHoldsEveryTapInTheBandItsEdgesToo)
{
    const Network network = NetworkOf(TwoRegulators());
    // 118 + 0.75 t: 119.5 at +2 ... 121 exactly at +4, the band's edge;
    // 118.75 at +1 is out.
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{118 + 0.75 * t[0], 120 + 0.05 * t[1]};
    });
    const std::optional<RestingRange> range = FindRestingRange(network, readings, {3, 0}, 0);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->low, 2);
    EXPECT_EQ(range->high, 4);
    // The whole tap range, when every tap rests.
    const std::optional<RestingRange> whole = FindRestingRange(network, readings, {3, 0}, 1);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->low, -16);
    EXPECT_EQ(whole->high, 16);
}

TEST(ControlRules, AControlOutOfBandRestsNowhere)
{
    const Network network = NetworkOf(TwoRegulators());
    LineReadings readings([](const std::vector<int> &t) {
        return std::vector<double>{100 + 0.5 * t[0], 120};
    });
    const SetState state = FindSetState(network, readings, {0, 0}, {0, 1});
    EXPECT_EQ(state.taps[0], 16);
    EXPECT_FALSE(FindRestingRange(network, readings, state.taps, 0));
}

TEST(ControlRules, TheBandsEdgeRestsByANanovoltAndNoMore)
{
    const Network network = NetworkOf(TwoRegulators());
    const RegControlInput &control = network.input.regControls[network.controls[0].input];
    EXPECT_TRUE(InBand(control, 121));
    EXPECT_TRUE(InBand(control, 119));
    EXPECT_TRUE(InBand(control, 121 + 0.9e-9));
    EXPECT_FALSE(InBand(control, 121 + 1.1e-9));
    EXPECT_FALSE(InBand(control, 119 - 1.1e-9));
}

}  // namespace
}  // namespace vantrel::feeder
