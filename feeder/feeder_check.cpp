#include "feeder_check.h"

#include <cmath>

#include "feeder_model.h"
#include "field_path.h"
#include "regulator_cases.h"

namespace vantrel::feeder {

namespace {

bool IsFiniteCase(const CaseResult &result)
{
    return std::isfinite(result.regulatorOutput_V) && std::isfinite(result.relay_V) &&
           std::isfinite(result.loadCentre_V) && std::isfinite(result.end_V) &&
           std::isfinite(result.lowest_V) && std::isfinite(result.lowestAt_mi) &&
           std::isfinite(result.highest_V) && std::isfinite(result.highestAt_mi);
}

bool IsFiniteProfile(const std::vector<ProfilePoint> &points)
{
    for (const ProfilePoint &point : points)
        if (!std::isfinite(point.at_mi) || !std::isfinite(point.voltage_V))
            return false;
    return true;
}

}  // namespace

FeederResult CheckFeeder(const FeederInput &input, const CheckOptions &options)
{
    const FeederModel model(input);
    const VoltageWalk &walk = model.Walk();
    FeederResult result;
    result.settings = model.LoadCentreSettings();
    result.checkedSettings = CheckedSettingsOf(input, result.settings);
    result.loadCentre_mi = walk.LoadCentre_mi();
    result.length_mi = walk.Length_mi();
    result.sectionEnds_mi = walk.SectionEnds_mi();

    // Settings given for the control stand for both cases; otherwise the
    // ideal case has the load centre's unrounded settings.
    const double totalLoad_kva = model.TotalLoad_kva();
    const Phasor setImpedance = SettingsPhasor(result.checkedSettings);
    const Phasor idealImpedance = result.checkedSettings.given
                                      ? setImpedance
                                      : Phasor(static_cast<double>(result.settings.Resistance),
                                               static_cast<double>(result.settings.Reactance));

    const RegulatorInput &regulator = input.regulator;
    result.levels.reserve(input.loadLevels.size());
    for (std::size_t i = 0; i < input.loadLevels.size(); ++i) {
        const std::string levelPath = ItemPath("load_levels", i);
        const double level = input.loadLevels[i];
        LevelResult levelResult;
        levelResult.level = level;

        const RelayCurrent current{model.Frame().relayDropPerVoltKva, totalLoad_kva, level};
        const Phasor idealDrop = CompensatorDrop(idealImpedance, current);
        const Phasor setDrop = CompensatorDrop(setImpedance, current);
        if (!std::isfinite(std::abs(idealDrop)) || !std::isfinite(std::abs(setDrop)))
            RejectLevel(levelPath);

        const double idealOutput = IdealOutput(idealDrop, regulator.setVoltage_V, levelPath);
        walk.Walk(idealOutput, level, input.lowLimit_V, input.highLimit_V, levelResult.ideal);
        levelResult.ideal.relay_V = std::abs(idealOutput - idealDrop);

        const TapChoice tap = ChooseTap(setDrop, regulator);
        walk.Walk(tap.output_V, level, input.lowLimit_V, input.highLimit_V, levelResult.set);
        levelResult.set.tap = tap.tap;
        levelResult.set.inBand = tap.inBand;
        levelResult.set.relay_V = tap.relay_V;

        if (!IsFiniteCase(levelResult.ideal) || !IsFiniteCase(levelResult.set))
            RejectLevel(levelPath);
        if (options.profiles) {
            levelResult.setProfile = walk.Profile(tap.output_V, level);
            if (!IsFiniteProfile(levelResult.setProfile))
                RejectLevel(levelPath);
        }
        result.levels.push_back(std::move(levelResult));
    }
    return result;
}

}  // namespace vantrel::feeder
