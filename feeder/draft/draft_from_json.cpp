#include "draft_from_json.h"

#include <algorithm>
#include <string>
#include <vector>

#include "draft_numbers.h"
#include "field_path.h"
#include "json_document.h"
#include "json_fields.h"
#include "json_text.h"

namespace vantrel::feeder {

namespace {

// The engine's own words for the shapes a list must have (feeder_reader.cpp,
// section_reader.cpp).
constexpr std::string_view LimitsShape = "must be a list of two numbers, the low and the high limit in volts";
constexpr std::string_view SpacingsShape =
    "must be a list of three spacings in inches (A to B, B to C, A to C)";

DraftField NumberField(const FeederJson &value)
{
    if (value.is_number())
        return DraftField(NumberJsonText(value));
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        // DraftJson would write these as a number or leave them out.
        if (!text.empty() && !IsJsonNumber(text))
            return DraftField(text);
    }
    return DraftField::Kept(JsonText(value));
}

DraftField TextField(const FeederJson &value)
{
    if (value.is_string() && !value.get_ref<const std::string &>().empty())
        return DraftField(value.get_ref<const std::string &>());
    return DraftField::Kept(JsonText(value));
}

// A list of exactly `count` items, or the engine's message for its shape.
const FeederJson &FixedList(const FeederJson &value, std::size_t count, const FieldPlace &place,
                            std::string_view shape)
{
    if (!value.is_array() || value.size() != count)
        RejectField(place, shape);
    return value;
}

template <std::size_t N>
std::array<DraftField, N> NumberFields(const FeederJson &list)
{
    std::array<DraftField, N> fields;
    for (std::size_t i = 0; i < N; ++i) fields[i] = NumberField(list[i]);
    return fields;
}

// The fields of one object, each key handed to the first reader that knows
// it and every other key kept.
class FieldReader {
public:
    explicit FieldReader(const FeederJson &object) : m_object(object) {}

    void Number(std::string_view key, DraftField &field)
    {
        if (const FeederJson *value = Take(key))
            field = NumberField(*value);
    }

    void Text(std::string_view key, DraftField &field)
    {
        if (const FeederJson *value = Take(key))
            field = TextField(*value);
    }

    const FeederJson *Take(std::string_view key)
    {
        const auto found = m_object.find(key);
        if (found == m_object.end())
            return nullptr;
        m_taken.emplace_back(key);
        return &*found;
    }

    // Every key no reader took, in the document's order.
    KeptFields Rest() const
    {
        KeptFields kept;
        for (const auto &[key, value] : m_object.items()) {
            if (std::find(m_taken.begin(), m_taken.end(), key) == m_taken.end())
                kept.push_back({key, JsonText(value)});
        }
        return kept;
    }

private:
    const FeederJson &m_object;
    std::vector<std::string> m_taken;
};

CompensatorDraft ReadCompensator(const FeederJson &object)
{
    FieldReader fields(object);
    CompensatorDraft compensator;
    fields.Number("resistance", compensator.resistance_V);
    fields.Number("reactance", compensator.reactance_V);
    compensator.kept = fields.Rest();
    return compensator;
}

RegulatorDraft ReadRegulator(const FeederJson &value)
{
    if (!value.is_object())
        RejectField(FieldPlace::Of("regulator"), "must be an object");
    FieldReader fields(value);
    RegulatorDraft regulator;
    fields.Text("connection", regulator.connection);
    fields.Number("ct_primary", regulator.ctPrimary_A);
    fields.Number("volt_primary", regulator.voltPrimary_V);
    fields.Number("volt_secondary", regulator.voltSecondary_V);
    fields.Number("frequency", regulator.frequency_Hz);
    fields.Number("set_voltage", regulator.setVoltage_V);
    fields.Number("bandwidth", regulator.bandwidth_V);
    fields.Number("source_voltage", regulator.sourceVoltage_V);
    fields.Number("steps", regulator.steps);
    fields.Number("step_percent", regulator.stepPercent);
    // A compensator that is not an object stays among the kept fields.
    if (const auto compensator = value.find("compensator");
        compensator != value.end() && compensator->is_object())
        regulator.compensator = ReadCompensator(*fields.Take("compensator"));
    regulator.kept = fields.Rest();
    return regulator;
}

// A name, or exactly {"zip": [z, i, p]}; anything else stays among the kept
// fields.
bool ReadLoadModel(const FeederJson &value, LoadModelDraft &model)
{
    if (value.is_string()) {
        model.name = TextField(value);
        return true;
    }
    if (value.is_object() && value.size() == 1) {
        const auto shares = value.find("zip");
        if (shares != value.end() && shares->is_array() && shares->size() == 3) {
            model.zip = NumberFields<3>(*shares);
            return true;
        }
    }
    return false;
}

SectionDraft ReadSection(const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_object())
        RejectField(place, "must be an object");
    FieldReader fields(value);
    SectionDraft section;
    fields.Number("length", section.length_mi);
    fields.Text("conductor", section.conductor);
    fields.Text("size", section.size);
    if (const FeederJson *spacings = fields.Take("spacings"))
        section.spacings_in = NumberFields<3>(FixedList(*spacings, 3, place.Key("spacings"), SpacingsShape));
    fields.Number("r_per_mile", section.r_ohm_per_mi);
    fields.Number("x_per_mile", section.x_ohm_per_mi);
    fields.Number("load_kva", section.load_kva);
    fields.Text("load", section.load);
    section.kept = fields.Rest();
    return section;
}

}  // namespace

FeederDraft DraftFromJson(std::string_view jsonText)
{
    const FeederJson document = ParseJsonDocument(jsonText);
    if (!document.is_object())
        RejectField(FieldPlace::Top(), "must be an object");
    FieldReader fields(document);
    FeederDraft draft;
    if (const FeederJson *regulator = fields.Take("regulator"))
        draft.regulator = ReadRegulator(*regulator);
    fields.Number("power_factor", draft.powerFactor);
    if (const FeederJson *levels = fields.Take("load_levels")) {
        ListValue(*levels, FieldPlace::Of("load_levels"));
        draft.loadLevels.emplace();
        for (const FeederJson &level : *levels) draft.loadLevels->push_back(NumberField(level));
    }
    if (const FeederJson *limits = fields.Take("limits")) {
        const std::array<DraftField, 2> ends =
            NumberFields<2>(FixedList(*limits, 2, FieldPlace::Of("limits"), LimitsShape));
        draft.limits = {ends[0], ends[1]};
    }
    fields.Number("load_centre", draft.loadCentre_mi);
    if (const auto model = document.find("load_model");
        model != document.end() && ReadLoadModel(*model, draft.loadModel))
        fields.Take("load_model");
    fields.Number("spread_lumps", draft.spreadLumps);
    if (const FeederJson *sections = fields.Take("sections")) {
        ListValue(*sections, FieldPlace::Of("sections"));
        for (std::size_t i = 0; i < sections->size(); ++i)
            draft.sections.push_back(ReadSection((*sections)[i], FieldPlace::Of("sections").Index(i)));
    }
    draft.kept = fields.Rest();
    return draft;
}

}  // namespace vantrel::feeder
