#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comp_settings.h"
#include "conductor_tables.h"
#include "extended.h"
#include "load_model.h"

namespace vantrel::feeder {

// The checked input of one feeder: a regulator at the source end and
// sections in series, a radial main line without branches. Every record
// here has passed ReadFeeder's checks (feeder_reader.h); the engine relies
// on them and checks nothing again. No number the user gave is larger in
// magnitude than the largest double (LargestNumber, json_fields.h), so each
// converts to a finite double; only sums and products of them can leave
// the range, and the engine says so where they do.
//
// Ratings, lengths, loads and impedances are extended values, each the
// extended number nearest to the decimal text of the input, exactly as the
// calculator reads its fields: a one-section feeder then gives the
// calculator's settings bit for bit. Voltages, levels and limits that only
// the profile uses are doubles.

enum class LoadSpread {
    End,      // lumped at the section's far end
    Uniform,  // spread evenly along the section
};

// A section's conductor as the calculator's tables know it; kept so the
// report and the OpenDSS script can name it.
struct ConductorChoice {
    ConductorType type = ConductorType::Copper;
    int sizeIndex = 0;                             // row in the material's size list
    std::array<std::int32_t, 3> spacings_in = {};  // A to B, B to C, A to C
    std::int32_t spacingStep_in = 0;               // the standard spacing the reactance is taken at
};

struct SectionInput {
    Extended length_mi = 0;                    // > 0
    Extended r_ohm_per_mi = 0;                 // >= 0; from the tables or as given
    Extended x_ohm_per_mi = 0;                 // >= 0; from the tables (50 Hz scaled) or as given
    std::optional<ConductorChoice> conductor;  // absent when r and x were given directly
    Extended load_kva = 0;                     // >= 0; 0 is a section without load
    LoadSpread load = LoadSpread::End;
};

// How a tap changes the regulator's output: in proportion to the source
// (output = source x (1 + step x tap)), or as the IEEE C57.15 Type B
// connection most line regulators use, whose series winding sits on the
// source side (output = source / (1 - step x tap)); step is step_percent / 100.
enum class TapLawKind {
    Proportional,
    TypeB,
};

// Settings already dialled into a control, in whole volts (-24 to +24 each).
struct CompensatorInput {
    std::int32_t resistance_V = 0;
    std::int32_t reactance_V = 0;
};

struct RegulatorInput {
    SystemConnection connection = SystemConnection::Wye;
    Extended ctPrimary_A = 0;      // > 0
    Extended voltPrimary_V = 0;    // > 0; phase to neutral for wye, line to line for delta
    Extended voltSecondary_V = 0;  // > 0
    LineFrequency frequency = LineFrequency::Hz60;
    double setVoltage_V = 0;     // > 0, on the secondary (120 V) base
    double bandwidth_V = 0;      // >= 0, the whole band (set voltage +- half of it)
    double sourceVoltage_V = 0;  // > 0, the regulator's input on the secondary base
    int steps = 16;              // taps from -steps to +steps
    double stepPercent = 0.625;  // > 0, change of the output per tap
    TapLawKind tapLaw = TapLawKind::Proportional;
    // The settings on the control, which both cases then use instead of
    // the load centre's; absent: the load centre's whole-volt settings.
    std::optional<CompensatorInput> compensator;
};

// The load levels and limits a feeder or a network is checked at unless it
// gives its own: a quarter, half and full load, within ANSI C84.1 Range A
// on the 120 V base.
inline std::vector<double> DefaultLoadLevels()
{
    return {0.25, 0.5, 1.0};
}
inline constexpr double DefaultLowLimit_V = 114;
inline constexpr double DefaultHighLimit_V = 126;

// What heads the printed report (the feeder's optional "report"); each
// text as given, empty when not given. No result depends on it.
struct ReportHeading {
    std::string title;
    std::string regulator;  // the regulator's name or number
    std::string preparedBy;

    bool Empty() const { return title.empty() && regulator.empty() && preparedBy.empty(); }
};

struct FeederInput {
    RegulatorInput regulator;
    // Every load's power factor, lagging, each in (0, 1]: every load level
    // is checked at each of them, in order, unless it gives its own. The
    // load centre's settings take the first's currents (in the linear model
    // they do not depend on it: every current has the same angle).
    std::vector<double> powerFactors = {1};
    std::vector<double> loadLevels = DefaultLoadLevels();  // each >= 0, multiplies every load
    // The power factor a load level gives for itself, by the level's index:
    // that level is checked at it alone. A level beyond the end of the list,
    // or without one, is checked at every one of powerFactors.
    //   load_levels [{"level": 0.3, "power_factor": 0.95}, 1.0] -> {0.95, none}
    std::vector<std::optional<double>> levelPowerFactors;
    double lowLimit_V = DefaultLowLimit_V;
    double highLimit_V = DefaultHighLimit_V;
    std::optional<Extended> loadCentre_mi;  // from the regulator; absent: the far end
    LoadModel loadModel;                    // linear unless load_model says otherwise
    int spreadLumps = DefaultSpreadLumps;   // 1 to 1000: the lumps of a uniform load in the power flow
    std::vector<SectionInput> sections;     // 1 to 10,000
    ReportHeading report;
};

// Whether some section's load is spread along it (and not zero): then the
// power flow and the OpenDSS script take it in lumps.
inline bool SomeLoadSpread(const FeederInput &input)
{
    for (const SectionInput &section : input.sections)
        if (section.load == LoadSpread::Uniform && section.load_kva != 0)
            return true;
    return false;
}

}  // namespace vantrel::feeder
