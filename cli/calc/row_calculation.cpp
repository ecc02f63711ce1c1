#include "row_calculation.h"

#include <optional>
#include <string>

#include "calculate_handler.h"
#include "choice_names.h"
#include "field_checks.h"
#include "number_text.h"
#include "row_choices.h"
#include "short_fields.h"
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

// The window's lists, found from a field's bytes at once: as listed, and
// with letters in another case ("ACSR", "336.4 mcm", "Wye"), as a
// spreadsheet often has them.
template <LetterCase Letters>
struct ChoiceKeys {
    ShortNames<ConductorNames.size(), Letters> conductors{ConductorNames};
    ShortNames<CopperSizeNames.size(), Letters> copperSizes{CopperSizeNames};
    ShortNames<AcsrSizeNames.size(), Letters> acsrSizes{AcsrSizeNames};
    ShortNames<FrequencyNames.size(), Letters> frequencies{FrequencyNames};
    ShortNames<ConnectionNames.size(), Letters> connections{ConnectionNames};

    constexpr bool Ready() const
    {
        return conductors.Ready() && copperSizes.Ready() && acsrSizes.Ready() && frequencies.Ready() &&
               connections.Ready();
    }
};
template <LetterCase Letters>
constexpr ChoiceKeys<Letters> Keys;
static_assert(Keys<LetterCase::Exact>.Ready() && Keys<LetterCase::Any>.Ready(),
              "every list's names keyed apart");

struct ChoiceTexts {
    std::string_view conductor, size, frequency, connection;
};

struct ChoicePositions {
    int conductor, size, frequency, connection;
};

// The four choices' positions in their lists, -1 for a text that `keys`
// do not find.
template <LetterCase Letters>
ChoicePositions FindChoices(const ChoiceKeys<Letters> &keys, const ChoiceTexts &texts)
{
    const int conductor = keys.conductors.Find(texts.conductor);
    // Both lists are tried, and the row's material picks, rather than a
    // branch on the material.
    const int copperSize = keys.copperSizes.Find(texts.size);
    const int acsrSize = keys.acsrSizes.Find(texts.size);
    const int size = conductor == static_cast<int>(ConductorType::Copper) ? copperSize : acsrSize;
    return {conductor, size, keys.frequencies.Find(texts.frequency), keys.connections.Find(texts.connection)};
}

// The usual row's inputs, every field read once and at once: the four
// choices written as the lists write them (with LetterCase::Any, letters in
// either case), spacings of one to eight digits above zero, ratings and a
// length of one to eight digits and points (whole ratings within range, and
// a length within range, under the window's checks). Empty for any other
// row, which fails, or needs reading the general way: reading it field by
// field gives its result or its error.
// Where this gives inputs, every read and check of the field-by-field road
// passes with the same values, so both roads compute the same. The fields
// have FieldReadAhead bytes from their starts.
template <LetterCase Letters>
std::optional<CompInputs> ShortInputs(const std::vector<std::string_view> &fields,
                                      const InputColumns &columns, RowChecks checks)
{
    auto text = [&](InputColumn column) { return fields[columns.IndexOf(column)]; };
    const ChoiceTexts texts = {text(InputColumn::Conductor), text(InputColumn::Size),
                               text(InputColumn::Frequency), text(InputColumn::Connection)};
    const auto [conductor, size, frequency, connection] = FindChoices(Keys<Letters>, texts);
    const ShortNumber spacingAB = ReadShortNumber(text(InputColumn::SpacingAB));
    const ShortNumber spacingBC = ReadShortNumber(text(InputColumn::SpacingBC));
    const ShortNumber spacingAC = ReadShortNumber(text(InputColumn::SpacingAC));
    const ShortNumber ctPrimary = ReadShortNumber(text(InputColumn::CtPrimary));
    const ShortNumber voltPrimary = ReadShortNumber(text(InputColumn::VoltPrimary));
    const ShortNumber voltSecondary = ReadShortNumber(text(InputColumn::VoltSecondary));
    const ShortNumber lineLength = ReadShortNumber(text(InputColumn::LineLength));
    // One test for all, as a row is nearly always usual or not at all.
    bool usual = (conductor | size | frequency | connection) >= 0;
    for (const ShortNumber &spacing : {spacingAB, spacingBC, spacingAC})
        usual &= spacing.read & (spacing.decimals < 0) & (spacing.whole != 0);
    usual &= ctPrimary.read & voltPrimary.read & voltSecondary.read & lineLength.read;
    if (checks == RowChecks::Window) {
        usual &= (ctPrimary.decimals < 0) & (voltPrimary.decimals < 0) & (voltSecondary.decimals < 0);
        // Eight digits at most: each whole fits the 32-bit range.
        usual &=
            RatingWithinRange(CheckedField::CtPrimary, static_cast<std::int32_t>(ctPrimary.whole)) &
            RatingWithinRange(CheckedField::VoltPrimary, static_cast<std::int32_t>(voltPrimary.whole)) &
            RatingWithinRange(CheckedField::VoltSecondary, static_cast<std::int32_t>(voltSecondary.whole));
    }
    if (!usual)
        return std::nullopt;
    CompInputs inputs;
    inputs.SpacingAB = static_cast<std::int32_t>(spacingAB.whole);
    inputs.SpacingBC = static_cast<std::int32_t>(spacingBC.whole);
    inputs.SpacingAC = static_cast<std::int32_t>(spacingAC.whole);
    inputs.Conductor = static_cast<ConductorType>(conductor);
    inputs.SizeIndex = size;
    inputs.Frequency = static_cast<LineFrequency>(frequency);
    inputs.Connection = static_cast<SystemConnection>(connection);
    inputs.CtPrimary = DecimalDigitsValue(ctPrimary.whole, ctPrimary.decimals);
    inputs.VoltPrimary = DecimalDigitsValue(voltPrimary.whole, voltPrimary.decimals);
    inputs.VoltSecondary = DecimalDigitsValue(voltSecondary.whole, voltSecondary.decimals);
    inputs.LineLength = DecimalDigitsValue(lineLength.whole, lineLength.decimals);
    if (checks == RowChecks::Window && !LineLengthWithinRange(inputs.LineLength))
        return std::nullopt;
    return inputs;
}

// A row the short road with names as listed does not take. Names in
// another case ("ACSR", "Wye") on a row otherwise usual take the short road
// here, out of the usual row's way, so that its code stays as short as it
// was; any other row is read field by field.
[[gnu::noinline]] CompSettings CalculateOtherRow(const std::vector<std::string_view> &fields,
                                                 const InputColumns &columns, RowChecks checks)
{
    if (const std::optional<CompInputs> inputs = ShortInputs<LetterCase::Any>(fields, columns, checks))
        return CalcCompSettings(*inputs);
    return CalculateFields(RowFields(fields, columns), checks);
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
    if (const std::optional<CompInputs> inputs = ShortInputs<LetterCase::Exact>(fields, columns, checks))
        return CalcCompSettings(*inputs);
    return CalculateOtherRow(fields, columns, checks);
}

CompSettings CalculateRowFieldByField(const std::vector<std::string_view> &fields,
                                      const InputColumns &columns, RowChecks checks)
{
    CheckFieldCount(fields, columns);
    return CalculateFields(RowFields(fields, columns), checks);
}

}  // namespace vantrel::cli
