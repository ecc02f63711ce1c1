/*
 * Builds, as one string, an OpenDSS script that sets up the feeder the check has solved, with
 * comments telling its reader how the two solutions compare. FeederDssScript works out the
 * connection-dependent spellings once and passes them to the appenders, which add text to the same
 * string in the order OpenDSS must run it: clearing, source and regulator, sections from the
 * source outwards, then one solve for each load level. Input values go into commands as given or
 * inside RPN expressions, so that OpenDSS does the arithmetic. The check's results supply the
 * control settings, the loads' voltage limits, and the levels to solve with the taps to compare.
 */
#include "feeder_dss_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "choice_names.h"
#include "feeder_number_text.h"
#include "regulator_cases.h"

namespace vantrel::feeder {

namespace {

// With the linear model a spread load becomes this many equal lumps, each
// at the middle of one of as many equal sub-lines: the far end then sees
// the same drop as from the spread load (z I L / 2), and every sub-line end
// lies on its curve. Every other model lumps it as the power flow does
// (spread_lumps).
constexpr int LinearLumps = 10;

// Both the section comments and the lines written for a spread load take their count from here, so
// the two agree.
int LumpsOf(const FeederInput &input)
{
    return input.loadModel.FollowsVoltage() ? input.spreadLumps : LinearLumps;
}

// Only the count of ten is spelled out, to match the fixed wording used for the linear model; 4
// gives "4".
std::string CountText(int count)
{
    return count == 10 ? "ten" : std::to_string(count);
}

// OpenDSS's load model for ours: constant current magnitude (5), constant
// P + jQ (1), constant impedance (2), ZIPV (8). The linear model has no
// match; model 5 is the nearest (see the header's comment).
int DssModel(const LoadModel &model)
{
    switch (model.kind) {
        case LoadModelKind::Linear:
        case LoadModelKind::ConstantCurrent:
            return 5;
        case LoadModelKind::ConstantPower:
            return 1;
        case LoadModelKind::ConstantImpedance:
            return 2;
        case LoadModelKind::Zip:
            return 8;
    }
    // Reached only with a value outside the enumerators above, each of which returns.
    return 5;
}

// The model numbers are spelled out here a second time, so a change in DssModel has to be made
// here too.
std::string DssModelText(const LoadModel &model)
{
    switch (model.kind) {
        case LoadModelKind::Linear:
        case LoadModelKind::ConstantCurrent:
            return "model 5 (constant current magnitude)";
        case LoadModelKind::ConstantPower:
            return "model 1 (constant P + jQ)";
        case LoadModelKind::ConstantImpedance:
            return "model 2 (constant impedance)";
        case LoadModelKind::Zip:
            break;
    }
    // The text runs over two lines and brings its own "!" for the second, because it is placed
    // inside a script comment; without it OpenDSS would read that line as a command.
    return "model 8 (ZIPV: the shares of constant impedance, current and power for P, the same for Q,\n"
           "!   and a cutoff of 0 per unit, so that no load disconnects)";
}

// Below vminpu OpenDSS blends a load towards constant impedance (and below
// vlowpu, 0.5 per unit unless set, takes it as one): a twentieth below the
// lowest voltage the check found, 0.7 per unit at most, keeps every load on
// its model over the feeder's whole range.
struct LoadLimits {
    double vminpu = 0.7;
    double vlowpu = 0;  // written only when vminpu reaches OpenDSS's own 0.5
};

// Settles the per-unit voltage down to which OpenDSS must hold the loads to their model, from the
// lowest voltage of the ideal and set cases over all levels.
LoadLimits LoadLimitsOf(const FeederInput &input, const FeederResult &result)
{
    LoadLimits limits;
    // The linear model keeps the default 0.7, which AppendSections also writes out as fixed text
    // in its comment for that model.
    if (!input.loadModel.FollowsVoltage())
        return limits;
    // Starting from the nominal secondary voltage keeps the ratio at 1 or less, and gives a
    // defined result when there are no levels.
    double lowest = static_cast<double>(input.regulator.voltSecondary_V);
    for (const LevelResult &level : result.levels)
        lowest = std::min({lowest, level.ideal.lowest_V, level.set.lowest_V});
    const double perUnit = lowest / static_cast<double>(input.regulator.voltSecondary_V);
    // Rounds down to a whole twentieth and goes one further. With a lowest voltage of 80 V on 120
    // V, 20 x 0.667 = 13.3 gives 13 - 1 = 12, so vminpu is 12 / 20 = 0.6. With 110 V it is 18 - 1
    // = 17, or 0.85, which the cap brings to 0.7. The lower bound of one twentieth keeps vminpu at
    // 0.05 or more however far the voltage falls.
    const double twentieths = std::floor(20 * perUnit) - 1;
    limits.vminpu = std::min(0.7, std::max(twentieths, 1.0) / 20);
    // OpenDSS's own vlowpu of 0.5 would no longer lie below vminpu, so it is moved to half a
    // twentieth under it: 60 V on 120 V gives vminpu 0.45 and vlowpu 0.425. The smallest vminpu,
    // 0.05, still leaves 0.025, so a vlowpu set here is positive, which is what AppendSections
    // tests before writing it.
    if (limits.vminpu <= 0.5)
        limits.vlowpu = limits.vminpu - 0.025;
    return limits;
}

// Comments hold one line of plain ASCII whatever the file name holds.
std::string CommentText(std::string_view text)
{
    std::string plain;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        plain += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return plain;
}

// Commands and the comments that quote an input's value both write it through these two overloads,
// so the reader finds the same figure in both.
std::string Number(Extended value)
{
    return InputText(value);
}
std::string Number(double value)
{
    return InputText(value);
}

// Kilovolts from volts, left for OpenDSS to work out: "(7620 1000 /)".
std::string KiloVolts(Extended volts)
{
    return "(" + Number(volts) + " 1000 /)";
}

// Whatever differs between the system connections in the script's commands, apart from the doubled
// impedance of a single-phase line. ConnectionFor fills it once, and the source, regulator, lines
// and loads read it, so that they agree on phases, node order and voltage base.
struct Connection {
    int phases = 3;
    std::string kind;        // "wye" or "delta", as OpenDSS spells the winding and load connections
    std::string nodes;       // node order at every bus: "" for the usual 1.2.3
    std::string lineToLine;  // the circuit's phase-to-phase kV, an RPN expression
    std::string sourceKv;    // the source's basekv: phase to phase, or phase to neutral for one phase
    std::string windingKv;   // a winding's kV as OpenDSS asks for it
    std::string loadKv;      // a load's kV as OpenDSS asks for it
    // The phase the RegControl measures, counted in the order of `nodes` and not by the node's own
    // number.
    int ptPhase = 1;
};

// The primary voltage is the regulator winding's: phase to neutral for single phase and wye, phase
// to phase for delta. OpenDSS wants phase-to-phase kV for three-phase elements but the element's
// own voltage for one-phase ones. So 7620 V becomes 7620 / 1000 x sqrt(3) = 13.198 kV throughout
// for wye, and plain 7.62 kV for a single-phase source, winding and load.
Connection ConnectionFor(const FeederInput &input)
{
    const Extended volts = input.regulator.voltPrimary_V;
    Connection c;
    switch (input.regulator.connection) {
        case SystemConnection::SinglePhase:
            c.phases = 1;
            c.kind = "wye";
            c.nodes = ".1";
            // Only the voltage bases use this for single phase: OpenDSS takes them phase to phase
            // even where the circuit has one phase, and divides by sqrt(3) itself.
            c.lineToLine = "(" + Number(volts) + " 1000 / 3 sqrt *)";
            c.sourceKv = c.windingKv = c.loadKv = KiloVolts(volts);
            break;
        case SystemConnection::Wye:
            c.kind = "wye";
            c.lineToLine = "(" + Number(volts) + " 1000 / 3 sqrt *)";
            c.sourceKv = c.windingKv = c.loadKv = c.lineToLine;
            break;
        case SystemConnection::DeltaLag:
            c.kind = "delta";
            c.lineToLine = c.sourceKv = c.windingKv = c.loadKv = KiloVolts(volts);
            break;
        case SystemConnection::DeltaLead:
            c.kind = "delta";
            // The node order and ptPhase 2 belong together. The order has to stand at the
            // regulator, the lines and the loads alike, or conductors would join different phases
            // from one element to the next.
            c.nodes = ".1.3.2";
            c.lineToLine = c.sourceKv = c.windingKv = c.loadKv = KiloVolts(volts);
            c.ptPhase = 2;
            break;
    }
    return c;
}

// Writes the explanatory comments and then the first two commands. Clear has to run before
// anything is defined, since it removes all circuits, and the base frequency has to be set before
// the circuit that takes it up.
void AppendHeader(std::string &out, std::string_view name, const FeederInput &input,
                  const FeederResult &result)
{
    out += "! OpenDSS script for the feeder of " + CommentText(name) + ", written by vantrel-feeder.\n";
    out += "! The same feeder as vantrel-feeder checked: a regulator at the source end, " +
           std::to_string(input.sections.size()) + (input.sections.size() == 1 ? " section" : " sections") +
           " in series,\n";
    const std::string primary = Number(input.regulator.voltPrimary_V);
    const std::string secondary = Number(input.regulator.voltSecondary_V);
    // Both branches stop in mid-sentence at "or an"; the line written after them completes it, so
    // the three texts must be changed together.
    if (input.loadModel.FollowsVoltage()) {
        out += "! balanced loads that follow their own voltage, " + LoadModelText(input.loadModel) + ".\n";
        out += "! Every number is one of the input's own or an\n";
    } else {
        out += "! balanced loads drawing constant current. Every number is one of the input's own or an\n";
    }
    out += "! in-line RPN expression of them (\"(" + primary + " " + secondary + " /)\" is " + primary +
           " / " + secondary + "), so each shows where it comes from.\n";
    out += "! Settings for the load centre at " + FixedText(result.loadCentre_mi, 3) + " mi: R " +
           std::to_string(result.settings.ResistanceSetting) + " V, X " +
           std::to_string(result.settings.ReactanceSetting) + " V (whole volts).\n";
    // Only the comment depends on this test: the RegControl's R and X are written from
    // settingsInUse in either case.
    if (result.settingsInUse.given)
        out += "! The RegControl holds the settings on the control instead, as given: R " +
               std::to_string(result.settingsInUse.resistance_V) + " V, X " +
               std::to_string(result.settingsInUse.reactance_V) + " V.\n";
    out += "!\n";
    out +=
        "! Where OpenDSS and vantrel-feeder's model part (compare with the report, not digit for digit):\n";
    if (input.loadModel.FollowsVoltage()) {
        out +=
            "! - The loads do not part: each follows its own voltage in both, by the same law and in the\n";
        out += "!   same lumps, so the script and the check solve the same circuit.\n";
    } else {
        out +=
            "! - The loads: with the linear load model (this feeder's) every current keeps its size and "
            "its\n";
        out += "!   angle to the regulator's output; a load of model 5 keeps its angle to its own voltage,\n";
        out += "!   which turns along the line. OpenDSS then reads lower at the far end of long feeders of\n";
        out += "!   high X/R: 0.10 V on the delta-lag example (1.8 degrees of turn), 0.54 V on a 9-mile\n";
        out += "!   delta-lag feeder at power factor 0.95 (4.1 degrees), 1.45 V at 6.4 degrees. With\n";
        out +=
            "!   \"load_model\": \"constant-current\" the check solves the circuit of the script it "
            "writes.\n";
    }
    if (input.regulator.tapLaw == TapLawKind::TypeB) {
        const RegulatorInput &regulator = input.regulator;
        // The gap between the two tap laws at the highest raise tap, on the secondary base. By the
        // laws printed below, a 120 V source with 16 steps of 0.625 % gives 120 / 0.9 = 133.33 V
        // against 120 x 1.1 = 132.00 V, so the script says 1.33 V.
        const double apart = TapOutput(regulator, regulator.steps) -
                             regulator.sourceVoltage_V * (100 + regulator.stepPercent * regulator.steps) / 100;
        out += "! - The tap law: this feeder's regulator is Type B (output = source / (1 - step x tap)), but the\n";
        out += "!   script's taps are OpenDSS's own, proportional ones (output = source x (1 + step x tap)):\n";
        out += "!   every tap but neutral gives a lower output in OpenDSS, " + FixedText(apart, 2) +
               " V lower at +" + std::to_string(regulator.steps) + ", so its\n";
        out += "!   RegControl may settle on other taps than the check's.\n";
    }
    out += "! - The taps: the RegControl approaches from below and stops at the first tap inside the band,\n";
    out += "!   so its taps may sit anywhere in the band; expect them one step below the set case's on\n";
    out += "!   most levels, two on bands wider than two steps. The set case takes the tap whose relay\n";
    out += "!   voltage is nearest the set voltage.\n";
    out += "! - The regulator is an ideal transformer here too: its impedance is made negligible.\n";
    out += "\nClear\n";
    // The enumerator's value serves as the index, so FrequencyNames must keep the enumeration's
    // order.
    out += "Set DefaultBaseFrequency=" +
           std::string(FrequencyNames[static_cast<std::size_t>(input.regulator.frequency)]) + "\n\n";
}

// Writes the circuit, the transformer and its RegControl, in that order because each refers to the
// one before. Commands that begin with "~" continue the New above them, so nothing may be put in
// between.
void AppendSourceAndRegulator(std::string &out, const FeederInput &input, const FeederResult &result,
                              const Connection &c)
{
    const RegulatorInput &regulator = input.regulator;
    // The PT ratio as an expression: 7620 V over 120 V is 63.5. With it the set voltage and
    // bandwidth can stay in volts on the secondary base.
    const std::string ratio =
        "(" + Number(regulator.voltPrimary_V) + " " + Number(regulator.voltSecondary_V) + " /)";
    const std::string steps = std::to_string(regulator.steps);
    const std::string stepPercent = Number(regulator.stepPercent);

    out += "! The source is the regulator's input, " + Number(regulator.sourceVoltage_V) + " V on the " +
           Number(regulator.voltSecondary_V) + " V base, and stiff.\n";
    // The source voltage goes in as per unit of the primary base: 123 V on 120 V gives 1.025. The
    // bus takes ".1" for one phase only and never c.nodes, so that with delta lead the source
    // keeps the usual phase order while the regulator behind it changes it. The very high
    // short-circuit power makes the source's impedance negligible.
    out += "New Circuit.vantrel_feeder phases=" + std::to_string(c.phases) + " basekv=" + c.sourceKv +
           " pu=(" + Number(regulator.sourceVoltage_V) + " " + Number(regulator.voltSecondary_V) +
           " /) angle=0 bus1=source" + (c.phases == 1 ? ".1" : "") + " MVAsc3=1000000 MVAsc1=1000000\n\n";

    switch (regulator.connection) {
        case SystemConnection::SinglePhase:
            out +=
                "! Single phase: one regulator across the two wires of the line. Both wires carry the load\n";
            out += "! current, so each line code below holds the loop impedance of the pair, twice one\n";
            out +=
                "! conductor's, on one wire returning through node 0. The PT measures the winding's "
                "voltage.\n";
            break;
        case SystemConnection::Wye:
            out +=
                "! Wye: three regulators between phase and neutral, taken as one three-phase bank whose "
                "taps\n";
            out +=
                "! move together (the loads are balanced). The RegControl measures phase 1: the winding's\n";
            out += "! phase-to-neutral voltage and the line current of phase 1 (PTphase=1).\n";
            break;
        case SystemConnection::DeltaLag:
            out +=
                "! Delta lag: the control measures V_ab and I_a. A delta-connected three-phase bank, taps\n";
            out +=
                "! moving together (the loads are balanced): for a delta winding OpenDSS's RegControl "
                "takes\n";
            out +=
                "! phase 1's winding voltage, from conductor 1 to conductor 2 (V_ab), and the line current\n";
            out += "! of conductor 1 (I_a): PTphase=1.\n";
            break;
        case SystemConnection::DeltaLead:
            out +=
                "! Delta lead: the control measures V_cb and I_c. A delta-connected three-phase bank, taps\n";
            out += "! moving together (the loads are balanced), with every bus's nodes in the order 1.3.2:\n";
            out +=
                "! conductor 2 is then phase c and conductor 3 phase b, so phase 2's winding voltage, from\n";
            out +=
                "! conductor 2 to conductor 3, is V_cb, and conductor 2's line current is I_c: PTphase=2.\n";
            out += "! The windings are the same three as in the usual order, and the source keeps it.\n";
            break;
    }
    out +=
        "! Taps: " + steps + " steps either way of " + stepPercent + " % each, on winding 2 (the output),\n";
    out += "! which the RegControl watches and taps.\n";
    // Both windings get the same nodes, connection and kV, so that at neutral tap the output
    // equals the input.
    out += "New Transformer.regulator phases=" + std::to_string(c.phases) + " windings=2 buses=[source" +
           c.nodes + " regulated" + c.nodes + "] conns=[" + c.kind + " " + c.kind + "]\n";
    // XHL is a percentage on the kVA rating, so a large rating with a tiny XHL gives almost no
    // impedance: at 13.2 kV, 13.2 x 13.2 / 100 = 1.74 ohm, of which 0.0001 % is under 2 millionths
    // of an ohm.
    out +=
        "~ kvs=[" + c.windingKv + " " + c.windingKv + "] kvas=[100000 100000] XHL=0.0001 %loadloss=0.0001\n";
    // wdg=2 comes first because it selects the winding that the tap properties after it apply to.
    // The tap range is 1 plus or minus steps x percent / 100: 16 steps of 0.625 % give 32 taps
    // between 0.9 and 1.1, hence 0.2 / 32 = 0.00625 per tap, the regulator's own step.
    out += "~ wdg=2 numtaps=" + std::to_string(2 * regulator.steps) + " maxtap=(1 " + steps + " " +
           stepPercent + " * 100 / +) mintap=(1 " + steps + " " + stepPercent + " * 100 / -)\n";
    out += "New RegControl.regulator transformer=regulator winding=2 vreg=" + Number(regulator.setVoltage_V) +
           " band=" + Number(regulator.bandwidth_V) + " ptratio=" + ratio + "\n";
    out += "~ CTprim=" + Number(regulator.ctPrimary_A) +
           " R=" + std::to_string(result.settingsInUse.resistance_V) +
           " X=" + std::to_string(result.settingsInUse.reactance_V) +
           " PTphase=" + std::to_string(c.ptPhase) + "\n\n";
}

// Describes a section by the same tests AppendSections uses to write it, so the comment and the
// commands below it agree. `number` counts from 1, as the ids do, and `lumps` matters only for a
// spread load.
std::string SectionComment(const SectionInput &section, std::size_t number, int lumps)
{
    std::string text = "! Section " + std::to_string(number) + ": " + Number(section.length_mi) + " mi, ";
    if (section.conductor) {
        const ConductorChoice &conductor = *section.conductor;
        text += std::string(ConductorName(conductor.type)) + " " +
                std::string(SizeName(conductor.type, conductor.sizeIndex)) + " at " +
                std::to_string(conductor.spacings_in[0]) + "/" + std::to_string(conductor.spacings_in[1]) +
                "/" + std::to_string(conductor.spacings_in[2]) + " in";
    } else {
        text += "r and x as given";
    }
    // Tested before the spread, so that a uniform section of 0 kVA is not said to have lumps.
    if (section.load_kva == 0)
        text += ", no load";
    else if (section.load == LoadSpread::Uniform)
        text += ", " + Number(section.load_kva) + " kVA spread evenly: " + std::to_string(lumps) +
                (lumps == 1 ? " lump at the midpoint of the line"
                            : " lumps at the midpoints of " + std::to_string(lumps) + " equal sub-lines");
    else
        text += ", " + Number(section.load_kva) + " kVA at its far end";
    return text + "\n";
}

// Writes each section's line code, lines and loads, joining them end to end from the regulated
// bus. Loads are written at load level 1 and at the first power factor; AppendSolutions changes
// both from there.
void AppendSections(std::string &out, const FeederInput &input, const FeederResult &result,
                    const Connection &c)
{
    const int lumps = LumpsOf(input);
    const LoadLimits limits = LoadLimitsOf(input, result);
    const std::string loadModel = "model=" + std::to_string(DssModel(input.loadModel));
    std::string loadExtras;
    // OpenDSS reads seven figures: impedance, current and power shares for P, the same three for
    // Q, then the cutoff voltage. Shares of 0.4, 0.3 and 0.3 give zipv=[0.4 0.3 0.3 0.4 0.3 0.3
    // 0], so the order of the shares must stay impedance, current, power.
    if (input.loadModel.kind == LoadModelKind::Zip) {
        const auto &[z, i, p] = input.loadModel.shares;
        const std::string shares = Number(z) + " " + Number(i) + " " + Number(p);
        loadExtras = " zipv=[" + shares + " " + shares + " 0]";
    }
    // OpenDSS also leaves a load's model above vmaxpu, which is 1.05 per unit unless set. A
    // regulator raising by 10 % can pass that, so the limit is lifted to 1.3.
    const std::string vlimits = " vminpu=" + Number(limits.vminpu) +
                                (limits.vlowpu > 0 ? " vlowpu=" + Number(limits.vlowpu) : "") + " vmaxpu=1.3";
    const bool singlePhase = input.regulator.connection == SystemConnection::SinglePhase;
    const std::string phases = std::to_string(c.phases);
    // Needs at least one power factor in the input. AppendSolutions starts from the same first
    // one, and the two must stay the same.
    const std::string pf = Number(input.powerFactors.front());
    // For single phase the current flows out on one wire and back on the other, so 0.3 ohm per
    // mile is written "(0.3 2 *)", that is 0.6.
    const auto impedance = [&](Extended perMile) {
        return singlePhase ? "(" + Number(perMile) + " 2 *)" : Number(perMile);
    };
    // `kva` is text, since a lump's share is an RPN expression and an end load a plain number.
    const auto load = [&](const std::string &name, const std::string &bus, const std::string &kva) {
        return "New Load." + name + " phases=" + phases + " bus1=" + bus + c.nodes + " conn=" + c.kind +
               " kV=" + c.loadKv + " kVA=" + kva + " pf=" + pf + " " + loadModel + loadExtras + vlimits +
               "\n";
    };

    out += "! Line codes in ohms per mile, without shunt capacitance; zero sequence as positive.\n";
    if (input.loadModel.FollowsVoltage())
        out += "! Loads: " + DssModelText(input.loadModel) + ", kept so down to " + Number(limits.vminpu) +
               " per unit (vminpu),\n!   a twentieth below the lowest voltage the check found.\n";
    else
        out += "! Loads: model 5 (constant current), kept so down to 0.7 per unit (vminpu).\n";
    // The same condition as the one that splits a section below, so the note on lumps appears only
    // if the script has some.
    const bool spread =
        std::any_of(input.sections.begin(), input.sections.end(), [](const SectionInput &section) {
            return section.load == LoadSpread::Uniform && section.load_kva != 0;
        });
    if (spread && input.loadModel.FollowsVoltage()) {
        out += "! A load spread evenly along a section is " + CountText(lumps) +
               " equal lumps at the midpoints of " + CountText(lumps) +
               " equal\n! sub-lines (spread_lumps), as vantrel-feeder's power flow takes it.\n";
    } else if (spread) {
        // "Ten" is fixed text here, so a change of LinearLumps needs a change of these lines as
        // well.
        out += "! A load spread evenly along a section is ten equal lumps at the midpoints of ten equal\n";
        out += "! sub-lines: the far end then sees the same drop as from the spread load (z I L / 2), and\n";
        out += "! the voltage at each sub-line's end lies on the spread load's curve.\n";
    }
    // The bus the next line starts from. Each section leaves it at its own end bus, s1, s2 and so
    // on, which keeps the feeder one unbroken chain.
    std::string previous = "regulated";
    for (std::size_t i = 0; i < input.sections.size(); ++i) {
        const SectionInput &section = input.sections[i];
        const std::string id = "s" + std::to_string(i + 1);
        const std::string r = impedance(section.r_ohm_per_mi);
        const std::string x = impedance(section.x_ohm_per_mi);
        out += "\n" + SectionComment(section, i + 1, lumps);
        // One line code per section, written before the lines that name it. Zero shunt capacitance
        // is stated because OpenDSS would otherwise put in its own default.
        out += "New LineCode." + id + " nphases=" + phases + " r1=" + r + " x1=" + x + " r0=" + r +
               " x0=" + x + " c1=0 c0=0 units=mi\n";
        const std::string length = Number(section.length_mi);
        if (section.load == LoadSpread::Uniform && section.load_kva != 0) {
            // Twice as many half sub-lines, with a lump where each pair meets.
            const int pieces = 2 * lumps;
            // With 10 lumps a 2.5-mile section has 20 pieces of 2.5 / 20 = 0.125 mi, and the lumps
            // stand at 0.125, 0.375 and so on up to 2.375 mi.
            const std::string pieceLength = "(" + length + " " + std::to_string(pieces) + " /)";
            const std::string lump =
                lumps == 1 ? Number(section.load_kva)
                           : "(" + Number(section.load_kva) + " " + std::to_string(lumps) + " /)";
            for (int j = 1; j <= pieces; ++j) {
                // Inner buses are s1_1, s1_2 and so on; the last piece ends at the plain id, the
                // same bus name an unsplit section ends at.
                const std::string bus = j < pieces ? id + "_" + std::to_string(j) : id;
                out += "New Line." + id + "_" + std::to_string(j) + " phases=" + phases +
                       " bus1=" + previous + c.nodes + " bus2=" + bus + c.nodes + " linecode=" + id +
                       " length=" + pieceLength + " units=mi\n";
                // Odd pieces end at the middle of a sub-line, even ones at its end. (j + 1) / 2
                // numbers the lumps without gaps: j = 1, 3, 5 gives loads 1, 2, 3.
                if (j % 2 == 1)
                    out += load(id + "_" + std::to_string((j + 1) / 2), bus, lump);
                previous = bus;
            }
        } else {
            out += "New Line." + id + " phases=" + phases + " bus1=" + previous + c.nodes + " bus2=" + id +
                   c.nodes + " linecode=" + id + " length=" + length + " units=mi\n";
            if (section.load_kva != 0)
                out += load(id, id, Number(section.load_kva));
            previous = id;
        }
    }
    out += '\n';
}

// Has to follow all the circuit's elements, because Calcvoltagebases assigns a base to the buses
// that exist when it runs. The levels are then solved in the result's order on the one circuit, so
// a setting made for one level holds until it is changed.
void AppendSolutions(std::string &out, const FeederInput &input, const FeederResult &result,
                     const Connection &c)
{
    out += "Set voltagebases=[" + c.lineToLine + "]\n";
    out += "Calcvoltagebases\n";
    out += "Set controlmode=static maxcontroliter=50\n";
    out += "! OpenDSS stops iterating once no voltage moves by more than its tolerance, 1e-4 per unit\n";
    out += "! unless set: up to several millivolts on the secondary base, more than the report's last digit.\n";
    out += "! At 1e-10 per unit it solves as closely as vantrel-feeder's own power flow (which stops at\n";
    out += "! 1e-9 of the nominal), and the iterations that takes are allowed for.\n";
    out += "Set tolerance=1e-10 maxiterations=1000\n";
    // The voltage to compare is the one the RegControl measures for each connection, and dividing
    // by the PT ratio brings it to the report's secondary base: 7620 / 63.5 = 120 V.
    switch (input.regulator.connection) {
        case SystemConnection::SinglePhase:
        case SystemConnection::Wye:
            out +=
                "! Compare phase 1's voltages to neutral (Show Voltages LN Nodes), divided by the ptratio,\n";
            break;
        case SystemConnection::DeltaLag:
            out +=
                "! Compare the voltages from phase 1 to 2 (Show Voltages LL Nodes), divided by the "
                "ptratio,\n";
            break;
        case SystemConnection::DeltaLead:
            out +=
                "! Compare the voltages from phase 3 to 2 (Show Voltages LL Nodes), divided by the "
                "ptratio,\n";
            break;
    }
    out += "! with the report's; the regulator's tap is Transformer.regulator's tap on winding 2.\n";
    // Every load is written at the first listed power factor; a pair at
    // another sets them all to its own first.
    double loadsAt = input.powerFactors.front();
    for (const LevelResult &level : result.levels) {
        out += "\n! Load level " + Number(level.multiplier);
        if (result.namesPowerFactors)
            out += ", power factor " + Number(level.powerFactor);
        // The tap is optional, and a level without one gets only its multiplier and, where named,
        // its power factor.
        if (level.set.tap)
            out += ": vantrel-feeder's set case has tap " + TapText(*level.set.tap);
        out += "\n";
        // With levels at 0.9, 0.9 and 0.95 and 0.9 listed first, a single BatchEdit is written,
        // before the third level. It has to come before that level's Solve.
        if (level.powerFactor != loadsAt) {
            out += "BatchEdit Load..* pf=" + Number(level.powerFactor) + "\n";
            loadsAt = level.powerFactor;
        }
        // loadmult scales the kVA written at level 1, so the loads need no rewriting from level to
        // level.
        out += "Set loadmult=" + Number(level.multiplier) + "\nSolve\n";
    }
}

}  // namespace

// `result` must come from checking this same `input`: the settings, voltage limits and levels are
// taken from the one and the circuit from the other, with no comparison between them. `name`
// appears only in the header comment.
std::string FeederDssScript(std::string_view name, const FeederInput &input, const FeederResult &result)
{
    const Connection connection = ConnectionFor(input);
    std::string out;
    AppendHeader(out, name, input, result);
    AppendSourceAndRegulator(out, input, result, connection);
    AppendSections(out, input, result, connection);
    AppendSolutions(out, input, result, connection);
    return out;
}

}  // namespace vantrel::feeder
