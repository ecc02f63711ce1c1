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

// "Length (mi)" -> "Length": the heading as a message names the column.
std::string_view ColumnName(SectionColumn column)
{
    const std::string_view heading = SectionColumnHeadings[ColumnIndex(column)];
    return heading.substr(0, heading.find(" ("));
}

// A heading's name and unit folded: lower case without blanks or hyphens.
//   "Length (mi)" -> "length(mi)"   "A-B (in)" -> "ab(in)"
std::string FoldedHeading(std::string_view text)
{
    std::string folded;
    for (const char c : text)
        if (!IsBlank(c) && c != '-' && c != '_')
            folded += Lower(c);
    return folded;
}

// Each column's name as the heading folds it, and its unit's spellings
// (folded; the first is the table's own), none for a column without a unit.
struct HeadingOf {
    std::string_view name;
    std::array<std::string_view, 6> units;
};
constexpr std::array<HeadingOf, SectionColumnCount> Headings = {{
    {"length", {"mi", "mile", "miles"}},
    {"conductor", {}},
    {"size", {}},
    {"ab", {"in", "inch", "inches", "\""}},
    {"bc", {"in", "inch", "inches", "\""}},
    {"ac", {"in", "inch", "inches", "\""}},
    {"r", {"ohm/mi", "ohms/mi", "ohm/mile", "ohms/mile", "\u03a9/mi", "\u2126/mi"}},
    {"x", {"ohm/mi", "ohms/mi", "ohm/mile", "ohms/mile", "\u03a9/mi", "\u2126/mi"}},
    {"load", {"kva"}},
    {"loadkind", {}},
}};

// Whether a cell heads its column, and the unit it gives when that is not
// the column's: "Length (km)" heads the length, giving "km".
struct HeadingCell {
    bool heads = false;
    std::string otherUnit;
};

HeadingCell ReadHeadingCell(std::string_view cell, std::size_t column)
{
    const HeadingOf &heading = Headings[column];
    const std::string folded = FoldedHeading(cell);
    if (!folded.starts_with(heading.name))
        return {};
    std::string unit = folded.substr(heading.name.size());
    const bool bracketed = unit.size() >= 2 && ((unit.front() == '(' && unit.back() == ')') ||
                                                (unit.front() == '[' && unit.back() == ']'));
    if (bracketed)
        unit = unit.substr(1, unit.size() - 2);
    else if (!unit.empty() && unit.front() == ',')
        unit = unit.substr(1);
    if (unit.empty())
        return {true, {}};
    for (const std::string_view known : heading.units)
        if (!known.empty() && unit == known)
            return {true, {}};
    // A word after the name that is no unit is some other heading ("loadkind" is not "load").
    if (!bracketed)
        return {};
    // The unit as the heading writes it, inside its brackets.
    const std::size_t open = cell.find_first_of("([");
    const std::size_t close = cell.find_last_of(")]");
    return {true, std::string(TrimBlanks(cell.substr(open + 1, close - open - 1)))};
}

// "Length (mi)" -> "mi": the table's own unit of a column, as its heading writes it.
std::string_view TableUnit(SectionColumn column)
{
    const std::string_view heading = SectionColumnHeadings[ColumnIndex(column)];
    const std::size_t open = heading.find(" (");
    return open == std::string_view::npos ? std::string_view()
                                          : heading.substr(open + 2, heading.size() - open - 3);
}

// Whether the line heads the columns; a heading that gives a column another
// unit than the table's refuses the paste.
bool IsHeadingRow(const std::vector<std::string_view> &cells, std::size_t line)
{
    if (cells.size() != SectionColumnCount)
        return false;
    std::vector<HeadingCell> read;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        read.push_back(ReadHeadingCell(TrimBlanks(cells[i]), i));
        if (!read.back().heads)
            return false;
    }
    for (std::size_t i = 0; i < read.size(); ++i)
        if (!read[i].otherUnit.empty())
            throw VantrelError("line " + std::to_string(line) + ", column " + std::to_string(i + 1) + " (" +
                               std::string(ColumnName(static_cast<SectionColumn>(i))) +
                               "): the heading gives " + read[i].otherUnit + ", but the table is in " +
                               std::string(TableUnit(static_cast<SectionColumn>(i))));
    return true;
}

