#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "extended.h"
#include "row_calculation.h"
#include "vantrel_error.h"

namespace vantrel::cli {
namespace {

// CalculateRow reads the usual row's numbers once on a short road;
// CalculateRowFieldByField reads every field as the window's command does.
// Over usual rows, rows at the edges of the short road, and rows that fail,
// in both modes, the two must give the same settings bit for bit, or the
// same error.

using Row = std::array<std::string, InputColumnCount>;

std::string Outcome(const Row &row, RowChecks checks, bool fieldByField)
{
    static const InputColumns columns(
        std::vector<std::string_view>(InputColumnNames.begin(), InputColumnNames.end()));
    // The row's fields one comma apart, as the CSV reader delivers them,
    // with the read-ahead behind the last.
    std::string line;
    for (const std::string &field : row) line += field + ",";
    line += std::string(FieldReadAhead, '\0');
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    for (const std::string &field : row) {
        fields.push_back(std::string_view(line).substr(at, field.size()));
        at += field.size() + 1;
    }
    try {
        const CompSettings s = fieldByField ? CalculateRowFieldByField(fields, columns, checks)
                                            : CalculateRow(fields, columns, checks);
        std::string bits;
        for (const Extended value : {s.ResPerMile, s.ReactPerMile, s.Factor, s.Resistance, s.Reactance}) {
            const ExtendedBits b = DecomposeBits(value);
            bits += std::to_string(b.negative) + ":" + std::to_string(b.biasedExponent) + ":" +
                    std::to_string(b.significand) + " ";
        }
        return bits + std::to_string(s.SpacingStep) + " " + std::to_string(s.ResistanceSetting) + " " +
               std::to_string(s.ReactanceSetting) + " " + std::to_string(s.ResistanceAbove) +
               std::to_string(s.ResistanceBelow) + std::to_string(s.ReactanceAbove) +
               std::to_string(s.ReactanceBelow);
    } catch (const VantrelError &error) {
        return "error: " + error.Message();
    }
}

// Texts on both sides of the short road's edges, for the number columns.
const std::vector<std::string> EdgeTexts = {"12345678",
                                            "1234567.8",
                                            "0000001",
                                            "1.000000",
                                            "99999999",
                                            "0",
                                            "00",
                                            "1",
                                            "7",
                                            "49",
                                            "50",
                                            "106",
                                            "134",
                                            "135",
                                            "1665",
                                            "1666",
                                            "2499",
                                            "2500",
                                            "19900",
                                            "19901",
                                            "123456789",
                                            "1234567890",
                                            "999999999",
                                            "0.1",
                                            "0.0",
                                            ".5",
                                            "5.",
                                            ".",
                                            "100",
                                            "100.0",
                                            "100.0000000001",
                                            "99.999",
                                            "1e2",
                                            "2E",
                                            " 7",
                                            "7 ",
                                            "+7",
                                            "-7",
                                            "-0",
                                            "$C8",
                                            "0x1F",
                                            "7200.5",
                                            "",
                                            "abc",
                                            "1.2.3",
                                            "1234567890123456789",
                                            "12345678901234567890",
                                            "0.0000000000000000001",
                                            "4294967296",
                                            "2147483648",
                                            "9223372036854775807.5"};

// Choices at the short road's edges: blanks around a name, another case,
// another list's name, a name cut short.
const std::vector<std::string> ChoiceEdgeTexts = {" copper",
                                                  "acsr ",
                                                  "Copper",
                                                  "ACSR",
                                                  "8 awg",
                                                  "1272.0 mcm",
                                                  "4/0 Awg",
                                                  " ACSR ",
                                                  "WYE",
                                                  "Delta-Lag",
                                                  "SINGLE-PHASE",
                                                  "8 AWG ",
                                                  "8 AWG",
                                                  "6 AWG",
                                                  "1272.0 MCM",
                                                  " 4/0 AWG",
                                                  "4/0",
                                                  "60 ",
                                                  " 50",
                                                  "55",
                                                  "wye ",
                                                  "delta",
                                                  "delta-lead",
                                                  "single-phase",
                                                  "",
                                                  "1000 MCM1000 MCM"};

Row UsualRow(std::mt19937_64 &draw)
{
    auto between = [&draw](int low, int high) {
        return low + static_cast<int>(draw() % static_cast<unsigned>(high - low + 1));
    };
    const bool copper = between(0, 1) == 0;
    const std::string size =
        copper ? std::array<const char *, 4>{"1000 MCM", "4/0 AWG", "8 AWG", "2 AWG"}[between(0, 3)]
               : std::array<const char *, 4>{"1272.0 MCM", "795.0 MCM", "6 AWG", "4/0 AWG"}[between(0, 3)];
    const int scale = std::array<int, 3>{10, 100, 1000}[between(0, 2)];
    const int miles = between(scale / 10, 20 * scale);
    std::string fraction = std::to_string(scale + miles % scale).substr(1);
    return {std::to_string(between(12, 120)),
            std::to_string(between(12, 120)),
            std::to_string(between(12, 120)),
            copper ? "copper" : "acsr",
            size,
            between(0, 1) == 0 ? "60" : "50",
            std::array<const char *, 4>{"single-phase", "wye", "delta-lag", "delta-lead"}[between(0, 3)],
            std::to_string(between(50, 1665)),
            std::to_string(between(2500, 19900)),
            std::to_string(between(106, 134)),
            std::to_string(miles / scale) + "." + fraction};
}

TEST(RowCalculation, ShortRoadGivesTheFieldByFieldResult)
{
    std::mt19937_64 draw(3);
    constexpr std::size_t NumberColumns[] = {0, 1, 2, 7, 8, 9, 10};
    int computed = 0;
    for (int i = 0; i < 40000; ++i) {
        Row row = UsualRow(draw);
        // Most rows keep their usual numbers; the others get one to three
        // texts from the edges.
        if (i % 4 != 0) {
            const int changes = 1 + static_cast<int>(draw() % 3);
            for (int k = 0; k < changes; ++k)
                row[NumberColumns[draw() % std::size(NumberColumns)]] = EdgeTexts[draw() % EdgeTexts.size()];
        }
        // Now and then a choice written otherwise than the lists write it.
        if (i % 7 == 0) {
            const std::size_t column = 3 + draw() % 4;
            row[column] = ChoiceEdgeTexts[draw() % ChoiceEdgeTexts.size()];
        }
        for (const RowChecks checks : {RowChecks::Window, RowChecks::None}) {
            const std::string shortRoad = Outcome(row, checks, false);
            std::string shown;
            for (const std::string &field : row) shown += field + ",";
            EXPECT_EQ(shortRoad, Outcome(row, checks, true))
                << shown << (checks == RowChecks::Window ? " (window)" : " (raw)");
            computed += shortRoad.starts_with("error") ? 0 : 1;
        }
    }
    // Both roads, and both outcomes, were taken often.
    EXPECT_GT(computed, 30000);
    EXPECT_LT(computed, 70000);
}

}  // namespace
}  // namespace vantrel::cli
