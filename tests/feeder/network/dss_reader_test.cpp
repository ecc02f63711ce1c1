// The script reader: OpenDSS's language as OpenDSS reads it, and a message
// with the file, line and element for every script it does not read.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "dss_lexer.h"
#include "dss_numbers.h"
#include "network_fixture.h"

namespace vantrel::feeder {
namespace {

using testing::FaultOf;
using testing::MemoryScripts;
using testing::ReadScript;

struct SplitRow {
    const char *name;
    const char *line;
    std::vector<DssParameter> expected;
};

class SplitTest : public ::testing::TestWithParam<SplitRow> {};

// The ASSERTs end the row before the loop, because unequal sizes would let the index run past the
// shorter list. The error is dereferenced only when its check fails, so not while it is empty.
TEST_P(SplitTest, SplitsAsOpenDssDoes)
{
    const DssSplit split = SplitDssLine(GetParam().line);
    ASSERT_FALSE(split.error) << *split.error;
    const std::vector<DssParameter> &expected = GetParam().expected;
    ASSERT_EQ(split.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(split.parameters[i].name, expected[i].name) << i;
        EXPECT_EQ(split.parameters[i].value, expected[i].value) << i;
    }
}

// Commas and blanks separate only outside quotes: in "Set voltagebases=[115, 4.16], mode=snap" the
// first comma stays in the value and the second ends it. Command words and object names come out
// as parameters with an empty name. The last argument makes each row's name the test's name, which
// googletest wants unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(
        SplitRow{"named_and_bare", "New Line.a bus1=632 units = kft",
                 {{"", "New"}, {"", "Line.a"}, {"bus1", "632"}, {"units", "kft"}}},
        SplitRow{"comment_after_a_value", "~ kV=2.4!note", {{"", "~"}, {"kV", "2.4"}}},
        SplitRow{"double_slash_comment", "Set x=1 // the rest", {{"", "Set"}, {"x", "1"}}},
        SplitRow{"single_slash_is_text", "a=1/2", {{"a", "1/2"}}},
        SplitRow{"brackets_keep_blanks_and_commas", "m=(1 | 2, 3) n=[4 5]", {{"m", "1 | 2, 3"}, {"n", "4 5"}}},
        SplitRow{"every_quote", "a=\"1 2\" b='3 4' c={5 6}", {{"a", "1 2"}, {"b", "3 4"}, {"c", "5 6"}}},
        SplitRow{"commas_between", "Set voltagebases=[115, 4.16], mode=snap", {{"", "Set"}, {"voltagebases", "115, 4.16"}, {"mode", "snap"}}},
        SplitRow{"tabs", "New\tLoad.x\tkW=1", {{"", "New"}, {"", "Load.x"}, {"kW", "1"}}},
        SplitRow{"comment_mark_inside_quotes_kept", "a=(1 ! 2)", {{"a", "1 ! 2"}}}),
    [](const ::testing::TestParamInfo<SplitRow> &row) { return std::string(row.param.name); });

TEST(SplitTest, AnOpenQuoteIsNamed)
{
    const DssSplit split = SplitDssLine("kV=(2.4");
    ASSERT_TRUE(split.error);
    EXPECT_EQ(*split.error, "the ( before \"2.4\" is not closed");
}

struct NumberRow {
    const char *name;
    const char *text;
    double expected;  // NAN: none
};

class NumberTest : public ::testing::TestWithParam<NumberRow> {};

TEST_P(NumberTest, ReadsPlainAndReversePolish)
{
    const std::optional<double> number = DssNumber(GetParam().text);
    // NaN equals nothing, itself included, so a row that expects no number needs isnan. The other
    // rows compare the optional directly, and an empty one simply fails. The comparison is exact:
    // "30 sin" has to give 0.5 to the last bit.
    if (std::isnan(GetParam().expected))
        EXPECT_FALSE(number) << *number;
    else
        EXPECT_EQ(number, GetParam().expected);
}

