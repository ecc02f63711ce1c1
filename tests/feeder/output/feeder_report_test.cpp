/*
 * Checks the plain-text report and the texts that go with it: the case cells and closing lines for
 * the window, the warnings, the one-line margin and the recommendation. Tests copy the hand-built
 * records, change some fields and compare the whole text or a fragment of it. Report forms a new
 * verdict from the levels before writing, so a test steers that verdict through the levels'
 * resting margins. Tests that call VerdictLines, AppendFeederVerdict or VerdictMarginText directly
 * use the verdict stored in the record, and the recommendation tests use its stored margins.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "feeder_records.h"
#include "feeder_report_writer.h"
#include "recommendation_report_writer.h"
#include "verdict.h"
#include "verdict_text.h"

namespace vantrel::feeder {
namespace {

using records::TwoSectionInput;
using records::TwoSectionRecommendation;
using records::TwoSectionResult;

// The report of the records, with the verdict the check forms on their
// levels as the tests change them.
std::string Report(const feeder::FeederInput &input, feeder::FeederResult result)
{
    // Replaces the verdict stored in the record, which would otherwise still describe the
    // unchanged levels. The result comes in by value, so the caller's copy keeps its old verdict.
    result.verdict = JudgeLevels(result.levels);
    std::string out;
    AppendFeederReport(out, "two-section.json", input, result);
    return out;
}

// The whole layout, written out by hand from the records.
TEST(FeederReport, LaysOutTheFeederTheSettingsAndEveryLevel)
{
    // Several numbers here show a rule. 12.875 and 120.875 round half up to 12.88 and 120.88; the
    // load centre at 3.5 mi equals the feeder's length and is therefore called the far end; 16.4 A
    // of 400 A is 4.1 %. The ideal rows have a dash under Tap and In band, since the record holds
    // neither for that case. A change to the report's spacing or wording has to be made here by
    // hand too.
    const std::string expected =
        "Feeder: two-section.json\n"
        "\n"
        "Regulator    wye, 60 Hz; CT primary 400 A; voltage ratio 7620 V : 120 V\n"
        "Control      set voltage 122 V, bandwidth 2 V\n"
        "Tap-changer  120 V in; taps -16 to +16 of 0.625 % each\n"
        "Loads        power factor 0.9 lagging; load levels 0.25, 1\n"
        "Limits       114 V to 126 V\n"
        "Load centre  3.500 mi from the regulator (the far end)\n"
        "Voltages are on the secondary base (primary volts x 120 / 7620); distances are miles from the "
        "regulator.\n"
        "\n"
        "Section  From mi  To mi  Length mi  Line                                               r ohm/mi  "
        "x ohm/mi  Load\n"
        "      1    0.000  2.500        2.5  acsr 336.4 MCM, spacings 30/30/60 in (step 36 in)    0.3060    "
        "0.5840  1200 kVA spread evenly\n"
        "      2    2.500  3.500          1  r and x as given                                     0.3060    "
        "0.6200  300 kVA at the far end\n"
        "\n"
        "Compensator settings for the load centre\n"
        "  R   5 V  (5.43 V before rounding)\n"
        "  X  13 V  (12.88 V before rounding)\n"
        "\n"
        "Load level 0.25\n"
        "  Case   Tap  Output   Relay  Load centre     End     Lowest @ mi    Highest @ mi  Within limits  "
        "In "
        "band\n"
        "  ideal    -  122.70  122.00       121.61  121.61  121.61 @ 3.500  122.70 @ 0.000  yes            "
        "-\n"
        "  set     +4  122.00  121.30       120.90  120.90  120.90 @ 3.500  122.00 @ 0.000  yes            "
        "yes\n"
        "  The regulator carries 16.4 A in the set case, 4.1 % of its 400 A CT.\n"
        "  The control may rest on taps +3 to +5: every voltage from 120.15 V (3.500 mi) to 122.75 V (0.000 "
        "mi).\n"
        "\n"
        "Load level 1\n"
        "  Case   Tap  Output   Relay  Load centre     End     Lowest @ mi    Highest @ mi  Within limits  "
        "In "
        "band\n"
        "  ideal    -  125.90  122.00       114.25  114.25  114.25 @ 3.500  125.90 @ 0.000  yes            "
        "-\n"
        "  set    +16  126.50  120.88       113.20  113.20  113.20 @ 3.500  126.50 @ 0.000  no             "
        "no\n"
        "  The regulator carries 65.6 A in the set case, 16.4 % of its 400 A CT.\n"
        "  No tap brings the relay voltage into the band; the control stops on the nearest, tap +16: every "
        "voltage from 113.20 V (3.500 mi) to 126.50 V (0.000 mi).\n"
        "\n"
        "Note: at load level 1 the relay voltage, 120.88 V, lies outside the band (2 V around 122 V) at its "
        "highest tap, +16: the taps cannot raise the relay voltage into the band.\n"
        "Verdict: the settings do not hold every voltage within 114 V to 126 V wherever the control rests in "
        "its band: at load level 1 on tap +16 (the nearest; none is inside the band) 113.20 V at 3.500 mi, "
        "below 114 V.\n";
    EXPECT_EQ(Report(TwoSectionInput(), TwoSectionResult()), expected);
}

// The pieces the feeder window shows on their own: the cells of each case
// and the closing lines, written out by hand from the same records.
TEST(FeederReport, GivesTheWindowTheCasesCellsAndTheClosingLines)
{
    const feeder::FeederResult result = TwoSectionResult();
    using Cells = std::array<std::string, CaseColumnCount>;
    // One case of each kind: the ideal one at level 0.25, whose empty optionals become dashes, and
    // the set one at level 1, which is outside both the limits and the band.
    EXPECT_EQ(CaseCells("ideal", result.levels[0].ideal),
              (Cells{"ideal", "-", "122.70", "122.00", "121.61", "121.61", "121.61 @ 3.500", "122.70 @ 0.000",
                     "yes", "-"}));
    EXPECT_EQ(CaseCells("set", result.levels[1].set),
              (Cells{"set", "+16", "126.50", "120.88", "113.20", "113.20", "113.20 @ 3.500", "126.50 @ 0.000",
                     "no", "no"}));
    std::string closing;
    // Called directly, so the verdict is the one written into the record and not one from
    // JudgeLevels. The expected text equals the end of the full report above, which keeps the
    // window and the report saying the same.
    AppendFeederVerdict(closing, TwoSectionInput(), result);
    EXPECT_EQ(closing,
              "Note: at load level 1 the relay voltage, 120.88 V, lies outside the band (2 V around 122 V) at "
              "its highest tap, +16: the taps cannot raise the relay voltage into the band.\n"
              "Verdict: the settings do not hold every voltage within 114 V to 126 V wherever the control "
              "rests in its band: at load level 1 on tap +16 (the nearest; none is inside the band) 113.20 V "
              "at 3.500 mi, below 114 V.\n");
    // The headings stand in the same order as the cells above, so a column added to one has to be
    // added to the other at the same place.
    std::vector<std::string_view> headings;
    for (const CaseColumn &column : CaseColumns) headings.push_back(column.heading);
    EXPECT_EQ(headings,
              (std::vector<std::string_view>{"Case", "Tap", "Output", "Relay", "Load centre", "End",
                                             "Lowest @ mi", "Highest @ mi", "Within limits", "In band"}));
}

TEST(FeederReport, MarksLimitedSettingsAsTheWindowDoes)
{
    feeder::FeederResult result = TwoSectionResult();
    // 31.2 lies beyond +24 and -30.006 beyond -24, so each setting sits at its limit with the flag
    // for the side it was cut on. The value before rounding is not cut: -30.006 still shows, as
    // -30.01.
    result.settings.Resistance = 31.2L;
    result.settings.ResistanceSetting = 24;
    result.settings.ResistanceAbove = true;
    result.settings.Reactance = -30.006L;
    result.settings.ReactanceSetting = -24;
    result.settings.ReactanceBelow = true;
    const std::string report = Report(TwoSectionInput(), result);
    // The mark is joined to its number and the two are right-aligned together, so >24 has one more
    // space before it than <-24. The line that explains the marks follows at once.
    EXPECT_NE(report.find("  R   >24 V  (31.20 V before rounding)\n"
                          "  X  <-24 V  (-30.01 V before rounding)\n"
                          "  > limited to +24 V, < limited to -24 V: the control cannot give the full "
                          "compensation.\n"),
              std::string::npos)
        << report;
}

TEST(FeederReport, NamesTheSettingsOnTheControlBesideTheLoadCentres)
{
    feeder::FeederResult result = TwoSectionResult();
    // The third member says that the settings were given, and that brings in the extra line. The
    // load centre's own settings, 5 and 13, stay above it for comparison.
    result.settingsInUse = {-2, 9, true};
    const std::string report = Report(TwoSectionInput(), result);
    EXPECT_NE(
        report.find("  R   5 V  (5.43 V before rounding)\n"
                    "  X  13 V  (12.88 V before rounding)\n"
                    "Settings on the control (regulator.compensator): R -2 V, X 9 V. Both cases below use "
                    "these.\n\n"),
        std::string::npos)
        << report;
}

TEST(FeederReport, SaysSoWhenEveryLevelHoldsWithinTheLimits)
{
    feeder::FeederInput input = TwoSectionInput();
    feeder::FeederResult result = TwoSectionResult();
    // Drops the peak, the level that fails, from result and input alike so that the two stay in
    // step. The stored verdict still points at index 1, now past the end; the fresh judgement in
    // Report is what makes the shortened result usable.
    result.levels.pop_back();
    input.loadLevels.pop_back();
    const std::string report = Report(input, result);
    // The light level keeps 3.25 V below 126 V on tap +5.
    EXPECT_NE(report.find("\nVerdict: the settings hold every voltage within 114 V to 126 V at every load level, "
                          "wherever the control rests in its band (at least 3.25 V inside).\n"),
              std::string::npos)
        << report;
    // The level that is left rests in the band and the record has no warnings, so neither kind of
    // line may appear.
    EXPECT_EQ(report.find("Note:"), std::string::npos);
    EXPECT_EQ(report.find("Warning:"), std::string::npos);
}

// A pair whose resting taps leave the limits by `margin` on tap +5, at its
// highest voltage `voltage` 0.75 mi out.
feeder::LevelResult BeyondOnTapFive(feeder::LevelResult level, double multiplier, double voltage)
{
    // The multiplier stands in two places, the level and its resting part, and both are set so
    // that they agree. The set and ideal cases keep the voltages of the level passed in.
    level.multiplier = level.resting.multiplier = multiplier;
    level.resting.inBand = true;
    level.resting.taps = {4, 5};
    level.resting.highest_V = voltage;
    level.resting.highestAt_mi = 0.75;
    // Negative when the voltage is beyond the limit: 126 - 127.25 is -1.25. The 126 is the high
    // limit of TwoSectionInput, so the helper fits inputs with that limit.
    level.resting.margin_V = 126 - voltage;
    level.resting.marginTap = 5;
    level.resting.marginAtLowest = false;
    level.resting.marginAt_mi = 0.75;
    level.resting.marginVoltage_V = voltage;
    return level;
}

// Of several levels beyond the limits the verdict names the one that goes
// furthest, whether above or below, and lists the others in input order.
TEST(FeederReport, NamesTheWorstOfSeveralLevelsBeyondTheLimits)
{
    feeder::FeederInput input = TwoSectionInput();
    feeder::FeederResult result = TwoSectionResult();
    // 1.25 V above, more than the peak's 0.8 V below; 0.1 V above.
    result.levels = {result.levels[1], BeyondOnTapFive(result.levels[0], 0.1, 127.25),
                     BeyondOnTapFive(result.levels[0], 0.8, 126.1)};
    // The margins are -0.8, -1.25 and -0.1 V, so the second level is the worst, although it goes
    // above and the first below. The input still lists levels 0.25 and 1 while the verdict names
    // 0.1 and 0.8, so those names come from the result.
    const std::string report = Report(input, result);
    EXPECT_NE(report.find("Verdict: the settings do not hold every voltage within 114 V to 126 V wherever the "
                          "control rests in its band: at load level 0.1 on tap +5 (inside the band) 127.25 V at "
                          "0.750 mi, above 126 V; voltages are also outside at load levels 1 and 0.8.\n"),
              std::string::npos)
        << report;
}

// A voltage called above or below a limit shows the digits that put it
// there: 126.004 V is not "126.00 V, above 126 V", nor 113.9999 V "114.00 V,
// below 114 V".
TEST(FeederReport, WritesTheDigitsThatDecideAgainstTheLimit)
{
    feeder::FeederResult result = TwoSectionResult();
    // To two decimals 126.004 would read 126.00 and seem to lie on the limit, so a third is
    // written.
    result.levels = {BeyondOnTapFive(result.levels[0], 1, 126.004)};
    EXPECT_NE(Report(TwoSectionInput(), result).find(" 126.004 V at 0.750 mi, above 126 V.\n"), std::string::npos);
    result = TwoSectionResult();
    // Just the margin and its voltage change; lowest_V stays 113.2. The expected text shows that
    // the verdict takes its voltage from marginVoltage_V.
    result.levels[1].resting.marginVoltage_V = 113.9999;
    result.levels[1].resting.margin_V = 113.9999 - 114;
    EXPECT_NE(Report(TwoSectionInput(), result).find(" 113.9999 V at 3.500 mi, below 114 V.\n"),
              std::string::npos);
}

// At its lowest tap with the relay voltage above the band the taps cannot
// lower it; out of band on a tap between the ends the note names the tap
// alone; an ideal output beyond the taps' outputs is said to be.
TEST(FeederReport, SaysWhenTheTapsRunOut)
{
    feeder::FeederResult result = TwoSectionResult();
    // Refers to an element of result.levels, so it is no longer valid once result is assigned anew
    // further down. Take a new reference if one is needed there.
    feeder::RestingLevel &peak = result.levels[1].resting;
    peak.taps = {-16};
    // Belongs to the tap at the same place in taps, so the two lists are changed together. The
    // band is 122 V with 1 V to each side, 121 V to 123 V; 124.5 V lies above it, and with 16
    // steps there is no tap below -16 to bring it down.
    peak.relays_V = {124.5};
    std::string report = Report(TwoSectionInput(), result);
    EXPECT_NE(report.find("Note: at load level 1 the relay voltage, 124.50 V, lies outside the band (2 V around "
                          "122 V) at its lowest tap, -16: the taps cannot lower the relay voltage into the "
                          "band.\n"),
              std::string::npos)
        << report;
    peak.taps = {9};
    // A hair above 123 V, the band's upper edge: at two decimals it would read 123.00 and seem to
    // be inside. Tap +9 has further taps on both sides, so the note does not speak of the taps
    // running out.
    peak.relays_V = {123.0000001};
    report = Report(TwoSectionInput(), result);
    EXPECT_NE(report.find("Note: at load level 1 the relay voltage, 123.0000001 V, lies outside the band (2 V "
                          "around 122 V) at tap +9.\n"),
              std::string::npos)
        << report;

    result = TwoSectionResult();
    // The reach and the output are separate fields, set here to agree. With 120 V in and 0.625 % a
    // step, 16 steps make 10 %, or 12 V either way, which gives the tap outputs in the expected
    // text.
    result.levels[1].idealReach = IdealReach::AboveHighestTap;
    result.levels[1].ideal.regulatorOutput_V = 134.14;
    result.levels[0].idealReach = IdealReach::BelowLowestTap;
    // Rounded half up to two decimals this would be 108.00, the same as the lowest tap's output,
    // so the text goes to a third decimal.
    result.levels[0].ideal.regulatorOutput_V = 107.995;
    report = Report(TwoSectionInput(), result);
    // The taps reach 108 V (tap -16) to 132 V (+16).
    EXPECT_NE(report.find("  The ideal output, 134.14 V, lies above the highest tap's, 132.00 V (+16): no tap "
                          "reaches it.\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  The ideal output, 107.995 V, lies below the lowest tap's, 108.00 V (-16): no tap "
                          "reaches it.\n"),
              std::string::npos)
        << report;
}

// The warnings lead the verdict's lines, each once, and change nothing else.
TEST(FeederReport, WarnsOfALineToLinePrimaryAndAnOverloadedCt)
{
    feeder::FeederInput input = TwoSectionInput();
    input.regulator.voltPrimary_V = 12470;
    input.regulator.ctPrimary_A = 150;
    feeder::FeederResult result = TwoSectionResult();
    // 277.8 A on a 150 A CT is a share of 1.852, shown as 185 %. The other level's share, 1.0004,
    // does not follow from its 16.4 A; the text prints the record's share and current side by side
    // and derives neither from the other.
    result.levels[1].regulatorCurrent_A = 277.8;
    result.levels[1].ctShare = 1.852;
    result.levels[0].ctShare = 1.0004;
    // A warning holds its kind, a level index, the CT share, the indices of the other levels over
    // the rating, then the primary voltage as given and its phase-to-neutral value. Members that a
    // kind does not use stay zero or empty. The indices are shown as multipliers: index 1 reads as
    // load level 1, index 0 as 0.25.
    result.warnings = {{WarningKind::WyeLineToLine, 0, 0, {}, 12470, 7200},
                       {WarningKind::CtOverloaded, 1, 1.852, {0}, 0, 0}};
    const std::vector<std::string> lines = VerdictLines(input, result);
    // Two warnings, one note and the verdict. The assertion ends the test before the indexing
    // below could run past the end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "Warning: for a wye regulator give the phase-to-neutral voltage: 12470 V line to line is 7200 V.");
    EXPECT_EQ(lines[1], "Warning: the regulator carries 185 % of its CT rating (278 A on a 150 A CT) at load "
                        "level 1, and more than its rating at load level 0.25 too.");
    // A match at position 0 means that the line begins with this word; the rest of it is checked
    // in other tests.
    EXPECT_EQ(lines[2].rfind("Note:", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Verdict:", 0), 0u);
    // Just above the rating the share shows the digits that put it there.
    result.warnings = {{WarningKind::CtOverloaded, 0, 1.0004, {}, 0, 0}};
    // As a whole percent 1.0004 would read 100 %, which is not above the rating. WarningTexts
    // gives the bare sentence, without the lead that VerdictLines puts before it.
    EXPECT_EQ(WarningTexts(input, result).at(0),
              "the regulator carries 100.04 % of its CT rating (16 A on a 150 A CT) at load level 0.25.");
}

// With more than one power factor each pair is named by both, in the
// tables' headings, the notes and the verdict; the facts list the power
// factors and a level's own; a Type B regulator says so.
TEST(FeederReport, NamesEachPairByItsPowerFactorTooWhenThereAreSeveral)
{
    feeder::FeederInput input = TwoSectionInput();
    input.powerFactors = {0.9, 0.8};
    // One entry for two load levels: 0.25 gets its own power factor in the Loads line, while level
    // 1 has no entry and is listed without one.
    input.levelPowerFactors = {0.95};
    input.regulator.tapLaw = TapLawKind::TypeB;
    feeder::FeederResult result = TwoSectionResult();
    // Switches on the naming by both figures. The levels have power factors in the record even
    // when this is off, and the full report above does not put them in its headings.
    result.namesPowerFactors = true;
    result.levels[0].powerFactor = 0.95;
    result.levels[1].powerFactor = 0.8;
    const std::string report = Report(input, result);
    // The fragments come from different parts of one report. The fragment is printed before the
    // report on a failure, so that the one not found can be told.
    for (const std::string line :
         {"Tap-changer  120 V in; taps -16 to +16 of 0.625 % each, Type B (output = source / (1 - step x tap))\n",
          "Loads        power factors 0.9, 0.8 lagging; load levels 0.25 (power factor 0.95), 1\n",
          "\nLoad level 0.25, power factor 0.95\n", "\nLoad level 1, power factor 0.8\n",
          "Note: at load level 1, power factor 0.8, the relay voltage",
          "in its band: at load level 1, power factor 0.8, on tap +16 (the nearest;"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;
}

TEST(FeederReport, ShowsAGivenLoadCentreFiftyHertzAndSectionsWithoutLoad)
{
    feeder::FeederInput input = TwoSectionInput();
    input.regulator.frequency = LineFrequency::Hz50;
    // With a load centre given, its line leaves out the remark about the far end. The result's
    // loadCentre_mi is set to the same value, since no calculation runs here to carry it over.
    input.loadCentre_mi = 2.25L;
    // A load of zero reads as none, although the section's load kind is still End.
    input.sections[1].load_kva = 0;
    feeder::FeederResult result = TwoSectionResult();
    result.loadCentre_mi = 2.25;
    const std::string report = Report(input, result);
    EXPECT_NE(report.find("Regulator    wye, 50 Hz;"), std::string::npos) << report;
    EXPECT_NE(report.find("Load centre  2.250 mi from the regulator\n"), std::string::npos) << report;
    EXPECT_NE(report.find("0.6200  none\n"), std::string::npos) << report;
    // Reactance is proportional to frequency, and 50/60 is the 5/6 in the text.
    EXPECT_NE(report.find("x is at 50 Hz: 5/6 of the table's 60 Hz value for conductors from the tables.\n"),
              std::string::npos)
        << report;
}

// The margin for the record: rounded down where the settings hold, the
// digits that decide where they do not; nothing where nothing was checked.
TEST(FeederReport, GivesTheVerdictsMarginInOneLine)
{
    feeder::FeederInput input = TwoSectionInput();
    feeder::FeederResult result = TwoSectionResult();  // at peak 113.20 V, 0.80 V below 114 V
    // The stored verdict is read as it is, so the lines below set holds and margin_V by hand to
    // agree. The sign stays on a failing margin.
    EXPECT_EQ(VerdictMarginText(input, result),
              "Margin: -0.80 V: the worst voltage lies this far beyond 114 V to 126 V.");
    result.verdict.holds = true;
    // The wording for settings that hold says "at least", which is why this margin is rounded
    // down.
    result.verdict.margin_V = 2.2549;
    EXPECT_EQ(
        VerdictMarginText(input, result),
        "Margin: 2.25 V: every voltage stays at least this far inside 114 V to 126 V, wherever the control "
        "rests in its band.");
    result.verdict.margin_V = 2.2599;  // never rounded up past what it holds
    EXPECT_EQ(VerdictMarginText(input, result).substr(0, 15), "Margin: 2.25 V:");
    // At two decimals a failing margin of 0.004 V would show as zero, so the third decimal is
    // written.
    result.verdict.margin_V = -0.004;
    result.verdict.holds = false;
    EXPECT_EQ(VerdictMarginText(input, result).substr(0, 17), "Margin: -0.004 V:");
    // Decides alone: holds and margin_V keep their values from above, and the text is still empty.
    result.verdict.checked = false;
    EXPECT_EQ(VerdictMarginText(input, result), "");
}

// The report's heading under the feeder's name, each line only where given.
TEST(FeederReport, HeadsTheReportWithWhatTheFeederGivesForIt)
{
    const auto head = [](const feeder::ReportHeading &heading) {
        feeder::FeederInput input = TwoSectionInput();
        input.report = heading;
        const std::string report = Report(input, TwoSectionResult());
        // Keeps what stands before the regulator's facts. The search text has four spaces after
        // the word, so the heading's own "Regulator:" line does not end the cut early.
        return report.substr(0, report.find("Regulator    wye"));
    };
    EXPECT_EQ(head({"Main St. regulator settings", "R-104", "A. Lee"}),
              "Feeder: two-section.json\n"
              "Title: Main St. regulator settings\n"
              "Regulator: R-104\n"
              "Prepared by: A. Lee\n"
              "\n");
    // An empty field drops its whole line, label included. The blank line that closes the heading
    // stays, even when nothing is given.
    EXPECT_EQ(head({"", "", "A. Lee"}), "Feeder: two-section.json\nPrepared by: A. Lee\n\n");
    EXPECT_EQ(head({}), "Feeder: two-section.json\n\n");
}

TEST(FeederReport, ShowsNoMinusSignOnAVoltageThatRoundsToZero)
{
    feeder::FeederResult result = TwoSectionResult();
    // Rounds to zero at two decimals, and the sign has to go with the digits: the line reads 0.00,
    // not -0.00.
    result.settings.Resistance = -0.004L;
    result.settings.ResistanceSetting = 0;
    const std::string report = Report(TwoSectionInput(), result);
    EXPECT_NE(report.find("  R   0 V  (0.00 V before rounding)\n"), std::string::npos) << report;
}

// Writes the recommendation alone, without the feeder report. Margins are not judged again as they
// are in Report, so nothing here brings the margin's place and voltage into line with a margin
// that a test changes.
std::string RecommendationReport(const feeder::Recommendation &recommendation)
{
    std::string out;
    AppendRecommendationReport(out, TwoSectionInput(), recommendation);
    return out;
}

// The whole recommendation, written out by hand from the record: the
// margin the voltages keep rounded down, so that "at least" holds.
TEST(RecommendationReport, LaysOutTheSettingsEveryLevelAndTheMargins)
{
    // Two roundings meet here: the margin of 0.375 V goes down to 0.37, because 0.38 would promise
    // too much, while the voltage 125.625 V rounds half up to 125.63. The count is 49 values of R
    // by 49 of X by 25 set voltages, or 60,025. Taps +6 and +8 are listed one by one because +7 is
    // not among the resting taps.
    const std::string expected =
        "\n"
        "Recommended settings\n"
        "  R            -2 V\n"
        "  X            9 V\n"
        "  Set voltage  121.5 V (bandwidth 2 V as given)\n"
        "Searched every whole-volt R and X from -24 V to +24 V and every set voltage from 114 V to 126 V in "
        "steps of 0.5 V: 60,025 settings, each decided.\n"
        "\n"
        "  Load level  Resting taps     Lowest @ mi    Highest @ mi  In band\n"
        "  0.25        +1 to +3      119.90 @ 3.500  122.25 @ 0.000  yes\n"
        "  1           +6, +8        116.50 @ 3.500  125.63 @ 0.000  yes\n"
        "\n"
        "Margin: every voltage stays at least 0.37 V inside 114 V to 126 V at every load level, wherever the "
        "control rests in its band. The voltages come closest to the limits at load level 1 on tap +8: "
        "125.63 V "
        "at 0.000 mi, below 126 V.\n"
        "Settings the check used (R 5 V, X 13 V at set voltage 122 V): these settings do not hold every "
        "voltage "
        "within 114 V to 126 V at every load level wherever the control rests in its band. They miss by 0.50 "
        "V, "
        "at load level 1 on tap +16: 126.50 V at 0.000 mi, above 126 V.\n"
        "The search keeps the worst load level's voltages as far inside the limits as it can (to a tenth of a "
        "volt), then the settings nearest the load centre's; to hold the voltages higher or lower, give "
        "narrower limits.\n";
    EXPECT_EQ(RecommendationReport(TwoSectionRecommendation()), expected);
}

TEST(RecommendationReport, SaysByHowMuchTheBestSettingsMiss)
{
    feeder::Recommendation recommendation = TwoSectionRecommendation();
    // This is 113.8875 - 114. The margin, its side, its place and its voltage are changed together
    // because the sentence uses all of them; tap +8 stays as in the record. The miss is written
    // without its sign, as 0.11 V.
    recommendation.recommended.margin_V = -0.1125;
    recommendation.recommended.marginAtLowest = true;
    recommendation.recommended.marginAt_mi = 3.5;
    recommendation.recommended.marginVoltage_V = 113.8875;
    const std::string report = RecommendationReport(recommendation);
    EXPECT_NE(
        report.find("\nMargin: no whole-volt settings hold every voltage within 114 V to 126 V at every load "
                    "level wherever the control rests in its band. The best settings miss by 0.11 V, at load "
                    "level 1 on tap +8: 113.89 V at 3.500 mi, below 114 V.\n"),
        std::string::npos)
        << report;
}

// A margin within 1e-9 V below zero counts as zero: it holds, and says so.
TEST(RecommendationReport, TakesAMarginJustBelowZeroAsZero)
{
    feeder::Recommendation recommendation = TwoSectionRecommendation();
    // Rounded down as it stands this would read -0.01, and its sign would pick the sentence for
    // settings that miss. The expected text has 0.00 and the wording for settings that hold.
    recommendation.recommended.margin_V = -1e-10;
    const std::string report = RecommendationReport(recommendation);
    EXPECT_NE(report.find("\nMargin: every voltage stays at least 0.00 V inside 114 V to 126 V"),
              std::string::npos)
        << report;
}

TEST(RecommendationReport, NamesALevelOutOfBandAndTheSetVoltageKept)
{
    feeder::Recommendation recommendation = TwoSectionRecommendation();
    // With the set voltage kept, the search has a single one to try: lowest and highest are equal,
    // and the count falls to 49 x 49 = 2,401.
    recommendation.keptSetVoltage = true;
    recommendation.lowestSetVoltage_V = recommendation.highestSetVoltage_V = 121.5;
    recommendation.counts.candidates = 2401;
    feeder::RestingLevel &peak = recommendation.recommended.levels[1];
    // Out of band, the control stops on one tap, the nearest. So taps has a single entry, tapLow
    // and tapHigh equal it, and everyLevelInBand is cleared; the fields are separate and have to
    // be kept in agreement by hand.
    peak.inBand = false;
    peak.taps = {7};
    peak.tapLow = peak.tapHigh = 7;
    recommendation.recommended.everyLevelInBand = false;
    const std::string report = RecommendationReport(recommendation);
    for (const std::string line :
         {"  Set voltage  121.5 V (kept; bandwidth 2 V as given)\n",
          "Searched every whole-volt R and X from -24 V to +24 V at the regulator's set voltage, 121.5 V: "
          "2,401 "
          "settings, each decided.\n",
          "  1           +7            116.50 @ 3.500  125.63 @ 0.000  no (nearest tap)\n",
          "At load level 1 no tap brings the relay voltage into the band; the control stops on the nearest, "
          "tap "
          "+7.\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;
}

}  // namespace
}  // namespace vantrel::feeder

namespace vantrel::feeder {
namespace {

// The Loads line names a model but linear and, where a load is spread,
// its lumps.
TEST(FeederReport, NamesTheLoadModelAndLumps)
{
    feeder::FeederInput input = TwoSectionInput();
    const std::string linear = "Loads        power factor 0.9 lagging; load levels 0.25, 1\n";
    EXPECT_NE(Report(input, TwoSectionResult()).find(linear), std::string::npos);
    // The report names the model set in the input, whereas the JSON test sets it in the result.
    // The 20 lumps are not set here: they are the input's default.
    input.loadModel = {LoadModelKind::ConstantPower, {0, 0, 1}};
    EXPECT_NE(
        Report(input, TwoSectionResult())
            .find("Loads        power factor 0.9 lagging; load levels 0.25, 1; load model constant power, "
                  "each spread load in 20 lumps\n"),
        std::string::npos);
    // The shares are in the order impedance, current, power, and the text spells out each of them
    // for this kind.
    input.loadModel = {LoadModelKind::Zip, {0.25, 0.25, 0.5}};
    // One lump also checks the singular wording.
    input.spreadLumps = 1;
    EXPECT_NE(Report(input, TwoSectionResult())
                  .find("; load model ZIP (0.25 constant impedance, 0.25 constant current, 0.5 constant "
                        "power), each spread load in 1 lump\n"),
              std::string::npos);
    // The first section held the one spread load. With its load at the end nothing is divided, so
    // the lump count drops out of the line although spreadLumps is still 1.
    input.sections[0].load = LoadSpread::End;
    input.loadModel = {LoadModelKind::ConstantImpedance, {1, 0, 0}};
    EXPECT_NE(Report(input, TwoSectionResult()).find("; load model constant impedance\n"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::feeder
