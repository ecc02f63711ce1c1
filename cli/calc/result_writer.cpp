#include "result_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "cli_errors.h"
#include "decimal_digits.h"
#include "number_text.h"
#include "number_text_builder.h"
#include "setting_mark.h"
#include "text_escaping.h"

namespace vantrel::cli {

namespace {

// SettingMark's texts for the four combinations of its two flags, each in
// a few bytes with its length, so that a row's marks are written by copies
// of fixed size and no branch on whether a setting was limited.
struct MarkText {
    char text[4] = {};
    std::uint8_t size = 0;
};

class MarkTexts {
public:
    MarkTexts()
    {
        for (const bool above : {false, true})
            for (const bool below : {false, true}) {
                const std::string_view mark = SettingMark(above, below);
                if (mark.size() > sizeof(MarkText::text))
                    throw std::length_error("setting mark too long");
                MarkText &text = m_texts[Index(above, below)];
                mark.copy(text.text, mark.size());
                text.size = static_cast<std::uint8_t>(mark.size());
            }
    }
    const MarkText &Of(bool above, bool below) const { return m_texts[Index(above, below)]; }

private:
    static std::size_t Index(bool above, bool below) { return (above ? 2u : 0u) + (below ? 1u : 0u); }
    MarkText m_texts[4];
};

// A computed row's line is formed in a buffer on the stack and copied out
// once: a text written straight into the output string would first have to
// make its room there, character by character.
class LineCursor {
public:
    explicit LineCursor(char *start) : m_start(start), m_at(start) {}

    template <std::size_t N>
    void Words(const char (&words)[N])
    {
        std::memcpy(m_at, words, N - 1);
        m_at += N - 1;
    }
    // A per-mile text, copied as its whole room, so that its length costs
    // no branch.
    void Kept(std::string_view text)
    {
        std::memcpy(m_at, text.data(), PerMileTexts::TextRoom);
        m_at += text.size();
    }
    void Mark(const MarkText &mark)
    {
        std::memcpy(m_at, mark.text, sizeof mark.text);
        m_at += mark.size;
    }
    void Integer(std::int64_t value) { m_at += WriteInteger(m_at, value); }
    void General(const DecimalDigits &decimal) { m_at += WriteGeneral(m_at, decimal, PointSeparator[0]); }
    void DiagnosticLine(std::string_view resPerMile, std::string_view reactPerMile,
                        const DecimalDigits &factor, std::int32_t spacingStep)
    {
        m_at = WriteDiagnosticLine(m_at, resPerMile, reactPerMile, factor, spacingStep, PointSeparator[0]);
    }
    void AppendTo(std::string &out) const { out.append(m_start, static_cast<std::size_t>(m_at - m_start)); }

private:
    char *m_start;
    char *m_at;
};

// Room for the longest line: the JSON's keys and punctuation (under 300
// characters), room for each number as it is written (three integers,
// three general texts), two marks, the per-mile texts, and the diagnostic
// line with its own room.
constexpr std::size_t LineRoom = 300 + 3 * IntegerRoom + 3 * NumberTextBuilder::Room +
                                 2 * sizeof(MarkText::text) + 4 * PerMileTexts::TextRoom + DiagnosticLineRoom;

// The texts of one computed row. Numbers, marks and the diagnostic line
// hold digits, signs, points, blanks and letters only: in CSV none needs
// quoting, in JSON none needs escaping.
struct RowTexts {
    RowTexts(const CompSettings &settings, PerMileTexts &perMile, const MarkTexts &marks)
        : resPerMile(perMile.Resistance(settings.ResPerMile)),
          reactPerMile(perMile.Reactance(settings.ReactPerMile)),
          factor(TakeDecimalDigits(settings.Factor)),
          resistance(TakeDecimalDigits(settings.Resistance)),
          reactance(TakeDecimalDigits(settings.Reactance)),
          resistanceMark(marks.Of(settings.ResistanceAbove, settings.ResistanceBelow)),
          reactanceMark(marks.Of(settings.ReactanceAbove, settings.ReactanceBelow))
    {
    }

