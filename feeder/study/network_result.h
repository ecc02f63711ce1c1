#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "complex_matrix.h"
#include "network_input.h"

namespace vantrel::feeder {

// What the check of a network found, for the writers (report, JSON,
// pictures). Voltages on the 120 V base are |V| over the base voltage
// times 120: a load's on its own kV (each phase to neutral for wye, each
// phase pair for delta), a node's on its bus's base.

// Where the controls stood when a voltage was found.
struct ControlSetting {
    // The set state, or one control moved to one end of its resting range.
    std::optional<std::size_t> moved;  // index into NetworkResult::controls
    int tap = 0;                       // the moved control's tap
};

// One voltage the check looked at.
struct CheckedVoltage {
    std::size_t bus = 0;             // in NetworkResult::buses
    std::string phase;               // "1", or "1-2" for a phase pair
    std::optional<std::size_t> load;  // in NetworkResult::loads when a load's
    double base_kV = 0;              // the base it is on (phase to neutral, or across the branch)
    double volts = 0;                // |V|, primary volts
    double v120 = 0;                 // on the 120 V base
    ControlSetting setting;
};

struct ControlLevel {
    int setTap = 0;
    double relay_V = 0;  // |V_relay| at the set state
    bool inBand = false;
    std::optional<int> restingLow;  // none: it rests nowhere (or the controls were fixed)
    std::optional<int> restingHigh;
};

struct NodeVoltage {
    std::size_t bus = 0;
    int node = 0;
    double baseLn_kV = 0;
    double volts = 0;
    double angle_deg = 0;
    double perUnit = 0;
    double v120 = 0;
};

struct LoadVoltages {
    std::size_t load = 0;
    std::vector<std::string> phases;  // "1" or "1-2", one per branch
    std::vector<double> v120;         // one per branch
};

struct ZoneExtremes {
    std::optional<CheckedVoltage> lowest;  // none for a zone with nothing checked in it
    std::optional<CheckedVoltage> highest;
};

struct LevelCheck {
    double level = 0;
    // Every node's voltage on the 120 V base at the set state, for the
    // pictures (in NetworkResult::nodes' order); empty unless asked for.
    std::vector<double> nodeV120;
    // With resting profiles, each node's lowest and highest over every
    // state checked (the set state and the resting ranges' ends).
    std::vector<double> nodeLowV120;
    std::vector<double> nodeHighV120;
    std::vector<ControlLevel> controls;  // as NetworkResult::controls
    std::vector<NodeVoltage> nodes;      // at the set state, with voltages "nodes"
    std::vector<LoadVoltages> loads;     // at the set state, with voltages "loads"
    std::optional<CheckedVoltage> lowest;
    std::optional<CheckedVoltage> highest;
    std::vector<ZoneExtremes> zones;  // as NetworkResult::zones
    bool withinLimits = true;
    std::size_t checked = 0;  // voltages looked at, every state counted
    std::size_t states = 0;   // states checked: the set state and the resting ranges' ends
    std::size_t solutions = 0;
    std::size_t iterations = 0;
    int setRounds = 0;
};

struct NetworkVerdict {
    bool holds = true;
    // The voltage furthest beyond its limit, or, when every one holds,
    // nearest one; none when nothing was checked.
    std::optional<std::size_t> level;
    std::optional<CheckedVoltage> at;
    double limit_V = 0;
    bool lowLimit = true;
};

struct ResultBus {
    std::string name;
    double baseLn_kV = 0;
    double distance_mi = 0;  // along the lines from the source
    std::size_t zone = 0;    // in NetworkResult::zones
};

struct ResultControl {
    std::string name;         // as the script spells it
    std::string transformer;  // its transformer's name
    std::string phases;       // the nodes it regulates at its bus: "1", "1-2", "1.2.3"
    std::size_t bus = 0;      // the regulated bus
    std::size_t zone = 0;
    double vreg_V = 0;
    double band_V = 0;
    int lowestTap = -16;
    int highestTap = 16;
    bool locked = false;
};

struct ResultLoad {
    std::string name;
    std::size_t bus = 0;
    double kv_kV = 0;
};

// The network's shape, for the pictures.
struct ResultNode {
    std::size_t bus = 0;
    int node = 0;
};

struct ResultBranch {
    enum class Kind { Line, Switch, Transformer, Regulator };
    Kind kind = Kind::Line;
    std::size_t fromBus = 0;
    std::size_t toBus = 0;
    // The nodes each conductor joins (indices into NetworkResult::nodes),
    // both ends on a node; for a transformer each phase's coils' first ends.
    std::vector<std::pair<std::size_t, std::size_t>> conductors;
};

struct NetworkZone {
    std::string name;  // "source", or the regulator bank's
};

// What was read, for the report.
struct NetworkCounts {
    std::size_t buses = 0;
    std::size_t nodes = 0;
    std::size_t lines = 0;
    std::size_t switches = 0;
    std::size_t transformers = 0;
    std::size_t regulators = 0;  // controls
    std::size_t loads = 0;
    std::size_t capacitors = 0;
};

struct NetworkResult {
    std::string circuit;
    NetworkCounts counts;
    std::vector<ScriptNote> notes;
    bool unknownLengths = false;  // some line's length has no unit (counted as miles)
    bool basesCalculated = false;  // the script asked for CalcVoltageBases
    double frequency_Hz = 60;
    double low_V = 114;
    double high_V = 126;
    bool nodeVoltages = false;  // voltages "nodes" (else "loads")
    bool fixedControls = false;
    std::vector<ResultBus> buses;
    std::vector<ResultControl> controls;
    std::vector<ResultLoad> loads;
    std::vector<NetworkZone> zones;
    std::vector<ResultNode> nodes;
    std::vector<ResultBranch> branches;
    std::vector<std::size_t> capacitorBuses;
    std::vector<std::optional<BusCoordinate>> coordinates;  // per bus, from BusCoords
    std::vector<LevelCheck> levels;
    NetworkVerdict verdict;
    std::size_t solutions = 0;   // power flows solved, every level
    std::size_t iterations = 0;  // their iterations together
};

}  // namespace vantrel::feeder
