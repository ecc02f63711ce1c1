// The feeder check on any bytes taken as a feeder's JSON: read, then
// checked with profiles.
//
// Properties:
// - it ends with a result or a FeederError whose place is a place in the
//   JSON ("path: what" or "line L, column C: what") and whose sentence is
//   not empty, never another exception;
// - every number the reader lets through lies within the largest double
//   (the load centre may be the feeder's end, a sum of such numbers);
// - every number of a result is finite; the settings lie within -24..24;
//   there is one result per (level, power factor) pair, in the input's
//   order; every resting tap lies within +-steps and the verdict's margin
//   is the least of the pairs';
// - in each case the regulator output, the load centre and the end lie
//   between the lowest and the highest voltage, whose places lie on the
//   feeder; within_limits says what the extremes say;
// - the set case's tap lies within +-steps and its output is that tap's;
//   the ideal case's relay voltage is the set voltage;
// - the profile runs from 0 to the far end with increasing distances and
//   stays between the extremes.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "fuzz_check.h"
#include "json_fields.h"
#include "level_pairs.h"

namespace {

using namespace vantrel::feeder;
using vantrel::fuzz::Require;

// Rounding of the voltages, relative: the extremes and the other voltages
// come from the same phasors, so they agree far closer than this.
bool Within(double value, double low, double high)
{
    const double slack = 1e-9 * std::max({1.0, std::fabs(low), std::fabs(high)});
    return value >= low - slack && value <= high + slack;
}

bool WithinDoubles(vantrel::Extended value)
{
    return std::fabs(value) <= LargestNumber;
}

void RequirePlaced(const FeederError &error)
{
    Require(!std::holds_alternative<ScriptPlace>(error.Place()) && !error.What().empty(),
            "a fault without its place or its sentence", FaultMessage(error));
}

void CheckInput(const FeederInput &input)
{
    const RegulatorInput &regulator = input.regulator;
    Require(WithinDoubles(regulator.ctPrimary_A) && WithinDoubles(regulator.voltPrimary_V) &&
                WithinDoubles(regulator.voltSecondary_V),
            "a rating beyond the doubles");
    for (const double value : {regulator.setVoltage_V, regulator.bandwidth_V, regulator.sourceVoltage_V,
                               regulator.stepPercent, input.lowLimit_V, input.highLimit_V})
        Require(std::isfinite(value), "a regulator or feeder number not finite");
    for (const double powerFactor : input.powerFactors)
        Require(powerFactor > 0 && powerFactor <= 1, "a power factor out of its range");
    for (const std::optional<double> &own : input.levelPowerFactors)
        Require(!own || (*own > 0 && *own <= 1), "a level's power factor out of its range");
    for (const double level : input.loadLevels) Require(std::isfinite(level), "a load level not finite");
    vantrel::Extended length = 0;
    for (const SectionInput &section : input.sections) {
        Require(WithinDoubles(section.length_mi) && WithinDoubles(section.r_ohm_per_mi) &&
                    WithinDoubles(section.x_ohm_per_mi) && WithinDoubles(section.load_kva),
                "a section's number beyond the doubles");
        length += section.length_mi;
    }
    if (input.loadCentre_mi)
        Require(WithinDoubles(*input.loadCentre_mi) || *input.loadCentre_mi == length,
                "the load centre beyond the doubles");
}

void CheckCase(const FeederInput &input, const FeederResult &result, const CaseResult &c, bool isSet)
{
    for (const double value : {c.regulatorOutput_V, c.relay_V, c.loadCentre_V, c.end_V, c.lowest_V,
                               c.lowestAt_mi, c.highest_V, c.highestAt_mi})
        Require(std::isfinite(value), "a result is not finite");
    Require(c.lowest_V <= c.highest_V, "lowest above highest");
    for (const double voltage : {c.regulatorOutput_V, c.loadCentre_V, c.end_V})
        Require(Within(voltage, c.lowest_V, c.highest_V), "a voltage outside the extremes");
    Require(Within(c.lowestAt_mi, 0, result.length_mi) && Within(c.highestAt_mi, 0, result.length_mi),
            "an extreme off the feeder");
    Require(c.withinLimits == (c.lowest_V >= input.lowLimit_V && c.highest_V <= input.highLimit_V),
            "within_limits disagrees with the extremes");
    const RegulatorInput &regulator = input.regulator;
    if (isSet) {
        Require(c.tap.has_value() && c.inBand.has_value(), "the set case without its tap");
        Require(*c.tap >= -regulator.steps && *c.tap <= regulator.steps, "a tap beyond the steps");
        const double step = regulator.stepPercent / 100 * *c.tap;
        const double tapOutput = regulator.tapLaw == TapLawKind::TypeB ? regulator.sourceVoltage_V / (1 - step)
                                                                       : regulator.sourceVoltage_V * (1 + step);
        Require(std::fabs(c.regulatorOutput_V - tapOutput) <= 1e-12 * std::fabs(tapOutput),
                "the output is not the tap's");
    } else {
        Require(!c.tap.has_value() && !c.inBand.has_value(), "the ideal case with a tap");
        Require(std::fabs(c.relay_V - regulator.setVoltage_V) <=
                    1e-9 * std::max(1.0, regulator.setVoltage_V) + 1e-12 * c.regulatorOutput_V,
                "the ideal relay voltage is not the set voltage");
    }
}

void CheckResult(const FeederInput &input, const FeederResult &result)
{
    const vantrel::CompSettings &s = result.settings;
    Require(std::abs(s.ResistanceSetting) <= 24 && std::abs(s.ReactanceSetting) <= 24,
            "a setting beyond 24 V");
    Require(
        std::isfinite(static_cast<double>(s.Resistance)) && std::isfinite(static_cast<double>(s.Reactance)),
        "R or X not finite");
    Require(std::isfinite(result.length_mi) && std::isfinite(result.loadCentre_mi), "distances not finite");
    Require(Within(result.loadCentre_mi, 0, result.length_mi), "the load centre off the feeder");
    const std::vector<LevelPair> pairs = LevelPairsOf(input);
    Require(result.levels.size() == pairs.size(), "a pair lost");
    double least = 0;
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
        const LevelResult &level = result.levels[i];
        Require(level.multiplier == pairs[i].multiplier && level.powerFactor == pairs[i].powerFactor,
                "pairs out of order");
        Require(!level.resting.taps.empty(), "a pair that rests nowhere");
        for (const int tap : level.resting.taps)
            Require(tap >= -input.regulator.steps && tap <= input.regulator.steps, "a resting tap beyond the steps");
        Require(std::isfinite(level.resting.margin_V) && std::isfinite(level.ctShare), "a pair's figure not finite");
        least = i == 0 ? level.resting.margin_V : std::min(least, level.resting.margin_V);
        CheckCase(input, result, level.ideal, false);
        CheckCase(input, result, level.set, true);
        const std::vector<ProfilePoint> &points = level.setProfile;
        Require(!points.empty() && points.front().at_mi == 0 && points.back().at_mi == result.length_mi,
                "the profile does not span the feeder");
        for (std::size_t p = 0; p < points.size(); ++p) {
            Require(std::isfinite(points[p].voltage_V), "a profile voltage not finite");
            Require(p == 0 || points[p - 1].at_mi < points[p].at_mi, "profile distances not increasing");
            Require(Within(points[p].voltage_V, level.set.lowest_V, level.set.highest_V),
                    "a profile point outside the extremes");
        }
    }
    Require(result.levels.empty() || result.verdict.margin_V == least, "the verdict is not the least margin");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    FeederInput input;
    try {
        input = ReadFeeder(text);
    } catch (const FeederError &error) {
        RequirePlaced(error);
        return 0;
    }
    CheckInput(input);
    CheckOptions options;
    options.profiles = true;
    try {
        CheckResult(input, CheckFeeder(input, options));
    } catch (const FeederError &error) {
        RequirePlaced(error);
    }
    return 0;
}