    PerMileTexts::Texts resPerMile;
    PerMileTexts::Texts reactPerMile;
    DecimalDigits factor;
    DecimalDigits resistance;
    DecimalDigits reactance;
    const MarkText &resistanceMark;
    const MarkText &reactanceMark;
};

// A computed row's output columns but the empty error, as CSV fields:
//   0,0,,,18,0.0685,...,r = 0.069 ohms/mi; ...; d (cond. spacing) = 18
// Inlined into both of its callers, so that the usual row's line keeps the
// code it had before rows could carry fields.
[[gnu::always_inline]] inline void WriteCsvResults(LineCursor &line, const CompSettings &settings,
                                                   const RowTexts &row)
{
    line.Integer(settings.ResistanceSetting);
    line.Words(",");
    line.Integer(settings.ReactanceSetting);
    line.Words(",");
    line.Mark(row.resistanceMark);
    line.Words(",");
    line.Mark(row.reactanceMark);
    line.Words(",");
    line.Integer(settings.SpacingStep);
    line.Words(",");
    line.Kept(row.resPerMile.general);
    line.Words(",");
    line.Kept(row.reactPerMile.general);
    line.Words(",");
    line.General(row.factor);
    line.Words(",");
    line.General(row.resistance);
    line.Words(",");
    line.General(row.reactance);
    line.Words(",");
    line.DiagnosticLine(row.resPerMile.fixed, row.reactPerMile.fixed, row.factor, settings.SpacingStep);
}

// The same as JSON members, the empty error included:
//   "resistance_setting":0,...,"detail":"r = 0.069 ohms/mi; ...","error":""
[[gnu::always_inline]] inline void WriteJsonResults(LineCursor &line, const CompSettings &settings,
                                                    const RowTexts &row)
{
    line.Words("\"resistance_setting\":");
    line.Integer(settings.ResistanceSetting);
    line.Words(",\"reactance_setting\":");
    line.Integer(settings.ReactanceSetting);
    line.Words(",\"resistance_mark\":\"");
    line.Mark(row.resistanceMark);
    line.Words("\",\"reactance_mark\":\"");
    line.Mark(row.reactanceMark);
    line.Words("\",\"spacing_step\":");
    line.Integer(settings.SpacingStep);
    line.Words(",\"r_per_mile\":\"");
    line.Kept(row.resPerMile.general);
    line.Words("\",\"x_per_mile\":\"");
    line.Kept(row.reactPerMile.general);
    line.Words("\",\"factor\":\"");
    line.General(row.factor);
    line.Words("\",\"resistance_volts\":\"");
    line.General(row.resistance);
    line.Words("\",\"reactance_volts\":\"");
    line.General(row.reactance);
    line.Words("\",\"detail\":\"");
    line.DiagnosticLine(row.resPerMile.fixed, row.reactPerMile.fixed, row.factor, settings.SpacingStep);
    line.Words("\",\"error\":\"\"");
}

// The carried columns before the results' place, each followed by a comma,
// or those after it, each preceded by one: a name, a field or a JSON member
// as `append` writes it for carried column k.
template <typename Append>
void AppendCarriedBefore(std::size_t before, std::string &out, Append append)
{
    for (std::size_t k = 0; k < before; ++k) {
        append(k);
        out += ',';
    }
}

template <typename Append>
void AppendCarriedAfter(std::size_t before, std::size_t count, std::string &out, Append append)
{
    for (std::size_t k = before; k < count; ++k) {
        out += ',';
        append(k);
    }
}

void AppendCsvCarried(const CarriedFields &carried, std::size_t k, std::string &out)
{
    AppendCsvField(out, carried.Text(k));
}

void AppendJsonCarried(const CarriedFields &carried, std::size_t k, std::string &out)
{
    AppendJsonString(out, carried.Name(k));
    out += ':';
    AppendJsonString(out, carried.Text(k));
}

class CsvWriter final : public ResultWriter {
public:
    void AppendHeader(const InputColumns &columns, std::string &out) const override
    {
        const auto name = [&](std::size_t k) { AppendCsvField(out, columns.CarriedName(k)); };
        AppendCarriedBefore(columns.CarriedBefore(), out, name);
        for (std::size_t i = 0; i < OutputColumnNames.size(); ++i) {
            if (i > 0)
                out += ',';
            out += OutputColumnNames[i];
        }
        AppendCarriedAfter(columns.CarriedBefore(), columns.Carried().size(), out, name);
        out += '\n';
    }

