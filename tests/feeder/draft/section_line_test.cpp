#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "choice_names.h"
#include "draft_fixture.h"
#include "draft_json.h"
#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "section_line.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::AcsrSection;
using testing::EngineMessage;
using testing::OwnImpedanceSection;
using testing::WorkedExampleDraft;

FeederDraft WithOnlySection(const SectionDraft &section, const DraftField &frequency_Hz)
{
    FeederDraft draft = WorkedExampleDraft();
    draft.regulator.frequency_Hz = frequency_Hz;
    draft.sections = {section};
    return draft;
}

TEST(TablePerMile, GivesTheWorkedExamplesValues)
{
    // docs/feeder-check.md, step 1: ACSR 336.4 MCM at 30/30/60 in. takes the
    // 36 in. column: r 0.306, x 0.584 ohm/mi; at 50 Hz x is scaled by 5/6.
    const std::optional<PerMile> at60 = TablePerMile(AcsrSection(), "60");
    ASSERT_TRUE(at60.has_value());
    EXPECT_EQ(at60->r_ohm_per_mi, 0.306L);
    EXPECT_EQ(at60->x_ohm_per_mi, 0.584L);
    const std::optional<PerMile> atDefault = TablePerMile(AcsrSection(), "");
    ASSERT_TRUE(atDefault.has_value());
    EXPECT_EQ(atDefault->x_ohm_per_mi, 0.584L);
    const std::optional<PerMile> at50 = TablePerMile(AcsrSection(), "50");
    ASSERT_TRUE(at50.has_value());
    EXPECT_EQ(at50->r_ohm_per_mi, 0.306L);
    EXPECT_EQ(at50->x_ohm_per_mi, 0.584L * 5 / 6);
}

// The engine's r and x for a feeder whose only section is `section`.
std::optional<PerMile> EnginePerMile(const SectionDraft &section, const DraftField &frequency_Hz)
{
    try {
        const FeederInput input = ReadFeeder(DraftJson(WithOnlySection(section, frequency_Hz)));
        return PerMile{input.sections[0].r_ohm_per_mi, input.sections[0].x_ohm_per_mi};
    } catch (const FeederError &) {
        return std::nullopt;
    }
}

TEST(TablePerMile, AgreesWithTheEngineForEverySizeAndSpacing)
{
    const std::array<std::array<const char *, 3>, 8> spacings = {{{"18", "18", "18"},
                                                                  {"18", "18", "36"},
                                                                  {"30", "30", "60"},
                                                                  {"42", "42", "84"},
                                                                  {"1", "1", "1"},
                                                                  {"60", "100000", "100000"},
                                                                  {"2147483647", "2147483647", "2147483647"},
                                                                  {"3.6e1", "36.0", "36"}}};
    for (const ConductorType type : {ConductorType::Copper, ConductorType::Acsr}) {
        for (const std::string_view size : SizeNames(type)) {
            for (const auto &triple : spacings) {
                for (const char *frequency : {"60", "50", "", "60.0", "5e1"}) {
                    SectionDraft section = AcsrSection();
                    section.conductor = std::string(ConductorName(type));
                    section.size = std::string(size);
                    section.spacings_in = {triple[0], triple[1], triple[2]};
                    const std::optional<PerMile> table = TablePerMile(section, frequency);
                    const std::optional<PerMile> engine = EnginePerMile(section, frequency);
                    ASSERT_TRUE(table.has_value() && engine.has_value())
                        << size << " " << triple[0] << " at " << frequency;
                    EXPECT_EQ(table->r_ohm_per_mi, engine->r_ohm_per_mi) << size << " at " << frequency;
                    EXPECT_EQ(table->x_ohm_per_mi, engine->x_ohm_per_mi) << size << " at " << frequency;
                }
            }
        }
    }
}

// A row that cannot give its table values yet; the engine refuses the same
// row (or the frequency), so the window shows its message instead.
struct NoTableValues {
    const char *name;
    std::function<void(SectionDraft &)> change;
    DraftField frequency_Hz;
};

class RowsWithoutTableValues : public ::testing::TestWithParam<NoTableValues> {};

TEST_P(RowsWithoutTableValues, GiveNothingAndTheEngineRefusesThem)
{
    SectionDraft section = AcsrSection();
    GetParam().change(section);
    EXPECT_FALSE(TablePerMile(section, GetParam().frequency_Hz).has_value());
    const std::string message = EngineMessage(WithOnlySection(section, GetParam().frequency_Hz));
    EXPECT_TRUE(message.starts_with("sections[0]") || message.starts_with("regulator.frequency")) << message;
}

