/*
 * Turns the property values of script elements into checked input records. A New function starts
 * an element's state and its Apply function takes in one property at a time, numbered by its
 * position in DssProperties. Line codes and loads then need their Finish function once an edit's
 * properties are in, and LineRecord makes a line's final record. Order within an edit matters,
 * because a later value can override or rescale an earlier one. Both a value that cannot be read
 * and a feature that is not supported end in a FeederError that carries the place from the
 * context.
 */
#include "dss_elements.h"

#include <cmath>
#include <optional>
#include <utility>

#include "dss_numbers.h"
#include "field_path.h"

namespace vantrel::feeder {

namespace {

constexpr double TwoPi = 6.283185307179586;

// Marked noreturn so that functions with a result, such as ConnectionOf, can end in it, and code
// after a failed check may rely on the check.
[[noreturn]] void Fail(const PropertyContext &context, std::string what)
{
    throw FeederError(context.place, std::move(what));
}

std::string Named(std::string_view property, std::string_view what)
{
    return std::string(property) + ": " + std::string(what);
}

double Number(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    const std::optional<double> number = DssNumber(value.value);
    if (!number)
        Fail(context, Named(property, QuotedText(value.value) + " is not a number"));
    return *number;
}

// The test is written as not greater than zero, so a value that is not a number fails it too; zero
// is refused.
double Positive(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    const double number = Number(value, context, property);
    if (!(number > 0))
        Fail(context, Named(property, "must be greater than zero"));
    return number;
}

double NotNegative(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    const double number = Number(value, context, property);
    if (number < 0)
        Fail(context, Named(property, "must not be negative"));
    return number;
}

// Both ends of the range are allowed. The limits also protect later steps, such as the conversion
// of a winding number to an index or of a model number to an enum.
int Whole(const DssParameter &value, const PropertyContext &context, std::string_view property, int low, int high)
{
    const std::optional<int> whole = DssWhole(value.value);
    if (!whole || *whole < low || *whole > high)
        Fail(context, Named(property, "must be a whole number from " + std::to_string(low) + " to " +
                                          std::to_string(high) + ", not " + QuotedText(value.value)));
    return *whole;
}

// The result sets the order of the impedance and admittance matrices, so the limit from the
// context also bounds their size.
int Phases(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    return Whole(value, context, property, 1, context.mostPhases);
}

bool YesNo(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    const std::optional<bool> answer = DssYesNo(value.value);
    if (!answer)
        Fail(context, Named(property, "must be yes or no, not " + QuotedText(value.value)));
    return *answer;
}

// An empty list gives an empty vector and no error, so a caller that needs a certain count must
// check it, as ZIPV (7) and the capacitor's kvar (1) do.
std::vector<double> Numbers(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    std::vector<double> numbers;
    for (const std::string &item : SplitDssItems(value.value)) {
        const std::optional<double> number = DssNumber(item);
        if (!number)
            Fail(context, Named(property, QuotedText(item) + " is not a number"));
        numbers.push_back(*number);
    }
    return numbers;
}

// A property with no effect on a steady-state solution; a number's value is
// still checked, so that a typing slip does not pass unseen.
void Ignored(const DssParameter &, const PropertyContext &, std::string_view) {}
void IgnoredNumber(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    Number(value, context, property);
}

// Used for input that may be well formed but asks for something the network does not model, while
// Fail is called directly for malformed values. Both throw the same kind of error. As this does
// not return, a case that ends in it needs no return and cannot run on into the next case.
[[noreturn]] void Refuse(const PropertyContext &context, std::string_view property, std::string_view why)
{
    Fail(context, Named(property, why));
}

// Lets a script state the neutral value of an unsupported property: 0, [0 0] and an empty list
// pass, while the first number other than zero refuses. Text that is not a number fails in Numbers
// before that.
void RefuseUnlessZero(const DssParameter &value, const PropertyContext &context, std::string_view property,
                      std::string_view why)
{
    for (const double number : Numbers(value, context, property))
        if (number != 0)
            Refuse(context, property, why);
}

// An empty value or "none" in any case passes, so a script may clear a reference it does not use;
// any other name is refused.
void RefuseUnlessNone(const DssParameter &value, const PropertyContext &context, std::string_view property,
                      std::string_view why)
{
    const std::string lower = LowerCase(value.value);
    if (!lower.empty() && lower != "none")
        Refuse(context, property, why);
}

// Wye and delta are known by their first letter, so "wye", "Y" and "delta" all work, but ln and ll
// must match whole. Testing them by their first letter would not tell them apart.
Connection ConnectionOf(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    const std::string lower = LowerCase(value.value);
    if (lower.starts_with("y") || lower.starts_with("w") || lower == "ln")
        return Connection::Wye;
    if (lower.starts_with("d") || lower == "ll")
        return Connection::Delta;
    Fail(context, Named(property, "must be wye (y, ln) or delta (d, ll), not " + QuotedText(value.value)));
}

// Units must match whole, unlike connections: mi, m and mm begin alike, and a prefix test would
// mix miles with metres. "miles" is therefore refused.
LengthUnit UnitOf(const DssParameter &value, const PropertyContext &context, std::string_view property)
{
    const std::string lower = LowerCase(value.value);
    if (lower == "none")
        return LengthUnit::None;
    if (lower == "mi")
        return LengthUnit::Mile;
    if (lower == "kft")
        return LengthUnit::Kilofoot;
    if (lower == "km")
        return LengthUnit::Kilometre;
    if (lower == "m" || lower == "me")
        return LengthUnit::Metre;
    if (lower == "ft")
        return LengthUnit::Foot;
    if (lower == "in")
        return LengthUnit::Inch;
    if (lower == "cm")
        return LengthUnit::Centimetre;
    if (lower == "mm")
        return LengthUnit::Millimetre;
    Fail(context, Named(property, "must be none, mi, kft, km, m, ft, in, cm or mm, not " + QuotedText(value.value)));
}

// OpenDSS's length conversion: the factor from a length in `to` units to
// the same in `from` units (the data's), 1 when either is none.
double Conversion(LengthUnit from, LengthUnit to)
{
    if (from == LengthUnit::None || to == LengthUnit::None)
        return 1;
    // With data per mile and a length in kilofeet this is 304.8 / 1609.344 = 0.1894, so a length
    // of 5 kft counts as 0.947 mi of the data.
    return MetresPer(to) / MetresPer(from);
}

// Series impedance and shunt admittance matrices from sequence values, as
// OpenDSS forms them (multiplying by its one third); a one-phase line
// takes the positive-sequence values alone, a line code does not.
void SequenceMatrices(int phases, double r1, double x1, double r0, double x0, double c1, double c0,
                      double frequency_Hz, bool onePhaseLine, ComplexMatrix &z, ComplexMatrix &y)
{
    const auto n = static_cast<std::size_t>(phases);
    // Both matrices are made anew, so anything read into them before is lost. Callers that want to
    // keep a matrix from the script must not come here after reading it.
    z = ComplexMatrix(n);
    y = ComplexMatrix(n);
    const double oneThird = 1.0 / 3.0;
    const Complex z1(r1, x1);
    const Complex z0(r0, x0);
    // Capacitances arrive in farads and become susceptances at the given frequency: 10 nF at 60 Hz
    // gives about 3.77e-6 S.
    const double yc1 = TwoPi * frequency_Hz * c1;
    const double yc0 = TwoPi * frequency_Hz * c0;
    Complex zs;
    Complex zm;
    Complex ys;
    Complex ym;
    // With r1 = 0.3 and r0 = 0.9 a one-phase line gets 0.3 here, whereas a one-phase line code
    // gets (2 * 0.3 + 0.9) / 3 = 0.5 below.
    if (onePhaseLine && phases == 1) {
        zs = z1;
        ys = Complex(0, yc1);
    } else {
        // For r1 = 0.3 and r0 = 0.9 the diagonal is 0.5 and the rest 0.2. Self less mutual gives
        // back 0.3 (positive sequence), and self plus twice mutual gives 0.9 (zero sequence, three
        // phases).
        zs = (z1 * 2.0 + z0) * oneThird;
        zm = (z0 - z1) * oneThird;
        ys = (Complex(0, yc1) * 2.0 + Complex(0, yc0)) * oneThird;
        ym = (Complex(0, yc0) - Complex(0, yc1)) * oneThird;
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            z(i, j) = i == j ? zs : zm;
            y(i, j) = i == j ? ys : ym;
        }
}

// A symmetric matrix read into Re or Im of `target`.
void ReadMatrix(const DssParameter &value, const PropertyContext &context, std::string_view property,
                int phases, double scale, bool imaginary, ComplexMatrix &target)
{
    const DssMatrix matrix = ParseDssMatrix(value.value, phases);
    if (!matrix.error.empty())
        Fail(context, Named(property, matrix.error));
    const auto n = static_cast<std::size_t>(phases);
    // A matrix of another order is replaced by a new one before the values go in, so its other
    // half is not carried over. With the order unchanged, the other half stays.
    if (target.Order() != n)
        target = ComplexMatrix(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            Complex &entry = target(i, j);
            const double number = matrix.values[i * n + j] * scale;
            // Writes one part and keeps the other, so rmatrix and xmatrix can come in either order
            // and add up to one impedance matrix.
            entry = imaginary ? Complex(entry.real(), number) : Complex(number, entry.imag());
        }
}

std::string FormatHertz(double frequency_Hz)
{
    std::string text = std::to_string(frequency_Hz);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text + " Hz";
}

// The comparison is exact: on a 60 Hz circuit, 59.99 is refused. Line data that hold capacitances
// are turned into admittances at this frequency, and the whole network is solved at one.
void RequireCircuitFrequency(double frequency_Hz, const PropertyContext &context, std::string_view property)
{
    if (frequency_Hz != context.frequency_Hz)
        Refuse(context, property,
               "the network is solved at the circuit's base frequency, " + FormatHertz(context.frequency_Hz) +
                   ", and data given at another frequency are not read");
}

// Shared by ApplyLoad and ApplySource, so that both give the same reason.
std::string LoadShapeRefusal()
{
    return "load shapes (LoadShape) are not read yet: the network is studied at its load levels";
}

}  // namespace

TerminalInput ParseTerminal(std::string_view text, const PropertyContext &context, std::string_view property)
{
    TerminalInput terminal;
    terminal.given = true;
    terminal.place = context.place;
    const std::size_t dot = text.find('.');
    terminal.bus = std::string(text.substr(0, dot));
    if (terminal.bus.empty())
        Fail(context, Named(property, "names no bus: " + QuotedText(text)));
    // Without a dot this is npos and the loop does not run.
    std::size_t at = dot;
    while (at != std::string_view::npos) {
        const std::size_t next = text.find('.', at + 1);
        // The node runs up to the next dot or, for the last one, to the end of the text: in
        // "b2.1.3" the dots stand at 2 and 4, so the first node has the length 4 - 2 - 1 = 1.
        const std::string_view node =
            text.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        const std::optional<int> number = DssWhole(node);
        // Digits alone are allowed, whatever other spellings DssWhole may take. A dot with nothing
        // after it, as in "b2." or "b2..1", gives an empty node and fails too.
        if (!number || *number < 0 || node.empty() || node.find_first_not_of("0123456789") != std::string_view::npos)
            Fail(context, Named(property, QuotedText(node) + " in " + QuotedText(text) +
                                              " is not a node (a whole number, 0 for ground)"));
        // Tested before the node is added, so the list holds at most 2 * mostPhases + 2 nodes: 8
        // when mostPhases is 3.
        if (terminal.nodes.size() >= static_cast<std::size_t>(2 * context.mostPhases + 2))
            Fail(context, Named(property, QuotedText(text) + " lists more nodes than any element has conductors"));
        terminal.nodes.push_back(*number);
        at = next;
    }
    return terminal;
}

namespace {
// Declared early because NewLine needs it; the body follows further down, in the same unnamed
// namespace.
void LineFromSequence(LineState &line);
}  // namespace

// The frequency is set before the matrices are made, since SequenceMatrices uses it to turn the
// capacitances into admittances.
LineCodeState NewLineCode(double frequency_Hz)
{
    LineCodeState code;
    code.baseFrequency_Hz = frequency_Hz;
    FinishLineCodeEdit(code);
    return code;
}

// Calls LineFromSequence and not the line code's routine, so a line of one phase starts with its
// positive-sequence values alone.
LineState NewLine(double frequency_Hz)
{
    LineState line;
    line.baseFrequency_Hz = frequency_Hz;
    LineFromSequence(line);
    return line;
}

TransformerState NewTransformer()
{
    return {};
}

// Works out the kvar that go with the starting kW and power factor, so the record agrees with
// itself even if the script gives no power. The relation is the one in FinishLoadEdit: 10 kW at
// 0.8 would go with 7.5 kvar.
LoadState NewLoad()
{
    LoadState load;
    load.input.kvar_kvar = load.input.kw_kW * std::sqrt(1.0 / (load.pf * load.pf) - 1.0);
    return load;
}

CapacitorState NewCapacitor()
{
    return {};
}

SourceState NewSource()
{
    return {};
}

RegControlState NewRegControl()
{
    return {};
}

// Takes one property of a line code, numbered as in LineCodeProperties. The sequence values are
// only stored, and the matrices follow in FinishLineCodeEdit, which must therefore run after the
// last property of an edit. Cases that leave by return keep sequenceModel as it was or set it
// themselves; those that break reach the end and set it to true.
void ApplyLineCode(LineCodeState &code, std::size_t property, const DssParameter &value,
                   const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::LineCode)[property];
    switch (property) {
        case 0: {  // nphases
            const int phases = Phases(value, context, name);
            // A new phase count rebuilds the matrices from the sequence values and so discards any
            // read before: nphases belongs ahead of rmatrix, xmatrix and cmatrix. Repeating the
            // same count changes nothing.
            if (phases != code.phases) {
                code.phases = phases;
                SequenceMatrices(code.phases, code.r1, code.x1, code.r0, code.x0, code.c1, code.c0,
                                 code.baseFrequency_Hz, false, code.z, code.y);
            }
            return;
        }
        case 1:
            code.r1 = Number(value, context, name);
            break;
        case 2:
            code.x1 = Number(value, context, name);
            break;
        case 3:
            code.r0 = Number(value, context, name);
            break;
        case 4:
            code.x0 = Number(value, context, name);
            break;
        case 5:
            // Given in nanofarads, kept in farads, so that C1 and B1 end in the same field in the
            // same unit.
            code.c1 = Number(value, context, name) * 1e-9;
            break;
        case 6:
            code.c0 = Number(value, context, name) * 1e-9;
            break;
        case 7:
            code.units = UnitOf(value, context, name);
            return;
        case 8:
            ReadMatrix(value, context, name, code.phases, 1, false, code.z);
            // Clearing the flag keeps FinishLineCodeEdit from overwriting the matrix with one made
            // from the sequence values.
            code.sequenceModel = false;
            return;
        case 9:
            ReadMatrix(value, context, name, code.phases, 1, true, code.z);
            code.sequenceModel = false;
            return;
        case 10:
            // Nanofarads become siemens at the base frequency, in the imaginary part of the
            // admittance.
            ReadMatrix(value, context, name, code.phases, TwoPi * code.baseFrequency_Hz * 1e-9, true, code.y);
            code.sequenceModel = false;
            return;
        case 11:
            code.baseFrequency_Hz = Positive(value, context, name);
            RequireCircuitFrequency(code.baseFrequency_Hz, context, name);
            return;
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 18:
        case 19:
        case 20:
            IgnoredNumber(value, context, name);
            return;
        case 17:
            // Kron=no asks for nothing and passes; only yes is refused.
            if (YesNo(value, context, name))
                Refuse(context, name, "Kron reduction is not read yet: give the phase matrices already reduced");
            return;
        case 21:
            // The neutral's number is checked against its range and then dropped, because Kron
            // reduction is not done here.
            Whole(value, context, name, 0, context.mostPhases);
            return;
        case 22:
            // Microsiemens become farads by way of the base frequency: 3.77 at 60 Hz gives 3.77 /
            // 377 * 1e-6 = 1e-8 F, the same as C1 = 10.
            code.c1 = Number(value, context, name) / (TwoPi * code.baseFrequency_Hz) * 1e-6;
            break;
        case 23:
            code.c0 = Number(value, context, name) / (TwoPi * code.baseFrequency_Hz) * 1e-6;
            break;
        default:  // Seasons, Ratings, LineType: ratings and labels
            Ignored(value, context, name);
            return;
    }
    // r1 ... c0, B1, B0: the code is given by sequence values again.
    code.sequenceModel = true;
}

