#include "comp_settings.h"

#include <algorithm>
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
constexpr std::int64_t SettingLimit = DialLimit_V;

// The tables' reactances at 50 Hz, formed at compile time by the same two
// rounded steps as ReactanceAt50Hz (the compiler rounds each to nearest in
// extended precision, as the x87 does): the calculation then looks them up
// instead of dividing. A test holds every entry to ReactanceAt50Hz.
constexpr Extended ScaledTo50Hz(Extended reactanceAt60Hz)
{
    const Extended times5 = reactanceAt60Hz * 5;
    return times5 / 6;
}

constexpr ReactanceTable At50Hz(const ReactanceTable &at60Hz)
{
    ReactanceTable at50Hz{};
    for (std::size_t row = 0; row < at60Hz.size(); ++row)
        for (std::size_t column = 0; column < at60Hz[row].size(); ++column)
            at50Hz[row][column] = ScaledTo50Hz(at60Hz[row][column]);
    return at50Hz;
}

// Every table by material and frequency (the enumerations' values), so that
// a look-up takes no branch on either: both change from row to row of a
// batch with no pattern a branch predictor could learn.
constexpr std::array<std::array<ReactanceTable, 2>, 2> ReactanceTables = {{
    {CuReactTable, At50Hz(CuReactTable)},
    {AlReactTable, At50Hz(AlReactTable)},
}};
constexpr std::array<ResistanceTable, 2> ResistanceTables = {CuResTable, AlResTable};
constexpr std::array<int, 2> SizeCounts = {SizeCount(ConductorType::Copper), SizeCount(ConductorType::Acsr)};
static_assert(static_cast<int>(ConductorType::Copper) == 0 && static_cast<int>(ConductorType::Acsr) == 1);
static_assert(static_cast<int>(LineFrequency::Hz60) == 0 && static_cast<int>(LineFrequency::Hz50) == 1);

struct Limited {
    std::int32_t setting;
    bool above;
    bool below;
};

// Whole volts, halves going up: floor(volts + 0.5), which a finite value
// reaches without overflow. floor(shifted) lies in the signed 64-bit range
// exactly when shifted does, below 2^63 (both limits are exact).
inline std::int64_t RoundHalfUp(Extended volts)
{
    constexpr Extended TwoPow63 = 9223372036854775808.0L;
    const Extended shifted = CheckedResult(volts) + 0.5L;
    if (!(shifted >= -TwoPow63 && shifted < TwoPow63))
        throw VantrelError(std::string(messages::InvalidOperation));
    // Below 2^63 in magnitude, adding and taking away 2^63 rounds to a whole
    // number next to the value (the unit in the last place is 1 there); one
    // comparison makes it the floor. std::floor would reload the control
    // word twice for this, and the conversion below twice more.
    const Extended near = shifted >= 0 ? (shifted + TwoPow63) - TwoPow63 : (shifted - TwoPow63) + TwoPow63;
    const Extended floor = near > shifted ? near - 1 : near;
    return static_cast<std::int64_t>(floor);
}

// The setting of a finite R or X: Limit(RoundHalfUp(volts)) with a shorter
// chain of dependent steps, as only whole volts from -24 to 24 are needed
// as numbers. Out of the 64-bit range it fails as RoundHalfUp does.
inline Limited LimitedSetting(Extended volts)
{
    constexpr Extended TwoPow63 = 9223372036854775808.0L;
    constexpr Extended NearestMaker = 1.5L * TwoPow63;
    const Extended shifted = volts + 0.5L;
    if (!(shifted >= -TwoPow63 && shifted < TwoPow63))
        throw VantrelError(std::string(messages::InvalidOperation));
    // floor(shifted) > 24 and < -24, read off the sum itself.
    if (shifted >= SettingLimit + 1)
        return Limited{static_cast<std::int32_t>(SettingLimit), true, false};
    if (shifted < -SettingLimit)
        return Limited{static_cast<std::int32_t>(-SettingLimit), false, true};
    // Within 25 of zero, adding and taking away 1.5 * 2^63 rounds volts to
    // its nearest whole number n (the unit in the last place is 1 there).
    // n - 0.5 <= volts <= n + 0.5 gives n <= shifted <= n + 1, so the floor
    // of shifted is n, or n + 1 when shifted reaches it. Formed beside the
    // sum rather than after it.
    const Extended nearest = (volts + NearestMaker) - NearestMaker;
    // A whole number from -25 to 25, exact as a double: converted that way
    // it needs no change of the x87 rounding mode, which costs more here
    // than all the rest of the rounding.
    const auto whole = static_cast<std::int32_t>(static_cast<double>(nearest));
    return Limited{whole + (shifted >= nearest + 1 ? 1 : 0), false, false};
}

