#include "feeder_check.h"

#include <cmath>

#include "control_cases.h"
#include "exact_math.h"
#include "feeder_model.h"
#include "input_places.h"
#include "regulator_cases.h"
#include "settings_in_use.h"
#include "solution_voltages.h"
#include "verdict.h"

namespace vantrel::feeder {

namespace {

// Both cases of load level `level`, on whichever solver the model holds.
LevelResult CheckLevel(const FeederInput &input, const FeederModel &model, Phasor idealImpedance,
                       Phasor setImpedance, std::size_t level, const CheckOptions &options, FlowWork &work)
{
    const LineSolver &solver = model.Solver();
    const RegulatorInput &regulator = input.regulator;
    LevelResult result;
    result.multiplier = input.loadLevels[level];
    // The linear model's root is where a search for the ideal output starts.
    const RelayCurrent nominal = model.NominalCurrent(level);
    const Phasor nominalDrop = CompensatorDrop(idealImpedance, nominal);
    if (!std::isfinite(Magnitude(nominalDrop)) ||
        !std::isfinite(Magnitude(CompensatorDrop(setImpedance, nominal))))
        RejectLevel(level);

    LineSolution solution;
    LineSolution earlier;
    const double idealOutput =
        IdealCaseOutput(solver, idealImpedance, level, regulator.setVoltage_V,
                        LinearStart(nominalDrop, regulator.setVoltage_V), solution, earlier, work);
    FindExtremes(solver, solution, input.lowLimit_V, input.highLimit_V, result.ideal);
    result.ideal.relay_V = RelayVoltage(idealOutput, CompensatorDrop(idealImpedance, solution.measured));

    const TapChoice tap = SetCaseTap(solver, setImpedance, regulator, level, solution, earlier, work);
    FindExtremes(solver, solution, input.lowLimit_V, input.highLimit_V, result.set);
    result.set.tap = tap.tap;
    result.set.inBand = tap.inBand;
    result.set.relay_V = tap.relay_V;

    if (!AllFinite(result.ideal) || !AllFinite(result.set))
        RejectLevel(level);
    if (options.profiles) {
        result.setProfile = ProfileOf(solver, solution);
        if (!AllFinite(result.setProfile))
            RejectLevel(level);
    }
    return result;
}

}  // namespace

FeederResult CheckFeeder(const FeederInput &input, const CheckOptions &options)
{
    const FeederModel model(input);
    FeederResult result;
    result.settings = model.LoadCentreSettings();
    result.settingsInUse = SettingsInUseOf(input, result.settings);
    result.loadCentre_mi = model.LoadCentre_mi();
    result.length_mi = model.Length_mi();
    result.sectionEnds_mi = model.SectionEnds_mi();
    result.loadModel = input.loadModel;
    result.spreadLumps = input.spreadLumps;

    // Settings given for the control stand for both cases; otherwise the
    // ideal case has the load centre's unrounded settings.
    const Phasor setImpedance = SettingsPhasor(result.settingsInUse);
    const Phasor idealImpedance = result.settingsInUse.given
                                      ? setImpedance
                                      : Phasor(static_cast<double>(result.settings.Resistance),
                                               static_cast<double>(result.settings.Reactance));

    result.levels.reserve(input.loadLevels.size());
    FlowWork work;
    for (std::size_t i = 0; i < input.loadLevels.size(); ++i)
        result.levels.push_back(CheckLevel(input, model, idealImpedance, setImpedance, i, options, work));
    result.flowSolutions = work.solutions;
    result.flowSweeps = work.sweeps;
    result.verdict = JudgeLevels(result.levels, input.lowLimit_V, input.highLimit_V);
    return result;
}

}  // namespace vantrel::feeder
