#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "comp_settings.h"
#include "conductor_tables.h"
#include "number_text.h"
#include "result_writer.h"
#include "setting_mark.h"

namespace vantrel::cli {
namespace {

// The writers form a computed row's line in a buffer of their own, from
// kept per-mile texts, a table of marks and numbers taken apart once. The
// line must be the one the general formatters give, field by field, for
// any settings: varied rows, values of every magnitude, signed zeros,
// limited settings.

std::string GeneralCsvLine(const CompSettings &s)
{
    return FormatInteger(s.ResistanceSetting) + "," + FormatInteger(s.ReactanceSetting) + "," +
           std::string(SettingMark(s.ResistanceAbove, s.ResistanceBelow)) + "," +
           std::string(SettingMark(s.ReactanceAbove, s.ReactanceBelow)) + "," + FormatInteger(s.SpacingStep) +
           "," + FormatGeneral(s.ResPerMile, ".") + "," + FormatGeneral(s.ReactPerMile, ".") + "," +
           FormatGeneral(s.Factor, ".") + "," + FormatGeneral(s.Resistance, ".") + "," +
           FormatGeneral(s.Reactance, ".") + "," + DiagnosticLine(s, ".") + ",\n";
}

std::string GeneralJsonLine(const CompSettings &s)
{
    const auto text = [](std::string_view key, const std::string &value) {
        return "\"" + std::string(key) + "\":\"" + value + "\"";
    };
    return "{\"resistance_setting\":" + FormatInteger(s.ResistanceSetting) +
           ",\"reactance_setting\":" + FormatInteger(s.ReactanceSetting) + "," +
           text("resistance_mark", std::string(SettingMark(s.ResistanceAbove, s.ResistanceBelow))) + "," +
           text("reactance_mark", std::string(SettingMark(s.ReactanceAbove, s.ReactanceBelow))) +
           ",\"spacing_step\":" + FormatInteger(s.SpacingStep) + "," +
           text("r_per_mile", FormatGeneral(s.ResPerMile, ".")) + "," +
           text("x_per_mile", FormatGeneral(s.ReactPerMile, ".")) + "," +
           text("factor", FormatGeneral(s.Factor, ".")) + "," +
           text("resistance_volts", FormatGeneral(s.Resistance, ".")) + "," +
           text("reactance_volts", FormatGeneral(s.Reactance, ".")) + "," +
           text("detail", DiagnosticLine(s, ".")) + ",\"error\":\"\"}\n";
}

// Settings of varied rows as a utility keeps them, as CalcCompSettings
// gives them.
std::vector<CompSettings> VariedRowSettings(std::mt19937_64 &random, int count)
{
    std::vector<CompSettings> settings;
    for (int i = 0; i < count; ++i) {
        CompInputs in;
        const auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        in.SpacingAB = between(12, 120);
        in.SpacingBC = between(12, 120);
        in.SpacingAC = between(12, 120);
        in.Conductor = between(0, 1) == 0 ? ConductorType::Copper : ConductorType::Acsr;
        in.SizeIndex = between(0, SizeCount(in.Conductor) - 1);
        in.Frequency = between(0, 1) == 0 ? LineFrequency::Hz60 : LineFrequency::Hz50;
        in.Connection = static_cast<SystemConnection>(between(0, 3));
        in.CtPrimary = between(50, 1665);
        in.VoltPrimary = between(2500, 19900);
        in.VoltSecondary = between(106, 134);
        in.LineLength = between(1, 20000) / 1000.0L;
        settings.push_back(CalcCompSettings(in));
    }
    return settings;
}

// Settings no row may give, whose numbers reach every format the general
// texts have: exponents far either way, signed zeros, long digit strings,
// and both marks.
std::vector<CompSettings> OddSettings(std::mt19937_64 &random, int count)
{
    std::vector<CompSettings> settings;
    std::uniform_int_distribution<int> exponent(-16000, 16000);
    std::uniform_real_distribution<long double> unit(-1.0L, 1.0L);
    const auto any = [&] {
        switch (random() % 8) {
            case 0:
                return 0.0L;
            case 1:
                return -0.0L;
            case 2:
                return static_cast<long double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                       1000.0L;
            default:
                return std::ldexp(unit(random), exponent(random));
        }
    };
    for (int i = 0; i < count; ++i) {
        CompSettings s;
        s.SpacingStep = SpacingSteps[random() % SpacingSteps.size()];
        s.ResPerMile = any();
        s.ReactPerMile = any();
        s.Factor = any();
        s.Resistance = any();
        s.Reactance = any();
        s.ResistanceSetting = static_cast<std::int32_t>(random() % 49) - 24;
        s.ReactanceSetting = static_cast<std::int32_t>(random() % 49) - 24;
        const auto limits = [&](bool &above, bool &below) {
            const auto which = random() % 3;
            above = which == 1;
            below = which == 2;
        };
        limits(s.ResistanceAbove, s.ResistanceBelow);
        limits(s.ReactanceAbove, s.ReactanceBelow);
        settings.push_back(s);
    }
    return settings;
}

// The general line with carried fields around it: "id" before the
// results, "notes" after them.
std::string CarriedCsvLine(const CompSettings &s)
{
    const std::string line = GeneralCsvLine(s);
    return "R-7," + line.substr(0, line.size() - 1) + ",\"by the creek, \"\"B\"\"\"\n";
}

std::string CarriedJsonLine(const CompSettings &s)
{
    const std::string line = GeneralJsonLine(s);
    return "{\"id\":\"R-7\"," + line.substr(1, line.size() - 3) + ",\"notes\":\"by the creek, \\\"B\\\"\"}\n";
}

struct WriterCase {
    const char *name;
    std::unique_ptr<ResultWriter> (*make)();
    std::string (*general)(const CompSettings &);
    std::string (*carried)(const CompSettings &);
};

class ResultWriterLines : public testing::TestWithParam<WriterCase> {};

TEST_P(ResultWriterLines, AreTheGeneralFormattersTexts)
{
    std::mt19937_64 random(20261216);
    std::vector<CompSettings> settings = VariedRowSettings(random, 10000);
    const std::vector<CompSettings> odd = OddSettings(random, 10000);
    settings.insert(settings.end(), odd.begin(), odd.end());
    const std::unique_ptr<ResultWriter> writer = GetParam().make();
    std::vector<std::string_view> header(InputColumnNames.begin(), InputColumnNames.end());
    header.insert(header.begin(), "id");
    header.push_back("notes");
    const InputColumns columns(header);
    std::vector<std::string_view> fields(header.size(), "");
    fields.front() = "R-7";
    fields.back() = "by the creek, \"B\"";
    const CarriedFields carried(fields, columns);
    PerMileTexts perMile;  // shared by every row, as in a run
    int wrong = 0;
    for (const CompSettings &s : settings) {
        std::string line;
        writer->AppendResult(s, perMile, CarriedFields(), line);
        const std::string expected = GetParam().general(s);
        if (line != expected && ++wrong <= 5)
            ADD_FAILURE() << "got      " << line << "expected " << expected;
        // With carried fields, the same results between them.
        std::string carriedLine;
        writer->AppendResult(s, perMile, carried, carriedLine);
        const std::string expectedCarried = GetParam().carried(s);
        if (carriedLine != expectedCarried && ++wrong <= 5)
            ADD_FAILURE() << "got      " << carriedLine << "expected " << expectedCarried;
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ResultWriterLines,
                         testing::Values(WriterCase{"Csv", MakeCsvWriter, GeneralCsvLine, CarriedCsvLine},
                                         WriterCase{"Json", MakeJsonWriter, GeneralJsonLine,
                                                    CarriedJsonLine}),
                         [](const testing::TestParamInfo<WriterCase> &param) { return param.param.name; });

}  // namespace
}  // namespace vantrel::cli
