#pragma once

// Feeder records built by hand for the writers' tests. The numbers are
// plausible but need not agree with one another: a writer formats what it
// is given and computes nothing, and odd numbers show where one would.

#include "feeder_input.h"
#include "feeder_result.h"
#include "recommendation_result.h"

namespace vantrel::feeder::records {

// Two sections on a wye regulator: 2.5 mi of ACSR 336.4 MCM at 30/30/60 in
// with 1200 kVA spread evenly, then 1 mi of r and x as given with 300 kVA
// at its far end. Levels 0.25 and 1; at 1 the end falls below 114 V.
inline feeder::FeederInput TwoSectionInput()
{
    feeder::FeederInput input;
    feeder::RegulatorInput &regulator = input.regulator;
    regulator.connection = SystemConnection::Wye;
    regulator.ctPrimary_A = 400;
    regulator.voltPrimary_V = 7620;
    regulator.voltSecondary_V = 120;
    regulator.frequency = LineFrequency::Hz60;
    regulator.setVoltage_V = 122;
    regulator.bandwidth_V = 2;
    regulator.sourceVoltage_V = 120;
    regulator.steps = 16;
    regulator.stepPercent = 0.625;
    input.powerFactors = {0.9};
    input.loadLevels = {0.25, 1.0};
    input.lowLimit_V = 114;
    input.highLimit_V = 126;

    feeder::SectionInput first;
    first.length_mi = 2.5L;
    first.r_ohm_per_mi = 0.306L;
    first.x_ohm_per_mi = 0.584L;
    first.conductor = feeder::ConductorChoice{ConductorType::Acsr, 6, {30, 30, 60}, 36};
    first.load_kva = 1200;
    first.load = feeder::LoadSpread::Uniform;
    feeder::SectionInput second;
    second.length_mi = 1;
    second.r_ohm_per_mi = 0.306L;
    second.x_ohm_per_mi = 0.62L;
    second.load_kva = 300;
    second.load = feeder::LoadSpread::End;
    input.sections = {first, second};
    return input;
}

inline feeder::FeederResult TwoSectionResult()
{
    feeder::FeederResult result;
    result.settings.Resistance = 5.4321L;
    result.settings.Reactance = 12.875L;
    result.settings.ResistanceSetting = 5;
    result.settings.ReactanceSetting = 13;
    result.settingsInUse = {5, 13, false};
    result.loadCentre_mi = 3.5;
    result.length_mi = 3.5;
    result.sectionEnds_mi = {2.5, 3.5};

    feeder::LevelResult light;
    light.multiplier = 0.25;
    light.ideal = {std::nullopt, std::nullopt, 122.7, 122.0, 121.61, 121.61, 121.61, 3.5, 122.7, 0, true};
    light.set = {4, true, 122.0, 121.3, 120.9, 120.9, 120.9, 3.5, 122.0, 0, true};
    light.setProfile = {{0, 122.0}, {1.25, 121.4}, {2.5, 121.0}, {3.5, 120.9}};
    light.regulatorCurrent_A = 16.4;
    light.ctShare = 0.041;
    // The control may rest on taps +3 to +5 at 0.25.
    light.powerFactor = 0.9;
    light.resting.multiplier = 0.25;
    light.resting.powerFactor = 0.9;
    light.resting.taps = {3, 4, 5};
    light.resting.relays_V = {121.2, 121.3, 122.05};
    light.resting.tapLow = 3;
    light.resting.tapHigh = 5;
    light.resting.inBand = true;
    light.resting.lowest_V = 120.15;
    light.resting.lowestAt_mi = 3.5;
    light.resting.highest_V = 122.75;
    light.resting.highestAt_mi = 0;
    light.resting.margin_V = 3.25;
    light.resting.marginTap = 5;
    light.resting.marginAtLowest = false;
    light.resting.marginAt_mi = 0;
    light.resting.marginVoltage_V = 122.75;
    feeder::LevelResult peak;
    peak.multiplier = 1.0;
    peak.ideal = {std::nullopt, std::nullopt, 125.9, 122.0, 114.25, 114.25, 114.25, 3.5, 125.9, 0, true};
    peak.set = {16, false, 126.5, 120.875, 113.2, 113.2, 113.2, 3.5, 126.5, 0, false};
    peak.setProfile = {{0, 126.5}, {1.25, 121.0}, {2.5, 115.1}, {3.5, 113.2}};
    peak.idealReach = IdealReach::WithinTaps;
    peak.regulatorCurrent_A = 65.6;
    peak.ctShare = 0.164;
    // No tap rests in the band at peak: the control stops on the highest.
    peak.level = 1;
    peak.powerFactor = 0.9;
    peak.resting.level = 1;
    peak.resting.multiplier = 1;
    peak.resting.powerFactor = 0.9;
    peak.resting.taps = {16};
    peak.resting.relays_V = {120.875};
    peak.resting.tapLow = 16;
    peak.resting.tapHigh = 16;
    peak.resting.inBand = false;
    peak.resting.lowest_V = 113.2;
    peak.resting.lowestAt_mi = 3.5;
    peak.resting.highest_V = 126.5;
    peak.resting.highestAt_mi = 0;
    peak.resting.margin_V = 113.2 - 114;
    peak.resting.marginTap = 16;
    peak.resting.marginAtLowest = true;
    peak.resting.marginAt_mi = 3.5;
    peak.resting.marginVoltage_V = 113.2;
    result.levels = {light, peak};
    // At peak the resting tap leaves the low limit by 0.8 V, and its relay
    // voltage the band.
    result.verdict.checked = true;
    result.verdict.holds = false;
    result.verdict.margin_V = 113.2 - 114;
    result.verdict.level = 1;
    result.verdict.tap = 16;
    result.verdict.tapInBand = false;
    result.verdict.at_mi = 3.5;
    result.verdict.voltage_V = 113.2;
    result.verdict.limit = feeder::LimitSide::Low;
    result.verdict.outside = {1};
    result.verdict.outOfBand = {1};
    return result;
}

// A recommendation for the two-section feeder: at level 0.25 the control
// rests on taps +1 to +3, at level 1 on taps +6 and +8 (not +7); the
// margin, 0.375 V, binds at level 1 on tap +8 at the regulator. The
// settings the check used miss by 0.5 V at level 1 on tap +16.
inline feeder::Recommendation TwoSectionRecommendation()
{
    feeder::Recommendation recommendation;
    recommendation.lowestSetVoltage_V = 114;
    recommendation.highestSetVoltage_V = 126;
    recommendation.counts.candidates = 60025;
    feeder::SettingsMargin &best = recommendation.recommended;
    best.resistance_V = -2;
    best.reactance_V = 9;
    best.setVoltage_V = 121.5;
    best.margin_V = 0.375;
    best.marginLevel = 1;
    best.marginTap = 8;
    best.marginAtLowest = false;
    best.marginAt_mi = 0;
    best.marginVoltage_V = 125.625;
    best.everyLevelInBand = true;
    feeder::RestingLevel light;
    light.multiplier = 0.25;
    light.taps = {1, 2, 3};
    light.tapLow = 1;
    light.tapHigh = 3;
    light.inBand = true;
    light.lowest_V = 119.9;
    light.lowestAt_mi = 3.5;
    light.highest_V = 122.25;
    light.highestAt_mi = 0;
    light.margin_V = 3.75;
    light.lowTapProfile = {{0, 120.75}, {2.5, 120.2}, {3.5, 119.9}};
    light.highTapProfile = {{0, 122.25}, {2.5, 121.7}, {3.5, 121.4}};
    feeder::RestingLevel peak;
    peak.multiplier = 1;
    peak.taps = {6, 8};
    peak.tapLow = 6;
    peak.tapHigh = 8;
    peak.inBand = true;
    peak.lowest_V = 116.5;
    peak.lowestAt_mi = 3.5;
    peak.highest_V = 125.625;
    peak.highestAt_mi = 0;
    peak.margin_V = 0.375;
    peak.lowTapProfile = {{0, 124.5}, {2.5, 117.8}, {3.5, 116.5}};
    peak.highTapProfile = {{0, 125.625}, {2.5, 118.9}, {3.5, 117.6}};
    best.levels = {light, peak};

    feeder::SettingsMargin &checked = recommendation.checked;
    checked.resistance_V = 5;
    checked.reactance_V = 13;
    checked.setVoltage_V = 122;
    checked.margin_V = -0.5;
    checked.marginLevel = 1;
    checked.marginTap = 16;
    checked.marginAtLowest = false;
    checked.marginAt_mi = 0;
    checked.marginVoltage_V = 126.5;
    checked.levels = best.levels;
    return recommendation;
}

}  // namespace vantrel::feeder::records