// Makes the matrices once per edit, when all sequence values are in. A code given by matrices is
// left alone, so calling this again does no harm.
void FinishLineCodeEdit(LineCodeState &code)
{
    if (code.sequenceModel)
        SequenceMatrices(code.phases, code.r1, code.x1, code.r0, code.x0, code.c1, code.c0, code.baseFrequency_Hz,
                         false, code.z, code.y);
}

namespace {

// New data for the line drop the unit given before, so units has to follow the impedances in the
// script; given ahead of them, it is lost.
void ResetLengthUnits(LineState &line)
{
    line.input.dataUnitsPerLength = 1;
    line.input.lengthUnit = LengthUnit::None;
}

void LineFromSequence(LineState &line)
{
    SequenceMatrices(line.input.phases, line.r1, line.x1, line.r0, line.x0, line.c1, line.c0, line.baseFrequency_Hz,
                     true, line.input.z_ohmPerUnit, line.input.y_siemensPerUnit);
}

// Copies a line code's data into the line, including its phase count, frequency and unit. The code
// must already stand in context.lineCodes under its lower-case name, and the pointer to that map
// must not be null here. A code given by matrices leaves the line's own sequence values untouched,
// and sequenceModel tells which of the two forms counts.
void FetchLineCode(LineState &line, const DssParameter &value, const PropertyContext &context,
                   std::string_view property)
{
    const auto found = context.lineCodes->find(LowerCase(value.value));
    if (found == context.lineCodes->end())
        Fail(context, Named(property, "the line code " + QuotedText(value.value) +
                                          " is not defined (New LineCode." + value.value + " before this line)"));
    const LineCodeState &code = found->second;
    line.baseFrequency_Hz = code.baseFrequency_Hz;
    line.sequenceModel = code.sequenceModel;
    if (code.sequenceModel) {
        line.r1 = code.r1;
        line.x1 = code.x1;
        line.r0 = code.r0;
        line.x0 = code.x0;
        line.c1 = code.c1;
        line.c0 = code.c0;
    }
    line.codeUnits = code.units;
    line.codeGiven = true;
    // Uses the length unit known so far. If units comes after linecode, ApplyLine works this
    // factor out again from codeUnits.
    line.input.dataUnitsPerLength = Conversion(line.codeUnits, line.input.lengthUnit);
    line.input.phases = code.phases;
    if (code.sequenceModel) {
        // A sequence code's matrices are not taken over but made again by the line's rule, which
        // differs for one phase: r1 = 0.3 and r0 = 0.9 give 0.3 here and 0.5 in the code.
        LineFromSequence(line);
    } else {
        line.input.z_ohmPerUnit = code.z;
        line.input.y_siemensPerUnit = code.y;
    }
}

}  // namespace

