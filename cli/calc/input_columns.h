#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// The input columns the calculator reads, in the order the help lists them.
enum class InputColumn {
    SpacingAB,
    SpacingBC,
    SpacingAC,
    Conductor,
    Size,
    Frequency,
    Connection,
    CtPrimary,
    VoltPrimary,
    VoltSecondary,
    LineLength,
};

inline constexpr std::size_t InputColumnCount = 11;

inline constexpr std::array<std::string_view, InputColumnCount> InputColumnNames = {
    "spacing_ab", "spacing_bc",     "spacing_ac", "conductor",     "size",       "frequency",
    "connection", "ct_primary",     "volt_primary", "volt_secondary", "line_length"};

// Where each input column sits in a data row, found from the header row.
// Names must match exactly (case and blanks count). Columns may come in any
// order; columns with other names are ignored.
//   "size,spacing_ab,...,notes" -> Size at 0, SpacingAB at 1, "notes" ignored
// Raises InputError for
//   a column missing   -> "missing columns: spacing_bc, line_length"
//   a column repeated  -> "column 'size' appears more than once"
class InputColumns {
public:
    explicit InputColumns(const std::vector<std::string_view> &header);

    // The field count every data row must have.
    std::size_t FieldCount() const { return m_fieldCount; }
    std::size_t IndexOf(InputColumn column) const { return m_index[static_cast<std::size_t>(column)]; }

private:
    std::array<std::size_t, InputColumnCount> m_index{};
    std::size_t m_fieldCount = 0;
};

}  // namespace vantrel::cli
