#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "complex_matrix.h"
#include "feeder_error.h"

namespace vantrel::feeder {

// The network an OpenDSS script describes, as records the model turns into
// admittances: one record per element, each holding what the script made
// of it (the properties applied in order, with OpenDSS's side effects and
// defaults), in its own units. Every record keeps the place of the line
// that made it, for messages. The script reader (dss_script.h) fills them;
// nothing here has been checked against the rest of the network yet (buses,
// line codes, controlled transformers are the network builder's to check).

// Where a terminal's conductors go: the bus and the nodes the script
// listed, one per conductor from the first; the conductors not listed take
// OpenDSS's defaults when the network is built (the phases 1, 2, 3 ...,
// and ground, node 0, for the rest).
//   "632.3.2" -> {"632", {3, 2}}    "650" -> {"650", {}}
struct TerminalInput {
    std::string bus;  // as the script spells it; matched without regard to case
    std::vector<int> nodes;
    bool given = false;  // the script named the bus
    ScriptPlace place;   // the property that named it
};

enum class Connection {
    Wye,    // wye, y, ln: each phase to the neutral
    Delta,  // delta, d, ll: phase to phase
};

// OpenDSS's units of length.
enum class LengthUnit { None, Mile, Kilofoot, Kilometre, Metre, Foot, Inch, Centimetre, Millimetre };

// Metres in one unit; 0 for None.
double MetresPer(LengthUnit unit);

// The circuit's voltage source, a Thevenin equivalent behind its bus.
struct SourceInput {
    ScriptPlace place;
    std::string name;
    TerminalInput terminal;  // the second terminal is ground
    int phases = 3;
    double baseKv_kV = 115;  // line to line; the phase voltage for one phase
    double perUnit = 1;
    double angle_deg = 0;  // of phase 1
    // The impedance is given as short-circuit MVA with X/R ratios (the
    // default), or as sequence ohms once any of R1, X1, R0, X0 is given.
    bool impedanceInOhms = false;
    double mvaSc3_MVA = 2000;
    double mvaSc1_MVA = 2100;
    double x1r1 = 4;
    double x0r0 = 3;
    double r1_ohm = 1.65;
    double x1_ohm = 6.6;
    double r0_ohm = 1.9;
    double x0_ohm = 5.7;
};

// A line or a closed switch: a series impedance and shunt susceptance per
// unit length, as matrices over its conductors (row i is the i-th
// conductor of each bus), times its length.
struct LineInput {
    ScriptPlace place;
    std::string name;
    TerminalInput from;
    TerminalInput to;
    int phases = 3;
    ComplexMatrix z_ohmPerUnit;  // series impedance per unit length
    ComplexMatrix y_siemensPerUnit;  // shunt admittance (j omega C) per unit length, both ends together
    double length = 1;
    // Units of the data per unit of the length: the data are taken times
    // length x this (OpenDSS's conversion, 1 unless both the code and the
    // line name their units: a code per mile, a length in feet -> 1/5280).
    double dataUnitsPerLength = 1;
    LengthUnit lengthUnit = LengthUnit::None;  // the unit of `length`, for distances
    LengthUnit dataUnit = LengthUnit::None;    // the line code's unit, where it names one
    bool isSwitch = false;
};

struct WindingInput {
    TerminalInput terminal;
    Connection connection = Connection::Wye;
    double kv_kV = 12.47;  // line to line for 2 and 3 phases, the winding's own for 1 phase
    double kva_kVA = 1000;
    double tap_pu = 1;
    double r_percent = 0.2;
    double rNeutral_ohm = -1;  // below 0: the neutral is not grounded through an impedance
    double xNeutral_ohm = 0;
    double maxTap_pu = 1.1;
    double minTap_pu = 0.9;
    int numTaps = 32;
};

// A two-winding transformer of one or more phases.
struct TransformerInput {
    ScriptPlace place;
    std::string name;
    int phases = 3;
    std::array<WindingInput, 2> windings;
    double xhl_percent = 7;  // on winding 1's kVA
    double noLoadLoss_percent = 0;
    double magnetising_percent = 0;  // %imag
    double ppmAntiFloat = 1;         // per million of the kVA, to ground
    bool leads = false;              // LeadLag=lead: the low-voltage side leads by 30 degrees
    std::string bank;
};

// OpenDSS's load models that the network reads.
enum class LoadModelCode {
    ConstantPower = 1,
    ConstantImpedance = 2,
    Exponential = 4,  // "CVR": P by v^cvrwatts, Q by v^cvrvars
    ConstantCurrent = 5,
    Zipv = 8,
};

struct LoadInput {
    ScriptPlace place;
    std::string name;
    TerminalInput terminal;
    int phases = 3;
    Connection connection = Connection::Wye;
    double kv_kV = 12.47;  // line to line but for a one-phase wye load (its own)
    double kw_kW = 10;     // the whole load
    double kvar_kvar = 0;  // the whole load, as the script's kW, kvar, pf and kVA give it
    LoadModelCode model = LoadModelCode::ConstantPower;
    double vMinPu = 0.95;
    double vMaxPu = 1.05;
    double vLowPu = 0.5;
    double cvrWatts = 1;
    double cvrVars = 2;
    std::array<double, 7> zipv = {};  // Z, I, P shares of P, the same of Q, the cutoff
    double rNeutral_ohm = -1;
    double xNeutral_ohm = 0;
    bool followsLevel = true;  // status=fixed and status=exempt loads keep their kW at every level
};

// A fixed capacitor bank.
struct CapacitorInput {
    ScriptPlace place;
    std::string name;
    TerminalInput terminal1;
    TerminalInput terminal2;  // not given: terminal 1's bus, every conductor on ground
    int phases = 3;
    Connection connection = Connection::Wye;
    double kvar_kvar = 1200;  // the whole bank
    double kv_kV = 12.47;
    bool inService = true;  // states=[0] takes it out
};

// A regulator's control on one winding of a transformer.
struct RegControlInput {
    ScriptPlace place;
    std::string name;         // as the script first spells it
    std::string transformer;  // as the script names it
    ScriptPlace transformerPlace;
    int winding = 1;
    double vreg_V = 120;
    double band_V = 3;
    double ptRatio = 60;
    double ctPrimary_A = 300;
    double r_V = 0;
    double x_V = 0;
    int ptPhase = 1;
    bool locked = false;  // maxtapchange=0: the tap stays where the script puts it
};

// A line of the script that did not change the network, or changed it in
// a way the reader of the report should know of.
struct ScriptNote {
    ScriptPlace place;
    std::string text;
};

struct BusCoordinate {
    double x = 0;
    double y = 0;
};

struct NetworkInput {
    std::string circuitName;
    double frequency_Hz = 60;
    std::vector<SourceInput> sources;  // the circuit's own first
    std::vector<LineInput> lines;
    std::vector<TransformerInput> transformers;
    std::vector<LoadInput> loads;
    std::vector<CapacitorInput> capacitors;
    std::vector<RegControlInput> regControls;
    // Every element of the classes above in the order the script defined
    // them, which is the order OpenDSS numbers buses and nodes in.
    enum class Kind { Source, Line, Transformer, Load, Capacitor };
    struct Defined {
        Kind kind;
        std::size_t index;
    };
    std::vector<Defined> order;
    std::vector<double> voltageBases_kV = {0.208, 0.48, 12.47, 24.9, 34.5, 115, 230};  // line to line
    bool basesCalculated = false;  // the script asked for CalcVoltageBases
    std::vector<ScriptNote> notes;
    std::map<std::string, BusCoordinate> busCoordinates;  // by the bus's name in lower case
};

}  // namespace vantrel::feeder