// Operands go on a stack and an operator takes the top ones: "0.00625 -1 * 1 +" gives -0.00625,
// then 0.99375. "1 2 swap -" is 2 - 1 = 1, where without swap it would be -1. The words inf and
// 0x10 are refused although C's strtod would take them.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTest,
    ::testing::Values(NumberRow{"plain", "1e-4", 1e-4}, NumberRow{"leading_point", ".85", 0.85},
                      NumberRow{"plus_sign", "+3", 3}, NumberRow{"division", "8 1000 /", 0.008},
                      NumberRow{"tap", "0.00625 -1 * 1 +", 0.99375}, NumberRow{"tap_up", "0.00625 5 * 1 +", 1.03125},
                      NumberRow{"root", "3 sqrt", 1.7320508075688772}, NumberRow{"square", "4 sqr", 16},
                      NumberRow{"power", "2 10 ^", 1024}, NumberRow{"inverse", "4 inv", 0.25},
                      NumberRow{"sine_in_degrees", "30 sin", 0.5}, NumberRow{"cosine_in_degrees", "120 cos", -0.5},
                      NumberRow{"swap", "1 2 swap -", 1}, NumberRow{"pi", "pi", 3.141592653589793},
                      NumberRow{"word", "abc", NAN}, NumberRow{"too_few", "1 /", NAN},
                      NumberRow{"division_by_zero", "1 0 /", NAN}, NumberRow{"infinity_word", "inf", NAN},
                      NumberRow{"hexadecimal", "0x10", NAN}, NumberRow{"empty", "", NAN}),
    [](const ::testing::TestParamInfo<NumberRow> &row) { return std::string(row.param.name); });

TEST(MatrixTest, ReadsTheLowerTriangleOrWholeRows)
{
    // Both spellings give the full matrix row by row: the 2 of the lower triangle also fills row
    // 1, column 2.
    EXPECT_EQ(ParseDssMatrix("1 | 2 3", 2).values, (std::vector<double>{1, 2, 2, 3}));
    EXPECT_EQ(ParseDssMatrix("1 2 | 2 3", 2).values, (std::vector<double>{1, 2, 2, 3}));
    EXPECT_EQ(ParseDssMatrix("1 | 2 3", 3).error, "has 2 rows where 3 are needed (one per phase)");
    // In the last row the lower triangle is as long as the whole row, so the message gives 2 for
    // both.
    EXPECT_EQ(ParseDssMatrix("1 | 2 3 4 5", 2).error,
              "row 2 has 4 numbers where 2 (the lower triangle) or 2 (the whole row) are needed");
    EXPECT_EQ(ParseDssMatrix("1 | x 3", 2).error, "row 2: \"x\" is not a number");
}

const char *const Circuit = "New Circuit.t basekv=12.47 bus1=src MVAsc3=1000000 MVAsc1=1000000\n";

TEST(ScriptTest, PositionalValuesFollowTheClassOrder)
{
    // The bare values fill phases, bus1, kV, kW and pf in that order, and the .2 is split off the
    // bus name as its node.
    const NetworkInput input = ReadScript(std::string(Circuit) + "New Load.x 1 b.2 2.4 100 0.9\n");
    ASSERT_EQ(input.loads.size(), 1u);
    const LoadInput &load = input.loads[0];
    EXPECT_EQ(load.phases, 1);
    EXPECT_EQ(load.terminal.bus, "b");
    EXPECT_EQ(load.terminal.nodes, std::vector<int>{2});
    EXPECT_EQ(load.kv_kV, 2.4);
    EXPECT_EQ(load.kw_kW, 100);
    // 100 kW at power factor 0.9 is about 48.4 kvar. The comparison is exact, so another form of
    // the formula, such as tan(acos(0.9)), could miss it in the last bit.
    EXPECT_EQ(load.kvar_kvar, 100 * std::sqrt(1 / (0.9 * 0.9) - 1));
    // After New Circuit the implied bus1 comes first, so a bare value is basekv.
    EXPECT_EQ(ReadScript("New Circuit.c 4.16\n").sources[0].baseKv_kV, 4.16);
}

