#include <gtest/gtest.h>

#include <string>

#include "draft_fixture.h"
#include "draft_json.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "sections_tsv.h"
#include "vantrel_error.h"

namespace vantrel::feeder {
namespace {

using testing::AcsrSection;
using testing::OwnImpedanceSection;
using testing::WorkedExampleDraft;

const std::string Heading =
    "Length (mi)\tConductor\tSize\tA-B (in)\tB-C (in)\tA-C (in)\tr (ohm/mi)\tx (ohm/mi)\tLoad (kVA)\tLoad "
    "kind\n";
const std::string AcsrRow = "2.5\tacsr\t336.4 MCM\t30\t30\t60\t0.306\t0.584\t1200\tuniform\n";
const std::string OwnRow = "1.0\town\t\t\t\t\t0.306\t0.62\t300\tend\n";

TEST(SectionsTsv, CopiesTheWorkedExampleWithTheTablesValues)
{
    EXPECT_EQ(SectionsTsv(WorkedExampleDraft().sections, "60"), Heading + AcsrRow + OwnRow);
    // At 50 Hz the table's x is 0.584 x 5/6, written as the shortest text
    // that reads back to it (tests/feeder/draft/shortest_oracle.py).
    EXPECT_EQ(SectionsTsv({AcsrSection()}, "50"),
              Heading + "2.5\tacsr\t336.4 MCM\t30\t30\t60\t0.306\t0.48666666666666666668\t1200\tuniform\n");
}

TEST(SectionsTsv, CopiesRowsTheEngineWouldRefuseAsTheyAre)
{
    SectionDraft odd;
    odd.length_mi = DraftField::Kept("[1]");
    odd.conductor = "Copper";
    odd.size = "4/0\tAWG\n";
    odd.spacings_in = {"18", "", "x"};
    odd.r_ohm_per_mi = "0.5";
    odd.load = "spread";
    SectionDraft unfinished = AcsrSection();
    unfinished.size = "4/0";  // not an ACSR size: no table values
    EXPECT_EQ(SectionsTsv({odd, unfinished}, "60"), Heading +
                                                        "[1]\tCopper\t4/0 AWG \t18\t\tx\t0.5\t\t\tspread\n" +
                                                        "2.5\tacsr\t4/0\t30\t30\t60\t\t\t1200\tuniform\n");
    EXPECT_EQ(SectionsTsv({}, "60"), Heading);
}

// The rows a paste gives, none of its cells marked.
std::vector<SectionDraft> Rows(const std::string &tsv, char separator = '.')
{
    const PastedSections pasted = SectionsFromTsv(tsv, separator);
    EXPECT_TRUE(pasted.faults.empty()) << pasted.faults.front().what;
    return pasted.rows;
}

TEST(SectionsFromTsv, PastesWhatWasCopied)
{
    const std::vector<SectionDraft> pasted = Rows(Heading + AcsrRow + OwnRow);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0], AcsrSection());
    EXPECT_EQ(pasted[1], OwnImpedanceSection());
}

TEST(SectionsFromTsv, RoundTripKeepsTheCheckAndTheText)
{
    for (const char *frequency : {"60", "50"}) {
        FeederDraft draft = WorkedExampleDraft();
        draft.regulator.frequency_Hz = frequency;
        SectionDraft copper = AcsrSection();
        copper.conductor = "copper";
        copper.size = "8 AWG";
        copper.load = "end";
        draft.sections.push_back(copper);
        const std::string copied = SectionsTsv(draft.sections, frequency);

        FeederDraft pasted = draft;
        pasted.sections = Rows(copied);
        const FeederResult before = CheckFeeder(ReadFeeder(DraftJson(draft)), CheckOptions{.profiles = true});
        const FeederResult after = CheckFeeder(ReadFeeder(DraftJson(pasted)), CheckOptions{.profiles = true});
        EXPECT_TRUE(testing::SameResult(after, before)) << frequency;
        EXPECT_EQ(SectionsTsv(pasted.sections, frequency), copied) << frequency;
    }
}

// A heading as a spreadsheet may spell it: any case, blanks and hyphens
// anywhere, the unit left out, in brackets, or after the name.
TEST(SectionsFromTsv, SkipsAHeadingSpelledAnyWayTheColumnsReadAlike)
{
    for (const std::string &heading :
         {Heading, std::string("length\tconductor\tsize\ta-b\tb-c\ta-c\tr\tx\tload\tload kind\n"),
          std::string("LENGTH (MI)\tCONDUCTOR\tSIZE\tA-B (IN)\tB-C (IN)\tA-C (IN)\tR (OHM/MI)\tX (OHM/MI)\t"
                      "LOAD (KVA)\tLOAD KIND\n"),
          std::string(
              " Length(mi) \tConductor\tSize\tA-B(in)\tB-C\tA-C\tr(ohm/mi)\tx\tLoad(kVA)\tLoadkind\n"),
          std::string(
              "Length [miles]\tConductor\tSize\tAB [inches]\tBC\tAC\tr ohm/mi\tx ohms/mile\tLoad, kVA\t"
              "Load_Kind\n"),
          std::string("Length mi\tconductor \t size\tA - B in\tB-C \"\tA-C inch\tr [\u03a9/mi]\tX\tLOAD "
                      "KVA\tload kind\r\n")}) {
        const std::vector<SectionDraft> pasted = Rows(heading + OwnRow);
        ASSERT_EQ(pasted.size(), 1u) << heading;
        EXPECT_EQ(pasted[0], OwnImpedanceSection()) << heading;
    }
    EXPECT_TRUE(Rows(Heading).empty());
    EXPECT_TRUE(Rows("").empty());
    EXPECT_TRUE(Rows("\n\r\n  \n").empty());
}

