#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "conductor_tables.h"

namespace vantrel {
namespace {

TEST(ConductorTables, LookupCorners)
{
    struct Case {
        ConductorType type;
        int row, column;
        Extended r, x;
    };
    const Case cases[] = {
        {ConductorType::Copper, 0, 0, 0.0685L, 0.449L},  // 1000 MCM at 18 in.
        {ConductorType::Copper, 16, 7, 3.8L, 0.86L},     // 8 AWG at 60 in.
        {ConductorType::Acsr, 0, 0, 0.0851L, 0.421L},    // 1272.0 MCM at 18 in.
        {ConductorType::Acsr, 14, 7, 3.98L, 0.868L},     // 6 AWG at 60 in.
        {ConductorType::Copper, 8, 6, 0.303L, 0.63L},    // 4/0 AWG at 54 in., below its 48 in. value
    };
    for (const Case &c : cases) {
        const ConductorConstants got = LookupConductor(c.type, c.row, c.column);
        EXPECT_EQ(got.resistance, c.r) << "row " << c.row;
        EXPECT_EQ(got.reactance, c.x) << "row " << c.row << " column " << c.column;
    }
}

TEST(ConductorTables, SizeListsMatchTableRows)
{
    EXPECT_EQ(SizeCount(ConductorType::Copper), 17);
    EXPECT_EQ(SizeCount(ConductorType::Acsr), 15);
    EXPECT_EQ(CopperSizeNames[16], "8 AWG ");
    for (int column = 0; column < SpacingColumns; ++column) {
        EXPECT_EQ(AlReactTable[15][column], 0);
        EXPECT_EQ(AlReactTable[16][column], 0);
    }
}

// A mistyped value almost always breaks the growth of reactance with spacing
// (along a row) and with smaller conductors (down a column). The published
// tables have a few known departures; everything else must grow.
using Cell = std::pair<int, int>;

void ExpectGrowthExcept(const ReactanceTable &table, int rows, const std::set<Cell> &rowDepartures,
                        const std::set<Cell> &columnDepartures, const char *name)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 1; column < SpacingColumns; ++column) {
            if (!rowDepartures.count({row, column})) {
                EXPECT_GT(table[row][column], table[row][column - 1]) << name << " row " << row << " column " << column;
            }
        }
    }
    for (int row = 1; row < rows; ++row) {
        for (int column = 0; column < SpacingColumns; ++column) {
            if (!columnDepartures.count({row, column})) {
                EXPECT_GT(table[row][column], table[row - 1][column]) << name << " row " << row << " column " << column;
            }
        }
    }
}

TEST(ConductorTables, ReactanceGrowsExceptKnownDepartures)
{
    // Copper: 1000 MCM at 54 in. is close to its 60 in. value, 4/0 AWG at
    // 30 in. is low, 4/0 AWG at 54 in. is below its neighbours.
    ExpectGrowthExcept(CuReactTable, 17, {{8, 6}}, {{8, 6}}, "copper");
    EXPECT_EQ(CuReactTable[0][6], 0.593L);
    EXPECT_EQ(CuReactTable[8][2], 0.603L);

    // ACSR: 4 AWG runs 0.006 below 2 AWG in every column.
    std::set<Cell> acsrColumnDepartures;
    for (int column = 0; column < SpacingColumns; ++column)
        acsrColumnDepartures.insert({13, column});
    ExpectGrowthExcept(AlReactTable, 15, {}, acsrColumnDepartures, "acsr");
    EXPECT_EQ(AlReactTable[1][5], 0.553L);
    EXPECT_EQ(AlReactTable[5][2], 0.555L);
    EXPECT_EQ(AlReactTable[8][6], 0.767L);
    for (int column = 0; column < SpacingColumns; ++column)
        EXPECT_EQ(AlReactTable[12][column], CuReactTable[16][column]) << "ACSR 2 AWG equals copper 8 AWG";
}

TEST(ConductorTables, ResistanceGrowsAsConductorsGetSmaller)
{
    for (int row = 1; row < 17; ++row)
        EXPECT_GT(CuResTable[row], CuResTable[row - 1]) << "copper row " << row;
    for (int row = 1; row < 15; ++row)
        EXPECT_GT(AlResTable[row], AlResTable[row - 1]) << "acsr row " << row;
}

}  // namespace
}  // namespace vantrel