TEST(ScriptTest, NamesMayBeShortenedToAPrefix)
{
    // Names match without regard to case as well as by prefix: bus stands for bus1, Kw for kW.
    const NetworkInput input = ReadScript(std::string(Circuit) + "new load.x bus=b Kw=5 kv=1 PF=1\n");
    EXPECT_EQ(input.loads.at(0).terminal.bus, "b");
    EXPECT_EQ(input.loads.at(0).kw_kW, 5);
    EXPECT_EQ(input.loads.at(0).kvar_kvar, 0);
    // "m" is More, "calcv" CalcVoltageBases, "red" Redirect.
    const NetworkInput more = ReadScript(std::string(Circuit) + "New Load.x bus1=b\nm kW=7\ncalcv\n");
    EXPECT_EQ(more.loads.at(0).kw_kW, 7);
    EXPECT_TRUE(more.basesCalculated);
}

TEST(ScriptTest, KwAfterKvarGoesBackToThePowerFactorHeldBefore)
{
    // A kW after the kvar drops the 10 and goes back to the default power factor, 0.88: 30 *
    // sqrt(1 / 0.7744 - 1) = 16.19 kvar. In the other order the kvar comes last and stays 10.
    const NetworkInput input = ReadScript(std::string(Circuit) + "New Load.x bus1=b kvar=10 kW=30\n");
    EXPECT_NEAR(input.loads.at(0).kvar_kvar, 30 * std::sqrt(1 / (0.88 * 0.88) - 1), 1e-12);
    EXPECT_NEAR(input.loads.at(0).kvar_kvar, 16.19, 0.01);
    const NetworkInput pair = ReadScript(std::string(Circuit) + "New Load.x bus1=b kW=30 kvar=10\n");
    EXPECT_EQ(pair.loads.at(0).kvar_kvar, 10);
    // A negative power factor turns the sign of the kvar and not of the kW: 50 kVA at -0.8 is 40
    // kW and -30 kvar.
    const NetworkInput kva = ReadScript(std::string(Circuit) + "New Load.x bus1=b kVA=50 pf=-0.8\n");
    EXPECT_NEAR(kva.loads.at(0).kw_kW, 40, 1e-12);
    EXPECT_NEAR(kva.loads.at(0).kvar_kvar, -30, 1e-12);
}

TEST(ScriptTest, LikeCopiesAndLeavesTheSourceActiveAsOpenDssDoes)
{
    const NetworkInput input =
        ReadScript(std::string(Circuit) + "New Load.a bus1=b kW=10 kV=2.4 model=2\nNew Load.c like=a bus1=d\n~ kW=33\n");
    ASSERT_EQ(input.loads.size(), 2u);
    EXPECT_EQ(input.loads[0].kw_kW, 33);  // the continuation edits the source of the copy
    EXPECT_EQ(input.loads[1].kw_kW, 10);
    EXPECT_EQ(input.loads[1].kv_kV, 2.4);
    EXPECT_EQ(input.loads[1].model, LoadModelCode::ConstantImpedance);
    EXPECT_EQ(input.loads[1].terminal.bus, "d");
    ASSERT_FALSE(input.notes.empty());
    EXPECT_EQ(input.notes.back().place.element, "Load.a");
    EXPECT_EQ(input.notes.back().place.line, 4u);
}

