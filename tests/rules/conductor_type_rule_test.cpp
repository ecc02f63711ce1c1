/*
 * Checks that the index of the conductor type decides which pair of label and list is switched on
 * and which off. All four fake switches append to one log, so the order across controls, copper
 * before ACSR and label before list, is compared together with the on and off values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conductor_type_rule.h"

namespace vantrel {
namespace {

struct RecordingSwitch : SwitchableControl {
    RecordingSwitch(std::string switchName, std::vector<std::string> &calls)
        : name(std::move(switchName)), log(calls)
    {
    }
    std::string name;
    std::vector<std::string> &log;
    // Keeps no enabled flag; the log entry is the only trace of a call, so a repeated or missing
    // switch shows up too.
    void SetEnabled(bool on) override { log.push_back(name + (on ? " on" : " off")); }
};

struct RecordingType : IndexedControl {
    int index = 0;
    int ItemIndex() const override { return index; }
};

struct TypeCase {
    const char *name;
    int typeIndex;
    std::vector<std::string> expected;
};

class ConductorTypeRule : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ConductorTypeRule, SwitchesTheListsInOrder)
{
    std::vector<std::string> log;
    RecordingType type;
    type.index = GetParam().typeIndex;
    RecordingSwitch copperLabel{"copper label", log}, copperList{"copper list", log};
    RecordingSwitch acsrLabel{"ACSR label", log}, acsrList{"ACSR list", log};
    ApplyConductorType({type, copperLabel, copperList, acsrLabel, acsrList});
    EXPECT_EQ(log, GetParam().expected);
}

// Index -1 expects the same four calls as index 1, so having nothing selected still switches both
// pairs.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConductorTypeRule,
    ::testing::Values(
        TypeCase{"Copper", 0, {"copper label on", "copper list on", "ACSR label off", "ACSR list off"}},
        TypeCase{"Acsr", 1, {"copper label off", "copper list off", "ACSR label on", "ACSR list on"}},
        TypeCase{"AnyOtherIndexIsAcsr",
                 -1,
                 {"copper label off", "copper list off", "ACSR label on", "ACSR list on"}}),
    [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel
