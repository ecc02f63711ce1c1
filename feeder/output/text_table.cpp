#include "text_table.h"

#include <algorithm>

namespace vantrel::feeder {

TextTable::TextTable(std::vector<Column> columns) : m_columns(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells)
{
    cells.resize(m_columns.size());
    m_rows.push_back(std::move(cells));
}

bool TextTable::Headed() const
{
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const Column &column) { return !column.heading.empty(); });
}

void TextTable::AppendTo(std::string &out, std::string_view indent) const
{
    std::vector<std::size_t> widths;
    for (const Column &column : m_columns) widths.push_back(column.heading.size());
    for (const std::vector<std::string> &row : m_rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());

    const auto appendLine = [&](const auto &cellAt) {
        std::string line(indent);
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const std::string &cell = cellAt(i);
            if (i > 0)
                line += "  ";
            const std::string padding(widths[i] - cell.size(), ' ');
            if (m_columns[i].align == Align::Right)
                line += padding + cell;
            else
                line += cell + padding;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    };
    if (Headed())
        appendLine([&](std::size_t i) -> const std::string & { return m_columns[i].heading; });
    for (const std::vector<std::string> &row : m_rows)
        appendLine([&](std::size_t i) -> const std::string & { return row[i]; });
}

}  // namespace vantrel::feeder