TEST(ScriptTest, EditsReachObjectsByEveryForm)
{
    // The kW=4 after Load.x.kV goes to x as well. Load.y is given no kW, so it shows the default,
    // 10; a 5 or 6 there would mean that an edit reached the wrong load.
    const NetworkInput input = ReadScript(std::string(Circuit) +
                                          "New Load.x bus1=b kW=1\n"
                                          "Edit Load.x kW=2\n"
                                          "Load.x.kV=3.3 kW=4\n"
                                          "New Load.y bus1=b\n"
                                          "x.kW=5\n"
                                          "kW=6\n");
    // "x.kW=5" made x the active load again, so "kW=6" went to it too.
    EXPECT_EQ(input.loads.at(0).kw_kW, 6);
    EXPECT_EQ(input.loads.at(0).kv_kV, 3.3);
    EXPECT_EQ(input.loads.at(1).kw_kW, 10);
}

TEST(ScriptTest, CommentsAndQuotesOfEveryKind)
{
    // Load.never stands inside the block comment, so a count of two shows that the block was
    // skipped. A pf after the kvar leaves the kvar at 2; worked out from 10 kW at 0.9 it would be
    // 4.84. Brackets may also hold reverse Polish: (1.2 2 *) is 2.4.
    const NetworkInput input = ReadScript(std::string(Circuit) +
                                          "/* a block\n"
                                          "New Load.never bus1=b\n"
                                          "*/\n"
                                          "! a comment\n"
                                          "// another\n"
                                          "New Load.a bus1=b kV=(2.4) kW=\"10\" kvar='2' pf=[0.9] model={1}\n"
                                          "New Load.b bus1=b kV=(1.2 2 *) ! twice 1.2\n");
    ASSERT_EQ(input.loads.size(), 2u);
    EXPECT_EQ(input.loads[0].kv_kV, 2.4);
    EXPECT_EQ(input.loads[0].kw_kW, 10);
    EXPECT_EQ(input.loads[0].kvar_kvar, 2);
    EXPECT_EQ(input.loads[1].kv_kV, 2.4);
}

TEST(ScriptTest, RedirectAndCompileFollowTheirFolders)
{
    // "Redirect more" inside codes.dss is looked up beside that file, in lib, with .dss added.
    // Back in the main script the folder is the top one again, or the next name would be sought as
    // lib/lib/compiled.dss. Plain after.dss is found only because Compile leaves the folder at
    // lib.
    const std::map<std::string, std::string> files = {
        {"lib/codes.dss", "New LineCode.c1 nphases=1 r1=1 x1=1 units=mi\nRedirect more\n"},
        {"lib/more.dss", "New LineCode.c2 nphases=1 r1=2 x1=2\n"},
        {"lib/compiled.dss", "New LineCode.c3 nphases=1 r1=3 x1=3\n"},
        {"lib/after.dss", "New Load.l bus1=b kW=1\n"},
    };
    // Redirect: the folder comes back after the file; Compile: it stays.
    const NetworkInput input = ReadScript(std::string(Circuit) +
                                              "Redirect lib\\codes.dss\n"
                                              "Compile lib/compiled.dss\n"
                                              "Redirect after.dss\n"
                                              "New Line.a bus1=src.1 bus2=b.1 phases=1 linecode=c3\n",
                                          files);
    ASSERT_EQ(input.loads.size(), 1u);
    ASSERT_EQ(input.lines.size(), 1u);
    EXPECT_EQ(input.lines[0].z_ohmPerUnit(0, 0), Complex(3, 3));
}

TEST(ScriptTest, SkippedLinesAreNotedOncePerLine)
{
    const NetworkInput input = ReadScript(std::string(Circuit) +
                                          "New Load.x bus1=b\n"
                                          "Set loadmult=0.5 tolerance=0.0001\n"
                                          "Solve\n"
                                          "Show voltages\n"
                                          "New EnergyMeter.m element=Line.a\n"
                                          "Plot profile\n");
    ASSERT_EQ(input.notes.size(), 5u);
    EXPECT_EQ(input.notes[0].place.line, 3u);
    EXPECT_EQ(input.notes[1].text, "Solve: skipped; the study solves the network itself, at each of its load levels");
    EXPECT_EQ(input.notes[3].place.element, "EnergyMeter.m");
}

