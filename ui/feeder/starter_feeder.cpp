#include "starter_feeder.h"

namespace vantrel::feeder_window {

feeder::FeederDraft StarterFeeder()
{
    feeder::FeederDraft draft;
    feeder::RegulatorDraft &regulator = draft.regulator;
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
    draft.loadLevels = std::vector<feeder::LoadLevelDraft>{"0.25", "0.5", "1"};
    draft.limits.low_V = "114";
    draft.limits.high_V = "126";
    draft.loadCentre_mi = "end";
    feeder::SectionDraft section;
    section.length_mi = "2";
    section.conductor = "acsr";
    section.size = "336.4 MCM";
    section.spacings_in = {"30", "30", "60"};
    section.load_kva = "1200";
    section.load = "uniform";
    draft.sections.push_back(section);
    return draft;
}

}  // namespace vantrel::feeder_window
