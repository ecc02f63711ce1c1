#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "draft_fixture.h"
#include "draft_json.h"
#include "draft_reader.h"
#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

// A longer feeder than the worked example: its two kinds of section in
// turn, each length and load a little different, so that a row shifted by
// an insertion no longer matches what was read for that row.
FeederDraft FortySectionDraft()
{
    FeederDraft draft = testing::WorkedExampleDraft();
    draft.sections.clear();
    for (int i = 0; i < 40; ++i) {
        SectionDraft section = i % 2 == 0 ? testing::AcsrSection() : testing::OwnImpedanceSection();
        section.length_mi = "0." + std::to_string(10 + i);
        section.load_kva = std::to_string(20 + 3 * i);
        draft.sections.push_back(section);
    }
    return draft;
}

// The check of a draft read by `reader`, against ReadFeeder over its whole
// text: the same message, or the same results in every figure.
void ExpectAsTheWholeText(DraftReader &reader, const FeederDraft &draft)
{
    std::string wholeMessage;
    FeederResult whole;
    try {
        whole = CheckFeeder(ReadFeeder(DraftJson(draft)), CheckOptions{.profiles = true});
    } catch (const FeederError &error) {
        wholeMessage = FaultMessage(error);
    }
    try {
        const FeederResult parts = CheckFeeder(reader.Read(draft), CheckOptions{.profiles = true});
        EXPECT_EQ(wholeMessage, "");
        EXPECT_TRUE(testing::SameResult(parts, whole));
    } catch (const FeederError &error) {
        EXPECT_EQ(FaultMessage(error), wholeMessage);
    }
}

struct Edit {
    const char *what;
    std::function<void(FeederDraft &)> make;
    std::size_t sectionsRead;  // rows read from their text again
};

// One reader follows a window's editing, and after every edit reads what
// the saved file would say, reading again only the rows that changed.
TEST(DraftReader, FollowsEditsAsTheWholeTextDoes)
{
    const std::vector<Edit> edits = {
        {"first reading", [](FeederDraft &) {}, 40},
        {"nothing changed", [](FeederDraft &) {}, 0},
        {"a row's length", [](FeederDraft &d) { d.sections[7].length_mi = "0.75"; }, 1},
        {"a row's load and another's kind",
         [](FeederDraft &d) {
             d.sections[12].load_kva = "90";
             d.sections[13].load = "uniform";
         },
         2},
        {"the set voltage", [](FeederDraft &d) { d.regulator.setVoltage_V = "121"; }, 0},
        {"the load centre", [](FeederDraft &d) { d.loadCentre_mi = "3.5"; }, 0},
        // Every conductor's reactance follows the frequency.
        {"the frequency", [](FeederDraft &d) { d.regulator.frequency_Hz = "50"; }, 40},
        // A fault is named as the whole text names it, its place included.
        {"a length that is not a number", [](FeederDraft &d) { d.sections[3].length_mi = "abc"; }, 40},
        {"a length beyond the range", [](FeederDraft &d) { d.sections[3].length_mi = "1e5000"; }, 40},
        {"the length mended", [](FeederDraft &d) { d.sections[3].length_mi = "0.5"; }, 1},
        {"a fault before the sections", [](FeederDraft &d) { d.powerFactor = "1.5"; }, 40},
        {"that mended", [](FeederDraft &d) { d.powerFactor = "0.95"; }, 0},
        {"a load centre beyond the end", [](FeederDraft &d) { d.loadCentre_mi = "99"; }, 40},
        {"that mended", [](FeederDraft &d) { d.loadCentre_mi = ""; }, 0},
        {"a row inserted first", [](FeederDraft &d) { d.sections.insert(d.sections.begin(), d.sections[5]); },
         41},
        {"the last row removed", [](FeederDraft &d) { d.sections.pop_back(); }, 0},
        {"a kept field in a row",
         [](FeederDraft &d) {
             d.sections[2].kept.push_back({"colour", "\"red\""});
         },
         40},
        {"that removed", [](FeederDraft &d) { d.sections[2].kept.clear(); }, 1},
        // Read whole, for the list's own message.
        {"every row removed", [](FeederDraft &d) { d.sections.clear(); }, 0},
    };
    DraftReader reader;
    FeederDraft draft = FortySectionDraft();
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.make(draft);
        ExpectAsTheWholeText(reader, draft);
        EXPECT_EQ(reader.SectionsReadLast(), edit.sectionsRead);
    }
}

}  // namespace
}  // namespace vantrel::feeder