// The delta connections turn R and X by 30 degrees. A finite R or X times
// 0.866 or 0.5 is smaller than itself, so the four products cannot
// overflow and need no check of their own; a sum or difference can, and is
// checked at once, as an overflow's infinity must be reported as such before
// a later step can turn it into a NaN.
void Rotate(SystemConnection connection, Extended &r, Extended &x)
{
    if (connection != SystemConnection::DeltaLag && connection != SystemConnection::DeltaLead)
        return;
    const Extended rCos = RotationCos * r;
    const Extended rSin = RotationSin * r;
    const Extended xCos = RotationCos * x;
    const Extended xSin = RotationSin * x;
    if (connection == SystemConnection::DeltaLag) {
        r = CheckedResult(rCos - xSin);
        x = CheckedResult(rSin + xCos);
    } else {
        r = CheckedResult(rCos + xSin);
        x = CheckedResult(xCos - rSin);
    }
}

// k from the ratings, every step a separate statement, rounded to extended
// precision in the order the settings have always been formed, and checked
// at once: an overflow's infinity must be reported as such before a later
// step can turn it into a NaN. The caller holds the scope that checks the
// flags.
inline Extended RatedFactorSteps(Extended connectionFactor, Extended ctPrimary, Extended voltPrimary,
                                 Extended voltSecondary)
{
    const Extended amperes = CheckedResult(ctPrimary * connectionFactor);
    const Extended voltAmperes = CheckedResult(amperes * voltSecondary);
    return CheckedResult(voltAmperes / voltPrimary);
}

inline Extended FactorSteps(const CompInputs &inputs)
{
    Extended k = ConnectionFactor(inputs.Connection);
    if (inputs.VoltPrimary > PrimaryVoltageThreshold)
        k = RatedFactorSteps(k, inputs.CtPrimary, inputs.VoltPrimary, inputs.VoltSecondary);
    return k;
}

// R and X in volts after the rotation, from values the caller passes rather
// than reads back: an 80-bit value stored and at once loaded again waits
// for the store. The caller holds the scope.
struct Volts {
    Extended r;
    Extended x;
};

inline Volts CompleteSteps(SystemConnection connection, Extended lineLength, Extended factor,
                           Extended resPerMile, Extended reactPerMile)
{
    const Extended scaledLength = CheckedResult(lineLength * factor);
    Volts volts{CheckedResult(scaledLength * resPerMile), CheckedResult(scaledLength * reactPerMile)};
    Rotate(connection, volts.r, volts.x);
    return volts;
}

// R and X, their whole volts and limits, once their scope's check has passed.
void StoreSettings(CompSettings &settings, Volts volts)
{
    settings.Resistance = volts.r;
    settings.Reactance = volts.x;
    const Limited resistance = LimitedSetting(volts.r);
    const Limited reactance = LimitedSetting(volts.x);
    settings.ResistanceSetting = resistance.setting;
    settings.ResistanceAbove = resistance.above;
    settings.ResistanceBelow = resistance.below;
    settings.ReactanceSetting = reactance.setting;
    settings.ReactanceAbove = reactance.above;
    settings.ReactanceBelow = reactance.below;
}

}  // namespace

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

Extended ReactanceAt50Hz(Extended reactanceAt60Hz)
{
    // Reactance is proportional to frequency: first the product, then the
    // quotient, each rounded to extended precision.
    const Extended times5 = reactanceAt60Hz * 5;
    return times5 / 6;
}

