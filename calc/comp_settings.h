#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conductor_tables.h"
#include "decimal_digits.h"
#include "extended.h"
#include "setting_mark.h"

namespace vantrel {

// The numbers are the item positions of the window's radio groups.
enum class LineFrequency { Hz60 = 0, Hz50 = 1 };
enum class SystemConnection { SinglePhase = 0, Wye = 1, DeltaLag = 2, DeltaLead = 3 };

struct CompInputs {
    std::int32_t SpacingAB = 18;  // inches
    std::int32_t SpacingBC = 18;
    std::int32_t SpacingAC = 18;
    ConductorType Conductor = ConductorType::Copper;
    int SizeIndex = 0;  // row in the material's size list
    LineFrequency Frequency = LineFrequency::Hz60;
    SystemConnection Connection = SystemConnection::SinglePhase;
    Extended CtPrimary = 0;      // amperes; unused when VoltPrimary <= 1
    Extended VoltPrimary = 0;    // volts
    Extended VoltSecondary = 0;  // volts; unused when VoltPrimary <= 1
    Extended LineLength = 0;     // miles
};

struct CompSettings {
    std::int32_t SpacingStep = 0;        // inches, one of SpacingSteps
    Extended ResPerMile = 0;             // r as stored in the table
    Extended ReactPerMile = 0;           // x after the 50 Hz scaling
    Extended Factor = 0;                 // k
    Extended Resistance = 0;             // R after the delta rotation, volts
    Extended Reactance = 0;              // X after the delta rotation, volts
    std::int32_t ResistanceSetting = 0;  // whole volts, -24..24
    std::int32_t ReactanceSetting = 0;
    bool ResistanceAbove = false;
    bool ReactanceAbove = false;
    bool ResistanceBelow = false;
    bool ReactanceBelow = false;
};

struct SpacingStepChoice {
    std::int32_t step = 0;  // inches
    int column = 0;         // 0..7
};

// The standard spacing for three conductor spacings, chosen from their
// geometric mean distance (GMD) with boundaries four inches above each step:
//   (18, 18, 18) -> 18/0   (18, 18, 36) -> 24/1 (GMD 22.68)
//   (18, 24, 24) -> 18/0 (GMD 21.81)   (42, 42, 84) -> 54/6 (GMD 52.92)
//   (60, 100000, 100000) -> 60/7
// A spacing of zero or below raises "Conductor spacing must be greater than zero."
SpacingStepChoice SelectSpacingStep(std::int32_t spacingAB, std::int32_t spacingBC, std::int32_t spacingAC);

// A 60 Hz reactance at 50 Hz: (x x 5) / 6, each step rounded in extended
// precision. 0.449 -> 0.374166...   0.501 -> 0.4175
Extended ReactanceAt50Hz(Extended reactanceAt60Hz);

// r from the table and x, scaled by 5/6 (multiply, then divide) at 50 Hz.
//   (Copper, 0, 0, Hz50) -> (0.0685, 0.374166...)
// A size outside the material's list raises std::invalid_argument.
ConductorConstants ConductorPerMile(ConductorType type, int sizeIndex, int column, LineFrequency frequency);

// The whole calculation. Raises "Conductor spacing must be greater than
// zero.", "Floating point overflow" or "Invalid floating point operation";
// an index outside its list raises std::invalid_argument (a caller's fault).
// It is the three stages below, in this order, and a caller that reads its
// inputs as it goes (the Calculate command) runs them one by one.
CompSettings CalcCompSettings(const CompInputs &inputs);

// Stage 1: the spacing step chosen by SelectSpacingStep and the conductor's
// r and x per mile for the conductor, size and frequency of `inputs`; every
// other field is left zero.
CompSettings BeginSettings(SpacingStepChoice step, const CompInputs &inputs);

// Stage 2: the scale factor k of the connection and ratings. With a primary
// voltage of 1 V or less, k is the connection factor alone and the current
// and secondary voltage are not used.
//   single phase, 200 A, 7200 V, 120 V -> 2 x 200 x 120 / 7200 = 6.666...
//   delta, 600 A, 7200 V, 120 V        -> 1.732 x 600 x 120 / 7200 = 17.32
//   wye, 1E4932 A, 7200 V, 120 V       -> raises "Floating point overflow"
Extended ScaleFactor(const CompInputs &inputs);

// k = ((ctPrimary x connection factor) x voltSecondary) / voltPrimary, each
// step rounded in that order and checked, for any primary voltage: stage 2
// for a primary voltage above 1 V, and the factor of callers that have no
// use for the window's rule below it.
//   wye, 400 A, 7620 V, 120 V -> 6.2992...   wye, 1E4932 A, ... -> "Floating point overflow"
Extended RatedScaleFactor(SystemConnection connection, Extended ctPrimary, Extended voltPrimary,
                          Extended voltSecondary);

// Stage 3: R and X in volts from the line length and the per-mile values
// and factor already in `settings` (R = (length x k) x r, X likewise), then
// SettleSettings. Raises "Floating point overflow" or, for a setting beyond
// the signed 64-bit range, "Invalid floating point operation".
void CompleteSettings(CompSettings &settings, SystemConnection connection, Extended lineLength);

// The end of stage 3, for any caller that has formed R and X in volts before
// the delta rotation: the rotation, whole volts and limits, written into
// `settings` (Resistance, Reactance, the settings and their four flags).
//   delta lag, 2.6799, 17.8553 -> -6.6069, 16.8027 -> -7, 17
void SettleSettings(CompSettings &settings, SystemConnection connection, Extended resistanceVolts,
                    Extended reactanceVolts);

// The connection's factor before the ratings scale it: 2 for single phase
// (both wires carry the current), 1 for wye, and 1.732 for either delta
// (the decimal constant the settings have always used, not the root of 3).
Extended ConnectionFactor(SystemConnection connection);

// A value to whole volts, halves going up: floor(v + 0.5).
//   7.49 -> 7   7.5 -> 8   -0.5 -> 0   -0.7 -> -1   -6.6069 -> -7   -2.5 -> -2
// Outside the signed 64-bit range raises "Invalid floating point operation".
std::int64_t WholeVolts(Extended volts);

// "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18"
std::string DiagnosticLine(const CompSettings &settings, std::string_view separator);

// The same line with a separator of one byte, written at `at`, for a
// caller that has r and x written already (FormatFixed(3, 3)) and k taken
// apart (written here with FormatFixed(3, 2)); returns the line's end. The
// caller has set aside DiagnosticLineRoom characters beyond the two texts'
// lengths, as a caller does that forms a whole output line in a buffer of
// its own:
//   ("0.069", "0.449", digits of 6.6667, 18, '.') -> the line above
inline constexpr std::size_t DiagnosticLineRoom = 256;
char *WriteDiagnosticLine(char *at, std::string_view resPerMile, std::string_view reactPerMile,
                          const DecimalDigits &factor, std::int32_t spacingStep, char separator);

}  // namespace vantrel