TEST(ScriptTest, LinesTakeTheirCodesUnitsAndSwitches)
{
    const NetworkInput input = ReadScript(std::string(Circuit) +
                                          "New LineCode.mi nphases=1 rmatrix=(0.5) xmatrix=(1) cmatrix=(10) units=mi\n"
                                          "New Line.a phases=1 bus1=src.1 bus2=b.1 linecode=mi length=2640 units=ft\n"
                                          "New Line.b phases=1 bus1=src.1 bus2=c.1 units=ft linecode=mi length=2640\n"
                                          "New Line.s phases=3 bus1=b bus2=d switch=y r1=1e-4 r0=1e-4 x1=0 x0=0 c1=0 c0=0\n");
    ASSERT_EQ(input.lines.size(), 3u);
    // Miles per foot, 1/5280, so 2640 ft is half a mile of the code's per-mile data. Line b gives
    // units before linecode and must come to the same factor.
    EXPECT_EQ(input.lines[0].dataUnitsPerLength, 0.3048 / 1609.344);
    EXPECT_EQ(input.lines[1].dataUnitsPerLength, input.lines[0].dataUnitsPerLength);
    // The capacitance is in nanofarads per mile: 2 pi 60 * 10e-9 is about 3.77e-6 S. The
    // comparison is exact, so the order of the factors matters.
    EXPECT_EQ(input.lines[0].y_siemensPerUnit(0, 0).imag(), 2 * 3.141592653589793 * 60 * 1e-9 * 10);
    const LineInput &line = input.lines[2];
    EXPECT_TRUE(line.isSwitch);
    // The script gives this line no length; 0.001 comes with switch=y.
    EXPECT_EQ(line.length, 0.001);
    // The self term is (2 z1 + z0) / 3 and the mutual term (z0 - z1) / 3, so equal r1 and r0 leave
    // 1e-4 on the diagonal and nothing between the phases.
    EXPECT_EQ(line.z_ohmPerUnit(0, 0), Complex(1e-4 * 3 / 3, 0));
    EXPECT_EQ(line.z_ohmPerUnit(0, 1), Complex(0, 0));
}

TEST(ScriptTest, TransformerArraysLeaveTheLastWindingActive)
{
    // Order decides which winding a value reaches: tap=1.05 comes while winding 2 is active, and
    // wdg=1 then sends %R=0.3 to winding 1. Before that %loadloss=0.4 was split into 0.2 for each
    // winding, which winding 2 keeps.
    const NetworkInput input = ReadScript(std::string(Circuit) +
                                          "New Transformer.t phases=1 buses=[a.1 b.1] kVs=[2.4 2.4] kVA=500\n"
                                          "~ %loadloss=0.4 tap=1.05 wdg=1 %R=0.3\n");
    const TransformerInput &unit = input.transformers.at(0);
    EXPECT_EQ(unit.windings[1].tap_pu, 1.05);   // the array left winding 2 active
    EXPECT_EQ(unit.windings[0].tap_pu, 1.0);
    EXPECT_EQ(unit.windings[0].r_percent, 0.3);
    EXPECT_EQ(unit.windings[1].r_percent, 0.2);
    EXPECT_EQ(unit.windings[0].kva_kVA, 500);  // the unit's rating, both windings
    EXPECT_EQ(unit.windings[1].kva_kVA, 500);
}

TEST(ScriptTest, AMissingExtensionTriesDss)
{
    MemoryScripts files({{"top.dss", std::string(Circuit) + "Redirect loads\n"}, {"loads.dss", "New Load.x bus1=b\n"}});
    EXPECT_EQ(ReadNetworkScript("top.dss", files).loads.size(), 1u);
}

struct FaultRow {
    const char *name;
    std::string script;
    std::string expected;
};

