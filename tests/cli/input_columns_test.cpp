#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_errors.h"
#include "input_columns.h"
#include "output_columns.h"

namespace vantrel::cli {
namespace {

std::vector<std::string_view> StandardHeader()
{
    return {InputColumnNames.begin(), InputColumnNames.end()};
}

TEST(InputColumns, StandardOrder)
{
    const InputColumns columns(StandardHeader());
    EXPECT_EQ(columns.FieldCount(), 11u);
    EXPECT_EQ(columns.IndexOf(InputColumn::SpacingAB), 0u);
    EXPECT_EQ(columns.IndexOf(InputColumn::LineLength), 10u);
}

TEST(InputColumns, StandardOrderCarriesNothing)
{
    const InputColumns columns(StandardHeader());
    EXPECT_TRUE(columns.Carried().empty());
    EXPECT_EQ(columns.CarriedBefore(), 0u);
    EXPECT_TRUE(CarriedFields(StandardHeader(), columns).None());
}

TEST(InputColumns, AnyOrderWithOtherColumnsCarried)
{
    std::vector<std::string_view> header = StandardHeader();
    std::reverse(header.begin(), header.end());
    header.insert(header.begin() + 3, "notes");
    header.push_back("");
    header.push_back("notes");  // repeats of carried columns do no harm
    const InputColumns columns(header);
    EXPECT_EQ(columns.FieldCount(), 14u);
    EXPECT_EQ(columns.IndexOf(InputColumn::LineLength), 0u);
    EXPECT_EQ(columns.IndexOf(InputColumn::VoltSecondary), 1u);
    EXPECT_EQ(columns.IndexOf(InputColumn::CtPrimary), 4u);
    EXPECT_EQ(columns.IndexOf(InputColumn::SpacingAB), 11u);
    // The first column read is line_length, at 0: all three come after.
    EXPECT_EQ(columns.Carried(), (std::vector<std::size_t>{3, 12, 13}));
    EXPECT_EQ(columns.CarriedBefore(), 0u);
    EXPECT_EQ(columns.CarriedName(0), "notes");
    EXPECT_EQ(columns.CarriedName(1), "");
    EXPECT_EQ(columns.CarriedName(2), "notes");
}

// The results stand where the first column read stood: the carried columns
// in front of it stay in front, every other one follows the results.
TEST(InputColumns, CarriedBeforeTheFirstColumnRead)
{
    std::vector<std::string_view> header = {"id", "feeder"};
    header.insert(header.end(), InputColumnNames.begin(), InputColumnNames.end());
    header.insert(header.begin() + 6, "between");
    header.push_back("notes");
    const InputColumns columns(header);
    EXPECT_EQ(columns.Carried(), (std::vector<std::size_t>{0, 1, 6, 14}));
    EXPECT_EQ(columns.CarriedBefore(), 2u);
    EXPECT_EQ(columns.IndexOf(InputColumn::SpacingAB), 2u);
    EXPECT_EQ(columns.IndexOf(InputColumn::Size), 7u);
}

// A row whose field count is not the header's carries what lies at each
// carried place, and nothing where it has no field.
TEST(InputColumns, CarriedFieldsOfARowOfAnotherLength)
{
    std::vector<std::string_view> header = {"id"};
    header.insert(header.end(), InputColumnNames.begin(), InputColumnNames.end());
    header.push_back("notes");
    const InputColumns columns(header);
    const std::vector<std::string_view> shortRow = {"R-7", "18", "18"};
    const CarriedFields carried(shortRow, columns);
    ASSERT_EQ(carried.Count(), 2u);
    EXPECT_EQ(carried.Before(), 1u);
    EXPECT_EQ(carried.Text(0), "R-7");
    EXPECT_EQ(carried.Text(1), "");
    EXPECT_EQ(carried.Name(1), "notes");
}

struct BadHeader {
    const char *name;
    std::vector<std::string_view> header;
    const char *message;
};

std::vector<std::string_view> Without(std::initializer_list<std::string_view> dropped)
{
    std::vector<std::string_view> header;
    for (const std::string_view name : InputColumnNames)
        if (std::find(dropped.begin(), dropped.end(), name) == dropped.end())
            header.push_back(name);
    return header;
}

std::vector<std::string_view> With(std::vector<std::string_view> header, std::string_view extra)
{
    header.push_back(extra);
    return header;
}

class InputColumnsBadHeader : public testing::TestWithParam<BadHeader> {};

TEST_P(InputColumnsBadHeader, Raises)
{
    try {
        InputColumns columns(GetParam().header);
        ADD_FAILURE() << "accepted";
    } catch (const InputError &error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputColumnsBadHeader,
    testing::Values(
        BadHeader{"OneMissing", Without({"line_length"}), "missing column: line_length"},
        BadHeader{"SeveralMissingInHelpOrder", Without({"line_length", "spacing_bc"}),
                  "missing columns: spacing_bc, line_length"},
        BadHeader{"CaseCounts", With(Without({"size"}), "Size"), "missing column: size"},
        BadHeader{"BlanksCount", With(Without({"size"}), " size"), "missing column: size"},
        BadHeader{"Repeated", With(StandardHeader(), "size"), "column 'size' appears more than once"},
        BadHeader{"CarriedAsAnOutputColumn", With(StandardHeader(), "error"),
                  "column 'error' has the name of an output column; rename it"},
        BadHeader{"CarriedAsTheFirstOutputColumn", With(StandardHeader(), "resistance_setting"),
                  "column 'resistance_setting' has the name of an output column; rename it"},
        // A former output given as input is told what it lacks first.
        BadHeader{"OutputAsInput", {OutputColumnNames.begin(), OutputColumnNames.end()},
                  "missing columns: spacing_ab, spacing_bc, spacing_ac, conductor, size, frequency, connection, "
                  "ct_primary, volt_primary, volt_secondary, line_length"},
        BadHeader{"DataRowAsHeader", {"18", "18", "18"},
                  "missing columns: spacing_ab, spacing_bc, spacing_ac, conductor, size, frequency, connection, "
                  "ct_primary, volt_primary, volt_secondary, line_length"}),
    [](const testing::TestParamInfo<BadHeader> &row) { return row.param.name; });

}  // namespace
}  // namespace vantrel::cli
