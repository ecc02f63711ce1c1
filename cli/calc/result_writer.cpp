#include "result_writer.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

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

class CsvWriter final : public ResultWriter {
public:
    void AppendHeader(std::string &out) const override
    {
        for (std::size_t i = 0; i < OutputColumnNames.size(); ++i) {
            if (i > 0)
                out += ',';
            out += OutputColumnNames[i];
        }
        out += '\n';
    }

    void AppendResult(const CompSettings &settings, PerMileTexts &perMile, std::string &out) const override
    {
        const RowTexts row(settings, perMile, m_marks);
        char room[LineRoom];
        LineCursor line(room);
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
        line.Words(",\n");  // the error column stays empty
        line.AppendTo(out);
    }

    void AppendError(std::string_view shownMessage, std::string &out) const override
    {
        out += ",,,,,,,,,,,";
        AppendCsvField(out, shownMessage);
        out += '\n';
    }

private:
    MarkTexts m_marks;
};

class JsonWriter final : public ResultWriter {
public:
    void AppendHeader(std::string &) const override {}

    void AppendResult(const CompSettings &settings, PerMileTexts &perMile, std::string &out) const override
    {
        const RowTexts row(settings, perMile, m_marks);
        char room[LineRoom];
        LineCursor line(room);
        line.Words("{\"resistance_setting\":");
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
        line.Words("\",\"error\":\"\"}\n");
        line.AppendTo(out);
    }

    void AppendError(std::string_view shownMessage, std::string &out) const override
    {
        out +=
            "{\"resistance_setting\":null,\"reactance_setting\":null,\"resistance_mark\":\"\","
            "\"reactance_mark\":\"\",\"spacing_step\":null,\"r_per_mile\":\"\",\"x_per_mile\":\"\","
            "\"factor\":\"\",\"resistance_volts\":\"\",\"reactance_volts\":\"\",\"detail\":\"\",\"error\":";
        AppendJsonString(out, shownMessage);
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