TEST(SectionsFromTsv, TakesCrlfAndBlankLinesAtTheEnd)
{
    const std::string crlf =
        "2.5\tacsr\t336.4 MCM\t30\t30\t60\t\t\t1200\tuniform\r\n"
        "1.0\town\t\t\t\t\t0.306\t0.62\t300\tend\r\n\r\n \r\n\t\t\n";
    const std::vector<SectionDraft> pasted = Rows(crlf);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0], AcsrSection());
    EXPECT_EQ(pasted[1], OwnImpedanceSection());
    // The last line needs no line end.
    EXPECT_EQ(Rows("1.0\town\t\t\t\t\t0.306\t0.62\t300\tend"),
              std::vector<SectionDraft>{OwnImpedanceSection()});
}

// The names in any case, the words the table shows itself, and sizes as
// their lists spell them.
TEST(SectionsFromTsv, ReadsNamesInAnyCaseAndTheWordsTheTableShows)
{
    const std::vector<SectionDraft> pasted = Rows(
        "2.5\tACSR\t336.4 MCM\t30\t30\t60\t\t\t1200\tUniform\n"
        "1.0\tOwn Impedance\t\t\t\t\t0.306\t0.62\t300\tEND\n"
        "1.0\t OWN \t\t\t\t\t0.306\t0.62\t300\t\n"
        "2.5\tAcsr\t336.4 mcm\t30\t30\t60\t0.306\t0.584\t1200\tspread evenly\n"
        "1.0\town impedance\t\t\t\t\t0.306\t0.62\t300\tAt the End\n"
        "2.5\tCopper\t4/0awg\t30\t30\t60\t\t\t1200\tSPREAD EVENLY\n");
    ASSERT_EQ(pasted.size(), 6u);
    EXPECT_EQ(pasted[0], AcsrSection());
    EXPECT_EQ(pasted[1], OwnImpedanceSection());
    EXPECT_EQ(pasted[2], OwnImpedanceSection());
    EXPECT_EQ(pasted[3], AcsrSection());
    EXPECT_EQ(pasted[4], OwnImpedanceSection());
    SectionDraft copper = AcsrSection();
    copper.conductor = "copper";
    copper.size = "4/0 AWG";
    EXPECT_EQ(pasted[5], copper);
}

TEST(SectionsFromTsv, TakesOnlyTheColumnsOfTheRowsKind)
{
    // A table conductor's r and x come from the tables; an own impedance
    // has no size or spacings.
    const std::vector<SectionDraft> pasted = Rows(
        "2.5\tacsr\t336.4 MCM\t30\t30\t60\t9\t9\t1200\tuniform\n"
        "1.0\town\t4/0 AWG\t18\t18\t18\t0.306\t0.62\t300\tend\n");
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0], AcsrSection());
    EXPECT_EQ(pasted[1], OwnImpedanceSection());
}

TEST(SectionsFromTsv, NormalisesNumbersInTheLocale)
{
    const std::string row = " +2,5 \tcopper\t 4/0 AWG \t,5E2\t030\t60\t\t\t1.200\tend\n";
    const std::vector<SectionDraft> comma = Rows(row, ',');
    ASSERT_EQ(comma.size(), 1u);
    EXPECT_EQ(comma[0].length_mi, DraftField("2.5"));
    EXPECT_EQ(comma[0].size, DraftField("4/0 AWG"));
    EXPECT_EQ(comma[0].spacings_in, (std::array<DraftField, 3>{"0.5E2", "30", "60"}));
    EXPECT_EQ(comma[0].load_kva, DraftField("1.200"));
    EXPECT_EQ(comma[0].load, DraftField(""));

    // In a '.' locale the comma is no decimal point: the text stays, marked,
    // and the engine names the field.
    const PastedSections point = SectionsFromTsv(row, '.');
    ASSERT_EQ(point.rows.size(), 1u);
    EXPECT_EQ(point.rows[0].length_mi, DraftField("+2,5"));
    EXPECT_EQ(point.rows[0].spacings_in[0], DraftField(",5E2"));
    EXPECT_EQ(point.faults,
              (std::vector<PasteFault>{{0, 1, SectionColumn::Length, "\"+2,5\" is not a number"},
                                       {0, 1, SectionColumn::SpacingAB, "\",5E2\" is not a number"}}));
    FeederDraft draft = WorkedExampleDraft();
    draft.sections = point.rows;
    EXPECT_EQ(testing::EngineMessage(draft), "sections[0].length: must be a number");
}

