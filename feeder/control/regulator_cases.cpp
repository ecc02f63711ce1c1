#include "regulator_cases.h"

#include <cmath>
#include <string>

#include "input_fields.h"
#include "input_places.h"

namespace vantrel::feeder {

namespace {

constexpr std::string_view TooLargeADrop =
    " (the compensator's drop is too large: check the loads and the settings)";

}  // namespace

void RejectNoIdealOutput(std::size_t level)
{
    Reject(LevelPlace(level), "no regulator output brings the relay voltage to " +
                                  std::string(fields::SetVoltage.key) + " at this level" +
                                  std::string(TooLargeADrop));
}

void RejectIdealOutputNotPositive(std::size_t level)
{
    Reject(LevelPlace(level), "only a regulator output of zero or below would bring the relay voltage to " +
                                  std::string(fields::SetVoltage.key) + " at this level" +
                                  std::string(TooLargeADrop));
}

double IdealOutput(Phasor drop, double setVoltage_V, std::size_t level)
{
    const double across = std::fabs(drop.imag());
    // (set - across)(set + across) keeps the digits that set^2 - across^2
    // loses when the two are close.
    const double rootSquared = (setVoltage_V - across) * (setVoltage_V + across);
    if (!(rootSquared >= 0))
        RejectNoIdealOutput(level);
    const double output = drop.real() + std::sqrt(rootSquared);
    if (!(output > 0))
        RejectIdealOutputNotPositive(level);
    return output;
}

double TapOutput(const RegulatorInput &regulator, int tap)
{
    // In percent first: with the usual steps (0.625 %, 1.25 %) the percentage,
    // the sum and the product are exact, so tap 4 of 120 V gives 123 V, not
    // the 122.99999999999999 V that 1 + 0.00625 x 4 would round to; Type B's
    // output is then rounded once, in the division.
    const double percent = regulator.stepPercent * tap;
    if (regulator.tapLaw == TapLawKind::TypeB)
        return regulator.sourceVoltage_V * 100 / (100 - percent);
    return regulator.sourceVoltage_V * (100 + percent) / 100;
}

double TapForOutput(const RegulatorInput &regulator, double output_V)
{
    if (regulator.tapLaw == TapLawKind::TypeB)
        return (100 - 100 * regulator.sourceVoltage_V / output_V) / regulator.stepPercent;
    return (100 * output_V / regulator.sourceVoltage_V - 100) / regulator.stepPercent;
}

TapChoice ChooseTap(Phasor drop, const RegulatorInput &regulator)
{
    TapChoice best;
    double bestMiss = 0;
    for (int tap = -regulator.steps; tap <= regulator.steps; ++tap) {
        const double output = TapOutput(regulator, tap);
        const double relay = RelayVoltage(output, drop);
        const double miss = std::fabs(relay - regulator.setVoltage_V);
        // From the lowest tap up, a tie keeps the lower one.
        if (tap == -regulator.steps || miss < bestMiss) {
            best = {tap, output, relay, false};
            bestMiss = miss;
        }
    }
    best.inBand = bestMiss <= regulator.bandwidth_V / 2;
    return best;
}

}  // namespace vantrel::feeder