// Takes one property of a line, numbered as in LineProperties. Three flags and factors are carried
// between calls: sequenceModel (values or matrices count), codeGiven (whose unit the data have)
// and dataUnitsPerLength. New impedances reset the last two, which is why linecode, phases,
// impedances and units can give different lines in different orders. LineRecord must be used to
// get the result, because changed sequence values are not yet in the matrices.
void ApplyLine(LineState &line, std::size_t property, const DssParameter &value, const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::Line)[property];
    LineInput &input = line.input;
    switch (property) {
        case 0:
            input.from = ParseTerminal(value.value, context, name);
            return;
        case 1:
            input.to = ParseTerminal(value.value, context, name);
            return;
        case 2:
            FetchLineCode(line, value, context, name);
            return;
        case 3:
            input.length = Positive(value, context, name);
            return;
        case 4: {
            const int phases = Phases(value, context, name);
            // Repeating the count a line code has already set passes even when the line is given
            // by matrices; only a real change of a matrix line is refused.
            if (phases == input.phases)
                return;
            if (!line.sequenceModel)
                Refuse(context, name,
                       "cannot change the phases of a line given by matrices (give phases before the matrices, "
                       "or a line code of " + std::to_string(phases) + " phases)");
            input.phases = phases;
            LineFromSequence(line);
            return;
        }
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 25:
        // Any one of these values takes the line away from its code's unit and back to the
        // sequence model. The other sequence values stay, so a line can take a code and then
        // replace r1 alone.
        case 26: {
            const double number = Number(value, context, name);
            switch (property) {
                case 5:
                    line.r1 = number;
                    break;
                case 6:
                    line.x1 = number;
                    break;
                case 7:
                    line.r0 = number;
                    break;
                case 8:
                    line.x0 = number;
                    break;
                case 9:
                    line.c1 = number * 1e-9;
                    break;
                case 10:
                    line.c0 = number * 1e-9;
                    break;
                case 25:
                    // The same step from microsiemens to farads as in ApplyLineCode; it needs the
                    // line's frequency, which a line code may have set.
                    line.c1 = number / (TwoPi * line.baseFrequency_Hz) * 1e-6;
                    break;
                default:
                    line.c0 = number / (TwoPi * line.baseFrequency_Hz) * 1e-6;
                    break;
            }
            line.codeGiven = false;
            line.sequenceModel = true;
            ResetLengthUnits(line);
            return;
        }
        case 11:
        case 12:
        case 13:
            // A matrix replaces one half (R or X) of what the sequence values made.
            if (line.sequenceModel)
                LineFromSequence(line);
            // cmatrix goes into the admittance, scaled from nanofarads to siemens; rmatrix and
            // xmatrix go unscaled into the real and imaginary parts of the impedance.
            if (property == 13)
                ReadMatrix(value, context, name, input.phases, TwoPi * line.baseFrequency_Hz * 1e-9, true,
                           input.y_siemensPerUnit);
            else
                ReadMatrix(value, context, name, input.phases, 1, property == 12, input.z_ohmPerUnit);
            line.codeGiven = false;
            // Must be cleared after the first matrix: otherwise the second would start with
            // LineFromSequence again and wipe out the first, so that xmatrix after rmatrix would
            // lose the resistances.
            line.sequenceModel = false;
            ResetLengthUnits(line);
            return;
        case 14:
            input.isSwitch = YesNo(value, context, name);
            // A closed switch becomes a very short line: on sequence values, 0.001 units at 1 + j1
            // ohm per unit make about a milliohm of each. Values given after Switch=yes replace
            // these; Switch=no leaves the line's data as they are.
            if (input.isSwitch) {
                line.r1 = line.x1 = line.r0 = line.x0 = 1.0;
                line.c1 = 1.1e-9;
                line.c0 = 1.0e-9;
                input.length = 0.001;
                ResetLengthUnits(line);
            }
            return;
        case 15:
        case 16:
        case 17:
            IgnoredNumber(value, context, name);
            return;
        case 18:
            Refuse(context, name, "line geometries (LineGeometry) are not read yet: give a line code");
        case 19: {
            const LengthUnit unit = UnitOf(value, context, name);
            // With a line code the factor is worked out from the code's unit each time, so
            // repeating units does not pile up. Without one, the first unit names the data's own
            // unit (factor 1) and a later one converts: mi and then kft gives 1 * 0.1894, with the
            // data still per mile.
            if (line.codeGiven)
                input.dataUnitsPerLength = Conversion(line.codeUnits, unit);
            else
                input.dataUnitsPerLength *= Conversion(input.lengthUnit, unit);
            // Stored last, because the conversion above still needs the previous unit.
            input.lengthUnit = unit;
            return;
        }
        case 20:
        case 21:
        case 23:
        case 24:
            Refuse(context, name, "line constants from spacings and wires are not read yet: give a line code");
        case 22:  // EarthModel, used by geometries alone
            Ignored(value, context, name);
            return;
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
            IgnoredNumber(value, context, name);
            return;
        case 35:
            line.baseFrequency_Hz = Positive(value, context, name);
            RequireCircuitFrequency(line.baseFrequency_Hz, context, name);
            return;
        case 36:
            line.enabled = YesNo(value, context, name);
            return;
        default:  // Seasons, Ratings, LineType
            Ignored(value, context, name);
            return;
    }
}

