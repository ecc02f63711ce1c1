#include "section_line.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "choice_names.h"
#include "comp_settings.h"
#include "draft_numbers.h"
#include "json_document.h"
#include "json_fields.h"

namespace vantrel::feeder {

namespace {

// The field's value exactly as the engine reads a frequency or a spacing
// from the file DraftJson writes (their own rules bound them, so no size
// check comes first): a JSON number token goes through the engine's own
// parser, so integers convert exactly and others round as its lexer rounds
// them.
std::optional<Extended> TokenValue(const DraftField &field)
{
    if (field.keptJson || !IsJsonNumber(field.text))
        return std::nullopt;
    try {
        return FiniteNumberValue(ParseJsonDocument(field.text), FieldPlace::Top());
    } catch (const FeederError &) {
        // Beyond the extended range (1e5000).
        return std::nullopt;
    }
}

std::optional<LineFrequency> FrequencyOf(const DraftField &frequency_Hz)
{
    if (frequency_Hz.Empty())
        return LineFrequency::Hz60;
    const std::optional<Extended> hertz = TokenValue(frequency_Hz);
    if (hertz == 60)
        return LineFrequency::Hz60;
    if (hertz == 50)
        return LineFrequency::Hz50;
    return std::nullopt;
}

// The engine's rule for a spacing (section_reader.cpp).
std::optional<std::int32_t> SpacingOf(const DraftField &field)
{
    const std::optional<Extended> inches = TokenValue(field);
    if (!inches || !(*inches >= 1 && *inches == std::floor(*inches)) ||
        *inches > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*inches);
}

std::optional<ConductorType> TypeOf(LineKind kind)
{
    switch (kind) {
        case LineKind::Copper:
            return ConductorType::Copper;
        case LineKind::Acsr:
            return ConductorType::Acsr;
        case LineKind::OwnImpedance:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LineKind> LineKindOf(const SectionDraft &section)
{
    if (section.conductor.Empty())
        return LineKind::OwnImpedance;
    if (section.conductor.keptJson)
        return std::nullopt;
    const std::optional<ConductorType> type = FindConductor(section.conductor.text);
    if (!type)
        return std::nullopt;
    return *type == ConductorType::Copper ? LineKind::Copper : LineKind::Acsr;
}

std::vector<std::string_view> SizeNames(ConductorType conductor)
{
    const std::size_t count =
        conductor == ConductorType::Copper ? CopperSizeNames.size() : AcsrSizeNames.size();
    std::vector<std::string_view> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names.push_back(SizeName(conductor, static_cast<int>(i)));
    return names;
}

std::optional<PerMile> TablePerMile(const SectionDraft &section, const DraftField &frequency_Hz)
{
    const std::optional<LineKind> kind = LineKindOf(section);
    if (!kind || *kind == LineKind::OwnImpedance || section.size.keptJson)
        return std::nullopt;
    const ConductorType type = *TypeOf(*kind);
    const std::optional<int> size = FindSize(type, section.size.text);
    const std::optional<LineFrequency> frequency = FrequencyOf(frequency_Hz);
    const std::optional<std::int32_t> ab = SpacingOf(section.spacings_in[0]);
    const std::optional<std::int32_t> bc = SpacingOf(section.spacings_in[1]);
    const std::optional<std::int32_t> ac = SpacingOf(section.spacings_in[2]);
    if (!size || !frequency || !ab || !bc || !ac)
        return std::nullopt;
    const SpacingStepChoice step = SelectSpacingStep(*ab, *bc, *ac);
    const ConductorConstants perMile = ConductorPerMile(type, *size, step.column, *frequency);
    return PerMile{perMile.resistance, perMile.reactance};
}

SectionDraft WithLineKind(const SectionDraft &section, LineKind kind, const DraftField &frequency_Hz)
{
    if (LineKindOf(section) == kind)
        return section;
    SectionDraft switched = section;
    const std::optional<ConductorType> type = TypeOf(kind);
    if (!type) {
        if (const std::optional<PerMile> perMile = TablePerMile(section, frequency_Hz)) {
            switched.r_ohm_per_mi = ShortestNumberText(perMile->r_ohm_per_mi);
            switched.x_ohm_per_mi = ShortestNumberText(perMile->x_ohm_per_mi);
        }
        switched.conductor = {};
        switched.size = {};
        switched.spacings_in = {};
        return switched;
    }
    switched.conductor = std::string(ConductorName(*type));
    switched.r_ohm_per_mi = {};
    switched.x_ohm_per_mi = {};
    const std::optional<int> size = section.size.keptJson ? std::nullopt : FindSize(*type, section.size.text);
    switched.size = size ? std::string(SizeName(*type, *size)) : std::string();
    return switched;
}

}  // namespace vantrel::feeder