// A size as its material's list spells it, matched in any case and blanks
// ignored; nothing when the material has no such size.
std::optional<std::string> SizeAsListed(ConductorType material, std::string_view cell)
{
    const std::string folded = Folded(cell);
    for (const std::string_view size : SizeNames(material))
        if (Folded(size) == folded)
            return std::string(size);
    return std::nullopt;
}

class RowReader {
public:
    RowReader(std::size_t row, std::size_t line, char localeSeparator, std::vector<PasteFault> &faults)
        : m_row(row), m_line(line), m_separator(localeSeparator), m_faults(faults)
    {
    }

    DraftField Number(std::string_view cell, SectionColumn column)
    {
        if (std::optional<std::string> token = NumberText(cell, m_separator))
            return DraftField(std::move(*token));
        if (!cell.empty())
            Refuse(column, QuotedText(cell) + " is not a number");
        return DraftField(std::string(cell));
    }

    void Refuse(SectionColumn column, std::string what)
    {
        m_faults.push_back({m_row, m_line, column, std::move(what)});
    }

private:
    std::size_t m_row;
    std::size_t m_line;
    char m_separator;
    std::vector<PasteFault> &m_faults;
};

SectionDraft PastedRow(const std::vector<std::string_view> &rawCells, RowReader &reader)
{
    std::array<std::string_view, SectionColumnCount> cells;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = TrimBlanks(rawCells[i]);
    auto cell = [&cells](SectionColumn column) { return cells[ColumnIndex(column)]; };
    auto number = [&](SectionColumn column) { return reader.Number(cell(column), column); };

    SectionDraft section;
    section.length_mi = number(SectionColumn::Length);
    const std::string conductor = Lowered(cell(SectionColumn::Conductor));
    const bool copper = conductor == "copper";
    const bool acsr = conductor == "acsr";
    const bool own = conductor == "own" || conductor == "own impedance";
    if (!copper && !acsr && !own)
        reader.Refuse(SectionColumn::Conductor,
                      QuotedText(cell(SectionColumn::Conductor)) +
                          " is not a conductor (expected copper, acsr or own impedance)");
    if (!own) {
        // A conductor of another name keeps every cell, for the engineer to put right.
        section.conductor = copper || acsr ? conductor : std::string(cell(SectionColumn::Conductor));
        section.size = std::string(cell(SectionColumn::Size));
        if (copper || acsr) {
            const ConductorType material = copper ? ConductorType::Copper : ConductorType::Acsr;
            if (const std::optional<std::string> listed = SizeAsListed(material, cell(SectionColumn::Size)))
                section.size = *listed;
            else
                reader.Refuse(SectionColumn::Size,
                              QuotedText(cell(SectionColumn::Size)) + " is not a size of " + conductor);
        }
        section.spacings_in = {number(SectionColumn::SpacingAB), number(SectionColumn::SpacingBC),
                               number(SectionColumn::SpacingAC)};
    }
    if (!copper && !acsr) {
        section.r_ohm_per_mi = number(SectionColumn::RPerMile);
        section.x_ohm_per_mi = number(SectionColumn::XPerMile);
    }
    section.load_kva = number(SectionColumn::LoadKva);
    const std::string load = Lowered(cell(SectionColumn::LoadKind));
    if (load == "uniform" || load == "spread evenly")
        section.load = "uniform";
    else if (!load.empty() && load != "end" && load != "at the end") {
        section.load = std::string(cell(SectionColumn::LoadKind));
        reader.Refuse(SectionColumn::LoadKind,
                      QuotedText(cell(SectionColumn::LoadKind)) +
                          " is not a load kind (expected at the end or spread evenly)");
    }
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

PastedSections SectionsFromTsv(std::string_view tsv, char localeSeparator)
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

    PastedSections pasted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        if (i == 0 && IsHeadingRow(cells, lineNumber))
            continue;
        if (cells.size() != SectionColumnCount) {
            if (cells.size() == 1 && TrimBlanks(lines[i]).empty())
                throw VantrelError("line " + std::to_string(lineNumber) + ": empty, expected " +
                                   std::to_string(SectionColumnCount) + " cells");
            throw VantrelError("line " + std::to_string(lineNumber) + ": " + std::to_string(cells.size()) +
                               (cells.size() == 1 ? " cell" : " cells") + ", expected " +
                               std::to_string(SectionColumnCount));
        }
        RowReader reader(pasted.rows.size(), lineNumber, localeSeparator, pasted.faults);
        pasted.rows.push_back(PastedRow(cells, reader));
    }
    return pasted;
}

}  // namespace vantrel::feeder