// Builds the finished record on a copy and leaves the state open to further edits. Sequence values
// changed by ApplyLine are turned into matrices here, so line.input alone may hold outdated ones.
// Matrices read from the script pass through unchanged.
LineInput LineRecord(const LineState &line)
{
    LineInput input = line.input;
    input.dataUnit = line.codeGiven ? line.codeUnits : LengthUnit::None;
    if (line.sequenceModel)
        SequenceMatrices(input.phases, line.r1, line.x1, line.r0, line.x0, line.c1, line.c0, line.baseFrequency_Hz,
                         true, input.z_ohmPerUnit, input.y_siemensPerUnit);
    return input;
}

namespace {

// The items of an array property over the two windings; the active
// winding becomes the last one given.
template <typename Each>
void ForWindings(TransformerState &transformer, const DssParameter &value, const PropertyContext &context,
                 std::string_view property, Each each)
{
    // A list shorter than the windings sets the first ones and leaves the rest as they were; an
    // empty list changes nothing, not even the active winding.
    const std::vector<std::string> items = SplitDssItems(value.value);
    if (items.size() > transformer.input.windings.size())
        Fail(context, Named(property, "gives " + std::to_string(items.size()) +
                                          " values for a transformer of two windings"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        DssParameter item;
        item.value = items[i];
        each(transformer.input.windings[i], item);
        // After kVs=[12.47 4.16] the active winding is the second, so a following %R goes to that
        // winding unless wdg is given first.
        transformer.activeWinding = i;
    }
}

}  // namespace

// Takes one property of a transformer, numbered as in TransformerProperties. Single values such as
// kV go to the active winding, chosen by wdg or left by the last array, while arrays such as kVs
// go through ForWindings. The same script words can thus reach another winding when their order
// changes.
void ApplyTransformer(TransformerState &transformer, std::size_t property, const DssParameter &value,
                      const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::Transformer)[property];
    TransformerInput &input = transformer.input;
    // Bound on entry, so it is the winding active before this property. The index is 0 or 1,
    // because wdg is limited to 1 and 2 and ForWindings stops at the number of windings.
    WindingInput &active = input.windings[transformer.activeWinding];
    switch (property) {
        case 0:
            input.phases = Phases(value, context, name);
            return;
        case 1: {
            // The wide range lets a three-winding unit reach the refusal below, which says what is
            // read, and not fail as a number out of range.
            const int windings = Whole(value, context, name, 1, 100);
            if (windings != 2)
                Refuse(context, name, "only transformers of two windings are read, not " + std::to_string(windings));
            return;
        }
        case 2:
            // Scripts count windings from 1, the array from 0: wdg=2 gives index 1.
            transformer.activeWinding = static_cast<std::size_t>(Whole(value, context, name, 1, 2) - 1);
            return;
        case 3:
            active.terminal = ParseTerminal(value.value, context, name);
            return;
        case 4:
            active.connection = ConnectionOf(value, context, name);
            return;
        case 5:
            active.kv_kV = Positive(value, context, name);
            return;
        case 6: {
            // On a two-winding unit the rating is the unit's: both windings take it.
            const double kva = Positive(value, context, name);
            for (WindingInput &winding : input.windings) winding.kva_kVA = kva;
            return;
        }
        case 7:
            active.tap_pu = Positive(value, context, name);
            return;
        case 8:
            active.r_percent = NotNegative(value, context, name);
            return;
        case 9:
            active.rNeutral_ohm = Number(value, context, name);
            return;
        case 10:
            active.xNeutral_ohm = Number(value, context, name);
            return;
        case 11:
            // Unlike kVA above, the array forms set each winding by itself, and this includes
            // kVAs.
            ForWindings(transformer, value, context, name, [&](WindingInput &winding, const DssParameter &item) {
                winding.terminal = ParseTerminal(item.value, context, name);
            });
            return;
        case 12:
            ForWindings(transformer, value, context, name, [&](WindingInput &winding, const DssParameter &item) {
                winding.connection = ConnectionOf(item, context, name);
            });
            return;
        case 13:
            ForWindings(transformer, value, context, name, [&](WindingInput &winding, const DssParameter &item) {
                winding.kv_kV = Positive(item, context, name);
            });
            return;
        case 14:
            ForWindings(transformer, value, context, name, [&](WindingInput &winding, const DssParameter &item) {
                winding.kva_kVA = Positive(item, context, name);
            });
            return;
        case 15:
            ForWindings(transformer, value, context, name, [&](WindingInput &winding, const DssParameter &item) {
                winding.tap_pu = Positive(item, context, name);
            });
            return;
        case 36:
            ForWindings(transformer, value, context, name, [&](WindingInput &winding, const DssParameter &item) {
                winding.r_percent = NotNegative(item, context, name);
            });
            return;
        case 16:
        // XHL and X12 are two names for the same reactance, so the later of them counts.
        case 40:
            input.xhl_percent = NotNegative(value, context, name);
            return;
        case 19: {
            const std::vector<double> values = Numbers(value, context, name);
            if (values.size() > 1)
                Fail(context, Named(name, "gives " + std::to_string(values.size()) +
                                              " reactances for a transformer of two windings (one: XHL)"));
            // An empty array leaves the reactance as it was. The sign is tested here because
            // Numbers lets negative values through.
            if (!values.empty()) {
                if (values[0] < 0)
                    Fail(context, Named(name, "must not be negative"));
                input.xhl_percent = values[0];
            }
            return;
        }
        case 25: {
            const double loss = NotNegative(value, context, name);
            // Total load loss is shared equally between the two windings: 1.2 % gives each 0.6 %.
            // It overwrites earlier %R and %Rs values, and a later %R changes one winding again.
            for (WindingInput &winding : input.windings) winding.r_percent = loss / 2;
            return;
        }
        case 26:
            input.noLoadLoss_percent = NotNegative(value, context, name);
            return;
        case 30:
            active.maxTap_pu = Positive(value, context, name);
            return;
        case 31:
            active.minTap_pu = Positive(value, context, name);
            return;
        case 32:
            active.numTaps = Whole(value, context, name, 1, 1000);
            return;
        case 34:
            input.magnetising_percent = NotNegative(value, context, name);
            return;
        case 35:
            input.ppmAntiFloat = Number(value, context, name);
            return;
        case 37:
            input.bank = value.value;
            return;
        case 38:
            Refuse(context, name, "transformer codes (XfmrCode) are not read yet: give the windings here");
        case 43: {
            const std::string lower = LowerCase(value.value);
            if (lower == "lead" || lower == "euro")
                input.leads = true;
            else if (lower == "lag" || lower == "ansi")
                input.leads = false;
            else
                Fail(context, Named(name, "must be lead, lag, ansi or euro, not " + QuotedText(value.value)));
            return;
        }
        // Data for a third winding, heating, ratings and reliability. They have no place in a
        // record of two windings at steady state, but a value that is not a number still fails.
        case 17:
        case 18:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 27:
        case 28:
        case 41:  // X13
        case 42:  // X23
        case 46:
        case 49:
        case 50:
        case 51:
        case 52:
        case 53:
            IgnoredNumber(value, context, name);
            return;
        case 54: {
            // Compared with the circuit's frequency and not stored.
            const double frequency = Positive(value, context, name);
            RequireCircuitFrequency(frequency, context, name);
            return;
        }
        case 55:
            transformer.enabled = YesNo(value, context, name);
            return;
        default:  // sub, subname, XRConst, WdgCurrents, Core, Seasons, Ratings
            Ignored(value, context, name);
            return;
    }
}

