#include "draft_json.h"

#include <vector>

#include "draft_members.h"
#include "input_fields.h"
#include "json_text.h"

namespace vantrel::feeder {

namespace {

// The regulator's fields wrap before this column, as in the examples.
constexpr std::size_t WrapColumn = 100;

std::string CompensatorJson(const CompensatorDraft &compensator)
{
    DraftMembers members;
    members.Number(fields::Resistance.key, compensator.resistance_V);
    members.Number(fields::Reactance.key, compensator.reactance_V);
    members.Kept(compensator.kept);
    return members.OneLine();
}

DraftMembers RegulatorMembers(const RegulatorDraft &regulator)
{
    DraftMembers members;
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
    DraftMembers members;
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
        DraftMembers members;
        members.Number(fields::Level.key, level.level);
        members.Number(fields::PowerFactor.key, level.powerFactor);
        members.Kept(level.kept);
        list += members.OneLine();
    }
    return list + "]";
}

std::string FeederText(const FeederDraft &draft, bool withSections)
{
    DraftMembers top;
    top.Raw(fields::Regulator.key,
            RegulatorMembers(draft.regulator)
                .Wrapped(std::string_view("  \"\": ").size() + fields::Regulator.key.size(), WrapColumn));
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
        DraftMembers report;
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

    return top.Lines("  ") + "\n";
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
