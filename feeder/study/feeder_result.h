#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "case_voltages.h"
#include "comp_settings.h"
#include "load_model.h"
#include "resting_level.h"

namespace vantrel::feeder {

// What the check of one feeder found. Every voltage is the magnitude of the
// quantity the regulator control measures (phase a to neutral for single
// phase and wye, V_ab for delta lag, V_cb for delta lead), divided by the
// voltage ratio volt_primary / volt_secondary: volts on the secondary base.
// Distances are miles from the regulator.

// Where the `ideal` case's output lies against the taps' outputs: a tap
// law reaches only outputs from its lowest tap's to its highest's.
enum class IdealReach {
    WithinTaps,
    AboveHighestTap,  // higher than the highest tap's output: the taps run out
    BelowLowestTap,
};

// One (level, power factor) pair of the check.
struct LevelResult {
    std::size_t level = 0;   // the level's index in load_levels
    double multiplier = 0;   // the load level as given
    double powerFactor = 1;  // of every load at this level
    CaseResult ideal;        // unrounded R and X, output set so |V_relay| is the set voltage
    CaseResult set;          // whole-volt settings and the tap-changer
    IdealReach idealReach = IdealReach::WithinTaps;
    // The regulator's current in the `set` case, primary amperes (phase a's
    // line current; across the two wires for single phase), and as a share
    // of ct_primary (1 is the CT's rating).
    double regulatorCurrent_A = 0;
    double ctShare = 0;
    // Every tap the control may rest on with the `set` case's settings, by
    // the recommendation's rules (resting_level.h), with the voltages over
    // them: what the verdict judges. With profiles asked for, the profiles
    // of the lowest and highest resting taps too, where more than one rests.
    RestingLevel resting;
    // The `set` case's profile for drawing, from 0 to the far end: every
    // section end, the extremes, and enough points inside each section with
    // a spread load that straight lines between them look like the curve.
    // Empty unless profiles were asked for.
    std::vector<ProfilePoint> setProfile;
};

// The whole-volt settings the `set` case used, and whether they are the
// ones given in regulator.compensator (else the load centre's, limited to
// -24..24 as the calculator limits them).
struct SettingsInUse {
    std::int32_t resistance_V = 0;
    std::int32_t reactance_V = 0;
    bool given = false;
};

enum class LimitSide { Low, High };

// Whether the whole-volt settings hold every voltage on the feeder within
// the limits at every (level, power factor) pair wherever the control
// rests (every resting tap of LevelResult::resting), and where they come
// nearest to a limit or go furthest beyond one:
//   margin    the least, over the pairs and their resting taps, of lowest -
//             low limit and high limit - highest: zero or more when they
//             hold (above -1e-9 V counting as zero, HoldsEveryVoltage),
//             below it by how far the worst voltage lies beyond
//   level     the pair where the margin binds (an index into the levels),
//             the first in input order of equal ones, and in it `tap`, the
//             lowest resting tap whose margin it is, with the place, the
//             voltage and the limit there (the low limit where both sides
//             of that tap bind alike); `tapInBand` says whether the tap
//             rests in the band or is the nearest, none resting
//   outside   every pair whose voltages leave the limits on some resting tap,
//             in input order
//   outOfBand every pair on which no tap rests in the band
// These are the numbers of the recommendation's account of the same
// settings at the regulator's set voltage (Recommendation::checked).
// Levels 0.25 and 1 resting on taps whose lowest are 116.2 and 113.2 V and
// highest 124.0 and 122.25 V, limits 114 to 126:
//   holds no, margin -0.8 at level index 1, the lowest voltage, low limit
struct Verdict {
    bool holds = false;
    bool checked = false;  // some level was checked (else nothing below means anything)
    double margin_V = 0;
    std::size_t level = 0;
    int tap = 0;
    bool tapInBand = false;
    double at_mi = 0;
    double voltage_V = 0;
    LimitSide limit = LimitSide::Low;
    std::vector<std::size_t> outside;
    std::vector<std::size_t> outOfBand;
};

// A trap the input may have fallen into, which changes no result.
enum class WarningKind {
    // The regulator's current exceeds its CT's rating (ctShare above 1) at
    // some pair: `level` the pair with the largest share, `share` it.
    CtOverloaded,
    // A wye regulator's volt_primary is a common line-to-line system
    // voltage (`lineToLine_V`), whose phase-to-neutral voltage is
    // `phaseToNeutral_V`: the currents are then 1/sqrt3 of the real ones.
    WyeLineToLine,
};
struct FeederWarning {
    WarningKind kind = WarningKind::CtOverloaded;
    std::size_t level = 0;
    double share = 0;
    std::vector<std::size_t> alsoAbove;  // CtOverloaded: the other pairs above the rating, in input order
    double lineToLine_V = 0;
    double phaseToNeutral_V = 0;
};

struct FeederResult {
    // The settings as the calculator gives them: Resistance and Reactance
    // in volts (after the delta rotation), the whole-volt settings and the
    // four limit flags. SpacingStep, the per-mile values and Factor are
    // those of the calculator's record and mean nothing here (zero).
    CompSettings settings;
    SettingsInUse settingsInUse;
    double loadCentre_mi = 0;
    double length_mi = 0;                // the whole feeder
    std::vector<double> sectionEnds_mi;  // the far end of every section, in order
    // One per (level, power factor) pair, in input order (LevelPairsOf).
    std::vector<LevelResult> levels;
    // Whether the pairs must be named by their power factor as well as
    // their level (PairsNamePowerFactors): the feeder has more than one.
    bool namesPowerFactors = false;
    Verdict verdict;  // wherever the control rests, at every pair
    std::vector<FeederWarning> warnings;
    // The load model and lump count the check used, as the input gave them.
    LoadModel loadModel;
    int spreadLumps = DefaultSpreadLumps;
    // How many power flows the check solved, and the backward/forward
    // sweeps they took together (0 with the linear model): for benchmarks
    // and tests.
    std::size_t flowSolutions = 0;
    std::size_t flowSweeps = 0;
};

}  // namespace vantrel::feeder
