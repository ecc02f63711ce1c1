#include <gtest/gtest.h>

#include <string>

#include "row_choices.h"
#include "vantrel_error.h"

namespace vantrel::cli {
namespace {

TEST(RowChoices, ConductorFrequencyAndConnection)
{
    EXPECT_EQ(ResolveConductor("copper"), ConductorType::Copper);
    EXPECT_EQ(ResolveConductor("  acsr "), ConductorType::Acsr);
    EXPECT_EQ(ResolveFrequency("60"), LineFrequency::Hz60);
    EXPECT_EQ(ResolveFrequency(" 50"), LineFrequency::Hz50);
    EXPECT_EQ(ResolveConnection("single-phase"), SystemConnection::SinglePhase);
    EXPECT_EQ(ResolveConnection("wye"), SystemConnection::Wye);
    EXPECT_EQ(ResolveConnection("delta-lag"), SystemConnection::DeltaLag);
    EXPECT_EQ(ResolveConnection("delta-lead "), SystemConnection::DeltaLead);
}

// A spreadsheet's own spelling: letters in either case.
TEST(RowChoices, LettersInEitherCase)
{
    EXPECT_EQ(ResolveConductor("Copper"), ConductorType::Copper);
    EXPECT_EQ(ResolveConductor(" ACSR"), ConductorType::Acsr);
    EXPECT_EQ(ResolveConnection("WYE"), SystemConnection::Wye);
    EXPECT_EQ(ResolveConnection("Delta-Lag"), SystemConnection::DeltaLag);
    EXPECT_EQ(ResolveConnection("Single-phase"), SystemConnection::SinglePhase);
}

struct SizeCase {
    const char *name;
    ConductorType conductor;
    const char *text;
    int row;
};

class RowChoicesSize : public testing::TestWithParam<SizeCase> {};

TEST_P(RowChoicesSize, FindsTheWindowsRow)
{
    EXPECT_EQ(ResolveSize(GetParam().conductor, GetParam().text), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowChoicesSize,
    testing::Values(SizeCase{"CopperFirst", ConductorType::Copper, "1000 MCM", 0},
                    SizeCase{"Copper4_0", ConductorType::Copper, "4/0 AWG", 8},
                    SizeCase{"CopperLastWithoutItsBlank", ConductorType::Copper, "8 AWG", 16},
                    SizeCase{"CopperLastAsListed", ConductorType::Copper, "8 AWG ", 16},
                    SizeCase{"CopperLastWithBlanksAround", ConductorType::Copper, "  8 AWG  ", 16},
                    SizeCase{"AcsrFirst", ConductorType::Acsr, "1272.0 MCM", 0},
                    SizeCase{"Acsr4_0", ConductorType::Acsr, "4/0 AWG", 8},
                    SizeCase{"AcsrLast", ConductorType::Acsr, "6 AWG", 14},
                    SizeCase{"AcsrLowerCaseUnit", ConductorType::Acsr, "336.4 mcm", 6},
                    SizeCase{"CopperLowerCaseUnit", ConductorType::Copper, "8 awg", 16},
                    SizeCase{"CopperMixedCaseUnit", ConductorType::Copper, "4/0 Awg", 8}),
    [](const testing::TestParamInfo<SizeCase> &row) { return row.param.name; });

std::string MessageOf(void (*resolve)())
{
    try {
        resolve();
    } catch (const VantrelError &error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(RowChoices, UnknownTextsNameTheColumnAndTheWholeText)
{
    EXPECT_EQ(MessageOf([] { ResolveConductor("Steel"); }),
              "Unknown conductor 'Steel'; expected copper or acsr");
    EXPECT_EQ(MessageOf([] { ResolveConductor(""); }), "Unknown conductor ''; expected copper or acsr");
    EXPECT_EQ(MessageOf([] { ResolveSize(ConductorType::Copper, "3 AWG"); }),
              "Unknown size '3 AWG' for conductor copper");
    EXPECT_EQ(MessageOf([] { ResolveSize(ConductorType::Acsr, " 1000 MCM"); }),
              "Unknown size ' 1000 MCM' for conductor acsr");
    EXPECT_EQ(MessageOf([] { ResolveSize(ConductorType::Copper, "8  AWG"); }),
              "Unknown size '8  AWG' for conductor copper");
    // The text as written, the conductor as listed.
    EXPECT_EQ(MessageOf([] { ResolveSize(ResolveConductor("ACSR"), "1000 mcm"); }),
              "Unknown size '1000 mcm' for conductor acsr");
    EXPECT_EQ(MessageOf([] { ResolveSize(ConductorType::Copper, "4/0"); }),
              "Unknown size '4/0' for conductor copper");
    EXPECT_EQ(MessageOf([] { ResolveSize(ConductorType::Copper, "\t1000 MCM"); }),
              "Unknown size '\t1000 MCM' for conductor copper");
    EXPECT_EQ(MessageOf([] { ResolveFrequency("60 Hz"); }), "Unknown frequency '60 Hz'; expected 60 or 50");
    EXPECT_EQ(MessageOf([] { ResolveConnection("delta"); }),
              "Unknown connection 'delta'; expected single-phase, wye, delta-lag or delta-lead");
}

}  // namespace
}  // namespace vantrel::cli
