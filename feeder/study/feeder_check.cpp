/*
 * Runs an ideal case and a whole-volt case for each pair of level and power factor, then judges
 * the finished pairs together. The settings are chosen once, from the first model, and the same
 * two impedances go to every pair, while each pair is solved on its own model. Within a pair the
 * ideal output comes first, then the set tap, then the resting taps, which build on the set case's
 * numbers. One work counter runs through all the pairs.
 */
#include "feeder_check.h"

#include <cmath>

#include "check_resting.h"
#include "control_cases.h"
#include "exact_math.h"
#include "feeder_model.h"
#include "input_places.h"
#include "regulator_cases.h"
#include "settings_in_use.h"
#include "solution_voltages.h"
#include "verdict.h"
#include "warnings.h"

namespace vantrel::feeder {

namespace {

// The comparisons are strict, so an output equal to an end tap's is within reach. With end taps at
// 108 and 132 V, 132 is WithinTaps and 132.5 is AboveHighestTap.
IdealReach ReachOf(const RegulatorInput &regulator, double output_V)
{
    if (output_V > TapOutput(regulator, regulator.steps))
        return IdealReach::AboveHighestTap;
    if (output_V < TapOutput(regulator, -regulator.steps))
        return IdealReach::BelowLowestTap;
    return IdealReach::WithinTaps;
}

// Both cases of one (level, power factor) pair, on its model's solver, and
// the taps the control may rest on there.
LevelResult CheckLevel(const FeederInput &input, const FeederModel &model, const LevelPair &pair,
                       Phasor idealImpedance, Phasor setImpedance, const CheckOptions &options, FlowWork &work)
{
    const LineSolver &solver = model.Solver();
    const RegulatorInput &regulator = input.regulator;
    const std::size_t level = pair.level;
    LevelResult result;
    result.level = level;
    result.multiplier = pair.multiplier;
    result.powerFactor = pair.powerFactor;
    // The linear model's root is where a search for the ideal output starts.
    const RelayCurrent nominal = model.NominalCurrent(level);
    const Phasor nominalDrop = CompensatorDrop(idealImpedance, nominal);
    if (!std::isfinite(Magnitude(nominalDrop)) ||
        !std::isfinite(Magnitude(CompensatorDrop(setImpedance, nominal))))
        RejectLevel(level);

    // Both cases share this solution: it holds the ideal flow until SetCaseTap replaces it, so the
    // ideal results must be read before that call.
    LineSolution solution;
    LineSolution earlier;
    const double idealOutput =
        IdealCaseOutput(solver, idealImpedance, level, regulator.setVoltage_V,
                        LinearStart(nominalDrop, regulator.setVoltage_V), solution, earlier, work);
    FindExtremes(solver, solution, input.lowLimit_V, input.highLimit_V, result.ideal);
    result.ideal.relay_V = RelayVoltage(idealOutput, CompensatorDrop(idealImpedance, solution.measured));
    result.idealReach = ReachOf(regulator, idealOutput);

    const TapChoice tap = SetCaseTap(solver, setImpedance, regulator, level, solution, earlier, work);
    FindExtremes(solver, solution, input.lowLimit_V, input.highLimit_V, result.set);
    result.set.tap = tap.tap;
    result.set.inBand = tap.inBand;
    result.set.relay_V = tap.relay_V;
    // I / ct_primary: the compensator's drop per volt of setting.
    result.ctShare = Magnitude(CompensatorDrop(1, solution.measured));
    // A setting of 1 V makes the drop's size the current's share of the rating: 150 A on a 200 A
    // CT gives 0.75, and multiplying by 200 returns the 150 A.
    result.regulatorCurrent_A = result.ctShare * static_cast<double>(regulator.ctPrimary_A);

    // Must come before RestingOfCheck, which may keep result.set as a tap's reading without
    // testing it again.
    if (!AllFinite(result.ideal) || !AllFinite(result.set) || !std::isfinite(result.regulatorCurrent_A))
        RejectLevel(level);
    if (options.profiles) {
        // The solution still holds the set case here. The profile has to be filled before
        // RestingOfCheck, which may copy it for an end of the resting range.
        result.setProfile = ProfileOf(solver, solution);
        if (!AllFinite(result.setProfile))
            RejectLevel(level);
    }
    result.resting = RestingOfCheck(solver, input, setImpedance, level, tap, result.set,
                                    options.profiles ? &result.setProfile : nullptr, work);
    // RestingOfCheck is given the level's index but does not write these three, so the pair's
    // identity is copied in here.
    result.resting.level = level;
    result.resting.multiplier = pair.multiplier;
    result.resting.powerFactor = pair.powerFactor;
    return result;
}

}  // namespace

FeederResult CheckFeeder(const FeederInput &input, const CheckOptions &options)
{
    const FeederModels models(input);
    const FeederModel &model = models.First();
    FeederResult result;
    result.settings = model.LoadCentreSettings();
    result.settingsInUse = SettingsInUseOf(input, result.settings);
    result.loadCentre_mi = model.LoadCentre_mi();
    result.length_mi = model.Length_mi();
    result.sectionEnds_mi = model.SectionEnds_mi();
    result.loadModel = input.loadModel;
    result.spreadLumps = input.spreadLumps;
    result.namesPowerFactors = PairsNamePowerFactors(input);

    // Settings given for the control stand for both cases; otherwise the
    // ideal case has the load centre's unrounded settings.
    const Phasor setImpedance = SettingsPhasor(result.settingsInUse);
    // If the load centre gives 5.4 and 2.6 V, the ideal case uses them as they are, while the set
    // case uses the whole volts in settingsInUse.
    const Phasor idealImpedance = result.settingsInUse.given
                                      ? setImpedance
                                      : Phasor(static_cast<double>(result.settings.Resistance),
                                               static_cast<double>(result.settings.Reactance));

    const std::vector<LevelPair> &pairs = models.Pairs();
    result.levels.reserve(pairs.size());
    FlowWork work;
    // The index ties each pair to its own model and keeps the levels in input order, which the
    // verdict's level indexes refer to.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        result.levels.push_back(
            CheckLevel(input, models.Of(i), pairs[i], idealImpedance, setImpedance, options, work));
    result.flowSolutions = work.solutions;
    result.flowSweeps = work.sweeps;
    result.verdict = JudgeLevels(result.levels);
    result.warnings = WarningsOf(input, result.levels);
    return result;
}

}  // namespace vantrel::feeder
