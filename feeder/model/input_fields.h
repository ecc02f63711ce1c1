#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vantrel::feeder {

// Each field of a feeder's JSON, once: its key and what it holds, as the
// program's help says it. The readers read by these keys, the draft writes
// and reads them, the engine's faults and the window's places name them,
// and the help lists them. The defaults are FeederInput's own
// (feeder_input.h), the limits those below; the dial is the calculator's
// (DialLimit_V, comp_settings.h).
struct InputField {
    std::string_view key;
    std::string_view help;  // with its unit; the default, where there is one, follows it in the help
};

namespace fields {

// The feeder.
inline constexpr InputField Regulator{"regulator", "the regulator and its control"};
inline constexpr InputField PowerFactor{"power_factor",
                                        "of every load, lagging: a number, or a list at each of which every "
                                        "load level is checked"};
inline constexpr InputField LoadLevels{"load_levels",
                                       "multipliers of every load, each a number or {\"level\": m, "
                                       "\"power_factor\": pf} for a level at its own power factor"};
inline constexpr InputField Limits{"limits", "[low, high] volts on the secondary base"};
inline constexpr InputField LoadCentre{"load_centre", "\"end\" or miles from the regulator"};
inline constexpr InputField LoadLaw{"load_model", "how each load's current follows its voltage"};
inline constexpr InputField SpreadLumps{"spread_lumps", "the lumps of a load spread along a section"};
inline constexpr InputField Sections{"sections", "the line from the regulator out"};
inline constexpr InputField Report{"report", "what heads the printed report, each text optional"};

// The regulator.
inline constexpr InputField Connection{"connection", "how the regulator is connected"};
inline constexpr InputField CtPrimary{"ct_primary", "amperes"};
inline constexpr InputField VoltPrimary{"volt_primary", "volts"};
inline constexpr InputField VoltSecondary{"volt_secondary", "volts"};
inline constexpr InputField Frequency{"frequency", "hertz"};
inline constexpr InputField SetVoltage{"set_voltage", "volts on the secondary base"};
inline constexpr InputField Bandwidth{"bandwidth", "volts, the whole band"};
inline constexpr InputField SourceVoltage{"source_voltage", "volts on the secondary base"};
inline constexpr InputField Steps{"steps", "taps either side of neutral"};
inline constexpr InputField StepPercent{"step_percent", "per cent of the output per tap"};
inline constexpr InputField TapLaw{"tap_law", "how a tap changes the output"};
inline constexpr InputField Compensator{"compensator", "whole volts on the control"};

// The settings on the control.
inline constexpr InputField Resistance{"resistance", "volts"};
inline constexpr InputField Reactance{"reactance", "volts"};

// A section.
inline constexpr InputField Length{"length", "miles"};
inline constexpr InputField Conductor{"conductor", "from the tables"};
inline constexpr InputField Size{"size", "as the tables list it"};
inline constexpr InputField Spacings{"spacings", "inches: A to B, B to C, A to C"};
inline constexpr InputField RPerMile{"r_per_mile", "ohms per mile"};
inline constexpr InputField XPerMile{"x_per_mile", "ohms per mile"};
inline constexpr InputField LoadKva{"load_kva", "kVA"};
inline constexpr InputField Load{"load", "where the section's load is"};

// A load level at its own power factor (and its power factor, PowerFactor).
inline constexpr InputField Level{"level", "the level's multiplier of every load"};

// A study file: a network's script and how it is studied.
inline constexpr InputField Network{"network", "the OpenDSS script, relative to the study file"};
inline constexpr InputField Voltages{"voltages", "which voltages count: the loads' or every node's"};
inline constexpr InputField Controls{"controls", "where the controls rest: found, or the script's taps"};
inline constexpr InputField Regulators{"regulators", "options of each regulator bank"};

// A regulator bank's options in a study file (and its settings' overrides:
// Resistance, Reactance, SetVoltage, Bandwidth).
inline constexpr InputField BankLoadCentre{"load_centre", "the bus of the bank's load centre"};
inline constexpr InputField PerUnitSettings{"per_unit_settings",
                                            "true: each unit of the bank carries its own settings"};

// The printed report's heading.
inline constexpr InputField Title{"title", "the report's title"};
inline constexpr InputField RegulatorName{"regulator", "the regulator's name or number"};
inline constexpr InputField PreparedBy{"prepared_by", "who prepared the settings"};

// A load model of shares.
inline constexpr InputField Zip{"zip", "shares of constant impedance, current and power"};

}  // namespace fields

// The words of the fields that take words: a load centre or a section's
// load at the far end, and a load spread evenly along its section.
inline constexpr std::string_view EndWord = "end";
inline constexpr std::string_view UniformWord = "uniform";
// A study's words: which voltages count, and where the controls rest.
inline constexpr std::string_view LoadsWord = "loads";
inline constexpr std::string_view NodesWord = "nodes";
inline constexpr std::string_view FreeWord = "free";
inline constexpr std::string_view FixedWord = "fixed";

// The tap laws as the input spells them, in the order of TapLawKind
// (feeder_input.h): output = source x (1 + step x tap), and the Type B
// connection's output = source / (1 - step x tap).
inline constexpr std::array<std::string_view, 2> TapLawNames = {"proportional", "type-b"};

// What one feeder may hold.
inline constexpr std::size_t MostLoadLevels = 100;
inline constexpr std::size_t MostPowerFactors = 10;
inline constexpr std::size_t MostSections = 10'000;
inline constexpr int FewestSteps = 1;
inline constexpr int MostSteps = 100;
// No feeder comes near this (10,000 sections take about 1.5 MB); the limit
// keeps a wrong file, or a device that never ends, from filling memory.
inline constexpr std::size_t MostInputBytes = std::size_t(64) << 20;
// What the front ends say of a longer input.
inline constexpr std::string_view TooLargeInput = "larger than 64 MiB, which no feeder is";
static_assert(MostInputBytes == std::size_t(64) << 20, "TooLargeInput names the limit");

}  // namespace vantrel::feeder
