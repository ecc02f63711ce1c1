#include "draft_fixture.h"
#include "fault_message.h"

#include "draft_json.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "vantrel_error.h"

namespace vantrel::feeder::testing {

SectionDraft AcsrSection()
{
    SectionDraft section;
    section.length_mi = "2.5";
    section.conductor = "acsr";
    section.size = "336.4 MCM";
    section.spacings_in = {"30", "30", "60"};
    section.load_kva = "1200";
    section.load = "uniform";
    return section;
}

SectionDraft OwnImpedanceSection()
{
    SectionDraft section;
    section.length_mi = "1.0";
    section.r_ohm_per_mi = "0.306";
    section.x_ohm_per_mi = "0.62";
    section.load_kva = "300";
    return section;
}

FeederDraft WorkedExampleDraft()
{
    FeederDraft draft;
    RegulatorDraft &regulator = draft.regulator;
    regulator.connection = "wye";
    regulator.ctPrimary_A = "400";
    regulator.voltPrimary_V = "7620";
    regulator.voltSecondary_V = "120";
    regulator.frequency_Hz = "60";
    regulator.setVoltage_V = "122";
    regulator.bandwidth_V = "2";
    regulator.sourceVoltage_V = "120";
    regulator.steps = "16";
    regulator.stepPercent = "0.625";
    draft.powerFactor = "0.9";
    draft.loadLevels = std::vector<LoadLevelDraft>{"0.25", "0.5", "1.0"};
    draft.limits = {"114", "126"};
    draft.loadCentre_mi = "end";
    draft.sections = {AcsrSection(), OwnImpedanceSection()};
    return draft;
}

std::string EngineMessage(const std::string &json)
{
    try {
        CheckFeeder(ReadFeeder(json));
    } catch (const FeederError &error) {
        return FaultMessage(error);
    }
    return "(no error)";
}

std::string EngineMessage(const FeederDraft &draft)
{
    return EngineMessage(DraftJson(draft));
}

std::optional<FaultPlace> EnginePlace(const std::string &json)
{
    try {
        CheckFeeder(ReadFeeder(json));
    } catch (const FeederError &error) {
        return error.Place();
    }
    return std::nullopt;
}

std::optional<FaultPlace> EnginePlace(const FeederDraft &draft)
{
    return EnginePlace(DraftJson(draft));
}

std::string ReaderMessage(DraftReader &reader, const FeederDraft &draft)
{
    try {
        CheckFeeder(reader.Read(draft));
    } catch (const FeederError &error) {
        return FaultMessage(error);
    }
    return "(no error)";
}

namespace {

bool SameCase(const CaseResult &a, const CaseResult &b)
{
    return a.tap == b.tap && a.inBand == b.inBand && a.regulatorOutput_V == b.regulatorOutput_V &&
           a.relay_V == b.relay_V && a.loadCentre_V == b.loadCentre_V && a.end_V == b.end_V &&
           a.lowest_V == b.lowest_V && a.lowestAt_mi == b.lowestAt_mi && a.highest_V == b.highest_V &&
           a.highestAt_mi == b.highestAt_mi && a.withinLimits == b.withinLimits;
}

bool SameSettings(const CompSettings &a, const CompSettings &b)
{
    return a.Resistance == b.Resistance && a.Reactance == b.Reactance &&
           a.ResistanceSetting == b.ResistanceSetting && a.ReactanceSetting == b.ReactanceSetting &&
           a.ResistanceAbove == b.ResistanceAbove && a.ReactanceAbove == b.ReactanceAbove &&
           a.ResistanceBelow == b.ResistanceBelow && a.ReactanceBelow == b.ReactanceBelow;
}

}  // namespace

bool SameResult(const FeederResult &a, const FeederResult &b)
{
    if (!SameSettings(a.settings, b.settings) || a.loadCentre_mi != b.loadCentre_mi ||
        a.length_mi != b.length_mi || a.sectionEnds_mi != b.sectionEnds_mi ||
        a.levels.size() != b.levels.size())
        return false;
    if (a.verdict.margin_V != b.verdict.margin_V || a.verdict.tap != b.verdict.tap ||
        a.warnings.size() != b.warnings.size() || a.namesPowerFactors != b.namesPowerFactors)
        return false;
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
        const LevelResult &x = a.levels[i];
        const LevelResult &y = b.levels[i];
        if (x.multiplier != y.multiplier || x.powerFactor != y.powerFactor || !SameCase(x.ideal, y.ideal) ||
            !SameCase(x.set, y.set) || x.setProfile.size() != y.setProfile.size() ||
            x.idealReach != y.idealReach || x.regulatorCurrent_A != y.regulatorCurrent_A ||
            x.resting.taps != y.resting.taps || x.resting.margin_V != y.resting.margin_V)
            return false;
        for (std::size_t p = 0; p < x.setProfile.size(); ++p)
            if (x.setProfile[p].at_mi != y.setProfile[p].at_mi ||
                x.setProfile[p].voltage_V != y.setProfile[p].voltage_V)
                return false;
    }
    return true;
}

}  // namespace vantrel::feeder::testing