// Takes one property of a load, numbered as in LoadProperties. Power can be given as kW, kvar or
// kVA, and givenAs remembers which came last (0, 1, 2). The three are brought into agreement by
// FinishLoadEdit, so until then the record may hold values that do not fit together.
void ApplyLoad(LoadState &load, std::size_t property, const DssParameter &value, const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::Load)[property];
    LoadInput &input = load.input;
    switch (property) {
        case 0:
            input.phases = Phases(value, context, name);
            return;
        case 1:
            input.terminal = ParseTerminal(value.value, context, name);
            return;
        case 2:
            input.kv_kV = Positive(value, context, name);
            return;
        case 3:
            input.kw_kW = Number(value, context, name);
            load.givenAs = 0;
            return;
        case 4: {
            const double pf = Number(value, context, name);
            // Zero is refused because FinishLoadEdit divides by the square of pf. A negative value
            // is allowed and means that kvar takes the opposite sign to kW.
            if (pf == 0 || std::fabs(pf) > 1)
                Fail(context, Named(name, "must lie from -1 to 1 and not be 0"));
            // Does not change givenAs: after kW=8 kvar=6 a pf=0.9 is overwritten in
            // FinishLoadEdit, where kW and kvar give 0.8.
            load.pf = pf;
            return;
        }
        case 5: {
            const int model = Whole(value, context, name, 1, 8);
            // With the range 1 to 8 and these three refused, the cast below can yield only models
            // 1, 2, 4, 5 and 8.
            if (model == 3 || model == 6 || model == 7)
                Refuse(context, name, "model " + std::to_string(model) +
                                          " is not read yet (models 1, 2, 4, 5 and 8 are)");
            input.model = static_cast<LoadModelCode>(model);
            return;
        }
        case 6:
        case 7:
        case 8:
        case 30:
            RefuseUnlessNone(value, context, name, LoadShapeRefusal());
            return;
        case 9:
            RefuseUnlessNone(value, context, name, "growth shapes (GrowthShape) are not read yet");
            return;
        case 10:
            input.connection = ConnectionOf(value, context, name);
            return;
        case 11:
            input.kvar_kvar = Number(value, context, name);
            load.givenAs = 1;
            return;
        case 12:
            input.rNeutral_ohm = Number(value, context, name);
            return;
        case 13:
            input.xNeutral_ohm = Number(value, context, name);
            return;
        case 14: {
            const std::string lower = LowerCase(value.value);
            // A word that begins with f (fixed) or e (exempt) holds the load constant; any other
            // text, "variable" included, lets it follow the load level.
            input.followsLevel = !(lower.starts_with("f") || lower.starts_with("e"));
            return;
        }
        case 16:
            input.vMinPu = NotNegative(value, context, name);
            return;
        case 17:
            input.vMaxPu = Positive(value, context, name);
            return;
        case 20:
            RefuseUnlessZero(value, context, name, "load allocation by transformer kVA is not read: give kW");
            return;
        case 22:
            load.kva_kVA = NotNegative(value, context, name);
            load.givenAs = 2;
            return;
        case 25:
            input.cvrWatts = Number(value, context, name);
            return;
        case 26:
            input.cvrVars = Number(value, context, name);
            return;
        case 27:
            RefuseUnlessZero(value, context, name, "loads from billed kWh are not read: give kW");
            return;
        case 32: {
            const std::vector<double> shares = Numbers(value, context, name);
            // The count must be exact, since the loop below reads seven entries. Whether model 8
            // has its shares is tested in FinishLoadEdit, because model may come before ZIPV.
            if (shares.size() != 7)
                Fail(context, Named(name, "needs 7 numbers (Z, I and P shares of P, the same of Q, the cutoff), not " +
                                              std::to_string(shares.size())));
            for (std::size_t i = 0; i < 7; ++i) input.zipv[i] = shares[i];
            load.zipvGiven = true;
            return;
        }
        case 35:
            input.vLowPu = NotNegative(value, context, name);
            return;
        case 15:
        case 18:
        case 19:
        case 21:
        case 23:
        case 24:
        case 28:
        case 29:
        case 31:
        case 33:
        case 34:
        case 36:
        case 37:
            IgnoredNumber(value, context, name);
            return;
        case 39: {
            const double frequency = Positive(value, context, name);
            RequireCircuitFrequency(frequency, context, name);
            return;
        }
        case 40:
            load.enabled = YesNo(value, context, name);
            return;
        default:  // spectrum
            Ignored(value, context, name);
            return;
    }
}

