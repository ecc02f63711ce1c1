#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_errors.h"
#include "input_columns.h"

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

TEST(InputColumns, AnyOrderWithOtherColumnsIgnored)
{
    std::vector<std::string_view> header = StandardHeader();
    std::reverse(header.begin(), header.end());
    header.insert(header.begin() + 3, "notes");
    header.push_back("");
    header.push_back("notes");  // repeats of ignored columns do no harm
    const InputColumns columns(header);
    EXPECT_EQ(columns.FieldCount(), 14u);
    EXPECT_EQ(columns.IndexOf(InputColumn::LineLength), 0u);
    EXPECT_EQ(columns.IndexOf(InputColumn::VoltSecondary), 1u);
    EXPECT_EQ(columns.IndexOf(InputColumn::CtPrimary), 4u);
    EXPECT_EQ(columns.IndexOf(InputColumn::SpacingAB), 11u);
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
        BadHeader{"DataRowAsHeader", {"18", "18", "18"},
                  "missing columns: spacing_ab, spacing_bc, spacing_ac, conductor, size, frequency, connection, "
                  "ct_primary, volt_primary, volt_secondary, line_length"}),
    [](const testing::TestParamInfo<BadHeader> &row) { return row.param.name; });

}  // namespace
}  // namespace vantrel::cli
