#include "feeder_check.h"

#include <cmath>

#include "exact_math.h"
#include "feeder_model.h"
#include "flow_cases.h"
#include "regulator_cases.h"
#include "verdict.h"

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

// Both cases of one level where the loads follow their voltage: each
// output compared is solved by the power flow (flow_cases.h).
void CheckLevelByPowerFlow(const FeederInput &input, const FeederModel &model, Phasor idealImpedance,
                           Phasor setImpedance, std::size_t levelIndex, const CheckOptions &options,
                           LevelResult &levelResult, FlowWork &work)
{
    const PowerFlow &flow = *model.Flow();
    const RegulatorInput &regulator = input.regulator;
    const double level = levelResult.level;
    // The linear model's root is where the search for the ideal output
    // starts.
    const RelayCurrent nominal{model.Frame().relayDropPerVoltKva, model.TotalLoad_kva(), level};
    const Phasor linearDrop = CompensatorDrop(idealImpedance, nominal);
    if (!std::isfinite(Magnitude(linearDrop)) ||
        !std::isfinite(Magnitude(CompensatorDrop(setImpedance, nominal))))
        RejectLevel(levelIndex);

    FlowSolution solution;
    FlowSolution earlier;
    const double idealOutput =
        FlowIdealOutput(flow, idealImpedance, level, regulator.setVoltage_V,
                        LinearStart(linearDrop, regulator.setVoltage_V), levelIndex, solution, earlier, work);
    flow.Walk(solution, input.lowLimit_V, input.highLimit_V, levelResult.ideal);
    levelResult.ideal.relay_V =
        RelayVoltage(idealOutput, CompensatorDrop(idealImpedance, flow.MeasuredCurrent(solution)));

    const TapChoice tap = ChooseFlowTap(flow, setImpedance, regulator, levelIndex, solution, earlier, work);
    flow.Walk(solution, input.lowLimit_V, input.highLimit_V, levelResult.set);
    levelResult.set.tap = tap.tap;
    levelResult.set.inBand = tap.inBand;
    levelResult.set.relay_V = tap.relay_V;

    if (!IsFiniteCase(levelResult.ideal) || !IsFiniteCase(levelResult.set))
        RejectLevel(levelIndex);
    if (options.profiles) {
        levelResult.setProfile = flow.Profile(solution);
        if (!IsFiniteProfile(levelResult.setProfile))
            RejectLevel(levelIndex);
    }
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
    result.loadModel = input.loadModel;
    result.spreadLumps = input.spreadLumps;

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
        const double level = input.loadLevels[i];
        LevelResult levelResult;
        levelResult.level = level;
        if (model.Flow() != nullptr) {
            FlowWork work;
            CheckLevelByPowerFlow(input, model, idealImpedance, setImpedance, i, options, levelResult, work);
            result.flowSolutions += work.solutions;
            result.flowSweeps += work.sweeps;
            result.levels.push_back(std::move(levelResult));
            continue;
        }

        const RelayCurrent current{model.Frame().relayDropPerVoltKva, totalLoad_kva, level};
        const Phasor idealDrop = CompensatorDrop(idealImpedance, current);
        const Phasor setDrop = CompensatorDrop(setImpedance, current);
        if (!std::isfinite(Magnitude(idealDrop)) || !std::isfinite(Magnitude(setDrop)))
            RejectLevel(i);

        const double idealOutput = IdealOutput(idealDrop, regulator.setVoltage_V, i);
        walk.Walk(idealOutput, level, input.lowLimit_V, input.highLimit_V, levelResult.ideal);
        levelResult.ideal.relay_V = Magnitude(idealOutput - idealDrop);

        const TapChoice tap = ChooseTap(setDrop, regulator);
        walk.Walk(tap.output_V, level, input.lowLimit_V, input.highLimit_V, levelResult.set);
        levelResult.set.tap = tap.tap;
        levelResult.set.inBand = tap.inBand;
        levelResult.set.relay_V = tap.relay_V;

        if (!IsFiniteCase(levelResult.ideal) || !IsFiniteCase(levelResult.set))
            RejectLevel(i);
        if (options.profiles) {
            levelResult.setProfile = walk.Profile(tap.output_V, level);
            if (!IsFiniteProfile(levelResult.setProfile))
                RejectLevel(i);
        }
        result.levels.push_back(std::move(levelResult));
    }
    result.verdict = JudgeLevels(result.levels, input.lowLimit_V, input.highLimit_V);
    return result;
}

}  // namespace vantrel::feeder