// Settles kW, kvar, kVA and pf from the pair given last, and must run after the last property of
// each edit, because pf or kvar may follow kW. It also makes the checks that need more than one
// property.
void FinishLoadEdit(LoadState &load, const PropertyContext &context)
{
    LoadInput &input = load.input;
    const auto kvarFromPf = [&load](double kw) {
        // The root is tan(arccos pf): 8 kW at 0.8 gives 8 * 0.75 = 6 kvar, at -0.8 it gives -6,
        // and at 1 it gives 0.
        const double kvar = kw * std::sqrt(1.0 / (load.pf * load.pf) - 1.0);
        return load.pf < 0 ? -kvar : kvar;
    };
    switch (load.givenAs) {
        case 0:
            input.kvar_kvar = kvarFromPf(input.kw_kW);
            break;
        case 1: {
            // Here kW and kvar stand and the other two follow: 8 kW and 6 kvar give 10 kVA and
            // 0.8, while 8 kW and -6 kvar give -0.8. A load of no power keeps its old pf, which
            // avoids dividing zero by zero.
            load.kva_kVA = std::sqrt(input.kw_kW * input.kw_kW + input.kvar_kvar * input.kvar_kvar);
            if (load.kva_kVA > 0) {
                load.pf = input.kw_kW / load.kva_kVA;
                if (input.kvar_kvar != 0 && input.kw_kW * input.kvar_kvar < 0)
                    load.pf = -load.pf;
            }
            break;
        }
        default:
            // kVA decides, with pf: 10 kVA at -0.8 gives 8 kW, since the sign of pf is left out
            // here, and then -6 kvar, where it counts.
            input.kw_kW = load.kva_kVA * std::fabs(load.pf);
            input.kvar_kvar = kvarFromPf(input.kw_kW);
            break;
    }
    // Finite input can still end beyond the range: a pf of 1e-200 passes ApplyLoad, but its square
    // is 0 in double arithmetic and the kvar are then infinite or not a number.
    if (!std::isfinite(input.kw_kW) || !std::isfinite(input.kvar_kvar))
        Fail(context, "kW and kvar: the load's power is beyond the range of numbers");
    if (input.model == LoadModelCode::Zipv && !load.zipvGiven)
        Fail(context, "model: model 8 needs its shares (ZIPV)");
}

