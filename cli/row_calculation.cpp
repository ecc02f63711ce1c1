#include "row_calculation.h"

#include <optional>
#include <string>

#include "calculate_handler.h"
#include "field_checks.h"
#include "number_text.h"
#include "row_choices.h"
#include "vantrel_error.h"

namespace vantrel::cli {

namespace {

// The window's fields, filled from one CSV row. The selections are resolved
// before the calculation starts, as the window's lists always hold a valid
// item; the texts are the row's own bytes, and the result captions have
// nowhere to go, as the row's result is written from the returned settings.
class RowFields {
public:
    static constexpr bool WritesCaptions = false;

    RowFields(const std::vector<std::string_view> &fields, const InputColumns &columns)
        : m_fields(fields), m_columns(columns)
    {
        m_conductor = ResolveConductor(Text(InputColumn::Conductor));
        m_sizeIndex = ResolveSize(m_conductor, Text(InputColumn::Size));
        m_frequency = ResolveFrequency(Text(InputColumn::Frequency));
        m_connection = ResolveConnection(Text(InputColumn::Connection));
    }

    std::string_view Text(InputColumn column) const { return m_fields[m_columns.IndexOf(column)]; }

    std::string_view SpacingABText() const { return Text(InputColumn::SpacingAB); }
    std::string_view SpacingBCText() const { return Text(InputColumn::SpacingBC); }
    std::string_view SpacingACText() const { return Text(InputColumn::SpacingAC); }
    int ConductorTypeIndex() const { return static_cast<int>(m_conductor); }
    int CopperSizeIndex() const { return m_sizeIndex; }
    int AcsrSizeIndex() const { return m_sizeIndex; }
    int FrequencyIndex() const { return static_cast<int>(m_frequency); }
    int ConnectionIndex() const { return static_cast<int>(m_connection); }
    std::string_view VoltPrimaryText() const { return Text(InputColumn::VoltPrimary); }
    std::string_view CtPrimaryText() const { return Text(InputColumn::CtPrimary); }
    std::string_view VoltSecondaryText() const { return Text(InputColumn::VoltSecondary); }
    std::string_view LineLengthText() const { return Text(InputColumn::LineLength); }

    ConductorType Conductor() const { return m_conductor; }
    int SizeIndex() const { return m_sizeIndex; }
    LineFrequency Frequency() const { return m_frequency; }
    SystemConnection Connection() const { return m_connection; }

private:
    const std::vector<std::string_view> &m_fields;
    const InputColumns &m_columns;
    ConductorType m_conductor = ConductorType::Copper;
    int m_sizeIndex = 0;
    LineFrequency m_frequency = LineFrequency::Hz60;
    SystemConnection m_connection = SystemConnection::SinglePhase;
};

struct CheckedColumn {
    CheckedField field;
    InputColumn column;
};

// The order in which an engineer tabbing through the window meets them.
constexpr CheckedColumn WindowCheckOrder[] = {
    {CheckedField::CtPrimary, InputColumn::CtPrimary},
    {CheckedField::VoltPrimary, InputColumn::VoltPrimary},
    {CheckedField::VoltSecondary, InputColumn::VoltSecondary},
    {CheckedField::LineLength, InputColumn::LineLength},
};

CompSettings CalculateFields(const RowFields &row, RowChecks checks)
{
    if (checks == RowChecks::Window) {
        // The window would correct an out-of-range value after its warning;
        // a batch has nobody to warn, so the row fails instead.
        for (const CheckedColumn &checked : WindowCheckOrder) {
            if (auto violation = CheckFieldText(checked.field, row.Text(checked.column), PointSeparator))
                throw VantrelError(violation->message);
        }
    }
    return RunCalculationOn(row, false, PointSeparator);
}

// A rating as the window's check reads it (whole digits within range) and
// then the calculation (as a decimal), or as the calculation alone reads it.
std::optional<Extended> ShortRating(std::string_view text, CheckedField field, RowChecks checks)
{
    if (checks == RowChecks::None)
        return ParseShortDecimal(text, PointSeparator[0]);
    const std::optional<std::int32_t> value = ParseShortInteger(text);
    if (!value || !RatingWithinRange(field, *value))
        return std::nullopt;
    return static_cast<Extended>(*value);
}

// The usual row's inputs, each number read once: spacings of one to nine
// digits above zero, ratings and a length in the usual decimal form (and,
// with the window's checks, whole ratings and a length within range).
// Empty for any other row, which fails, or needs reading digit by digit:
// reading it field by field gives its result or its error. Where this gives
// inputs, every read and check of the field-by-field road passes with the
// same values, so both roads compute the same.
std::optional<CompInputs> ShortInputs(const RowFields &row, RowChecks checks)
{
    const std::optional<std::int32_t> spacingAB = ParseShortInteger(row.SpacingABText());
    const std::optional<std::int32_t> spacingBC = ParseShortInteger(row.SpacingBCText());
    const std::optional<std::int32_t> spacingAC = ParseShortInteger(row.SpacingACText());
    const std::optional<Extended> ctPrimary =
        ShortRating(row.CtPrimaryText(), CheckedField::CtPrimary, checks);
    const std::optional<Extended> voltPrimary =
        ShortRating(row.VoltPrimaryText(), CheckedField::VoltPrimary, checks);
    const std::optional<Extended> voltSecondary =
        ShortRating(row.VoltSecondaryText(), CheckedField::VoltSecondary, checks);
    const std::optional<Extended> lineLength = ParseShortDecimal(row.LineLengthText(), PointSeparator[0]);
    if (!spacingAB || !spacingBC || !spacingAC || !ctPrimary || !voltPrimary || !voltSecondary || !lineLength)
        return std::nullopt;
    if (*spacingAB == 0 || *spacingBC == 0 || *spacingAC == 0)
        return std::nullopt;
    if (checks == RowChecks::Window && !LineLengthWithinRange(*lineLength))
        return std::nullopt;
    CompInputs inputs;
    inputs.SpacingAB = *spacingAB;
    inputs.SpacingBC = *spacingBC;
    inputs.SpacingAC = *spacingAC;
    inputs.Conductor = row.Conductor();
    inputs.SizeIndex = row.SizeIndex();
    inputs.Frequency = row.Frequency();
    inputs.Connection = row.Connection();
    inputs.CtPrimary = *ctPrimary;
    inputs.VoltPrimary = *voltPrimary;
    inputs.VoltSecondary = *voltSecondary;
    inputs.LineLength = *lineLength;
    return inputs;
}

void CheckFieldCount(const std::vector<std::string_view> &fields, const InputColumns &columns)
{
    if (fields.size() != columns.FieldCount())
        throw VantrelError("Row has " + std::to_string(fields.size()) + " fields, the header has " +
                           std::to_string(columns.FieldCount()));
}

}  // namespace

CompSettings CalculateRow(const std::vector<std::string_view> &fields, const InputColumns &columns,
                          RowChecks checks)
{
    CheckFieldCount(fields, columns);
    const RowFields row(fields, columns);
    if (const std::optional<CompInputs> inputs = ShortInputs(row, checks))
        return CalcCompSettings(*inputs);
    return CalculateFields(row, checks);
}

CompSettings CalculateRowFieldByField(const std::vector<std::string_view> &fields,
                                      const InputColumns &columns, RowChecks checks)
{
    CheckFieldCount(fields, columns);
    return CalculateFields(RowFields(fields, columns), checks);
}

}  // namespace vantrel::cli
