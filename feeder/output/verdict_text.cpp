/*
 * Puts the outcome of a check into sentences: warnings first, then a note for each pair resting
 * outside the band, then one verdict. VerdictLines assembles them and takes the warnings from
 * WarningTexts, which can also be called alone, as can the one-line margin of VerdictMarginText.
 * The verdict and the warnings refer to pairs by index into result.levels, so they must come from
 * the same result. Voltages close to a limit go through DecidingText, so that the digits never
 * contradict the words beside them.
 */
#include "verdict_text.h"

#include <algorithm>

#include "deciding_text.h"
#include "feeder_number_text.h"

namespace vantrel::feeder {

namespace {

std::string LimitsText(const FeederInput &input)
{
    return InputText(input.lowLimit_V) + " V to " + InputText(input.highLimit_V) + " V";
}

// The pair in the middle of a sentence, set off by commas when it names
// its power factor: "load level 1" or "load level 1, power factor 0.8,".
std::string PairInSentence(const FeederResult &result, const LevelResult &level)
{
    // The closing comma is needed only after a power factor, where the sentence resumes behind an
    // inserted phrase.
    return PairName(result, level) + (result.namesPowerFactors ? "," : "");
}

// Several pairs in input order: "load level 1", "load levels 0.5 and 1",
// "load levels 0.3, 0.5 and 1"; with their power factors one after another,
// "load level 1, power factor 0.8; load level 1, power factor 0.9".
std::string ListOfPairs(const FeederResult &result, const std::vector<std::size_t> &pairs)
{
    std::string text;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const LevelResult &level = result.levels[pairs[k]];
        // A pair with its power factor contains a comma itself, so such pairs are parted by
        // semicolons and each repeats its full name.
        if (result.namesPowerFactors) {
            text += (k > 0 ? "; " : "") + PairName(result, level);
            continue;
        }
        // For three pairs, k = 1 gets ", " and k = 2, the last, gets " and ".
        if (k > 0)
            text += k + 1 == pairs.size() ? " and " : ", ";
        text += InputText(level.multiplier);
    }
    if (result.namesPowerFactors)
        return text;
    return (pairs.size() > 1 ? "load levels " : "load level ") + text;
}

std::string CtWarning(const FeederInput &input, const FeederResult &result, const FeederWarning &warning)
{
    const LevelResult &level = result.levels[warning.level];
    // The share is a fraction of the rating, so 1.2 prints as 120 %. It is weighed against 100 so
    // that a slight overload does not round to an even 100 %.
    std::string text = "the regulator carries " + DecidingText(100 * warning.share, 100, 0) +
                       " % of its CT rating (" + FixedText(level.regulatorCurrent_A, 0) + " A on a " +
                       InputText(input.regulator.ctPrimary_A) + " A CT) at " + PairName(result, level);
    if (!warning.alsoAbove.empty())
        text += ", and more than its rating at " + ListOfPairs(result, warning.alsoAbove) + " too";
    return text + ".";
}

// Where no tap rests in the band the control stops on the nearest; at an
// end tap with the relay voltage beyond the band on that side the taps have
// run out.
std::string OutOfBandNote(const FeederInput &input, const FeederResult &result, const LevelResult &level)
{
    const RegulatorInput &regulator = input.regulator;
    const RestingLevel &resting = level.resting;
    // The first resting tap and its relay voltage stand for the level, so both lists must be
    // non-empty and in the same order.
    const int tap = resting.taps.front();
    const double relay = resting.relays_V.front();
    // The bandwidth is the full width, half on either side: 122 V with 2 V gives 121 V to 123 V.
    const double bandLow = regulator.setVoltage_V - regulator.bandwidth_V / 2;
    const double bandHigh = regulator.setVoltage_V + regulator.bandwidth_V / 2;
    std::string where = "at tap " + TapText(tap);
    // Being on an end tap is not enough: on the highest tap with the relay voltage above the band,
    // the taps have not run out in the direction needed, and the plain wording stays.
    if (tap == regulator.steps && relay < bandLow)
        where = "at its highest tap, " + TapText(tap) + ": the taps cannot raise the relay voltage into the band";
    else if (tap == -regulator.steps && relay > bandHigh)
        where = "at its lowest tap, " + TapText(tap) + ": the taps cannot lower the relay voltage into the band";
    // The relay voltage is compared with the band edge it lies beyond: 120.996 V against 121 V,
    // not against 123 V.
    return "Note: at " + PairInSentence(result, level) + " the relay voltage, " +
           DecidingText(relay, relay < bandLow ? bandLow : bandHigh, 2) + " V, lies outside the band (" +
           InputText(regulator.bandwidth_V) + " V around " + InputText(regulator.setVoltage_V) + " V) " +
           where + ".";
}

}  // namespace