// Takes one property of a capacitor, numbered as in CapacitorProperties. The bank is read as a
// single step of shunt kvar, so properties for steps, filters or direct capacitance pass only with
// values that ask for none of these, or are refused outright.
void ApplyCapacitor(CapacitorState &capacitor, std::size_t property, const DssParameter &value,
                    const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::Capacitor)[property];
    CapacitorInput &input = capacitor.input;
    switch (property) {
        case 0:
            input.terminal1 = ParseTerminal(value.value, context, name);
            return;
        case 1:
            input.terminal2 = ParseTerminal(value.value, context, name);
            // Kept apart from the terminal so that a later step can tell a second bus from the
            // script from one left out.
            capacitor.bus2Given = true;
            return;
        case 2:
            input.phases = Phases(value, context, name);
            return;
        case 3: {
            const std::vector<double> steps = Numbers(value, context, name);
            // An empty list is refused here as well, which makes steps[0] below valid.
            if (steps.size() != 1)
                Refuse(context, name, "capacitor steps are not read yet: give one kvar for the bank");
            // Numbers does not check signs, so zero and negative ratings are caught here.
            if (!(steps[0] > 0))
                Fail(context, Named(name, "must be greater than zero"));
            input.kvar_kvar = steps[0];
            return;
        }
        case 4:
            input.kv_kV = Positive(value, context, name);
            return;
        case 5:
            input.connection = ConnectionOf(value, context, name);
            return;
        case 6:
        case 7:
            Refuse(context, name, "capacitance given directly is not read yet: give kvar and kv");
        case 8:
        case 9:
        case 10:
            RefuseUnlessZero(value, context, name, "series reactors and tuned filters are not read yet");
            return;
        case 11:
            if (Whole(value, context, name, 1, 1000) != 1)
                Refuse(context, name, "capacitor steps are not read yet: give one step");
            return;
        case 12: {
            const std::vector<double> states = Numbers(value, context, name);
            // The count is tested first, so that an empty list never reaches states[0]. Values
            // between 0 and 1 are refused, as a single step is either in or out.
            if (states.size() != 1 || (states[0] != 0 && states[0] != 1))
                Fail(context, Named(name, "must be [1] (in service) or [0] (out) for a bank of one step"));
            input.inService = states[0] == 1;
            return;
        }
        case 18: {
            const double frequency = Positive(value, context, name);
            RequireCircuitFrequency(frequency, context, name);
            return;
        }
        case 19:
            capacitor.enabled = YesNo(value, context, name);
            return;
        default:  // normamps ... repair
            IgnoredNumber(value, context, name);
            return;
    }
}

