#include "draft_json.h"

#include <vector>

#include "draft_numbers.h"
#include "input_fields.h"
#include "json_text.h"
#include "text_escaping.h"

namespace vantrel::feeder {

namespace {

// The regulator's fields wrap before this column, as in the examples.
constexpr std::size_t WrapColumn = 100;

void AppendNumber(std::string &out, const DraftField &field)
{
    if (field.keptJson || IsJsonNumber(field.text))
        out += field.text;
    else
        AppendJsonString(out, field.text);
}

void AppendText(std::string &out, const DraftField &field)
{
    if (field.keptJson)
        out += field.text;
    else
        AppendJsonString(out, field.text);
}

// An item of a list cannot be left out: an empty one is null, which the
// engine names by its place ("limits[0]: must be a number").
void AppendNumberItem(std::string &out, const DraftField &field)
{
    if (field.Empty())
        out += "null";
    else
        AppendNumber(out, field);
}

template <typename Fields>
std::string NumberList(const Fields &fields)
{
    std::string list = "[";
    bool first = true;
    for (const DraftField &field : fields) {
        if (!first)
            list += ", ";
        first = false;
        AppendNumberItem(list, field);
    }
    return list + "]";
}

// The members of one JSON object, each as "key": value.
class Members {
public:
    void Number(std::string_view key, const DraftField &field)
    {
        if (!field.Empty())
            Add(key).append(Value(field, AppendNumber));
    }

    void Text(std::string_view key, const DraftField &field)
    {
        if (!field.Empty())
            Add(key).append(Value(field, AppendText));
    }

    void Raw(std::string_view key, std::string_view json) { Add(key).append(json); }

    void Kept(const KeptFields &kept)
    {
        for (const KeptField &field : kept) Raw(field.key, field.json);
    }

    const std::vector<std::string> &List() const { return m_members; }

    std::string OneLine() const
    {
        std::string object = "{";
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (i > 0)
                object += ", ";
            object += m_members[i];
        }
        return object + "}";
    }

    // The object starting at `column`, its members wrapped before
    // WrapColumn and continued under the first member.
    std::string Wrapped(std::size_t column) const
    {
        const std::string indent(column + 1, ' ');
        std::string object = "{";
        std::size_t lineLength = column + 1;
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            const std::string &member = m_members[i];
            // The member and the ',' or '}' after it.
            const std::size_t needed = (i > 0 ? 2 : 0) + member.size() + 1;
            if (i > 0 && lineLength + needed > WrapColumn) {
                object += ",\n" + indent;
                lineLength = indent.size();
            } else if (i > 0) {
                object += ", ";
                lineLength += 2;
            }
            object += member;
            lineLength += member.size();
        }
        return object + "}";
    }

private:
    std::string &Add(std::string_view key)
    {
        std::string member;
        AppendJsonString(member, key);
        member += ": ";
        m_members.push_back(std::move(member));
        return m_members.back();
    }

    static std::string Value(const DraftField &field, void (*append)(std::string &, const DraftField &))
    {
        std::string value;
        append(value, field);
        return value;
    }

    std::vector<std::string> m_members;
};

std::string CompensatorJson(const CompensatorDraft &compensator)
{
    Members members;
    members.Number(fields::Resistance.key, compensator.resistance_V);
    members.Number(fields::Reactance.key, compensator.reactance_V);
    members.Kept(compensator.kept);
    return members.OneLine();
}

Members RegulatorMembers(const RegulatorDraft &regulator)
{
    Members members;
    members.Text(fields::Connection.key, regulator.connection);
    members.Number(fields::CtPrimary.key, regulator.ctPrimary_A);
    members.Number(fields::VoltPrimary.key, regulator.voltPrimary_V);
    members.Number(fields::VoltSecondary.key, regulator.voltSecondary_V);
    members.Number(fields::Frequency.key, regulator.frequency_Hz);
    members.Number(fields::SetVoltage.key, regulator.setVoltage_V);
    members.Number(fields::Bandwidth.key, regulator.bandwidth_V);
    members.Number(fields::SourceVoltage.key, regulator.sourceVoltage_V);
    members.Number(fields::Steps.key, regulator.steps);
    members.Number(fields::StepPercent.key, regulator.stepPercent);
    members.Text(fields::TapLaw.key, regulator.tapLaw);
    if (regulator.compensator)
        members.Raw(fields::Compensator.key, CompensatorJson(*regulator.compensator));
    members.Kept(regulator.kept);
    return members;
}

