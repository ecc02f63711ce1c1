#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::feeder {

// A plain-text table for reports: each column as wide as its widest cell
// or heading, two blanks between columns, no blanks at the end of a line.
//   columns ("Case", left) and ("Tap", right), rows ("ideal", "-"), ("set", "+4")
//   appended with indent "  " ->
//     "  Case   Tap\n"
//     "  ideal    -\n"
//     "  set     +4\n"
// Widths count bytes: the cells are meant to be ASCII. A table whose
// headings are all empty has no heading line.
class TextTable {
public:
    enum class Align { Left, Right };
    struct Column {
        std::string heading;
        Align align = Align::Left;
    };

    explicit TextTable(std::vector<Column> columns);

    // A row with fewer cells than columns leaves the rest empty.
    void AddRow(std::vector<std::string> cells);
    void AppendTo(std::string &out, std::string_view indent) const;

    // For a writer that lays the table out itself (the printed report).
    const std::vector<Column> &Columns() const { return m_columns; }
    const std::vector<std::vector<std::string>> &Rows() const { return m_rows; }
    bool Headed() const;

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
};

}  // namespace vantrel::feeder
