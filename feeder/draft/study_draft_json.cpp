#include "study_draft_json.h"

#include <array>

#include "draft_field_reader.h"
#include "draft_members.h"
#include "input_fields.h"
#include "json_fields.h"
#include "json_text.h"

namespace vantrel::feeder {

namespace {

void AppendFlag(std::string &out, const DraftField &field)
{
    if (!field.keptJson && (field.text == "true" || field.text == "false"))
        out += field.text;
    else
        AppendText(out, field);
}

std::string BankJson(const BankDraft &bank)
{
    DraftMembers members;
    members.Text(fields::BankLoadCentre.key, bank.loadCentre);
    if (!bank.perUnitSettings.Empty()) {
        std::string flag;
        AppendFlag(flag, bank.perUnitSettings);
        members.Raw(fields::PerUnitSettings.key, flag);
    }
    members.Number(fields::Resistance.key, bank.resistance_V);
    members.Number(fields::Reactance.key, bank.reactance_V);
    members.Number(fields::SetVoltage.key, bank.setVoltage_V);
    members.Number(fields::Bandwidth.key, bank.bandwidth_V);
    members.Kept(bank.kept);
    return members.OneLine();
}

DraftField FlagField(const FeederJson &value)
{
    if (value.is_boolean())
        return DraftField(value.get<bool>() ? "true" : "false");
    return DraftField::Kept(JsonText(value));
}

BankDraft ReadBank(const std::string &name, const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_object())
        RejectField(place, "must be an object");
    DraftFieldReader fields(value);
    BankDraft bank;
    bank.name = name;
    fields.Text(fields::BankLoadCentre.key, bank.loadCentre);
    if (const FeederJson *perUnit = fields.Take(fields::PerUnitSettings.key))
        bank.perUnitSettings = FlagField(*perUnit);
    fields.Number(fields::Resistance.key, bank.resistance_V);
    fields.Number(fields::Reactance.key, bank.reactance_V);
    fields.Number(fields::SetVoltage.key, bank.setVoltage_V);
    fields.Number(fields::Bandwidth.key, bank.bandwidth_V);
    bank.kept = fields.Rest();
    return bank;
}

}  // namespace

std::string StudyDraftJson(const StudyDraft &draft)
{
    DraftMembers top;
    top.Text(fields::Network.key, draft.network);
    if (draft.loadLevels)
        top.Raw(fields::LoadLevels.key, NumberList(*draft.loadLevels));
    if (!draft.limits.low_V.Empty() || !draft.limits.high_V.Empty())
        top.Raw(fields::Limits.key, NumberList(std::array{draft.limits.low_V, draft.limits.high_V}));
    top.Text(fields::Voltages.key, draft.voltages);
    top.Text(fields::Controls.key, draft.controls);
    if (!draft.banks.empty()) {
        DraftMembers banks;
        for (const BankDraft &bank : draft.banks) banks.Raw(bank.name, BankJson(bank));
        // One bank a line, the closing brace under the key's line.
        std::string regulators = "{";
        for (const std::string &member : banks.List())
            regulators += (regulators.size() > 1 ? ",\n    " : "\n    ") + member;
        top.Raw(fields::Regulators.key, regulators + "\n  }");
    }
    top.Kept(draft.kept);
    return top.Lines("  ") + "\n";
}

StudyDraft StudyDraftFromJson(std::string_view jsonText)
{
    const FeederJson document = ParseJsonDocument(jsonText);
    if (!document.is_object())
        RejectField(FieldPlace::Top(), "must be an object");
    DraftFieldReader fields(document);
    StudyDraft draft;
    if (const FeederJson *network = fields.Take(fields::Network.key)) {
        if (!network->is_string())
            RejectField(FieldPlace::Of(fields::Network.key), "must be a string");
        draft.network = TextField(*network);
    }
    if (const FeederJson *levels = fields.Take(fields::LoadLevels.key)) {
        ListValue(*levels, FieldPlace::Of(fields::LoadLevels.key));
        draft.loadLevels.emplace();
        for (const FeederJson &level : *levels) draft.loadLevels->push_back(NumberField(level));
    }
    if (const FeederJson *limits = fields.Take(fields::Limits.key)) {
        if (!limits->is_array() || limits->size() != 2)
            RejectField(FieldPlace::Of(fields::Limits.key), StudyLimitsShape);
        const std::array<DraftField, 2> ends = NumberFields<2>(*limits);
        draft.limits = {ends[0], ends[1]};
    }
    fields.Text(fields::Voltages.key, draft.voltages);
    fields.Text(fields::Controls.key, draft.controls);
    if (const FeederJson *regulators = fields.Take(fields::Regulators.key)) {
        const FieldPlace place = FieldPlace::Of(fields::Regulators.key);
        if (!regulators->is_object())
            RejectField(place, RegulatorsShape);
        for (const auto &[name, options] : regulators->items())
            draft.banks.push_back(ReadBank(name, options, place.Key(name)));
    }
    draft.kept = fields.Rest();
    return draft;
}

}  // namespace vantrel::feeder