class FaultTest : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultTest, NamesTheFileLineAndElement)
{
    // Each script is read as test.dss; loop.dss leads back to it and deep.dss to itself. The whole
    // message is compared, so a changed word in the reader fails its row.
    EXPECT_EQ(FaultOf(GetParam().script, {{"loop.dss", "Redirect test.dss\n"}, {"deep.dss", "Redirect deep.dss\n"}}),
              GetParam().expected);
}

const std::string Good = std::string(Circuit) + "New Line.a bus1=src bus2=b r1=0.3 x1=0.6 c1=0 c0=0\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultRow{"unknown_command", Good + "Frobnicate\n", "test.dss:3: \"Frobnicate\" is not an OpenDSS command"},
        FaultRow{"command_not_read", Good + "Open Line.a 1\n",
                 "test.dss:3: the command \"Open\" is not read: it changes the circuit or its solution in a way this "
                 "program does not follow"},
        FaultRow{"unknown_class", Good + "New Widget.w\n", "test.dss:3: \"Widget\" is not an OpenDSS class this program knows"},
        FaultRow{"class_not_read", Good + "New LineGeometry.g nconds=3\n",
                 "test.dss:3: LineGeometry.g: objects of the class LineGeometry are not read yet"},
        FaultRow{"unknown_property", Good + "New Load.x bus1=b wattage=3\n",
                 "test.dss:3: Load.x: \"wattage\" is not a property of a Load"},
        FaultRow{"not_a_number", Good + "New Load.x bus1=b kV=abc\n", "test.dss:3: Load.x: kV: \"abc\" is not a number"},
        FaultRow{"no_value", Good + "New Load.x bus1=\n", "test.dss:3: Load.x: bus1: has no value"},
        FaultRow{"bus_unconnected", Good + "New Load.x kW=1\n",
                 "test.dss:3: Load.x: bus1: not given, so the element is connected to nothing"},
        FaultRow{"line_code_missing", Good + "New Line.b bus1=b bus2=c linecode=mtx60\n",
                 "test.dss:3: Line.b: linecode: the line code \"mtx60\" is not defined (New LineCode.mtx60 before "
                 "this line)"},
        FaultRow{"matrix_size", Good + "New LineCode.c nphases=3 rmatrix=(1 | 2 3)\n",
                 "test.dss:3: LineCode.c: rmatrix: has 2 rows where 3 are needed (one per phase)"},
        FaultRow{"too_few_nodes", Good + "New Line.b bus1=b.1.2 bus2=c r1=1 x1=1\n",
                 "test.dss:3: Line.b: bus1: \"b.1.2\" names 2 nodes for 3 phases"},
        FaultRow{"too_many_nodes", Good + "New Load.x phases=1 bus1=b.1.2.3\n",
                 "test.dss:3: Load.x: bus1: \"b.1.2.3\" names 3 nodes for an element of 2 conductors"},
        FaultRow{"node_twice", Good + "New Load.x bus1=b.1.1.2\n",
                 "test.dss:3: Load.x: bus1: \"b.1.1.2\" puts node 1 on two conductors"},
        FaultRow{"three_windings", Good + "New Transformer.t windings=3\n",
                 "test.dss:3: Transformer.t: windings: only transformers of two windings are read, not 3"},
        FaultRow{"island", Good + "New Load.x bus1=far kW=1\n",
                 "test.dss:3: Load.x: bus \"far\" is not connected to the source (an island): no line or transformer "
                 "leads to it"},
        FaultRow{"floating_node", Good + "New Line.n phases=1 bus1=b.4 bus2=e.4 r1=1 x1=1 c1=0\n",
                 "test.dss:3: Line.n: node b.4 floats: nothing connects it, or the piece of the network it is in, to "
                 "ground or the source"},
        FaultRow{"defined_twice", Good + "New Load.x bus1=b\nNew load.X bus1=b\n",
                 "test.dss:4: Load.x: is defined a second time (each object is defined once; Edit changes it)"},
        FaultRow{"missing_file", Good + "Redirect nothere.dss\n",
                 "test.dss:3: \"nothere.dss\": cannot open: No such file or directory"},
        FaultRow{"cycle", Good + "Redirect loop.dss\n",
                 "loop.dss:1: \"test.dss\" is already being read: the files redirect to each other in a cycle"},
        FaultRow{"too_deep", Good + "Redirect deep.dss\n",
                 "deep.dss:1: \"deep.dss\" is already being read: the files redirect to each other in a cycle"},
        FaultRow{"no_circuit", "New Load.x bus1=b\n", "test.dss:1: New Load.x: there is no circuit yet (New Circuit.name comes first)"},
        FaultRow{"load_shape", Good + "New Load.x bus1=b yearly=ls\n",
                 "test.dss:3: Load.x: yearly: load shapes (LoadShape) are not read yet: the network is studied at its "
                 "load levels"},
        FaultRow{"other_frequency", Good + "New LineCode.c basefreq=50\n",
                 "test.dss:3: LineCode.c: baseFreq: the network is solved at the circuit's base frequency, 60 Hz, and "
                 "data given at another frequency are not read"},
        FaultRow{"open_quote", Good + "New Load.x kV=(2.4\n", "test.dss:3: the ( before \"2.4\" is not closed"},
        FaultRow{"regulator_without_transformer", Good + "New RegControl.r transformer=none winding=2\n",
                 "test.dss:3: RegControl.r: transformer: there is no Transformer named \"none\" in the network"}),
    [](const ::testing::TestParamInfo<FaultRow> &row) { return std::string(row.param.name); });

