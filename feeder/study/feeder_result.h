#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "case_voltages.h"
#include "comp_settings.h"
#include "load_model.h"

namespace vantrel::feeder {

// What the check of one feeder found. Every voltage is the magnitude of the
// quantity the regulator control measures (phase a to neutral for single
// phase and wye, V_ab for delta lag, V_cb for delta lead), divided by the
// voltage ratio volt_primary / volt_secondary: volts on the secondary base.
// Distances are miles from the regulator.

struct LevelResult {
    double multiplier = 0;  // the load level as given
    CaseResult ideal;       // unrounded R and X, output set so |V_relay| is the set voltage
    CaseResult set;         // whole-volt settings and the tap-changer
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
// the limits at every load level (each level's `set` case), and where they
// come nearest to a limit or go furthest beyond one:
//   margin   the least, over the levels, of lowest - low limit and
//            high limit - highest: at or above zero when they hold,
//            below it by how far the worst voltage lies beyond
//   level    the level where the margin binds, the first in input order
//            of equal ones, with the place, voltage and limit there (the
//            low limit where both sides bind alike)
//   outside  every level whose voltages leave the limits, in input order
//   outOfBand every level whose relay voltage lies outside the band
// Levels 0.25 and 1 with lowest 116.2 and 113.2 V, highest 124.0 and
// 122.25 V, limits 114 to 126:
//   holds no, margin -0.8 at level index 1, the lowest voltage, low limit
struct Verdict {
    bool holds = false;
    bool checked = false;  // some level was checked (else nothing below means anything)
    double margin_V = 0;
    std::size_t level = 0;
    double at_mi = 0;
    double voltage_V = 0;
    LimitSide limit = LimitSide::Low;
    std::vector<std::size_t> outside;
    std::vector<std::size_t> outOfBand;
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
    std::vector<LevelResult> levels;     // in input order
    Verdict verdict;                     // on the levels' `set` cases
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