// Cells that are not what their column takes stay as they were, marked,
// each by its row, line and column; values only the engine refuses pass.
TEST(SectionsFromTsv, MarksTheCellsItCannotTakeAndKeepsThem)
{
    const PastedSections pasted = SectionsFromTsv(Heading + OwnRow +
                                                      "-1\tacsr\t4/0\tx\t\t0\t\t\tlots\tend\n"
                                                      "1\taluminium\t4/0\t18\t18\t18\t0.3\t0.6\t300\tspred\n"
                                                      "1\t\t\t\t\t\t0.3\t0.6\t300\tend\n",
                                                  '.');
    ASSERT_EQ(pasted.rows.size(), 4u);
    const SectionDraft &acsr = pasted.rows[1];
    EXPECT_EQ(acsr.length_mi, DraftField("-1"));
    EXPECT_EQ(acsr.size, DraftField("4/0"));
    EXPECT_EQ(acsr.spacings_in, (std::array<DraftField, 3>{"x", "", "0"}));
    EXPECT_EQ(acsr.load_kva, DraftField("lots"));
    // An unknown conductor keeps every cell, for the engineer to put right.
    const SectionDraft &odd = pasted.rows[2];
    EXPECT_EQ(odd.conductor, DraftField("aluminium"));
    EXPECT_EQ(odd.size, DraftField("4/0"));
    EXPECT_EQ(odd.spacings_in, (std::array<DraftField, 3>{"18", "18", "18"}));
    EXPECT_EQ(odd.r_ohm_per_mi, DraftField("0.3"));
    EXPECT_EQ(odd.load, DraftField("spred"));
    const std::vector<PasteFault> expected = {
        {1, 3, SectionColumn::Size, "\"4/0\" is not a size of acsr"},
        {1, 3, SectionColumn::SpacingAB, "\"x\" is not a number"},
        {1, 3, SectionColumn::LoadKva, "\"lots\" is not a number"},
        {2, 4, SectionColumn::Conductor,
         "\"aluminium\" is not a conductor (expected copper, acsr or own impedance)"},
        {2, 4, SectionColumn::LoadKind,
         "\"spred\" is not a load kind (expected at the end or spread evenly)"},
        {3, 5, SectionColumn::Conductor, "\"\" is not a conductor (expected copper, acsr or own impedance)"},
    };
    EXPECT_EQ(pasted.faults, expected);
    FeederDraft draft = WorkedExampleDraft();
    draft.sections = pasted.rows;
    EXPECT_EQ(testing::EngineMessage(draft), "sections[1].length: must be greater than zero");
    // A heading not first is a row, marked where it is no row.
    const PastedSections late = SectionsFromTsv(OwnRow + Heading, '.');
    ASSERT_EQ(late.rows.size(), 2u);
    ASSERT_FALSE(late.faults.empty());
    EXPECT_EQ(late.faults.front(),
              (PasteFault{1, 2, SectionColumn::Length, "\"Length (mi)\" is not a number"}));
}

// Text that cannot be rows, and the message that refuses the whole paste.
struct BadPaste {
    const char *name;
    std::string tsv;
    std::string message;
};

class BadPastes : public ::testing::TestWithParam<BadPaste> {};

TEST_P(BadPastes, AreRefusedWhole)
{
    std::string message = "(pasted)";
    try {
        SectionsFromTsv(GetParam().tsv, '.');
    } catch (const VantrelError &error) {
        message = error.Message();
    }
    EXPECT_EQ(message, GetParam().message);
}

const BadPaste BadPasteRows[] = {
    {"NineCells", Heading + OwnRow + "1\town\t\t\t\t0.3\t0.6\t300\tend\n", "line 3: 9 cells, expected 10"},
    {"ElevenCells", "1\town\t\t\t\t\t0.3\t0.6\t300\tend\t\n", "line 1: 11 cells, expected 10"},
    {"OneCell", "2.5\n", "line 1: 1 cell, expected 10"},
    {"BlankLineBetweenRows", OwnRow + "\n" + OwnRow, "line 2: empty, expected 10 cells"},
    {"CommaSeparated", "1,own,,,,,0.3,0.6,300,end\n", "line 1: 1 cell, expected 10"},
    // The numbers under a heading in other units are not the table's.
    {"LengthInKilometres", "Length (km)\tConductor\tSize\tA-B\tB-C\tA-C\tr\tx\tLoad\tLoad kind\n" + OwnRow,
     "line 1, column 1 (Length): the heading gives km, but the table is in mi"},
    {"LoadInMegavoltAmperes",
     "Length\tConductor\tSize\tA-B\tB-C\tA-C\tr\tx\tLoad [MVA]\tLoad kind\n" + OwnRow,
     "line 1, column 9 (Load): the heading gives MVA, but the table is in kVA"},
};
INSTANTIATE_TEST_SUITE_P(Paste, BadPastes, ::testing::ValuesIn(BadPasteRows),
                         [](const auto &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
