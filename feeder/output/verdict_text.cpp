#include "verdict_text.h"

#include "feeder_number_text.h"

namespace vantrel::feeder {

namespace {

std::string Volts(double value)
{
    return FixedText(value, 2);
}

}  // namespace

std::vector<std::string> VerdictLines(const FeederInput &input, const FeederResult &result)
{
    const Verdict &verdict = result.verdict;
    std::vector<std::string> lines;
    for (const std::size_t i : verdict.outOfBand) {
        const LevelResult &level = result.levels[i];
        lines.push_back("Note: at load level " + InputText(level.multiplier) + " the relay voltage, " +
                        Volts(level.set.relay_V) + " V, lies outside the band (" +
                        InputText(input.regulator.bandwidth_V) + " V around " +
                        InputText(input.regulator.setVoltage_V) + " V) at tap " +
                        (level.set.tap ? TapText(*level.set.tap) : "?") + ".");
    }

    const std::string limits = InputText(input.lowLimit_V) + " V to " + InputText(input.highLimit_V) + " V";
    if (!verdict.checked) {
        lines.push_back("Verdict: no load level was given, so no voltage was checked.");
        return lines;
    }
    if (verdict.holds) {
        lines.push_back("Verdict: the settings hold every voltage on the feeder within " + limits +
                        " at every load level.");
        return lines;
    }
    std::string others;
    for (const std::size_t i : verdict.outside)
        if (i != verdict.level)
            others += (others.empty() ? "" : ", ") + InputText(result.levels[i].multiplier);
    const bool low = verdict.limit == LimitSide::Low;
    lines.push_back("Verdict: the settings do not hold every voltage within " + limits + ". The worst is " +
                    Volts(verdict.voltage_V) + " V at " + FixedText(verdict.at_mi, 3) + " mi, " +
                    (low ? "below " : "above ") + InputText(low ? input.lowLimit_V : input.highLimit_V) +
                    " V, at load level " + InputText(result.levels[verdict.level].multiplier) +
                    (others.empty() ? "" : "; voltages are also outside at load level " + others) + ".");
    return lines;
}

}  // namespace vantrel::feeder
