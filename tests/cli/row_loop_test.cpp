#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli_errors.h"
#include "row_loop.h"

namespace vantrel::cli {
namespace {

const std::string Header =
    "spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,volt_primary,"
    "volt_secondary,line_length\n";
const std::string DefaultsRow = "18,18,18,copper,1000 MCM,60,single-phase,200,7200,120,0.100\n";
const std::string DefaultsResult =
    "0,0,,,18,0.0685,0.449,6.66666666666667,0.0456666666666667,0.299333333333333,"
    "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18,\n";
const std::string OutputHeader =
    "resistance_setting,reactance_setting,resistance_mark,reactance_mark,spacing_step,r_per_mile,x_per_mile,"
    "factor,resistance_volts,reactance_volts,detail,error\n";

struct Outcome {
    RunStatus status = RunStatus::BadInput;
    std::string output;
    std::string inputError;  // empty when the input was read through
};

Outcome Calculate(const std::string &input, RowChecks checks = RowChecks::Window, bool json = false,
                  unsigned jobs = 1)
{
    const auto writer = json ? MakeJsonWriter() : MakeCsvWriter();
    StringSink sink;
    RowLoop loop(checks, *writer, sink, jobs);
    Outcome run;
    try {
        loop.Feed(input);
        run.status = loop.Finish();
    } catch (const InputError &error) {
        run.inputError = error.what();
    }
    run.output = sink.Text();
    return run;
}

TEST(RowLoop, EveryRowComputed)
{
    const Outcome run = Calculate(Header + DefaultsRow + DefaultsRow);
    EXPECT_EQ(run.status, RunStatus::AllRowsComputed);
    EXPECT_EQ(run.output, OutputHeader + DefaultsResult + DefaultsResult);
}

TEST(RowLoop, ABadRowNeverStopsTheOthers)
{
    const std::string bad = "18,18,18,copper,1000 MCM,60,single-phase,49,7200,120,0.100\n";
    const Outcome run = Calculate(Header + bad + DefaultsRow + bad);
    EXPECT_EQ(run.status, RunStatus::SomeRowsFailed);
    const std::string error = ",,,,,,,,,,,Minimum current rating is 50A.\n";
    EXPECT_EQ(run.output, OutputHeader + error + DefaultsResult + error);
}

TEST(RowLoop, ErrorQuotesAFieldWithANulWhole)
{
    using namespace std::string_literals;
    const std::string row = "18,18,18,copper,1000 MCM,60,single-phase,200,72\0"s "00,120,0.1\n";
    const Outcome run = Calculate(Header + row, RowChecks::None);
    EXPECT_EQ(run.status, RunStatus::SomeRowsFailed);
    EXPECT_EQ(run.output, OutputHeader + ",,,,,,,,,,,'72\0"s "00' is not a valid floating point value.\n");
}

TEST(RowLoop, RangeChecksOnlyWithoutRaw)
{
    const std::string row = "18,18,18,copper,1000 MCM,60,single-phase,200,7200,120,0\n";
    EXPECT_EQ(Calculate(Header + row, RowChecks::Window).output,
              OutputHeader + ",,,,,,,,,,,Line length must be greater than zero.\n");
    EXPECT_EQ(Calculate(Header + row, RowChecks::None).output,
              OutputHeader +
                  "0,0,,,18,0.0685,0.449,6.66666666666667,0,0,"
                  "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18,\n");
}

// The window's checks come in its tab order; the first failure is reported
// even when a later field is also out of range.
TEST(RowLoop, FirstFailingCheckInWindowOrder)
{
    struct Case {
        const char *row;
        const char *error;
    } const cases[] = {
        {"18,18,18,copper,1000 MCM,60,wye,49,1,1,0", "Minimum current rating is 50A."},
        {"18,18,18,copper,1000 MCM,60,wye,200,1,1,0", "Minimum primary voltage rating is 2500V."},
        {"18,18,18,copper,1000 MCM,60,wye,200,7200,1,0", "Minimum secondary voltage rating is 106 V."},
        {"18,18,18,copper,1000 MCM,60,wye,200,7200,120,0", "Line length must be greater than zero."},
        {"0,18,18,copper,1000 MCM,60,wye,200,7200,120,0", "Line length must be greater than zero."},
        {"0,18,18,copper,1000 MCM,60,wye,200,7200,120,1", "Conductor spacing must be greater than zero."},
        {"0,18,18,copper,9 AWG,60,wye,49,7200,120,1", "Unknown size '9 AWG' for conductor copper."},
        {"0,18,18,copper,9 AWG,60,wye,49,7200,120", "\"Row has 10 fields, the header has 11.\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Calculate(Header + c.row + "\n").output, OutputHeader + ",,,,,,,,,,," + c.error + "\n");
    }
}

TEST(RowLoop, RowsBeforeMalformedInputAreWritten)
{
    const Outcome run = Calculate(Header + DefaultsRow + "18,\"18\"x\n" + DefaultsRow);
    EXPECT_EQ(run.inputError, "malformed CSV at line 3: text after the closing quote of a field");
    EXPECT_EQ(run.output, OutputHeader + DefaultsResult);
}

TEST(RowLoop, HeaderOnlyAndEmptyInput)
{
    const Outcome headerOnly = Calculate(Header);
    EXPECT_EQ(headerOnly.status, RunStatus::AllRowsComputed);
    EXPECT_EQ(headerOnly.output, OutputHeader);
    EXPECT_EQ(Calculate("").inputError, "no header row: the input is empty");
    EXPECT_EQ(Calculate("\n\r\n").inputError, "no header row: the input is empty");
    EXPECT_EQ(Calculate("", RowChecks::Window, true).inputError, "no header row: the input is empty");
}

TEST(RowLoop, ManyRowsComeOutInInputOrder)
{
    // Enough rows to pass through the output in several blocks. Row n has
    // the factor n * 1 * 120 / 120 = n exactly, so each row tells itself apart.
    constexpr int Rows = 3000;
    std::string input = Header;
    for (int n = 1; n <= Rows; ++n)
        input += "18,18,18,copper,1000 MCM,60,wye," + std::to_string(n) + ",120,120,1\n";
    const Outcome run = Calculate(input, RowChecks::None);
    ASSERT_EQ(run.status, RunStatus::AllRowsComputed);
    ASSERT_GT(run.output.size(), 2u * 64 * 1024);
    std::istringstream lines(run.output);
    std::string line;
    std::getline(lines, line);
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        std::istringstream fields(line);
        std::string factor;
        for (int column = 0; column <= 7; ++column)
            std::getline(fields, factor, ',');
        ASSERT_EQ(factor, std::to_string(n)) << line;
    }
    EXPECT_EQ(n, Rows);
}

// Every JSON line must be one valid object with the columns in order, the
// settings and step as numbers (null on an error row), the rest strings.
TEST(RowLoop, JsonLinesParse)
{
    const std::string input = Header + DefaultsRow + "18,18,18,copper,\"caf\xE9 \"\"\\\",60,wye,1,1,1,1\n" +
                              "60,60,60,acsr,1272.0 MCM,60,delta-lag,600,7200,120,10\n";
    const Outcome run = Calculate(input, RowChecks::Window, true);
    EXPECT_EQ(run.status, RunStatus::SomeRowsFailed);
    std::istringstream lines(run.output);
    std::string line;
    std::vector<nlohmann::ordered_json> rows;
    while (std::getline(lines, line))
        rows.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(rows.size(), 3u);
    for (const auto &row : rows) {
        std::vector<std::string> keys;
        for (const auto &item : row.items())
            keys.push_back(item.key());
        EXPECT_EQ(keys, std::vector<std::string>(OutputColumnNames.begin(), OutputColumnNames.end()));
    }
    EXPECT_EQ(rows[0]["resistance_setting"], 0);
    EXPECT_EQ(rows[0]["spacing_step"], 18);
    EXPECT_EQ(rows[0]["factor"], "6.66666666666667");
    EXPECT_EQ(rows[0]["error"], "");
    EXPECT_TRUE(rows[1]["resistance_setting"].is_null());
    EXPECT_TRUE(rows[1]["reactance_setting"].is_null());
    EXPECT_TRUE(rows[1]["spacing_step"].is_null());
    EXPECT_EQ(rows[1]["detail"], "");
    EXPECT_EQ(rows[1]["error"], "Unknown size 'caf\xEF\xBF\xBD \"\\' for conductor copper.");
    EXPECT_EQ(rows[2]["resistance_setting"], -24);
    EXPECT_EQ(rows[2]["resistance_mark"], "<");
    EXPECT_EQ(rows[2]["reactance_mark"], ">");
}

// The standard header with an ID column in front and a notes column behind.
const std::string CarriedHeader = "regulator_id," + Header.substr(0, Header.size() - 1) + ",notes\n";

TEST(RowLoop, CarriedColumnsKeepTheirPlacesAroundTheResults)
{
    const std::string input = CarriedHeader + "R-1," + DefaultsRow.substr(0, DefaultsRow.size() - 1) +
                              ",\"under the oak, \"\"big\"\" one\"\n" +
                              "\"R-2\",18,18,18,copper,1000 MCM,60,single-phase,49,7200,120,0.100,\n" +
                              "R-3,18,18\n";
    const Outcome run = Calculate(input);
    EXPECT_EQ(run.status, RunStatus::SomeRowsFailed);
    EXPECT_EQ(run.output, "regulator_id," + OutputHeader.substr(0, OutputHeader.size() - 1) + ",notes\n" +
                              "R-1," + DefaultsResult.substr(0, DefaultsResult.size() - 1) +
                              ",\"under the oak, \"\"big\"\" one\"\n" +
                              "R-2,,,,,,,,,,,,Minimum current rating is 50A.,\n" +
                              "R-3,,,,,,,,,,,,\"Row has 3 fields, the header has 13.\",\n");
}

// With nothing carried the lines are those of a header without other
// columns; the results' place follows the first column read wherever it is.
TEST(RowLoop, ResultsStandWhereTheFirstColumnReadStood)
{
    const std::string header =
        "a,line_length,b,spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,"
        "volt_primary,volt_secondary,c\n";
    const std::string row = "1,0.100,2,18,18,18,copper,1000 MCM,60,single-phase,200,7200,120,3\n";
    EXPECT_EQ(Calculate(header + row).output,
              "a," + OutputHeader.substr(0, OutputHeader.size() - 1) + ",b,c\n" + "1," +
                  DefaultsResult.substr(0, DefaultsResult.size() - 1) + ",2,3\n");
}

TEST(RowLoop, JsonCarriesKeysInInputOrder)
{
    const std::string input = "id,notes," + Header.substr(0, Header.size() - 1) + ",crew\n" + "7,\"a\tb\"," +
                              DefaultsRow.substr(0, DefaultsRow.size() - 1) + ",night\n" + "8,,18\n";
    const Outcome run = Calculate(input, RowChecks::Window, true);
    EXPECT_EQ(run.status, RunStatus::SomeRowsFailed);
    std::istringstream lines(run.output);
    std::string line;
    std::vector<nlohmann::ordered_json> rows;
    while (std::getline(lines, line))
        rows.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> expectedKeys = {"id", "notes"};
    expectedKeys.insert(expectedKeys.end(), OutputColumnNames.begin(), OutputColumnNames.end());
    expectedKeys.push_back("crew");
    for (const auto &row : rows) {
        std::vector<std::string> keys;
        for (const auto &item : row.items())
            keys.push_back(item.key());
        EXPECT_EQ(keys, expectedKeys);
    }
    EXPECT_EQ(rows[0]["id"], "7");
    EXPECT_EQ(rows[0]["notes"], "a\tb");
    EXPECT_EQ(rows[0]["crew"], "night");
    EXPECT_EQ(rows[0]["factor"], "6.66666666666667");
    EXPECT_EQ(rows[1]["id"], "8");
    EXPECT_EQ(rows[1]["notes"], "");
    EXPECT_EQ(rows[1]["crew"], "");
    EXPECT_EQ(rows[1]["error"], "Row has 3 fields, the header has 14.");
}

// CSV can hold two columns of one name, a JSON object cannot hold a key
// twice.
TEST(RowLoop, RepeatedCarriedNamesOnlyInCsv)
{
    const std::string input = "notes," + Header.substr(0, Header.size() - 1) + ",notes\n" + "a," +
                              DefaultsRow.substr(0, DefaultsRow.size() - 1) + ",b\n";
    const Outcome csv = Calculate(input);
    EXPECT_EQ(csv.status, RunStatus::AllRowsComputed);
    EXPECT_EQ(csv.output, "notes," + OutputHeader.substr(0, OutputHeader.size() - 1) + ",notes\n" + "a," +
                              DefaultsResult.substr(0, DefaultsResult.size() - 1) + ",b\n");
    const Outcome json = Calculate(input, RowChecks::Window, true);
    EXPECT_EQ(json.inputError, "column 'notes' appears more than once; a JSON object holds it only once");
    EXPECT_EQ(json.output, "");
}

TEST(RowLoop, ACarriedColumnMayNotTakeAnOutputName)
{
    for (const bool json : {false, true}) {
        const Outcome run = Calculate(Header.substr(0, Header.size() - 1) + ",detail\n" + DefaultsRow,
                                      RowChecks::Window, json);
        EXPECT_EQ(run.inputError, "column 'detail' has the name of an output column; rename it");
        EXPECT_EQ(run.output, "");
    }
}

class FailingSink : public OutputSink {
public:
    void Write(std::string_view) override { throw OutputError("cannot write the results: disk full"); }
};

TEST(RowLoop, OutputFailureEndsTheRun)
{
    const auto writer = MakeCsvWriter();
    FailingSink sink;
    RowLoop loop(RowChecks::Window, *writer, sink);
    loop.Feed(Header + DefaultsRow);
    EXPECT_THROW(loop.Finish(), OutputError);
}

// Enough rows for many batches, of every kind: results, range and
// conversion errors, quoted fields, wrong field counts, blank lines. With
// `carried`, for CarriedHeader: each row that is not blank has an ID in
// front, now and then quoted, and a note behind.
std::string ManyMixedRows(int count, bool carried = false)
{
    const std::string kinds[] = {
        DefaultsRow,
        "60,60,60,acsr,1272.0 MCM,60,delta-lag,400,13200,120,5\n",
        "18,18,18,copper,1000 MCM,60,single-phase,49,7200,120,0.100\n",
        "18,18,18,copper,\"8 AWG\",50,delta-lead,300,7200,120,\"0,5\"\n",
        "18,18,18,copper,1000 MCM,60,wye,1E4932,7200,120,abc\n",
        "30,30,30,copper,2 AWG,60,wye,1000,7200,120,8\n",
        "18,18\n",
        "\n",
        "18,0,18,steel,1000 MCM,60,wye,200,7200,120,1\n",
        "42,42,84,acsr,795.0 MCM,60,single-phase,200,7200,120,1.5\r\n",
    };
    std::string rows;
    for (int i = 0; i < count; ++i) {
        std::string row = kinds[(i * 7 + i / 10) % std::size(kinds)];
        if (carried && row != "\n") {
            const std::size_t end = row.find_first_of("\r\n");
            const std::string id = i % 3 == 0 ? "\"R " + std::to_string(i) + "\"" : "R" + std::to_string(i);
            row = id + "," + row.substr(0, end) + ",\"note, " + std::to_string(i) + "\"" + row.substr(end);
        }
        rows += row;
    }
    return rows;
}

TEST(RowLoop, JobsGiveTheRowsOfOneJobInInputOrder)
{
    for (const std::string &input :
         {Header + ManyMixedRows(3000), CarriedHeader + ManyMixedRows(3000, true)}) {
        for (const RowChecks checks : {RowChecks::Window, RowChecks::None}) {
            for (const bool json : {false, true}) {
                const Outcome one = Calculate(input, checks, json, 1);
                ASSERT_EQ(one.status, RunStatus::SomeRowsFailed);
                for (const unsigned jobs : {2u, 3u}) {
                    const Outcome many = Calculate(input, checks, json, jobs);
                    EXPECT_EQ(many.status, one.status) << jobs << " jobs";
                    EXPECT_EQ(many.output, one.output) << jobs << " jobs";
                }
            }
        }
    }
    const std::string good = Header + DefaultsRow + DefaultsRow;
    EXPECT_EQ(Calculate(good, RowChecks::Window, false, 2).status, RunStatus::AllRowsComputed);
    EXPECT_EQ(Calculate(good, RowChecks::Window, false, 2).output, Calculate(good).output);
}

TEST(RowLoop, JobsWriteEveryRowBeforeMalformedInput)
{
    const std::string input = Header + ManyMixedRows(2000) + "18,\"18\"x,18\n" + DefaultsRow;
    const Outcome one = Calculate(input);
    ASSERT_FALSE(one.inputError.empty());
    const Outcome two = Calculate(input, RowChecks::Window, false, 2);
    EXPECT_EQ(two.inputError, one.inputError);
    EXPECT_EQ(two.output, one.output);
}

}  // namespace
}  // namespace vantrel::cli
