#pragma once

#include <array>
#include <cstddef>
#include <string>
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
// order. Every column with another name is carried: its field goes through
// to the output row unchanged. The results take the place of the first
// column read (whichever of the eleven comes first); the carried columns
// keep their order around them, those before that place before the
// results, all others after:
//   "id,spacing_ab,...,line_length,notes" -> carried "id" (field 0) before the results, "notes" (12) after
//   "size,notes,spacing_ab,..."           -> Size at 0, SpacingAB at 2, "notes" (1) after the results
//   the eleven columns alone              -> nothing carried
// Raises InputError for
//   a column missing   -> "missing columns: spacing_bc, line_length"
//   a column repeated  -> "column 'size' appears more than once"
//   a carried column named as an output column (after the two above), as
//   a reader of the output could take its field for the result
//                      -> "column 'error' has the name of an output column; rename it"
// Carried columns may repeat among themselves, and may have empty names.
class InputColumns {
public:
    explicit InputColumns(const std::vector<std::string_view> &header);

    // The field count every data row must have.
    std::size_t FieldCount() const { return m_fieldCount; }
    std::size_t IndexOf(InputColumn column) const { return m_index[static_cast<std::size_t>(column)]; }

    // The carried columns' places in a row, in input order; the first
    // CarriedBefore() of them come before the results.
    const std::vector<std::size_t> &Carried() const { return m_carried; }
    std::size_t CarriedBefore() const { return m_carriedBefore; }
    // The header's name of the k-th carried column.
    std::string_view CarriedName(std::size_t k) const { return m_carriedNames[k]; }

private:
    std::array<std::size_t, InputColumnCount> m_index{};
    std::size_t m_fieldCount = 0;
    std::vector<std::size_t> m_carried;
    std::vector<std::string> m_carriedNames;
    std::size_t m_carriedBefore = 0;
};

// The carried fields of one data row, as the writers take them. A row whose
// field count is not the header's (an error row) carries what lies at each
// carried column's place, so that an ID column before a stray comma still
// names the row, and an empty text where the row has no field there:
//   header "id,spacing_ab,...", row "7,18,18" -> "7"
//   header "spacing_ab,...,notes" (notes at 11), row "18,18"   -> ""
// Default-constructed: no carried columns.
class CarriedFields {
public:
    CarriedFields() = default;
    CarriedFields(const std::vector<std::string_view> &fields, const InputColumns &columns)
        : m_fields(&fields), m_columns(&columns)
    {
    }

    bool None() const { return m_columns == nullptr || m_columns->Carried().empty(); }
    std::size_t Count() const { return m_columns == nullptr ? 0 : m_columns->Carried().size(); }
    std::size_t Before() const { return m_columns == nullptr ? 0 : m_columns->CarriedBefore(); }
    std::string_view Name(std::size_t k) const { return m_columns->CarriedName(k); }
    std::string_view Text(std::size_t k) const
    {
        const std::size_t field = m_columns->Carried()[k];
        return field < m_fields->size() ? (*m_fields)[field] : std::string_view();
    }

private:
    const std::vector<std::string_view> *m_fields = nullptr;
    const InputColumns *m_columns = nullptr;
};

}  // namespace vantrel::cli
