#include "comp_settings.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "floating_point.h"
#include "vantrel_error.h"

namespace vantrel {

namespace {

// 1.732 is the decimal constant the compensator settings have always used,
// not the square root of 3; 0.866 is exactly half of it.
constexpr Extended DeltaFactor = 1.732L;
constexpr Extended RotationCos = 0.866L;
constexpr Extended RotationSin = 0.5L;
constexpr Extended PrimaryVoltageThreshold = 1.0L;
constexpr std::int64_t SettingLimit = 24;

Extended ConnectionFactor(SystemConnection connection)
{
    switch (connection) {
    case SystemConnection::SinglePhase:
        return 2;
    case SystemConnection::Wye:
        return 1;
    case SystemConnection::DeltaLag:
    case SystemConnection::DeltaLead:
        return DeltaFactor;
    }
    throw std::invalid_argument("unknown system connection");
}

struct Limited {
    std::int32_t setting;
    bool above;
    bool below;
};

}  // namespace

ConductorConstants ConductorPerMile(ConductorType type, int sizeIndex, int column, LineFrequency frequency)
{
    // The window's lists always have a selection, so these are callers' faults.
    if (type != ConductorType::Copper && type != ConductorType::Acsr)
        throw std::invalid_argument("unknown conductor type");
    if (sizeIndex < 0 || sizeIndex >= SizeCount(type))
        throw std::invalid_argument("conductor size index outside its list");
    if (column < 0 || column >= SpacingColumns)
        throw std::invalid_argument("spacing column outside the table");
    ConductorConstants perMile = LookupConductor(type, sizeIndex, column);
    if (frequency == LineFrequency::Hz50) {
        // Reactance is proportional to frequency: first the product, then the quotient.
        const Extended times5 = perMile.reactance * 5;
        perMile.reactance = times5 / 6;
    }
    return perMile;
}

std::int64_t WholeVolts(Extended volts)
{
    // For a finite value neither the addition nor floor can overflow.
    const Extended rounded = std::floor(CheckedResult(volts) + 0.5L);
    // Both limits are exact in extended precision (2^63 - 1 needs 63 bits).
    constexpr Extended lowest = -9223372036854775808.0L;
    constexpr Extended highest = 9223372036854775807.0L;
    if (!(rounded >= lowest && rounded <= highest))
        throw VantrelError(std::string(messages::InvalidOperation));
    return static_cast<std::int64_t>(rounded);
}

CompSettings CalcCompSettings(const CompInputs &inputs)
{
    CompSettings result;

    const SpacingStepChoice step = SelectSpacingStep(inputs.SpacingAB, inputs.SpacingBC, inputs.SpacingAC);
    result.SpacingStep = step.step;

    const ConductorConstants perMile =
        ConductorPerMile(inputs.Conductor, inputs.SizeIndex, step.column, inputs.Frequency);
    result.ResPerMile = perMile.resistance;
    result.ReactPerMile = perMile.reactance;

    // Every step is a separate statement, rounded to extended precision in
    // the order the settings have always been formed, and checked at once:
    // an overflow's infinity must be reported as such before a later step
    // can turn it into a NaN.
    FloatingPointScope fp;
    Extended k = ConnectionFactor(inputs.Connection);
    if (inputs.VoltPrimary > PrimaryVoltageThreshold) {
        const Extended amperes = CheckedResult(inputs.CtPrimary * k);
        const Extended voltAmperes = CheckedResult(amperes * inputs.VoltSecondary);
        k = CheckedResult(voltAmperes / inputs.VoltPrimary);
    }
    result.Factor = k;

    const Extended scaledLength = CheckedResult(inputs.LineLength * k);
    Extended r = CheckedResult(scaledLength * perMile.resistance);
    Extended x = CheckedResult(scaledLength * perMile.reactance);

    if (inputs.Connection == SystemConnection::DeltaLag || inputs.Connection == SystemConnection::DeltaLead) {
        const Extended rCos = CheckedResult(RotationCos * r);
        const Extended rSin = CheckedResult(RotationSin * r);
        const Extended xCos = CheckedResult(RotationCos * x);
        const Extended xSin = CheckedResult(RotationSin * x);
        if (inputs.Connection == SystemConnection::DeltaLag) {
            r = CheckedResult(rCos - xSin);
            x = CheckedResult(rSin + xCos);
        } else {
            r = CheckedResult(rCos + xSin);
            x = CheckedResult(xCos - rSin);
        }
    }
    fp.Check();
    result.Resistance = r;
    result.Reactance = x;

    auto limit = [](std::int64_t volts) {
        if (volts > SettingLimit)
            return Limited{static_cast<std::int32_t>(SettingLimit), true, false};
        if (volts < -SettingLimit)
            return Limited{static_cast<std::int32_t>(-SettingLimit), false, true};
        return Limited{static_cast<std::int32_t>(volts), false, false};
    };
    const Limited resistance = limit(WholeVolts(r));
    const Limited reactance = limit(WholeVolts(x));
    result.ResistanceSetting = resistance.setting;
    result.ResistanceAbove = resistance.above;
    result.ResistanceBelow = resistance.below;
    result.ReactanceSetting = reactance.setting;
    result.ReactanceAbove = reactance.above;
    result.ReactanceBelow = reactance.below;
    return result;
}

}  // namespace vantrel