// Takes one property of the source, numbered as in VsourceProperties. Its impedance can come from
// short-circuit powers or from ohms, and impedanceInOhms follows whichever was given last; the
// ratios x1r1 and x0r0 leave that choice alone.
void ApplySource(SourceState &source, std::size_t property, const DssParameter &value,
                 const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::Vsource)[property];
    SourceInput &input = source.input;
    switch (property) {
        case 0:
            input.terminal = ParseTerminal(value.value, context, name);
            return;
        case 1:
            input.baseKv_kV = Positive(value, context, name);
            return;
        case 2:
            input.perUnit = Positive(value, context, name);
            return;
        case 3:
            input.angle_deg = Number(value, context, name);
            return;
        case 4:
        case 32: {
            const double frequency = Positive(value, context, name);
            RequireCircuitFrequency(frequency, context, name);
            return;
        }
        case 5:
            input.phases = Phases(value, context, name);
            return;
        case 6:
            input.mvaSc3_MVA = Positive(value, context, name);
            input.impedanceInOhms = false;
            return;
        case 7:
            input.mvaSc1_MVA = Positive(value, context, name);
            input.impedanceInOhms = false;
            return;
        case 8:
            input.x1r1 = Positive(value, context, name);
            return;
        case 9:
            input.x0r0 = Positive(value, context, name);
            return;
        case 10:
        case 11:
            Refuse(context, name, "the source's impedance from short-circuit currents is not read: give MVAsc3 "
                                  "and MVAsc1, or R1, X1, R0 and X0");
        case 12:
            input.r1_ohm = NotNegative(value, context, name);
            // One value in ohms is enough to switch the form. The other three keep what they held,
            // so a script that means ohms should give R1, X1, R0 and X0 together.
            input.impedanceInOhms = true;
            return;
        case 13:
            input.x1_ohm = NotNegative(value, context, name);
            input.impedanceInOhms = true;
            return;
        case 14:
            input.r0_ohm = NotNegative(value, context, name);
            input.impedanceInOhms = true;
            return;
        case 15:
            input.x0_ohm = NotNegative(value, context, name);
            input.impedanceInOhms = true;
            return;
        case 17: {
            const std::string lower = LowerCase(value.value);
            // Only the first letter counts, so "pos" and "positive" both pass.
            if (!lower.starts_with("p"))
                Refuse(context, name, "only a positive-sequence source is read");
            return;
        }
        case 18: {
            const TerminalInput terminal = ParseTerminal(value.value, context, name);
            for (const int node : terminal.nodes)
                if (node != 0)
                    Refuse(context, name, "a source between two buses is not read: its second terminal is ground");
            if (terminal.nodes.empty())
                Refuse(context, name, "a source between two buses is not read: its second terminal is ground");
            return;
        }
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
            Refuse(context, name, "the source's impedance as complex numbers is not read yet: give R1, X1, R0 and X0");
        case 26:
        case 27:
        case 28:
            RefuseUnlessNone(value, context, name, LoadShapeRefusal());
            return;
        case 29: {
            const std::string lower = LowerCase(value.value);
            if (!lower.starts_with("t"))
                Refuse(context, name, "only the Thevenin source is read, not the ideal one");
            return;
        }
        case 33:
            source.enabled = YesNo(value, context, name);
            // Refused outright, while other elements may be disabled.
            if (!source.enabled)
                Refuse(context, name, "a source that is not in service is not read");
            return;
        case 25:
            IgnoredNumber(value, context, name);
            return;
        default:  // ScanType, puZideal, spectrum
            Ignored(value, context, name);
            return;
    }
}

// Takes one property of a regulator control, numbered as in RegControlProperties. The settings
// describe forward regulation at the control's own winding, so reverse operation, a remote bus, a
// voltage limit and the like are refused once a script switches them on, and their neutral values
// pass.
void ApplyRegControl(RegControlState &control, std::size_t property, const DssParameter &value,
                     const PropertyContext &context)
{
    const std::string_view name = DssProperties(DssClass::RegControl)[property];
    RegControlInput &input = control.input;
    switch (property) {
        case 0: {
            std::string transformer = value.value;
            // The test uses a lower-case copy but the name keeps its spelling: "Transformer.Reg1"
            // loses its first 12 characters and becomes "Reg1".
            if (LowerCase(transformer).starts_with("transformer."))
                transformer = transformer.substr(12);
            input.transformer = transformer;
            input.transformerPlace = context.place;
            return;
        }
        case 1:
            input.winding = Whole(value, context, name, 1, 2);
            // The tap winding follows the measured one until tapwinding says otherwise. That makes
            // order matter: a winding given after tapwinding overwrites it.
            control.tapWinding = input.winding;
            return;
        case 2:
            input.vreg_V = Positive(value, context, name);
            return;
        case 3:
            input.band_V = NotNegative(value, context, name);
            return;
        case 4:
            input.ptRatio = Positive(value, context, name);
            return;
        case 5:
            input.ctPrimary_A = Positive(value, context, name);
            return;
        case 6:
            input.r_V = Number(value, context, name);
            return;
        case 7:
            input.x_V = Number(value, context, name);
            return;
        case 8:
            if (!value.value.empty() && LowerCase(value.value) != "none")
                Refuse(context, name, "a remote regulated bus is not read yet: the control measures its winding");
            return;
        case 10:
            if (YesNo(value, context, name))
                Refuse(context, name, "reverse operation is not read yet");
            return;
        case 17:
            // Zero tap changes allowed means that the control may not move, so it is locked. Other
            // counts are checked and dropped.
            input.locked = Whole(value, context, name, 0, 1000) == 0;
            return;
        case 19:
            control.tapWinding = Whole(value, context, name, 1, 2);
            // The place is kept so that a later check of the tap winding can point to the property
            // that set it.
            control.tapWindingPlace = context.place;
            return;
        case 20:
            RefuseUnlessZero(value, context, name, "a voltage limit on the control is not read yet");
            return;
        case 21: {
            // Words in place of a number are refused as unsupported, while a number outside 1 to
            // mostPhases fails as a wrong value.
            const std::optional<int> phase = DssWhole(value.value);
            if (!phase)
                Refuse(context, name, "only a phase number is read, not " + QuotedText(value.value));
            if (*phase < 1 || *phase > context.mostPhases)
                Fail(context, Named(name, "must be a whole number from 1 up"));
            input.ptPhase = *phase;
            return;
        }
        case 27:
            Refuse(context, name, "a tap set through the control is not read: give the transformer's tap");
        case 29:
            RefuseUnlessZero(value, context, name, "compensation by |Z| alone (LDC_Z) is not read yet");
            return;
        case 31:
            if (YesNo(value, context, name))
                Refuse(context, name, "co-generation mode is not read yet");
            return;
        case 33:
            control.enabled = YesNo(value, context, name);
            return;
        // Delays and reverse settings, among others. The reverse values may stand in a script
        // because reversible=yes is refused, so they have no effect; they must still be numbers.
        case 9:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 22:
        case 23:
        case 26:
        case 30:
        case 32:
            IgnoredNumber(value, context, name);
            return;
        default:  // debugtrace, inversetime, revNeutral, EventLog, Reset
            Ignored(value, context, name);
            return;
    }
}

}  // namespace vantrel::feeder
