#include "sections_tsv.h"

#include <optional>

#include "draft_numbers.h"
#include "field_path.h"
#include "section_line.h"
#include "vantrel_error.h"

namespace vantrel::feeder {

namespace {

constexpr char Tab = '\t';

std::size_t ColumnIndex(SectionColumn column)
{
    return static_cast<std::size_t>(column);
}

// A cell's text with the characters that would split the row made blanks.
std::string Cell(std::string_view text)
{
    std::string cell(text);
    for (char &c : cell)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return cell;
}

std::string ConductorCell(const SectionDraft &section)
{
    const std::optional<LineKind> kind = LineKindOf(section);
    if (!kind)
        return Cell(section.conductor.text);
    switch (*kind) {
        case LineKind::Copper:
            return "copper";
        case LineKind::Acsr:
            return "acsr";
        case LineKind::OwnImpedance:
            break;
    }
    return "own";
}

std::array<std::string, SectionColumnCount> CopiedRow(const SectionDraft &section,
                                                      const DraftField &frequency_Hz)
{
    std::array<std::string, SectionColumnCount> cells;
    cells[ColumnIndex(SectionColumn::Length)] = Cell(section.length_mi.text);
    cells[ColumnIndex(SectionColumn::Conductor)] = ConductorCell(section);
    cells[ColumnIndex(SectionColumn::Size)] = Cell(section.size.text);
    for (std::size_t i = 0; i < 3; ++i)
        cells[ColumnIndex(SectionColumn::SpacingAB) + i] = Cell(section.spacings_in[i].text);
    const std::optional<LineKind> kind = LineKindOf(section);
    if (kind && *kind != LineKind::OwnImpedance) {
        if (const std::optional<PerMile> perMile = TablePerMile(section, frequency_Hz)) {
            cells[ColumnIndex(SectionColumn::RPerMile)] = ShortestNumberText(perMile->r_ohm_per_mi);
            cells[ColumnIndex(SectionColumn::XPerMile)] = ShortestNumberText(perMile->x_ohm_per_mi);
        }
    } else {
        cells[ColumnIndex(SectionColumn::RPerMile)] = Cell(section.r_ohm_per_mi.text);
        cells[ColumnIndex(SectionColumn::XPerMile)] = Cell(section.x_ohm_per_mi.text);
    }
    cells[ColumnIndex(SectionColumn::LoadKva)] = Cell(section.load_kva.text);
    cells[ColumnIndex(SectionColumn::LoadKind)] = section.load.Empty() ? "end" : Cell(section.load.text);
    return cells;
}

void AppendRow(std::string &out, const std::array<std::string, SectionColumnCount> &cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += Tab;
        out += cells[i];
    }
    out += '\n';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text)
{
    std::string lowered;
    for (const char c : text) lowered += Lower(c);
    return lowered;
}

// Lower case without blanks: "Length (mi)" -> "length(mi)".
std::string Folded(std::string_view text)
{
    std::string folded;
    for (const char c : text)
        if (!IsBlank(c))
            folded += Lower(c);
    return folded;
}

std::vector<std::string_view> SplitCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find(Tab, start);
        cells.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

bool IsHeadingRow(const std::vector<std::string_view> &cells)
{
    if (cells.size() != SectionColumnCount)
        return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view heading = SectionColumnHeadings[i];
        const std::string cell = Folded(cells[i]);
        const std::size_t unit = heading.find(" (");
        if (cell != Folded(heading) && cell != Folded(heading.substr(0, unit)))
            return false;
    }
    return true;
}

// "Length (mi)" -> "Length": the heading as a message names the column.
std::string_view ColumnName(SectionColumn column)
{
    const std::string_view heading = SectionColumnHeadings[ColumnIndex(column)];
    return heading.substr(0, heading.find(" ("));
}

[[noreturn]] void RefuseCell(std::size_t line, SectionColumn column, std::string_view what)
{
    throw VantrelError("line " + std::to_string(line) + ", column " +
                       std::to_string(ColumnIndex(column) + 1) + " (" + std::string(ColumnName(column)) +
                       "): " + std::string(what));
}

DraftField NumberCell(std::string_view cell, char localeSeparator)
{
    if (std::optional<std::string> token = NumberText(cell, localeSeparator))
        return DraftField(std::move(*token));
    return DraftField(std::string(cell));
}

SectionDraft PastedRow(const std::vector<std::string_view> &rawCells, std::size_t line, char localeSeparator)
{
    std::array<std::string_view, SectionColumnCount> cells;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = TrimBlanks(rawCells[i]);
    auto cell = [&cells](SectionColumn column) { return cells[ColumnIndex(column)]; };
    auto number = [&](SectionColumn column) { return NumberCell(cell(column), localeSeparator); };

    SectionDraft section;
    section.length_mi = number(SectionColumn::Length);
    const std::string conductor = Lowered(cell(SectionColumn::Conductor));
    if (conductor == "copper" || conductor == "acsr") {
        section.conductor = conductor;
        section.size = std::string(cell(SectionColumn::Size));
        section.spacings_in = {number(SectionColumn::SpacingAB), number(SectionColumn::SpacingBC),
                               number(SectionColumn::SpacingAC)};
    } else if (conductor == "own" || conductor == "own impedance") {
        section.r_ohm_per_mi = number(SectionColumn::RPerMile);
        section.x_ohm_per_mi = number(SectionColumn::XPerMile);
    } else {
        RefuseCell(line, SectionColumn::Conductor,
                   QuotedText(cell(SectionColumn::Conductor)) +
                       " is not a conductor (expected copper, acsr or own)");
    }
    section.load_kva = number(SectionColumn::LoadKva);
    const std::string load = Lowered(cell(SectionColumn::LoadKind));
    if (load == "uniform")
        section.load = "uniform";
    else if (!load.empty() && load != "end")
        RefuseCell(
            line, SectionColumn::LoadKind,
            QuotedText(cell(SectionColumn::LoadKind)) + " is not a load kind (expected end or uniform)");
    return section;
}

}  // namespace

std::string SectionsTsv(const std::vector<SectionDraft> &sections, const DraftField &frequency_Hz)
{
    std::string tsv;
    std::array<std::string, SectionColumnCount> heading;
    for (std::size_t i = 0; i < heading.size(); ++i) heading[i] = SectionColumnHeadings[i];
    AppendRow(tsv, heading);
    for (const SectionDraft &section : sections) AppendRow(tsv, CopiedRow(section, frequency_Hz));
    return tsv;
}

std::vector<SectionDraft> SectionsFromTsv(std::string_view tsv, char localeSeparator)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < tsv.size();) {
        const std::size_t end = tsv.find('\n', start);
        std::string_view line =
            tsv.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end == std::string_view::npos ? tsv.size() : end + 1;
    }
    while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();

    std::vector<SectionDraft> sections;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        if (i == 0 && IsHeadingRow(cells))
            continue;
        if (cells.size() != SectionColumnCount) {
            if (cells.size() == 1 && TrimBlanks(lines[i]).empty())
                throw VantrelError("line " + std::to_string(lineNumber) + ": empty, expected " +
                                   std::to_string(SectionColumnCount) + " cells");
            throw VantrelError("line " + std::to_string(lineNumber) + ": " + std::to_string(cells.size()) +
                               (cells.size() == 1 ? " cell" : " cells") + ", expected " +
                               std::to_string(SectionColumnCount));
        }
        sections.push_back(PastedRow(cells, lineNumber, localeSeparator));
    }
    return sections;
}

}  // namespace vantrel::feeder