TEST(FaultTest, RedirectsDeeperThanSixtyFourAreRefused)
{
    std::map<std::string, std::string> files;
    for (int k = 0; k < 70; ++k) files["f" + std::to_string(k) + ".dss"] = "Redirect f" + std::to_string(k + 1) + ".dss\n";
    // test.dss and f0 to f62 make 64 files open at once, so the redirect from f62 to f63 is the
    // one refused. The chain is longer than the limit, so the absent f70.dss is never looked for.
    EXPECT_EQ(FaultOf(Good + "Redirect f0.dss\n", files),
              "f62.dss:1: files are redirected more than 64 deep, which no script needs");
}

TEST(FaultTest, FilesReadOverAndOverAreCut)
{
    // Each file reads the next twice: 2^30 readings of the last, unless cut.
    std::map<std::string, std::string> files;
    // Thirty levels stay under the depth limit and no file leads back to itself, so neither of
    // those rules ends the reading; the byte limit has to.
    for (int k = 0; k < 30; ++k)
        files["f" + std::to_string(k) + ".dss"] =
            "Redirect f" + std::to_string(k + 1) + ".dss\nRedirect f" + std::to_string(k + 1) + ".dss\n";
    // A comment of 1001 bytes with its line break: it defines nothing but counts in full at each
    // reading.
    files["f30.dss"] = std::string(1000, '!') + "\n";
    MemoryScripts scripts(files);
    scripts.reads = 0;
    ScriptLimits limits;
    // 1048576 bytes, used up after roughly a thousand readings of f30.dss.
    limits.mostBytes = 1 << 20;
    files["test.dss"] = Good + "Redirect f0.dss\n";
    MemoryScripts all(files);
    try {
        ReadNetworkScript("test.dss", all, limits);
        FAIL() << "read on";
    } catch (const FeederError &error) {
        EXPECT_EQ(error.What(), "the script's files come to more than 1 MiB, which no network needs");
    }
    // The files above f30.dss are read about as often as it is, so the cut comes near 2000
    // readings; 5000 leaves room and is still far from 2^30.
    EXPECT_LT(all.reads, 5000);
}

}  // namespace
}  // namespace vantrel::feeder