    void AppendPlainResult(const CompSettings &settings, PerMileTexts &perMile,
                           std::string &out) const override
    {
        const RowTexts row(settings, perMile, m_marks);
        char room[LineRoom];
        LineCursor line(room);
        WriteCsvResults(line, settings, row);
        line.Words(",\n");  // the error column stays empty
        line.AppendTo(out);
    }

    void AppendError(std::string_view shownMessage, const CarriedFields &carried,
                     std::string &out) const override
    {
        const auto field = [&](std::size_t k) { AppendCsvCarried(carried, k, out); };
        AppendCarriedBefore(carried.Before(), out, field);
        out += ",,,,,,,,,,,";
        AppendCsvField(out, shownMessage);
        AppendCarriedAfter(carried.Before(), carried.Count(), out, field);
        out += '\n';
    }

    // Carried fields may be long: they go straight to `out`, around the
    // line formed on the stack.
    void AppendCarryingResult(const CompSettings &settings, PerMileTexts &perMile, CarriedFields carried,
                              std::string &out) const override
    {
        const RowTexts row(settings, perMile, m_marks);
        char room[LineRoom];
        LineCursor line(room);
        WriteCsvResults(line, settings, row);
        line.Words(",");
        const auto field = [&](std::size_t k) { AppendCsvCarried(carried, k, out); };
        AppendCarriedBefore(carried.Before(), out, field);
        line.AppendTo(out);
        AppendCarriedAfter(carried.Before(), carried.Count(), out, field);
        out += '\n';
    }

private:
    MarkTexts m_marks;
};

class JsonWriter final : public ResultWriter {
public:
    void AppendHeader(const InputColumns &columns, std::string &) const override
    {
        std::vector<std::string_view> names;
        for (std::size_t k = 0; k < columns.Carried().size(); ++k) names.push_back(columns.CarriedName(k));
        std::sort(names.begin(), names.end());
        const auto repeated = std::adjacent_find(names.begin(), names.end());
        if (repeated != names.end())
            throw InputError("column '" + std::string(*repeated) +
                             "' appears more than once; a JSON object holds it only once");
    }

    void AppendPlainResult(const CompSettings &settings, PerMileTexts &perMile,
                           std::string &out) const override
    {
        const RowTexts row(settings, perMile, m_marks);
        char room[LineRoom];
        LineCursor line(room);
        line.Words("{");
        WriteJsonResults(line, settings, row);
        line.Words("}\n");
        line.AppendTo(out);
    }

    void AppendError(std::string_view shownMessage, const CarriedFields &carried,
                     std::string &out) const override
    {
        const auto member = [&](std::size_t k) { AppendJsonCarried(carried, k, out); };
        out += '{';
        AppendCarriedBefore(carried.Before(), out, member);
        out +=
            "\"resistance_setting\":null,\"reactance_setting\":null,\"resistance_mark\":\"\","
            "\"reactance_mark\":\"\",\"spacing_step\":null,\"r_per_mile\":\"\",\"x_per_mile\":\"\","
            "\"factor\":\"\",\"resistance_volts\":\"\",\"reactance_volts\":\"\",\"detail\":\"\",\"error\":";
        AppendJsonString(out, shownMessage);
        AppendCarriedAfter(carried.Before(), carried.Count(), out, member);
        out += "}\n";
    }

    void AppendCarryingResult(const CompSettings &settings, PerMileTexts &perMile, CarriedFields carried,
                              std::string &out) const override
    {
        const RowTexts row(settings, perMile, m_marks);
        char room[LineRoom];
        LineCursor line(room);
        WriteJsonResults(line, settings, row);
        const auto member = [&](std::size_t k) { AppendJsonCarried(carried, k, out); };
        out += '{';
        AppendCarriedBefore(carried.Before(), out, member);
        line.AppendTo(out);
        AppendCarriedAfter(carried.Before(), carried.Count(), out, member);
        out += "}\n";
    }

private:
    MarkTexts m_marks;
};

}  // namespace

std::unique_ptr<ResultWriter> MakeCsvWriter()
{
    return std::make_unique<CsvWriter>();
}
std::unique_ptr<ResultWriter> MakeJsonWriter()
{
    return std::make_unique<JsonWriter>();
}

}  // namespace vantrel::cli
