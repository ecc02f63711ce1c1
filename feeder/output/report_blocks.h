#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text_table.h"

namespace vantrel::feeder {

// A report as a list of blocks, which each writer lays out its own way:
// the text report (AppendBlocks, what vantrel-feeder prints) and the
// feeder window's printed pages, which set headings, lines and tables in
// their own fonts. The two hold the same words and numbers.
//   {Heading "Load level 0.25", Table (indent "  ") ..., Line "The regulator carries ..." (indent "  "), Gap}
//     -> "Load level 0.25\n  Case   Tap ...\n  The regulator carries ...\n\n"
struct ReportBlock {
    enum class Kind { Heading, Line, Table, Gap };
    Kind kind = Kind::Gap;
    std::string text;    // Heading, Line
    std::string indent;  // Line, Table: their indent in the text report
    std::optional<TextTable> table;

    static ReportBlock HeadingOf(std::string text) { return {Kind::Heading, std::move(text), {}, {}}; }
    static ReportBlock LineOf(std::string text, std::string indent = {})
    {
        return {Kind::Line, std::move(text), std::move(indent), {}};
    }
    static ReportBlock TableOf(TextTable table, std::string indent = {})
    {
        return {Kind::Table, {}, std::move(indent), std::move(table)};
    }
    static ReportBlock GapOf() { return {}; }
};
using ReportBlocks = std::vector<ReportBlock>;

// The blocks as the text report writes them: a heading or a line and "\n",
// a table as TextTable writes it, a gap an empty line.
void AppendBlocks(std::string &out, const ReportBlocks &blocks);

}  // namespace vantrel::feeder