ConductorConstants ConductorPerMile(ConductorType type, int sizeIndex, int column, LineFrequency frequency)
{
    // The window's lists always have a selection, so these are callers' faults.
    if (type != ConductorType::Copper && type != ConductorType::Acsr)
        throw std::invalid_argument("unknown conductor type");
    const auto material = static_cast<std::size_t>(type);
    if (sizeIndex < 0 || sizeIndex >= SizeCounts[material])
        throw std::invalid_argument("conductor size index outside its list");
    if (column < 0 || column >= SpacingColumns)
        throw std::invalid_argument("spacing column outside the table");
    // Any frequency but 50 Hz is 60 Hz, as the window's two buttons have it.
    const std::size_t at = frequency == LineFrequency::Hz50 ? 1 : 0;
    const auto row = static_cast<std::size_t>(sizeIndex);
    return {ResistanceTables[material][row],
            ReactanceTables[material][at][row][static_cast<std::size_t>(column)]};
}

std::int64_t WholeVolts(Extended volts)
{
    return RoundHalfUp(volts);
}

CompSettings BeginSettings(SpacingStepChoice step, const CompInputs &inputs)
{
    CompSettings result;
    result.SpacingStep = step.step;
    const ConductorConstants perMile =
        ConductorPerMile(inputs.Conductor, inputs.SizeIndex, step.column, inputs.Frequency);
    result.ResPerMile = perMile.resistance;
    result.ReactPerMile = perMile.reactance;
    return result;
}

Extended ScaleFactor(const CompInputs &inputs)
{
    FloatingPointScope fp;
    const Extended k = FactorSteps(inputs);
    fp.Check();
    return k;
}

Extended RatedScaleFactor(SystemConnection connection, Extended ctPrimary, Extended voltPrimary,
                          Extended voltSecondary)
{
    FloatingPointScope fp;
    const Extended k = RatedFactorSteps(ConnectionFactor(connection), ctPrimary, voltPrimary, voltSecondary);
    fp.Check();
    return k;
}

void CompleteSettings(CompSettings &settings, SystemConnection connection, Extended lineLength)
{
    // One scope for the products and the rotation: each step is checked as
    // it is formed, and the flags once, before any whole volts are taken.
    FloatingPointScope fp;
    const Volts volts =
        CompleteSteps(connection, lineLength, settings.Factor, settings.ResPerMile, settings.ReactPerMile);
    fp.Check();
    StoreSettings(settings, volts);
}

void SettleSettings(CompSettings &settings, SystemConnection connection, Extended resistanceVolts,
                    Extended reactanceVolts)
{
    FloatingPointScope fp;
    Extended r = CheckedResult(resistanceVolts);
    Extended x = CheckedResult(reactanceVolts);
    Rotate(connection, r, x);
    fp.Check();
    StoreSettings(settings, Volts{r, x});
}

CompSettings CalcCompSettings(const CompInputs &inputs)
{
    // The flags are tested first, so that the wait for any x87 work still
    // under way overlaps the choice of step and the table look-up, whose
    // arithmetic (the 50 Hz scaling of table values) raises neither flag.
    FloatingPointScope factorScope;
    const SpacingStepChoice step = SelectSpacingStep(inputs.SpacingAB, inputs.SpacingBC, inputs.SpacingAC);
    const ConductorConstants perMile =
        ConductorPerMile(inputs.Conductor, inputs.SizeIndex, step.column, inputs.Frequency);
    const Extended factor = FactorSteps(inputs);
    factorScope.Check();
    // Nothing but stores since the check: the flags are still clear.
    CompSettings result;
    result.SpacingStep = step.step;
    result.ResPerMile = perMile.resistance;
    result.ReactPerMile = perMile.reactance;
    result.Factor = factor;
    FloatingPointScope fp(FloatingPointScope::AfterCheck{});
    const Volts volts =
        CompleteSteps(inputs.Connection, inputs.LineLength, factor, perMile.resistance, perMile.reactance);
    fp.Check();
    StoreSettings(result, volts);
    return result;
}

}  // namespace vantrel