const NoTableValues NoTableValueRows[] = {
    {"UnknownConductor", [](SectionDraft &s) { s.conductor = "aluminium"; }, "60"},
    {"ConductorInCapitals", [](SectionDraft &s) { s.conductor = "ACSR"; }, "60"},
    {"KeptConductor", [](SectionDraft &s) { s.conductor = DraftField::Kept("7"); }, "60"},
    {"SizeOfTheOtherMaterial", [](SectionDraft &s) { s.size = "8 AWG"; }, "60"},
    {"SizeWithoutUnit", [](SectionDraft &s) { s.size = "4/0"; }, "60"},
    {"SizeEmpty", [](SectionDraft &s) { s.size = ""; }, "60"},
    {"KeptSize", [](SectionDraft &s) { s.size = DraftField::Kept("4"); }, "60"},
    {"SpacingEmpty", [](SectionDraft &s) { s.spacings_in[1] = ""; }, "60"},
    {"SpacingsEmpty", [](SectionDraft &s) { s.spacings_in = {}; }, "60"},
    {"SpacingZero", [](SectionDraft &s) { s.spacings_in[0] = "0"; }, "60"},
    {"SpacingNegative", [](SectionDraft &s) { s.spacings_in[0] = "-18"; }, "60"},
    {"SpacingNotWhole", [](SectionDraft &s) { s.spacings_in[2] = "60.5"; }, "60"},
    {"SpacingTooLarge", [](SectionDraft &s) { s.spacings_in[2] = "2147483648"; }, "60"},
    {"SpacingBeyondTheRange", [](SectionDraft &s) { s.spacings_in[2] = "1e5000"; }, "60"},
    {"SpacingText", [](SectionDraft &s) { s.spacings_in[2] = "abc"; }, "60"},
    {"SpacingWithPlus", [](SectionDraft &s) { s.spacings_in[2] = "+60"; }, "60"},
    {"KeptSpacing", [](SectionDraft &s) { s.spacings_in[2] = DraftField::Kept("\"60\""); }, "60"},
    {"FrequencyOther", [](SectionDraft &) {}, "55"},
    {"FrequencyText", [](SectionDraft &) {}, "sixty"},
    {"FrequencyKept", [](SectionDraft &) {}, DraftField::Kept("\"60\"")},
};
INSTANTIATE_TEST_SUITE_P(Rows, RowsWithoutTableValues, ::testing::ValuesIn(NoTableValueRows),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(TablePerMile, GivesNothingForAnOwnImpedance)
{
    EXPECT_FALSE(TablePerMile(OwnImpedanceSection(), "60").has_value());
}

TEST(TablePerMile, FindsNamesAsTheEngineDoes)
{
    // FindConductor and FindSize ignore surrounding blanks; the engine reads
    // such a row, and so do the tables.
    SectionDraft section = AcsrSection();
    section.conductor = " copper ";
    section.size = "8 AWG ";
    const std::optional<PerMile> table = TablePerMile(section, "60");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->r_ohm_per_mi, 3.8L);  // copper 8 AWG
    EXPECT_EQ(EngineMessage(WithOnlySection(section, "60")), "(no error)");
}

TEST(SizeNames, ListEveryTableRowAsTheWindowShowsIt)
{
    const std::vector<std::string_view> copper = SizeNames(ConductorType::Copper);
    ASSERT_EQ(copper.size(), 17u);
    EXPECT_EQ(copper.front(), "1000 MCM");
    EXPECT_EQ(copper[8], "4/0 AWG");
    EXPECT_EQ(copper.back(), "8 AWG");
    const std::vector<std::string_view> acsr = SizeNames(ConductorType::Acsr);
    ASSERT_EQ(acsr.size(), 15u);
    EXPECT_EQ(acsr.front(), "1272.0 MCM");
    EXPECT_EQ(acsr[6], "336.4 MCM");
    EXPECT_EQ(acsr.back(), "6 AWG");
}

TEST(SizeNames, AreEachTakenByTheEngine)
{
    for (const ConductorType type : {ConductorType::Copper, ConductorType::Acsr}) {
        for (const std::string_view size : SizeNames(type)) {
            SectionDraft section = AcsrSection();
            section.conductor = std::string(ConductorName(type));
            section.size = std::string(size);
            EXPECT_EQ(EngineMessage(WithOnlySection(section, "60")), "(no error)") << size;
        }
    }
}

