#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "dss_classes.h"
#include "dss_lexer.h"
#include "network_input.h"

namespace vantrel::feeder {

// The objects of an OpenDSS script as the reader builds them, one
// property at a time, with OpenDSS's side effects and defaults: each state
// holds what OpenDSS holds for the object, and becomes the model's record
// (network_input.h) when the script has been read. Every property of these
// classes is modelled, has no effect on a steady-state solution (ratings,
// reliability data, harmonics, time series), or is refused with a message
// that names it; docs/network-check.md lists which.

struct LineCodeState {
    ScriptPlace place;
    std::string name;
    int phases = 3;
    double r1 = 0.058, x1 = 0.1206, r0 = 0.1784, x0 = 0.4047;  // ohm per unit length
    double c1 = 3.4e-9, c0 = 1.6e-9;                          // farad per unit length
    LengthUnit units = LengthUnit::None;
    ComplexMatrix z;  // series, ohm per unit length
    ComplexMatrix y;  // shunt, j omega C per unit length
    double baseFrequency_Hz = 60;
    bool sequenceModel = true;  // the matrices follow from r1 ... c0
};

struct LineState {
    LineInput input;
    double r1 = 0.058, x1 = 0.1206, r0 = 0.1784, x0 = 0.4047;
    double c1 = 3.4e-9, c0 = 1.6e-9;
    bool sequenceModel = true;
    double baseFrequency_Hz = 60;
    LengthUnit codeUnits = LengthUnit::None;
    bool codeGiven = false;
    bool enabled = true;
};

struct TransformerState {
    TransformerInput input;
    std::size_t activeWinding = 0;
    bool enabled = true;
};

struct LoadState {
    LoadInput input;
    double pf = 0.88;
    double kva_kVA = 10 / 0.88;
    int givenAs = 0;  // 0 kW and pf, 1 kW and kvar, 2 kVA and pf
    bool zipvGiven = false;
    bool enabled = true;
};

struct CapacitorState {
    CapacitorInput input;
    bool bus2Given = false;
    bool enabled = true;
};

struct SourceState {
    SourceInput input;
    bool enabled = true;
};

struct RegControlState {
    RegControlInput input;
    int tapWinding = 1;  // follows winding unless given after it
    ScriptPlace tapWindingPlace;
    bool enabled = true;
};

// What a property's value is read against: where it is, for messages,
// the circuit's frequency, the line codes defined so far, and the limits.
struct PropertyContext {
    ScriptPlace place;  // the line, and the element as "Line.650632"
    double frequency_Hz = 60;
    const std::map<std::string, LineCodeState> *lineCodes = nullptr;  // by lower-case name
    int mostPhases = 16;
};

// Each applies one property (its index in DssProperties(class)) of one
// object. Raises FeederError at the context's place when the value is not
// a value of the property, or the property is one the network refuses:
//   Load kV "abc" -> "kV: \"abc\" is not a number"
//   Line geometry "g1" -> "geometry: line geometries (LineGeometry) are not read yet"
void ApplyLineCode(LineCodeState &code, std::size_t property, const DssParameter &value, const PropertyContext &context);
void ApplyLine(LineState &line, std::size_t property, const DssParameter &value, const PropertyContext &context);
void ApplyTransformer(TransformerState &transformer, std::size_t property, const DssParameter &value,
                      const PropertyContext &context);
void ApplyLoad(LoadState &load, std::size_t property, const DssParameter &value, const PropertyContext &context);
void ApplyCapacitor(CapacitorState &capacitor, std::size_t property, const DssParameter &value,
                    const PropertyContext &context);
void ApplySource(SourceState &source, std::size_t property, const DssParameter &value,
                 const PropertyContext &context);
void ApplyRegControl(RegControlState &control, std::size_t property, const DssParameter &value,
                     const PropertyContext &context);

// What OpenDSS works out at the end of every line that edits an object:
// a line code's matrices from its sequence values, a load's kW and kvar
// from the pair the script gave. Raises FeederError when the pair cannot
// give them (a power factor of 0).
void FinishLineCodeEdit(LineCodeState &code);
void FinishLoadEdit(LoadState &load, const PropertyContext &context);

// The records the network is built from.
LineInput LineRecord(const LineState &line);

// New objects with OpenDSS's defaults, at the circuit's frequency.
LineCodeState NewLineCode(double frequency_Hz);
LineState NewLine(double frequency_Hz);
TransformerState NewTransformer();
LoadState NewLoad();
CapacitorState NewCapacitor();
SourceState NewSource();
RegControlState NewRegControl();

// A bus and its nodes as the script writes them: "632.3.2" -> {"632", {3, 2}};
// raises FeederError for a node that is not a whole number from 0 up.
TerminalInput ParseTerminal(std::string_view text, const PropertyContext &context, std::string_view property);

}  // namespace vantrel::feeder