std::string PairLabel(const FeederResult &result, const LevelResult &level)
{
    std::string label = InputText(level.multiplier);
    if (result.namesPowerFactors)
        label += ", power factor " + InputText(level.powerFactor);
    return label;
}

std::string PairName(const FeederResult &result, const LevelResult &level)
{
    return "load level " + PairLabel(result, level);
}

// The verdict is the last line in every case, and the warnings and notes come before it even when
// nothing was checked.
std::vector<std::string> VerdictLines(const FeederInput &input, const FeederResult &result)
{
    const Verdict &verdict = result.verdict;
    std::vector<std::string> lines;
    for (const std::string &warning : WarningTexts(input, result)) lines.push_back("Warning: " + warning);
    for (const std::size_t i : verdict.outOfBand) lines.push_back(OutOfBandNote(input, result, result.levels[i]));

    // Has to come before the code below, which looks up the binding level: without load levels
    // there is none to index.
    if (!verdict.checked) {
        lines.push_back("Verdict: no load level was given, so no voltage was checked.");
        return lines;
    }
    const std::string every = result.namesPowerFactors ? "every load level and power factor" : "every load level";
    if (verdict.holds) {
        // Rounded down and clamped at 0, so "at least" holds and no negative distance is shown
        // beside a verdict that holds.
        lines.push_back("Verdict: the settings hold every voltage within " + LimitsText(input) + " at " + every +
                        ", wherever the control rests in its band (at least " +
                        FixedTextAtMost(std::max(verdict.margin_V, 0.0), 2) + " V inside).");
        return lines;
    }
    // The binding pair is described in full in the sentence, so it is left out of the list of
    // further pairs outside the limits.
    std::vector<std::size_t> others;
    for (const std::size_t i : verdict.outside)
        if (i != verdict.level)
            others.push_back(i);
    const LevelResult &binding = result.levels[verdict.level];
    // The side comes from the verdict itself, and it selects both the limit printed and the word
    // "below" or "above".
    const bool low = verdict.limit == LimitSide::Low;
    const double limit = low ? input.lowLimit_V : input.highLimit_V;
    lines.push_back("Verdict: the settings do not hold every voltage within " + LimitsText(input) +
                    " wherever the control rests in its band: at " + PairInSentence(result, binding) +
                    " on tap " + TapText(verdict.tap) +
                    (verdict.tapInBand ? " (inside the band) " : " (the nearest; none is inside the band) ") +
                    DecidingText(verdict.voltage_V, limit, 2) + " V at " + FixedText(verdict.at_mi, 3) +
                    " mi, " + (low ? "below " : "above ") + InputText(limit) + " V" +
                    (others.empty() ? "" : "; voltages are also outside at " + ListOfPairs(result, others)) + ".");
    return lines;
}

// Empty when nothing was checked, so a caller has to allow for having no margin line.
std::string VerdictMarginText(const FeederInput &input, const FeederResult &result)
{
    const Verdict &verdict = result.verdict;
    if (!verdict.checked)
        return {};
    if (verdict.holds)
        return "Margin: " + FixedTextAtMost(std::max(verdict.margin_V, 0.0), 2) +
               " V: every voltage stays at least this far inside " + LimitsText(input) +
               ", wherever the control rests in its band.";
    // The minus sign is written as text before the positive distance, so a margin of -0.11 reads
    // "-0.11 V" and DecidingText still sees how far it is from 0.
    return "Margin: -" + DecidingText(-verdict.margin_V, 0, 2) +
           " V: the worst voltage lies this far beyond " + LimitsText(input) + ".";
}

// The texts keep the order of result.warnings and carry no "Warning: " prefix; VerdictLines adds
// that. A new WarningKind needs its own case here, or it yields no text.
std::vector<std::string> WarningTexts(const FeederInput &input, const FeederResult &result)
{
    std::vector<std::string> texts;
    for (const FeederWarning &warning : result.warnings) {
        switch (warning.kind) {
            case WarningKind::WyeLineToLine:
                texts.push_back("for a wye regulator give the phase-to-neutral voltage: " +
                                InputText(warning.lineToLine_V) + " V line to line is " +
                                InputText(warning.phaseToNeutral_V) + " V.");
                break;
            case WarningKind::CtOverloaded:
                texts.push_back(CtWarning(input, result, warning));
                break;
        }
    }
    return texts;
}

}  // namespace vantrel::feeder