TEST(LineKindOf, ReadsTheConductorField)
{
    SectionDraft section;
    EXPECT_EQ(LineKindOf(section), LineKind::OwnImpedance);
    section.conductor = "acsr";
    EXPECT_EQ(LineKindOf(section), LineKind::Acsr);
    section.conductor = " copper ";
    EXPECT_EQ(LineKindOf(section), LineKind::Copper);
    section.conductor = "Copper";
    EXPECT_EQ(LineKindOf(section), std::nullopt);
    section.conductor = DraftField::Kept("\"\"");
    EXPECT_EQ(LineKindOf(section), std::nullopt);
}

FeederResult CheckOf(const FeederDraft &draft)
{
    return CheckFeeder(ReadFeeder(DraftJson(draft)), CheckOptions{.profiles = true});
}

TEST(WithLineKind, OwnImpedanceStartsFromTheTablesValuesAndChecksTheSame)
{
    for (const char *frequency : {"60", "50"}) {
        FeederDraft draft = WorkedExampleDraft();
        draft.regulator.frequency_Hz = frequency;
        const FeederResult before = CheckOf(draft);
        draft.sections[0] = WithLineKind(draft.sections[0], LineKind::OwnImpedance, frequency);

        SectionDraft expected = AcsrSection();
        expected.conductor = {};
        expected.size = {};
        expected.spacings_in = {};
        expected.r_ohm_per_mi = "0.306";
        // The 50 Hz text from tests/feeder/draft/shortest_oracle.py.
        expected.x_ohm_per_mi = std::string(frequency) == "60" ? "0.584" : "0.48666666666666666668";
        EXPECT_EQ(draft.sections[0], expected) << frequency;
        EXPECT_TRUE(testing::SameResult(CheckOf(draft), before)) << frequency;
    }
}

TEST(WithLineKind, KeepsWhatTheOtherKindCanUse)
{
    SectionDraft acsr = AcsrSection();
    acsr.size = "4/0 AWG";
    const SectionDraft copper = WithLineKind(acsr, LineKind::Copper, "60");
    SectionDraft expected = acsr;
    expected.conductor = "copper";
    EXPECT_EQ(copper, expected);  // copper has 4/0 AWG too; spacings stay

    const SectionDraft fromMcm = WithLineKind(AcsrSection(), LineKind::Copper, "60");
    EXPECT_EQ(fromMcm.size, DraftField(""));  // no 336.4 MCM in copper
    EXPECT_EQ(fromMcm.spacings_in, AcsrSection().spacings_in);

    SectionDraft withBlank = AcsrSection();
    withBlank.conductor = "copper";
    withBlank.size = " 4/0 AWG ";
    EXPECT_EQ(WithLineKind(withBlank, LineKind::Acsr, "60").size, DraftField("4/0 AWG"));

    const SectionDraft fromOwn = WithLineKind(OwnImpedanceSection(), LineKind::Acsr, "60");
    SectionDraft own = OwnImpedanceSection();
    own.conductor = "acsr";
    own.r_ohm_per_mi = {};
    own.x_ohm_per_mi = {};
    EXPECT_EQ(fromOwn, own);
}

TEST(WithLineKind, LeavesARowOfThatKindAlone)
{
    SectionDraft both = AcsrSection();
    both.r_ohm_per_mi = "1";
    EXPECT_EQ(WithLineKind(both, LineKind::Acsr, "60"), both);
    EXPECT_EQ(WithLineKind(OwnImpedanceSection(), LineKind::OwnImpedance, "60"), OwnImpedanceSection());
}

TEST(WithLineKind, KeepsOwnValuesWhenTheTablesGiveNone)
{
    SectionDraft unfinished = AcsrSection();
    unfinished.spacings_in[2] = "";
    unfinished.r_ohm_per_mi = "0.5";
    const SectionDraft own = WithLineKind(unfinished, LineKind::OwnImpedance, "60");
    EXPECT_EQ(own.r_ohm_per_mi, DraftField("0.5"));
    EXPECT_EQ(own.x_ohm_per_mi, DraftField(""));
    EXPECT_EQ(own.conductor, DraftField(""));
    EXPECT_EQ(own.spacings_in, (std::array<DraftField, 3>{}));
}

}  // namespace
}  // namespace vantrel::feeder