bool AllEmpty(const std::array<DraftField, 3> &fields)
{
    return fields[0].Empty() && fields[1].Empty() && fields[2].Empty();
}

}  // namespace

std::string SectionJson(const SectionDraft &section)
{
    Members members;
    members.Number(fields::Length.key, section.length_mi);
    members.Text(fields::Conductor.key, section.conductor);
    members.Text(fields::Size.key, section.size);
    if (!AllEmpty(section.spacings_in))
        members.Raw(fields::Spacings.key, NumberList(section.spacings_in));
    members.Number(fields::RPerMile.key, section.r_ohm_per_mi);
    members.Number(fields::XPerMile.key, section.x_ohm_per_mi);
    members.Number(fields::LoadKva.key, section.load_kva);
    members.Text(fields::Load.key, section.load);
    members.Kept(section.kept);
    return members.OneLine();
}

namespace {

std::string LoadLevelsJson(const std::vector<LoadLevelDraft> &levels)
{
    std::string list = "[";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0)
            list += ", ";
        const LoadLevelDraft &level = levels[i];
        if (!level.AsObject()) {
            AppendNumberItem(list, level.level);
            continue;
        }
        Members members;
        members.Number(fields::Level.key, level.level);
        members.Number(fields::PowerFactor.key, level.powerFactor);
        members.Kept(level.kept);
        list += members.OneLine();
    }
    return list + "]";
}

std::string FeederText(const FeederDraft &draft, bool withSections)
{
    Members top;
    top.Raw(fields::Regulator.key,
            RegulatorMembers(draft.regulator)
                .Wrapped(std::string_view("  \"\": ").size() + fields::Regulator.key.size()));
    if (draft.powerFactors)
        top.Raw(fields::PowerFactor.key, NumberList(*draft.powerFactors));
    else
        top.Number(fields::PowerFactor.key, draft.powerFactor);
    if (draft.loadLevels)
        top.Raw(fields::LoadLevels.key, LoadLevelsJson(*draft.loadLevels));
    if (!draft.limits.low_V.Empty() || !draft.limits.high_V.Empty())
        top.Raw(fields::Limits.key, NumberList(std::array{draft.limits.low_V, draft.limits.high_V}));
    top.Number(fields::LoadCentre.key, draft.loadCentre_mi);
    if (draft.loadModel.zip)
        top.Raw(fields::LoadLaw.key,
                "{\"" + std::string(fields::Zip.key) + "\": " + NumberList(*draft.loadModel.zip) + "}");
    else
        top.Text(fields::LoadLaw.key, draft.loadModel.name);
    top.Number(fields::SpreadLumps.key, draft.spreadLumps);
    if (draft.report) {
        Members report;
        report.Text(fields::Title.key, draft.report->title);
        report.Text(fields::RegulatorName.key, draft.report->regulator);
        report.Text(fields::PreparedBy.key, draft.report->preparedBy);
        report.Kept(draft.report->kept);
        top.Raw(fields::Report.key, report.OneLine());
    }

    std::string sections = "[";
    if (withSections) {
        for (std::size_t i = 0; i < draft.sections.size(); ++i) {
            sections += i > 0 ? ",\n    " : "\n    ";
            sections += SectionJson(draft.sections[i]);
        }
    }
    sections += !withSections || draft.sections.empty() ? "]" : "\n  ]";
    top.Raw(fields::Sections.key, sections);
    top.Kept(draft.kept);

    std::string json = "{";
    const std::vector<std::string> &members = top.List();
    for (std::size_t i = 0; i < members.size(); ++i) {
        json += i > 0 ? ",\n  " : "\n  ";
        json += members[i];
    }
    return json + "\n}\n";
}

}  // namespace

std::string DraftJson(const FeederDraft &draft)
{
    return FeederText(draft, true);
}

std::string DraftHeadJson(const FeederDraft &draft)
{
    return FeederText(draft, false);
}

}  // namespace vantrel::feeder
