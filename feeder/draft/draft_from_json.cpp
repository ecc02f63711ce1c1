#include "draft_from_json.h"

#include <algorithm>
#include <string>
#include <vector>

#include "draft_field_reader.h"
#include "field_path.h"
#include "input_fields.h"
#include "json_document.h"
#include "json_fields.h"
#include "json_text.h"

namespace vantrel::feeder {

namespace {

// A list of exactly `count` items, or the engine's message for its shape.
const FeederJson &FixedList(const FeederJson &value, std::size_t count, const FieldPlace &place,
                            std::string_view shape)
{
    if (!value.is_array() || value.size() != count)
        RejectField(place, shape);
    return value;
}

CompensatorDraft ReadCompensator(const FeederJson &object)
{
    DraftFieldReader fields(object);
    CompensatorDraft compensator;
    fields.Number(fields::Resistance.key, compensator.resistance_V);
    fields.Number(fields::Reactance.key, compensator.reactance_V);
    compensator.kept = fields.Rest();
    return compensator;
}

RegulatorDraft ReadRegulator(const FeederJson &value)
{
    if (!value.is_object())
        RejectField(FieldPlace::Of(fields::Regulator.key), "must be an object");
    DraftFieldReader fields(value);
    RegulatorDraft regulator;
    fields.Text(fields::Connection.key, regulator.connection);
    fields.Number(fields::CtPrimary.key, regulator.ctPrimary_A);
    fields.Number(fields::VoltPrimary.key, regulator.voltPrimary_V);
    fields.Number(fields::VoltSecondary.key, regulator.voltSecondary_V);
    fields.Number(fields::Frequency.key, regulator.frequency_Hz);
    fields.Number(fields::SetVoltage.key, regulator.setVoltage_V);
    fields.Number(fields::Bandwidth.key, regulator.bandwidth_V);
    fields.Number(fields::SourceVoltage.key, regulator.sourceVoltage_V);
    fields.Number(fields::Steps.key, regulator.steps);
    fields.Number(fields::StepPercent.key, regulator.stepPercent);
    fields.Text(fields::TapLaw.key, regulator.tapLaw);
    // A compensator that is not an object stays among the kept fields.
    if (const auto compensator = value.find(fields::Compensator.key);
        compensator != value.end() && compensator->is_object())
        regulator.compensator = ReadCompensator(*fields.Take(fields::Compensator.key));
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
        const auto shares = value.find(fields::Zip.key);
        if (shares != value.end() && shares->is_array() && shares->size() == 3) {
            model.zip = NumberFields<3>(*shares);
            return true;
        }
    }
    return false;
}

// A number, or {"level": m, "power_factor": pf} with any other fields kept;
// anything else kept as the level's value.
LoadLevelDraft ReadLoadLevel(const FeederJson &value)
{
    if (!value.is_object())
        return LoadLevelDraft(NumberField(value));
    DraftFieldReader fields(value);
    LoadLevelDraft level;
    level.object = true;
    fields.Number(fields::Level.key, level.level);
    fields.Number(fields::PowerFactor.key, level.powerFactor);
    level.kept = fields.Rest();
    return level;
}

SectionDraft ReadSection(const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_object())
        RejectField(place, "must be an object");
    DraftFieldReader fields(value);
    SectionDraft section;
    fields.Number(fields::Length.key, section.length_mi);
    fields.Text(fields::Conductor.key, section.conductor);
    fields.Text(fields::Size.key, section.size);
    if (const FeederJson *spacings = fields.Take(fields::Spacings.key))
        section.spacings_in =
            NumberFields<3>(FixedList(*spacings, 3, place.Key(fields::Spacings.key), SpacingsShape));
    fields.Number(fields::RPerMile.key, section.r_ohm_per_mi);
    fields.Number(fields::XPerMile.key, section.x_ohm_per_mi);
    fields.Number(fields::LoadKva.key, section.load_kva);
    fields.Text(fields::Load.key, section.load);
    section.kept = fields.Rest();
    return section;
}

}  // namespace

FeederDraft DraftFromJson(std::string_view jsonText)
{
    const FeederJson document = ParseJsonDocument(jsonText);
    if (!document.is_object())
        RejectField(FieldPlace::Top(), "must be an object");
    DraftFieldReader fields(document);
    FeederDraft draft;
    if (const FeederJson *regulator = fields.Take(fields::Regulator.key))
        draft.regulator = ReadRegulator(*regulator);
    if (const auto powerFactor = document.find(fields::PowerFactor.key);
        powerFactor != document.end() && powerFactor->is_array()) {
        fields.Take(fields::PowerFactor.key);
        draft.powerFactors.emplace();
        for (const FeederJson &item : *powerFactor) draft.powerFactors->push_back(NumberField(item));
    } else {
        fields.Number(fields::PowerFactor.key, draft.powerFactor);
    }
    if (const FeederJson *levels = fields.Take(fields::LoadLevels.key)) {
        ListValue(*levels, FieldPlace::Of(fields::LoadLevels.key));
        draft.loadLevels.emplace();
        for (const FeederJson &level : *levels) draft.loadLevels->push_back(ReadLoadLevel(level));
    }
    if (const FeederJson *limits = fields.Take(fields::Limits.key)) {
        const std::array<DraftField, 2> ends =
            NumberFields<2>(FixedList(*limits, 2, FieldPlace::Of(fields::Limits.key), LimitsShape));
        draft.limits = {ends[0], ends[1]};
    }
    fields.Number(fields::LoadCentre.key, draft.loadCentre_mi);
    if (const auto model = document.find(fields::LoadLaw.key);
        model != document.end() && ReadLoadModel(*model, draft.loadModel))
        fields.Take(fields::LoadLaw.key);
    fields.Number(fields::SpreadLumps.key, draft.spreadLumps);
    // A report that is not an object stays among the kept fields.
    if (const auto report = document.find(fields::Report.key);
        report != document.end() && report->is_object()) {
        DraftFieldReader heading(*fields.Take(fields::Report.key));
        ReportDraft &read = draft.report.emplace();
        heading.Text(fields::Title.key, read.title);
        heading.Text(fields::RegulatorName.key, read.regulator);
        heading.Text(fields::PreparedBy.key, read.preparedBy);
        read.kept = heading.Rest();
    }
    if (const FeederJson *sections = fields.Take(fields::Sections.key)) {
        ListValue(*sections, FieldPlace::Of(fields::Sections.key));
        for (std::size_t i = 0; i < sections->size(); ++i)
            draft.sections.push_back(
                ReadSection((*sections)[i], FieldPlace::Of(fields::Sections.key).Index(i)));
    }
    draft.kept = fields.Rest();
    return draft;
}

}  // namespace vantrel::feeder
