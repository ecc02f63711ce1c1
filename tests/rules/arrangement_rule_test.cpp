/*
 * Runs the click and exit handlers of the arrangement rule against fake controls and checks what
 * they do to the B and C spacing boxes and their labels. The fake boxes and labels write each call
 * into one shared log, which lets a table of cases compare the exact call order of a single
 * handler run. The state tests instead chain several choices on one group and look at the texts,
 * indexes and enabled flags left behind. The fakes hold the log by reference, so the log must
 * outlive them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "arrangement_rule.h"

namespace vantrel {
namespace {

// The items of the three spacing lists, as the window shows them.
const std::array<std::string, 8> SpacingItems = {"18", "24", "30", "36", "42", "48", "54", "60"};

using CallLog = std::vector<std::string>;

// A combo box that behaves as the window's spacing boxes do (selecting the
// index already selected leaves the text alone) and logs every change call.
struct RecordingBox : SpacingBox {
    RecordingBox(std::string boxName, CallLog &calls) : name(std::move(boxName)), log(calls) {}
    std::string name;
    CallLog &log;
    int index = 0;
    std::string text = SpacingItems[0];
    bool enabled = true;

    int ItemIndex() const override { return index; }
    std::string Text() const override { return text; }
    void SelectIndex(int i) override
    {
        // Logged before the early return, so selecting the current index still counts as a call:
        // with A at index 0 the flat spacing case expects "B index 0" although B is already there.
        log.push_back(name + " index " + std::to_string(i));
        if (i == index)
            return;
        index = i;
        // An index outside 0 to 7, such as -1 for no selection, empties the text instead of
        // reading past the list.
        text = i >= 0 && i < static_cast<int>(SpacingItems.size()) ? SpacingItems[i] : "";
    }
    void SetText(const std::string &t) override
    {
        log.push_back(name + " text " + t);
        // The index stays as it was, so text and index can disagree: C can show "36" while its
        // index is still 0.
        text = t;
    }
    void SetEnabled(bool on) override
    {
        log.push_back(name + (on ? " on" : " off"));
        enabled = on;
    }
};

struct RecordingLabel : SwitchableControl {
    RecordingLabel(std::string labelName, CallLog &calls) : name(std::move(labelName)), log(calls) {}
    std::string name;
    CallLog &log;
    bool enabled = true;
    void SetEnabled(bool on) override
    {
        log.push_back(name + (on ? " on" : " off"));
        enabled = on;
    }
};

struct RecordingGroup : IndexedControl {
    int index = 0;
    int ItemIndex() const override { return index; }
};

// The spacing group at the window's starting state: single phase, all three
// boxes at "18", B and C with their labels greyed.
struct SpacingGroup {
    // Members are initialized in declaration order: the log comes before the boxes and labels that
    // refer to it, and the controls bundle comes after all the fakes it binds.
    CallLog log;
    RecordingGroup arrangement;
    RecordingBox a{"A", log}, b{"B", log}, c{"C", log};
    RecordingLabel bLabel{"B label", log}, cLabel{"C label", log};
    SpacingControls controls{arrangement, a, b, c, bLabel, cLabel};

    // Sets the flags directly and not through SetEnabled, which would leave "off" entries in the
    // log before a handler has run.
    SpacingGroup() { b.enabled = c.enabled = bLabel.enabled = cLabel.enabled = false; }
    void ChooseArrangement(ConductorArrangement chosen)
    {
        arrangement.index = static_cast<int>(chosen);
        ApplyArrangementOnClick(controls);
    }
    // Plays the user picking an item of A, after which the click handler runs. A's fields are
    // written directly, so the pick itself is not logged as a call of the rule. The item must be 0
    // to 7, since the list is indexed unchecked.
    void ChooseA(int item)
    {
        a.index = item;
        a.text = SpacingItems[item];
        ApplyArrangementOnClick(controls);
    }
    void LeaveArrangementGroup() { ApplyArrangementOnExit(controls); }
    // What the user sees of B and C.
    std::tuple<std::string, std::string, bool> Shown() const { return {b.text, c.text, b.enabled}; }
};

enum class Handler { Click, Exit };

// One handler run and the calls it must make. The arrangement is a plain int so that rows can use
// values outside the four choices, such as -1, 4 and 7.
struct OrderCase {
    const char *name;
    Handler handler;
    int arrangement;
    int aIndex;
    CallLog expected;
};

class ArrangementOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ArrangementOrder, CallsInTheRuleOrder)
{
    const OrderCase &c = GetParam();
    SpacingGroup group;
    // The state is set by hand because ChooseArrangement and ChooseA run the click handler
    // themselves, and their calls would land in the log ahead of those being compared.
    group.arrangement.index = c.arrangement;
    group.a.index = c.aIndex;
    group.a.text = SpacingItems[c.aIndex];
    if (c.handler == Handler::Click)
        ApplyArrangementOnClick(group.controls);
    else
        ApplyArrangementOnExit(group.controls);
    EXPECT_EQ(group.log, c.expected);
}

const CallLog DisableFour = {"B off", "C off", "B label off", "C label off"};
const CallLog EnableFour = {"B on", "C on", "B label on", "C label on"};

// Takes the first log by value and appends to that copy, so a row can put its own calls in front
// of the shared DisableFour without changing it.
CallLog Then(CallLog first, const CallLog &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A click copies both index and text, while an exit copies only the indexes where the spacings are
// equal. Flat spacing never selects an index in C but writes twice A's value as text: A at index 6
// is "54", so C gets "108". Other only enables the four controls. Of the indexes outside the list,
// -1 acts as single phase on a click, while 4 on a click and 7 on an exit make no calls at all.
INSTANTIATE_TEST_SUITE_P(
    Rules, ArrangementOrder,
    ::testing::Values(
        OrderCase{"ClickSinglePhase", Handler::Click, 0, 4,
                  Then({"B index 4", "C index 4", "B text 42", "C text 42"}, DisableFour)},
        OrderCase{"ClickSymmetricalTriangular", Handler::Click, 1, 1,
                  Then({"B index 1", "C index 1", "B text 24", "C text 24"}, DisableFour)},
        OrderCase{"ClickFlatA18", Handler::Click, 2, 0,
                  Then({"B index 0", "B text 18", "C text 36"}, DisableFour)},
        OrderCase{"ClickFlatA60", Handler::Click, 2, 7,
                  Then({"B index 7", "B text 60", "C text 120"}, DisableFour)},
        OrderCase{"ClickOther", Handler::Click, 3, 5, EnableFour},
        OrderCase{"ClickNoSelectionActsAsSinglePhase", Handler::Click, -1, 2,
                  Then({"B index 2", "C index 2", "B text 30", "C text 30"}, DisableFour)},
        OrderCase{"ClickUnknownIndexDoesNothing", Handler::Click, 4, 3, {}},
        OrderCase{"ExitSinglePhase", Handler::Exit, 0, 4, Then({"B index 4", "C index 4"}, DisableFour)},
        OrderCase{"ExitSymmetricalTriangular", Handler::Exit, 1, 6,
                  Then({"B index 6", "C index 6"}, DisableFour)},
        OrderCase{"ExitFlatA54", Handler::Exit, 2, 6, Then({"B index 6", "C text 108"}, DisableFour)},
        OrderCase{"ExitOther", Handler::Exit, 3, 0, EnableFour},
        OrderCase{"ExitUnknownIndexDoesNothing", Handler::Exit, 7, 0, {}}),
    [](const auto &row) { return std::string(row.param.name); });

using Shown = std::tuple<std::string, std::string, bool>;

TEST(ArrangementStates, FlatSpacingDoublesAIntoCAndFollowsA)
{
    SpacingGroup group;
    group.ChooseArrangement(ConductorArrangement::RegularFlatSpacing);
    EXPECT_EQ(group.Shown(), (Shown{"18", "36", false}));
    group.ChooseA(2);
    EXPECT_EQ(group.Shown(), (Shown{"30", "60", false}));
    group.ChooseA(7);
    EXPECT_EQ(group.Shown(), (Shown{"60", "120", false}));
    EXPECT_EQ(group.c.index, 0) << "C's index stays where it was; 120 is no item of its list";
}

TEST(ArrangementStates, EqualSpacingsFollowA)
{
    SpacingGroup group;
    group.ChooseArrangement(ConductorArrangement::SymmetricalTriangular);
    group.ChooseA(3);
    EXPECT_EQ(group.Shown(), (Shown{"36", "36", false}));
    EXPECT_EQ(group.b.index, 3);
    EXPECT_EQ(group.c.index, 3);
}

TEST(ArrangementStates, OtherFreesTheValuesThePreviousStateLeft)
{
    SpacingGroup group;
    // Under single phase this brings all three boxes to "36". Flat spacing then doubles C to "72",
    // and Other must keep both texts while it enables the controls.
    group.ChooseA(3);
    group.ChooseArrangement(ConductorArrangement::RegularFlatSpacing);
    group.ChooseArrangement(ConductorArrangement::Other);
    EXPECT_EQ(group.Shown(), (Shown{"36", "72", true}));
    EXPECT_TRUE(group.bLabel.enabled);
    EXPECT_TRUE(group.cLabel.enabled);

    group.ChooseA(5);  // under "Other" B and C stay as they are
    EXPECT_EQ(group.Shown(), (Shown{"36", "72", true}));
}

TEST(ArrangementStates, LeavingOtherReplacesTypedTexts)
{
    SpacingGroup group;
    group.ChooseArrangement(ConductorArrangement::Other);
    // Typing changes the text but not the index, which is still 0 like A's. Selecting index 0
    // again would therefore leave "40" and "abc" standing; the text copy is what brings back "18".
    group.b.text = "40";
    group.c.text = "abc";
    group.ChooseArrangement(ConductorArrangement::SinglePhase);
    EXPECT_EQ(group.Shown(), (Shown{"18", "18", false}));
    EXPECT_FALSE(group.cLabel.enabled);
    group.ChooseArrangement(ConductorArrangement::Other);
    EXPECT_EQ(group.Shown(), (Shown{"18", "18", true}));
}

// C keeps index 0 under flat spacing with A at "18" while it shows "36":
// selecting the same index changes nothing, so only the text copy brings
// C back to A's value.
TEST(ArrangementStates, FlatBackToSinglePhaseWithCsIndexAlreadyA)
{
    SpacingGroup group;
    group.ChooseArrangement(ConductorArrangement::RegularFlatSpacing);
    ASSERT_EQ(group.c.index, 0);
    group.ChooseArrangement(ConductorArrangement::SinglePhase);
    EXPECT_EQ(group.Shown(), (Shown{"18", "18", false}));
}

// Whatever arrangement and A the click set up, leaving the group afterwards
// changes nothing the user can see.
TEST(ArrangementStates, ExitAfterClickChangesNothingVisible)
{
    // Covers all 32 pairs of arrangement and A item, with a new group for each so that nothing
    // carries over from the pair before.
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        for (int item = 0; item < static_cast<int>(SpacingItems.size()); ++item) {
            SCOPED_TRACE("arrangement " + std::to_string(arrangement) + ", A " + SpacingItems[item]);
            SpacingGroup group;
            group.ChooseArrangement(ConductorArrangement::Other);
            // Choosing A under Other leaves this "7" alone, so it is still there when the
            // arrangement under test is chosen. The first three arrangements must replace it on
            // the click; Other must keep it through both the click and the exit.
            group.b.text = "7";  // left over from typing under "Other"
            group.ChooseA(item);
            group.ChooseArrangement(static_cast<ConductorArrangement>(arrangement));
            const Shown afterClick = group.Shown();
            const bool labelsAfterClick = group.bLabel.enabled && group.cLabel.enabled;
            group.LeaveArrangementGroup();
            EXPECT_EQ(group.Shown(), afterClick);
            EXPECT_EQ(group.bLabel.enabled && group.cLabel.enabled, labelsAfterClick);
        }
    }
}

}  // namespace
}  // namespace vantrel
